#pragma once
// The one seam for every message box, question, input box and file or folder dialog.
//
// Windows never call QMessageBox or QFileDialog themselves; they call the free functions
// below:
//     Meldung("Daten erfolgreich geändert!");                       // information icon
//     Meldung("Benutzername und Kennwort ungültig!", Symbol::Fehler);
//     if (Frage("Soll der Anwender wirklich ... gelöscht werden?", /*neinVorbelegt=*/true)) ...
//     switch (FrageMitAbbrechen("Änderungen speichern?")) { case Antwort::Ja: ... }
//     std::optional<QString> wert = Eingabe("Neuer Wert:");           // nullopt: cancelled
//     QString datei = DateiOeffnen("Logo wählen", verzeichnis, "Bilder (*.png *.jpg)");
// A caption left empty is the program title. The program installs the real dialogs
// (QtMeldungsdienst); tests install a SkriptMeldungsdienst (skriptmeldungen.h) that records
// what was shown and answers questions. Installing a service also routes the data layer's
// messages (data/meldungen.h) through it.

#include <QString>
#include <memory>
#include <optional>

namespace kalvento::shell {

enum class Symbol { Keins, Information, Warnung, Fehler, Frage };

// The answer to a question with "Abbrechen" (Esc and the close box answer "Abbrechen").
enum class Antwort { Ja, Nein, Abbrechen };

class Meldungsdienst {
public:
    virtual ~Meldungsdienst() = default;
    virtual void meldung(const QString& text, Symbol symbol, const QString& titel) = 0;
    // A Yes/No question; true means "Ja". neinVorbelegt makes "Nein" the default button.
    virtual bool frage(const QString& text, const QString& titel, bool neinVorbelegt) = 0;
    // "Ja" / "Nein" / "Abbrechen"; "Ja" is the default button.
    virtual Antwort frageMitAbbrechen(const QString& text, const QString& titel) = 0;
    virtual std::optional<QString> eingabe(const QString& text, const QString& titel,
                                           const QString& vorgabe) = 0;
    // The file and folder dialogs give an empty text when the user cancels.
    virtual QString dateiOeffnen(const QString& titel, const QString& verzeichnis,
                                 const QString& filter) = 0;
    virtual QString dateiSpeichern(const QString& titel, const QString& vorschlag,
                                   const QString& filter) = 0;
    virtual QString verzeichnisWaehlen(const QString& titel, const QString& verzeichnis) = 0;
    // "Wiederholen" / "Abbrechen" (a busy database); true means "Wiederholen".
    virtual bool wiederholen(const QString& text, const QString& titel) = 0;
};

// The real dialogs, parented to the active window.
class QtMeldungsdienst : public Meldungsdienst {
public:
    void meldung(const QString& text, Symbol symbol, const QString& titel) override;
    bool frage(const QString& text, const QString& titel, bool neinVorbelegt) override;
    Antwort frageMitAbbrechen(const QString& text, const QString& titel) override;
    std::optional<QString> eingabe(const QString& text, const QString& titel,
                                   const QString& vorgabe) override;
    QString dateiOeffnen(const QString& titel, const QString& verzeichnis,
                         const QString& filter) override;
    QString dateiSpeichern(const QString& titel, const QString& vorschlag,
                           const QString& filter) override;
    QString verzeichnisWaehlen(const QString& titel, const QString& verzeichnis) override;
    bool wiederholen(const QString& text, const QString& titel) override;
};

// Replaces the process-wide service (nullptr restores the real dialogs) and returns it.
Meldungsdienst* SetzeMeldungsdienst(std::unique_ptr<Meldungsdienst> dienst);
Meldungsdienst& AktuellerMeldungsdienst();

void Meldung(const QString& text, Symbol symbol = Symbol::Information,
             const QString& titel = QString());
bool Frage(const QString& text, bool neinVorbelegt = false, const QString& titel = QString());
Antwort FrageMitAbbrechen(const QString& text, const QString& titel = QString());
std::optional<QString> Eingabe(const QString& text, const QString& titel = QString(),
                               const QString& vorgabe = QString());
QString DateiOeffnen(const QString& titel, const QString& verzeichnis = QString(),
                     const QString& filter = QString());
QString DateiSpeichern(const QString& titel, const QString& vorschlag = QString(),
                       const QString& filter = QString());
QString VerzeichnisWaehlen(const QString& titel, const QString& verzeichnis = QString());
bool Wiederholen(const QString& text, const QString& titel = QString());

} // namespace kalvento::shell

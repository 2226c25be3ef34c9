/*
 * Maps report error codes to a German message, an icon, and whether the error's own text is shown
 * as well. BerichtsfehlerMeldung returns only the message, which the command line prints.
 * BerichtsfehlerMelden shows up to two messages: the table text when there is one, then the thrown
 * text when the entry allows it.
 */
#include "berichtsfehler.h"

#include "meldungen.h"

namespace kalvento::berichte {

namespace {

struct Eintrag {
    QString meldung;
    data::MeldungsSymbol symbol;
    bool motorTextZeigen; // the engine's own text is shown in addition
};

// An unknown code gives an empty message with the engine text allowed, so the error's own text
// becomes the only message shown.
Eintrag eintrag(int code) {
    using data::MeldungsSymbol;
    namespace C = Berichtsfehlercode;
    // Lines are joined with CRLF; the command line turns this into newlines before printing.
    const QString umbruch = QStringLiteral("\r\n");
    switch (code) {
    // Code 1 shares the message of DruckenNichtMoeglich.
    case 1:
    // This entry, Druckfehler and DruckerInitialisierung do not show the thrown text, so
    // BerichtsfehlerMelden never shows the printer name these errors carry.
    case C::DruckenNichtMoeglich:
        return {QStringLiteral("Drucken fehlgeschlagen!") + umbruch +
                    QStringLiteral("Bitte kontrollieren Sie die Verbindung zu Ihrem Drucker!"),
                MeldungsSymbol::Fehler, false};
    case C::ZuWenigSpeicher:
        return {QStringLiteral("Sie verfügen über zu wenig Speicher um den Vorgang fortzusetzten"),
                MeldungsSymbol::Fehler, true};
    case C::ExportDateiVorhanden:
        return {QStringLiteral("Beim exportieren trat ein Fehler auf!") + umbruch +
                    QStringLiteral("Die Datei ist bereits vorhanden!"),
                MeldungsSymbol::Fehler, true};
    case C::ZugriffVerweigert:
        return {QStringLiteral("Der Zugriff wurde verweigert!") + umbruch +
                    QStringLiteral("Bitte wenden Sie sich an den Systemadministrator!"),
                MeldungsSymbol::Fehler, true};
    case C::DateiInBenutzung:
        return {QStringLiteral("Auf die Datei kann nicht zugegriffen werden, da sie von einem "
                               "anderen") +
                    QStringLiteral("verwendet wird!"),
                MeldungsSymbol::Fehler, true};
    case C::UngueltigeFormatVorlage:
        return {
            QStringLiteral("Sie haben eine ungültige Format-Vorlage beim exportieren angegeben!"),
            MeldungsSymbol::Fehler, true};
    case C::Druckfehler:
        return {QStringLiteral("Ein Druckfehler trat auf. ") + umbruch +
                    QStringLiteral("Bitte kontrollieren Sie die Verbindung zu Ihrem Drucker!") +
                    QStringLiteral("Gegebenfalls ist eine Neuinstallation nötig!"),
                MeldungsSymbol::Fehler, false};
    case C::SchriftartFehlt:
        return {QStringLiteral("Ihr System verfügt nicht über die benötigte Schriftart (Verdana)") +
                    umbruch + QStringLiteral("Bitte installieren Sie diese nach!"),
                MeldungsSymbol::Information, true};
    case C::DruckerInitialisierung:
        return {QStringLiteral("Beim initalisieren Ihres Druckers trat ein Fehler auf!") + umbruch +
                    QStringLiteral("Bitte kontrollieren Sie die Verbindung zu Ihrem Drucker!"),
                MeldungsSymbol::Information, false};
    default:
        return {QString(), MeldungsSymbol::Fehler, true};
    }
}

} // namespace

QString BerichtsfehlerMeldung(int code) {
    return eintrag(code).meldung;
}

void BerichtsfehlerMelden(const Berichtsfehler& fehler) {
    const Eintrag e = eintrag(fehler.code());
    if (!e.meldung.isEmpty())
        data::MeldungZeigen(e.meldung, e.symbol);
    // For example, a ZugriffVerweigert error from PdfSchreiben first shows the access message,
    // then a second message naming the file.
    if (e.motorTextZeigen && !fehler.text().isEmpty())
        data::MeldungZeigen(fehler.text(), data::MeldungsSymbol::Fehler);
}

} // namespace kalvento::berichte

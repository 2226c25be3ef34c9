#pragma once
// The function list with "&Ausführen" of the record windows: a frame "Funktion" with the
// drop-down list cmbFunktion (first entry "Bitte wählen ..." or a variant) and the button
// cmdAusfuehren.
//
//     m_funktion = new Funktionsauswahl(this);
//     m_funktion->aktion("Bearbeiten", [this] { Speichern(); });
//     m_funktion->setzeFunktionen({"Bearbeiten"});   // in Aufruf("Bearbeiten")
//     m_funktion->setzeFunktionen({});                // in Aufruf("Erstellen")
//
// setzeFunktionen shows the first entry again; "&Ausführen" runs the action registered for
// the entry shown and does nothing while the first entry is shown.

#include <QHash>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>

class QComboBox;
class QPushButton;

namespace kalvento::shell {

class Funktionsauswahl : public QWidget {
    Q_OBJECT
public:
    explicit Funktionsauswahl(QWidget* parent = nullptr,
                              const QString& ersterEintrag = QStringLiteral("Bitte wählen ..."));

    void setzeFunktionen(const QStringList& eintraege);
    // "&Ausführen" enabled exactly while a function is chosen (off: always enabled).
    void knopfNurMitFunktion(bool nurMitFunktion);
    void aktion(const QString& eintrag, std::function<void()> handlung);
    QString aktuelleFunktion() const; // empty while the first entry is shown
    void waehlen(const QString& eintrag);
    void ausfuehren();

    QComboBox* liste() const { return m_liste; }
    QPushButton* knopf() const { return m_knopf; }

signals:
    void ausgefuehrt(); // after the chosen function ran (whether it stored or not)

private:
    void knopfAbgleichen();

    QString m_ersterEintrag;
    bool m_nurMitFunktion = false;
    QComboBox* m_liste;
    QPushButton* m_knopf;
    QHash<QString, std::function<void()>> m_aktionen;
};

} // namespace kalvento::shell

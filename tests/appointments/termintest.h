#pragma once
// A fresh installation for each appointment test: the work report fixture (program
// directory, installation database, scripted messages, a main-window area, the customers
// 1 "Muster GmbH" and 2 "Schule am Park", a recorded printer and a preview hook) with the
// appointment window registered and the user "Tester" logged in. The reminder's clock is
// the test's: jetzt, until the fixture ends.

#include "../workreports/arbeitsberichtstest.h"
#include "erinnerungspruefung.h"
#include "frmtermine.h"
#include "terminfenster.h"

#include <QCheckBox>
#include <QPlainTextEdit>
#include <QTreeWidget>

namespace testhilfe {

class Termintest : public Arbeitsberichtstest {
public:
    // server: on a database of the test server (the caller checks it is there).
    explicit Termintest(bool server = false) : Arbeitsberichtstest(server) {
        kalvento::appointments::TerminFensterRegistrieren();
        kalvento::appointments::SetzeErinnerungsuhr([this] { return jetzt; });
    }
    ~Termintest() { kalvento::appointments::SetzeErinnerungsuhr(nullptr); }

    kalvento::appointments::frmTermine* fenster(const QString& modus) {
        return oeffnen<kalvento::appointments::frmTermine>(QStringLiteral("frmTermine"), modus);
    }

    QDateTime jetzt{QDate(2026, 5, 4), QTime(9, 0)};
};

// One appointment written directly; times as "hh:mm" or empty for Null, an empty end for
// Null.
struct Terminzeile {
    int id;
    QDate beginn;
    QDate ende;
    QString zeitBeginn;
    QString zeitEnde;
    QVariant intervall = 30; // Null: reminder off
    QString anwender = QStringLiteral("Tester");
    int kunde = 1;
};

inline void TerminSchreiben(const Terminzeile& z) {
    const auto nullOder = [](const QString& text) { return text.isEmpty() ? QVariant() : text; };
    Ausfuehren(QStringLiteral("INSERT INTO Termine (TerminID, Terminjahr, Monat, KundenNr, Grund, "
                              "Ort, DatumBeginn, DatumEnde, ZeitBeginn, ZeitEnde, ErinnerungJN, "
                              "ErinnerungsIntervall, Ansprechpartner, TelefonVorOrt, "
                              "TelefaxVorOrt, Memo, DatumAnlage, Anwender) VALUES (?, 2026, 4, "
                              "?, ?, 'Birkenau', ?, ?, ?, ?, ?, ?, 'Frau Berg', '0621 1234', "
                              "'', ?, '2026-04-20', ?)"),
               {z.id, z.kunde, QStringLiteral("Grund %1").arg(z.id), z.beginn,
                z.ende.isValid() ? QVariant(z.ende) : QVariant(), nullOder(z.zeitBeginn),
                nullOder(z.zeitEnde), z.intervall.isNull() ? 0 : 1, z.intervall,
                QStringLiteral("Memo %1").arg(z.id), z.anwender});
}

inline QWidget* Feld(QWidget* f, const QString& name) {
    return Steuerelement<QWidget>(f, name);
}

// What a line edit, multi-line field or combo box shows.
inline QString Text(QWidget* f, const QString& name) {
    QWidget* w = Feld(f, name);
    if (auto* zeile = qobject_cast<QLineEdit*>(w))
        return zeile->text();
    if (auto* mehrzeilig = qobject_cast<QPlainTextEdit*>(w))
        return mehrzeilig->toPlainText();
    if (auto* liste = qobject_cast<QComboBox*>(w))
        return liste->currentText();
    qFatal("Kein Textfeld: %s", qPrintable(name));
}

inline void Setzen(QWidget* f, const QString& name, const QString& text) {
    QWidget* w = Feld(f, name);
    if (auto* zeile = qobject_cast<QLineEdit*>(w))
        zeile->setText(text);
    else if (auto* mehrzeilig = qobject_cast<QPlainTextEdit*>(w))
        mehrzeilig->setPlainText(text);
    else if (auto* liste = qobject_cast<QComboBox*>(w); liste && liste->isEditable())
        liste->setEditText(text);
    else
        qFatal("Kein Eingabefeld: %s", qPrintable(name));
}

} // namespace testhilfe

#pragma once
// A fresh installation for each catalogue test: the work report fixture (temporary program
// directory, installation database on the file or the test server, scripted messages, a
// main-window area, the user "Tester", two customers, a recorded print target and a
// counted preview) with the catalogue windows registered. Helpers write products, modules,
// projects and positions directly and drive the windows as a user does.

#include "../workreports/arbeitsberichtstest.h"
#include "frmprojekt.h"
#include "frmsoftware.h"
#include "katalogfenster.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QTreeWidget>

namespace testhilfe {

class Katalogtest : public Arbeitsberichtstest {
public:
    explicit Katalogtest(bool server = false) : Arbeitsberichtstest(server) {
        kalvento::catalogue::KatalogFensterRegistrieren();
    }
    kalvento::catalogue::frmSoftware* software(const QString& modus) {
        return oeffnen<kalvento::catalogue::frmSoftware>(QStringLiteral("frmSoftware"), modus);
    }
    kalvento::catalogue::frmProjekt* projekt(const QString& modus) {
        return oeffnen<kalvento::catalogue::frmProjekt>(QStringLiteral("frmProjekt"), modus);
    }
};

#define KATALOG_ENGINE(umgebung)                                                                   \
    QFETCH(bool, server);                                                                          \
    if (server && !testhilfe::Serverdatenbank::verfuegbar())                                       \
        QSKIP("Kein Testserver (KALVENTO_TEST_SERVER)");                                           \
    testhilfe::Katalogtest umgebung(server)

inline void ProduktEintragen(int id, const QString& name, bool gesperrt = false) {
    Ausfuehren(QStringLiteral("INSERT INTO SoftwareKopf (SoftwareID, Name, Version, SperreJN, "
                              "DatumAnlage, Anwender) VALUES (?, ?, '1.0', ?, '2026-03-01', "
                              "'Tester')"),
               {id, name, int(gesperrt)});
}

// A module with cost and margin in euros; a margin below 0 is stored as Null.
inline void ModulEintragen(int id, int modul, const QString& name, double kosten, double marge) {
    Ausfuehren(QStringLiteral("INSERT INTO Softwarepositionen (SoftwareID, ModulID, Name, "
                              "ModulBeschreibung, Modulkosten, Marge, SperreJN) VALUES (?, ?, ?, "
                              "?, ?, ?, 0)"),
               {id, modul, name, name + QStringLiteral(" im Detail"), kosten,
                marge < 0 ? QVariant() : QVariant(marge)});
}

inline void ProjektEintragen(int id, const QString& name, int software = 1) {
    Ausfuehren(QStringLiteral("INSERT INTO ProjektKopf (ProjektID, Name, KundenNr, SoftwareID, "
                              "Beschreibung, Leiter, Beginn, Ende, BudgetJN, Budgetkosten, "
                              "SperreJN, AbgeschlossenJN, DatumAnlage, Anwender) VALUES (?, ?, 1, "
                              "?, 'Memo', 'Administrator', '2026-03-01', '2026-04-30', 0, 0, 0, "
                              "0, '2026-02-20 09:00:00', 'Tester')"),
               {id, name, software});
}

inline void ProjektpositionEintragen(int id, int position, const QString& name, double kosten,
                                     double marge, double dauer) {
    Ausfuehren(QStringLiteral("INSERT INTO Projektpositionen (ProjektID, PositionID, Name, "
                              "Beschreibung, Dauer, Projektkosten, Marge, SperreJN, "
                              "AbgeschlossenJN) VALUES (?, ?, ?, ?, ?, ?, ?, 0, 0)"),
               {id, position, name, name + QStringLiteral(" beim Kunden"), dauer, kosten, marge});
}

inline QString Text(QWidget* f, const QString& name) {
    if (auto* mehrzeilig = f->findChild<QPlainTextEdit*>(name))
        return mehrzeilig->toPlainText();
    return Zeile(f, name)->text();
}

inline void Setzen(QWidget* f, const QString& name, const QString& text) {
    if (auto* mehrzeilig = f->findChild<QPlainTextEdit*>(name))
        mehrzeilig->setPlainText(text);
    else
        Zeile(f, name)->setText(text);
}

// Types text after what a field shows, as a user does.
inline void Anhaengen(QWidget* f, const QString& name, const QString& text) {
    if (auto* mehrzeilig = f->findChild<QPlainTextEdit*>(name)) {
        mehrzeilig->moveCursor(QTextCursor::End);
        QTest::keyClicks(mehrzeilig, text);
    } else {
        Zeile(f, name)->end(false);
        QTest::keyClicks(Zeile(f, name), text);
    }
}

inline QString Navigation(QWidget* f) {
    QString zustand;
    for (int i = 0; i < 4; ++i)
        zustand += Knopf(f, QStringLiteral("cmdNav(%1)").arg(i))->isEnabled() ? '1' : '0';
    return zustand;
}

inline QString Summe(QWidget* f) {
    return Steuerelement<QLabel>(f, QStringLiteral("lblSumme"))->text();
}

inline int Nummernstand(const QString& schluessel) {
    return Wert(QStringLiteral("SELECT Wert FROM NummernKreise WHERE Schluessel = ?"), {schluessel})
        .toInt();
}

} // namespace testhilfe

#pragma once
// A fresh installation for each journal test: the work report fixture (temporary program
// directory, installation database on the file or the test server, scripted messages, a
// main-window area, the user "Tester", a recorded print target and a counted preview) with
// the journal window registered. Helpers write journal entries and bank rows directly.

#include "../workreports/arbeitsberichtstest.h"
#include "frmbuchungsjournal.h"
#include "journalfenster.h"

#include <QPlainTextEdit>

namespace testhilfe {

class Journaltest : public Arbeitsberichtstest {
public:
    explicit Journaltest(bool server = false) : Arbeitsberichtstest(server) {
        kalvento::journal::JournalFensterRegistrieren();
    }
    kalvento::journal::frmBuchungsjournal* journal(const QString& modus) {
        return oeffnen<kalvento::journal::frmBuchungsjournal>(QStringLiteral("frmBuchungsjournal"),
                                                              modus);
    }
};

#define JOURNAL_ENGINE(umgebung)                                                                   \
    QFETCH(bool, server);                                                                          \
    if (server && !testhilfe::Serverdatenbank::verfuegbar())                                       \
        QSKIP("Kein Testserver (KALVENTO_TEST_SERVER)");                                           \
    testhilfe::Journaltest umgebung(server)

// An open journal entry of a month: its opening balance (none when bestand is Null) and
// its amount ("S" below 0).
inline void BuchungEintragen(int nr, int jahr, int monat, const QVariant& bestand, double betrag,
                             const QString& zweck = QStringLiteral("Büromaterial")) {
    Ausfuehren(
        QStringLiteral("INSERT INTO Buchungsjournal (RechnungsNr, RechnungsJahr, Monat, "
                       "ErloeskontoID, Monatsanfangsbestand, BelegNr, BelegDatum, "
                       "WertZustelldatum, Verwendungszweck1, Verwendungszweck2, "
                       "Bemerkungen, Betrag, MwSt, SollHaben, TanNr, JahresabschlussJN, "
                       "DatumAnlage, Anwender) VALUES (?, ?, ?, 1, ?, ?, ?, ?, ?, '', '', ?, "
                       "19, ?, '0', 0, ?, 'Tester')"),
        {nr, jahr, monat, bestand, QStringLiteral("B-%1").arg(nr), QDate(jahr, monat, 10),
         QDate(jahr, monat, 11), zweck, betrag,
         betrag < 0 ? QStringLiteral("S") : QStringLiteral("H"), QDate(jahr, monat, 10)});
}

inline void UmsatzEintragen(int id, const QDate& valuta, const QString& text, const QString& zweck,
                            double betrag) {
    Ausfuehren(QStringLiteral("INSERT INTO Umsatz (ID, ValutaDatum, Buchungstext, "
                              "Verwendungszweck, Betrag) VALUES (?, ?, ?, ?, ?)"),
               {id, valuta, text, zweck, betrag});
}

inline void ZaehlerSetzen(int wert) {
    Ausfuehren(QStringLiteral("UPDATE NummernKreise SET Wert = ? WHERE Schluessel = 'ReEin'"),
               {wert});
}

inline int Zaehler() {
    return Wert(QStringLiteral("SELECT Wert FROM NummernKreise WHERE Schluessel = 'ReEin'"))
        .toInt();
}

} // namespace testhilfe

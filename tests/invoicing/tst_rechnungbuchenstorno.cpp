// Posting and cancelling invoices: the rules over a table of status transitions with the
// history each step leaves, the invoice text "Jahr-Nr", and the windows "Rechnung buchen"
// and "Rechnungs-Storno" on their real widgets with their questions, refusals and lists.
#include "../workreports/arbeitsberichtstest.h"
#include "frmrechnungbuchen.h"
#include "frmrechnungsstorno.h"
#include "rechnung.h"
#include "rechnungsfenster.h"
#include "rechnungsleben.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <algorithm>

using namespace kalvento;
using namespace kalvento::invoicing;
using kalvento::shell::Symbol;
using namespace testhilfe;

namespace {

// Test environment that also registers the invoice windows, so that oeffnen can find
// "frmRechnungBuchen" and "frmRechnungsStorno" by name; every test in this file builds one,
// directly or through ENGINE.
class Lebenstest : public Arbeitsberichtstest {
public:
    // The server flag goes on to the base environment, and the windows are registered only once
    // the base construction has finished.
    explicit Lebenstest(bool server = false) : Arbeitsberichtstest(server) {
        RechnungsFensterRegistrieren();
    }
};

// Reads the bool column "server" of the current data row, so it only works in a test whose _data
// slot provides that column. It skips the row when no test server is available, then declares a
// Lebenstest under the given name. The caller writes the closing semicolon.
#define ENGINE(umgebung)                                                                           \
    QFETCH(bool, server);                                                                          \
    if (server && !testhilfe::Serverdatenbank::verfuegbar())                                       \
        QSKIP("Kein Testserver (KALVENTO_TEST_SERVER)");                                           \
    Lebenstest umgebung(server)

// An invoice of 100,00 at 19 % written unprinted with its position, then brought to the
// status (printed from 20 on, posted at 50) the way the program gets there: the database
// refuses positions of a printed invoice and any step back.
void Rechnung(int nr, int status, int jahr = Jahr(), int kunde = 1) {
    // The status is capped at 10 and GedrucktJN starts at 0, so the position can still be inserted
    // before any print. For example, status 50 is first written as 10 and status 0 stays 0. The
    // Bemerkung 'intern' is what statuswechsel expects to survive a posting.
    Ausfuehren(QStringLiteral("INSERT INTO RechnungsKopf (RechnungsNr, RechnungsJahr, Monat, "
                              "KundenNr, ArbeitsNr, MwStJN, MwSt, Verarbeitungsstatus, "
                              "GedrucktJN, Bemerkung, DatumAnlage, Anwender) VALUES (?, ?, 5, ?, "
                              "'ohne Bericht', 1, '19', ?, 0, 'intern', ?, 'Tester')"),
               {nr, jahr, kunde, std::min(status, 10), QDate(jahr, 5, 4)});
    // One hour at 100 with no rebate, which gives the 100,00 net.
    Ausfuehren(QStringLiteral("INSERT INTO RechnungsPositionen (RechnungsNr, RechnungsJahr, "
                              "Position, AnzahlStunden, Stundenlohn, Rabatt, Taetigkeit, MwSt) "
                              "VALUES (?, ?, 1, 1, 100, 0, 'Beratung', 19)"),
               {nr, jahr});
    // Printed and cancelled states (20 and 200 in this file) set the printed flag and the final
    // status in one update, forward from the capped value. States 0 and 10 keep the row as
    // inserted.
    if (status >= StatusGedruckt && status != StatusGebucht)
        Ausfuehren(QStringLiteral("UPDATE RechnungsKopf SET GedrucktJN = 1, Verarbeitungsstatus "
                                  "= ? WHERE RechnungsNr = ? AND RechnungsJahr = ?"),
                   {status, nr, jahr});
    // A posted invoice gets printed, posted, the booking date 1 June of its year and status 50 in
    // one update.
    if (status == StatusGebucht)
        Ausfuehren(QStringLiteral("UPDATE RechnungsKopf SET GedrucktJN = 1, GebuchtJN = 1, "
                                  "Buchungsdatum = ?, Verarbeitungsstatus = 50 WHERE RechnungsNr "
                                  "= ? AND RechnungsJahr = ?"),
                   {QDate(jahr, 6, 1), nr, jahr});
}

// Four header values in a fixed order: status, GebuchtJN, Buchungsdatum, Bemerkung. Tests index
// them by position (at(2) date, at(3) remark) or compare the whole list to prove that nothing
// changed.
QVariantList Kopf(int nr, int jahr = Jahr()) {
    const QVariantList werte = {
        Wert(QStringLiteral("SELECT Verarbeitungsstatus FROM RechnungsKopf WHERE RechnungsNr = ? "
                            "AND RechnungsJahr = ?"),
             {nr, jahr}),
        Wert(QStringLiteral("SELECT GebuchtJN FROM RechnungsKopf WHERE RechnungsNr = ? AND "
                            "RechnungsJahr = ?"),
             {nr, jahr}),
        Wert(QStringLiteral("SELECT Buchungsdatum FROM RechnungsKopf WHERE RechnungsNr = ? AND "
                            "RechnungsJahr = ?"),
             {nr, jahr}),
        Wert(QStringLiteral("SELECT Bemerkung FROM RechnungsKopf WHERE RechnungsNr = ? AND "
                            "RechnungsJahr = ?"),
             {nr, jahr})};
    return werte;
}

// The status is element 0 of Kopf.
int Status(int nr, int jahr = Jahr()) {
    return Kopf(nr, jahr).at(0).toInt();
}

// Collects every item text in list order, so comparisons check the order of the entries as well.
QStringList Listeneintraege(QComboBox* liste) {
    QStringList eintraege;
    for (int i = 0; i < liste->count(); ++i)
        eintraege.append(liste->itemText(i));
    return eintraege;
}

// In the posting window, "cmdAusfuehren" is enabled only after a function has been chosen here.
void FunktionWaehlen(QWidget* f, const QString& funktion) {
    Waehlen(Liste(f, QStringLiteral("cmbFunktionen")), funktion);
}

} // namespace

class TestRechnungBuchenStorno : public QObject {
    Q_OBJECT

private slots:
    // The _data slots supply the rows; buchenFenster and stornoFenster take theirs from Engines(),
    // because ENGINE fetches the "server" column.
    void rechnungstext_data();
    void rechnungstext();
    void statuswechsel_data();
    void statuswechsel();
    void buchenUndStornoAufDemText();
    void buchenFenster_data() { Engines(); }
    void buchenFenster();
    void buchenFensterVerweigert();
    void stornoFenster_data() { Engines(); }
    void stornoFenster();
    void stornoFensterVerweigert();
};

void TestRechnungBuchenStorno::rechnungstext_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("jahr");
    // A row with nummer 0 must be rejected, and its jahr is then not checked.
    QTest::addColumn<int>("nummer"); // 0: not an invoice text
    QTest::newRow("gewöhnlich") << "2010-12" << 2010 << 12;
    QTest::newRow("mit Leerzeichen") << " 2026-1 " << 2026 << 1;
    QTest::newRow("ohne Bindestrich") << "201012" << 0 << 0;
    QTest::newRow("zweistelliges Jahr") << "10-12" << 0 << 0;
    QTest::newRow("Nummer null") << "2010-0" << 0 << 0;
    // A number past the allowed range is rejected like a malformed text, not cut down.
    QTest::newRow("zu große Nummer") << "2010-40000" << 0 << 0;
    QTest::newRow("Buchstaben") << "2010-1a" << 0 << 0;
    QTest::newRow("leer") << "" << 0 << 0;
}

void TestRechnungBuchenStorno::rechnungstext() {
    QFETCH(QString, text);
    QFETCH(int, jahr);
    QFETCH(int, nummer);
    // A parsed text keeps only year and number, so its text() is the trimmed input: " 2026-1 "
    // comes back as "2026-1".
    const auto kennung = RechnungskennungLesen(text);
    // A value is present exactly for the rows with a positive nummer.
    QCOMPARE(kennung.has_value(), nummer > 0);
    if (kennung) {
        QCOMPARE(kennung->jahr, jahr);
        QCOMPARE(kennung->nummer, nummer);
        QCOMPARE(kennung->text(), text.trimmed());
    }
}

void TestRechnungBuchenStorno::statuswechsel_data() {
    QTest::addColumn<int>("vorher");
    QTest::addColumn<bool>("buchen"); // else cancel
    QTest::addColumn<bool>("erlaubt");
    // Posting is allowed from 0, 10 and 20, cancelling from 10 and 20. Status 0 has no cancel row,
    // and 50 and 200 can be neither posted nor cancelled.
    QTest::newRow("aus Bericht buchen") << 0 << true << true;
    QTest::newRow("erfasst buchen") << 10 << true << true;
    QTest::newRow("gedruckt buchen") << 20 << true << true;
    QTest::newRow("gebucht buchen") << 50 << true << false;
    QTest::newRow("storniert buchen") << 200 << true << false;
    QTest::newRow("erfasst stornieren") << 10 << false << true;
    QTest::newRow("gedruckt stornieren") << 20 << false << true;
    QTest::newRow("gebucht stornieren") << 50 << false << false;
    QTest::newRow("storniert stornieren") << 200 << false << false;
}

// Posting and cancelling move the status forward only, and each allowed step leaves exactly
// one history row with the user and the old and new status; a refused step changes nothing.
void TestRechnungBuchenStorno::statuswechsel() {
    QFETCH(int, vorher);
    QFETCH(bool, buchen);
    QFETCH(bool, erlaubt);
    Lebenstest umgebung;
    Rechnung(7, vorher);
    // Snapshot taken so that a refused step can be checked against the whole header.
    const QVariantList kopfVorher = Kopf(7);
    const int verlaufVorher = RechnungsVerlauf(7, Jahr()).size();
    const QDate datum(Jahr(), 3, 9);
    // Stays 0 when no exception is thrown, which is how an allowed step is recognised below.
    int fehlernummer = 0;
    try {
        if (buchen)
            RechnungsBuchung(7, Jahr(), datum);
        else
            RechnungsStornierung(7, Jahr(), QStringLiteral("Doppelt erfasst"));
    } catch (const data::DbError& fehler) {
        fehlernummer = fehler.nummer();
        // Every refusal message names the invoice as "Jahr-7".
        QVERIFY2(fehler.text().contains(QStringLiteral("%1-7").arg(Jahr())),
                 qPrintable(fehler.text()));
    }
    const QList<Protokolleintrag> verlauf = RechnungsVerlauf(7, Jahr());
    if (!erlaubt) {
        // Refused steps report the error number LoeschenVerweigert and leave header and history
        // exactly as before.
        QCOMPARE(fehlernummer, data::Fehlernummer::LoeschenVerweigert);
        QCOMPARE(Kopf(7), kopfVorher);
        QCOMPARE(verlauf.size(), verlaufVorher);
        return;
    }
    QCOMPARE(fehlernummer, 0);
    const QVariantList kopf = Kopf(7);
    // The target is 50 for posting and 200 for cancelling; GebuchtJN is set only by posting.
    QCOMPARE(kopf.at(0).toInt(), buchen ? 50 : 200);
    QCOMPARE(kopf.at(1).toBool(), buchen);
    if (buchen)
        QCOMPARE(kopf.at(2).toDate(), datum);
    // Posting keeps the remark 'intern', while cancelling replaces it with the reason.
    QCOMPARE(kopf.at(3).toString(),
             buchen ? QStringLiteral("intern") : QStringLiteral("Doppelt erfasst"));
    // Each allowed step leaves exactly one new history row.
    QCOMPARE(verlauf.size(), verlaufVorher + 1);
    const Protokolleintrag& schritt = verlauf.last();
    QCOMPARE(schritt.ereignis, buchen ? Ereignis::Gebucht : Ereignis::Storniert);
    QCOMPARE(schritt.statusAlt.toInt(), vorher);
    QCOMPARE(schritt.statusNeu.toInt(), buchen ? 50 : 200);
    QCOMPARE(schritt.anwender, QStringLiteral("Tester"));
    QCOMPARE(schritt.zeitpunkt.date(), QDate::currentDate());
    if (!buchen)
        QCOMPARE(schritt.grund, QStringLiteral("Doppelt erfasst"));
}

// The operations on the text log their failures and say why; the first print of an invoice
// is a step of its history, a reprint is not.
void TestRechnungBuchenStorno::buchenUndStornoAufDemText() {
    Lebenstest umgebung;
    Rechnung(3, 10);
    // Printed twice. The expected history below holds a single "Gedruckt 10→20", so the reprint
    // adds no step.
    RechnungGedrucktSetzen(3, Jahr(), {});
    RechnungGedrucktSetzen(3, Jahr(), {});
    QString grund;
    // Posting from status 20 on 1 February succeeds, which makes the cancellation right after it
    // fail with "bereits gebucht".
    QVERIFY(RechnungBuchen(QStringLiteral("%1-3").arg(Jahr()), QDate(Jahr(), 2, 1), &grund));
    QVERIFY(!RechnungStorno(QStringLiteral("%1-3").arg(Jahr()), QDate(), QString(), &grund));
    QVERIFY2(grund.contains(QStringLiteral("bereits gebucht")), qPrintable(grund));
    // An unknown number, an unreadable text and an empty date each fail.
    QVERIFY(!RechnungBuchen(QStringLiteral("%1-99").arg(Jahr()), QDate(Jahr(), 2, 1), &grund));
    QVERIFY2(grund.contains(QStringLiteral("nicht vorhanden")), qPrintable(grund));
    QVERIFY(!RechnungBuchen(QStringLiteral("irgendwas"), QDate(Jahr(), 2, 1), &grund));
    QVERIFY(!RechnungBuchen(QStringLiteral("%1-3").arg(Jahr()), QDate(), &grund));
    // The three failed posting calls log one row each and the successful one logs none, hence 3;
    // the failed cancellation logs 1.
    QCOMPARE(Anzahl(QStringLiteral("Logbuch WHERE Funktionsname = 'RechnungBuchen'")), 3);
    QCOMPARE(Anzahl(QStringLiteral("Logbuch WHERE Funktionsname = 'RechnungStorno'")), 1);

    QStringList schritte;
    for (const Protokolleintrag& e : RechnungsVerlauf(3, Jahr()))
        schritte.append(QStringLiteral("%1 %2→%3")
                            .arg(e.ereignis)
                            .arg(e.statusAlt.toInt())
                            .arg(e.statusNeu.toInt()));
    // Only the first print and the posting appear, in that order.
    QCOMPARE(schritte, (QStringList{"Gedruckt 10→20", "Gebucht 20→50"}));
}

// The posting window offers every invoice neither posted nor cancelled, of every year;
// shows the customer; asks with the invoice and the date; posts and drops it from the list.
void TestRechnungBuchenStorno::buchenFenster() {
    ENGINE(umgebung);
    // Invoices: 12 printed, last year's 4 recorded, 5 posted, 6 cancelled, and 8 in status 0 for
    // customer 2.
    Rechnung(12, 20);
    Rechnung(4, 10, Jahr() - 1);
    Rechnung(5, 50);
    Rechnung(6, 200);
    Rechnung(8, 0, Jahr(), 2);
    auto* f = umgebung.oeffnen<frmRechnungBuchen>(QStringLiteral("frmRechnungBuchen"));
    QComboBox* liste = Liste(f, QStringLiteral("cmbRechnungsNr"));
    const QString j = QString::number(Jahr());
    // Ordered by year, then numerically by number: "-8" comes before "-12", where text order would
    // put "-12" first. Posted 5 and cancelled 6 are not offered.
    QCOMPARE(Listeneintraege(liste),
             (QStringList{QStringLiteral("%1-4").arg(Jahr() - 1), j + "-8", j + "-12"}));
    QVERIFY(!Knopf(f, QStringLiteral("cmdAusfuehren"))->isEnabled());
    FunktionWaehlen(f, QStringLiteral("Buchen"));
    QVERIFY(Knopf(f, QStringLiteral("cmdAusfuehren"))->isEnabled());

    Waehlen(liste, j + "-8");
    // Customer 2's name, for an invoice in status 0.
    QCOMPARE(Steuerelement<QLabel>(f, QStringLiteral("lblKunde(2)"))->text(),
             QStringLiteral("Schule am Park"));
    Waehlen(liste, j + "-12");
    QCOMPARE(Steuerelement<QLabel>(f, QStringLiteral("lblKunde(0)"))->text(), QStringLiteral("1"));
    QCOMPARE(Steuerelement<QLabel>(f, QStringLiteral("lblKunde(2)"))->text(),
             QStringLiteral("Muster GmbH"));
    QCOMPARE(Steuerelement<QLabel>(f, QStringLiteral("lblKunde(7)"))->text(),
             QStringLiteral("Birkenau"));

    // Answering No changes nothing.
    Zeile(f, QStringLiteral("txtBuchungsdatum"))->setText(QStringLiteral("01.02.") + j);
    // Queues the answer No for the next question, which is then checked by its text.
    umgebung.skript->antworteNein();
    Klicken(f, QStringLiteral("cmdAusfuehren"));
    QCOMPARE(umgebung.skript->letzte().text,
             QStringLiteral("Rechnung %1-12 am 01.02.%1 buchen?").arg(j));
    QCOMPARE(Status(12), 20);

    umgebung.skript->antworteJa();
    Klicken(f, QStringLiteral("cmdAusfuehren"));
    QCOMPARE(umgebung.skript->letzte().text, QStringLiteral("Rechnung gebucht"));
    // The first three header values: status, posted flag and the date typed into the field.
    QCOMPARE(Kopf(12).mid(0, 3), (QVariantList{50, true, QDate(Jahr(), 2, 1)}));
    // The posted invoice leaves the list at once; the others keep their order.
    QCOMPARE(Listeneintraege(liste),
             (QStringList{QStringLiteral("%1-4").arg(Jahr() - 1), j + "-8"}));

    // "..." puts today's date into the field; an unprinted invoice of last year is posted too.
    Waehlen(liste, QStringLiteral("%1-4").arg(Jahr() - 1));
    // Cleared first, so the check proves that the button wrote today's date in the form
    // dd.MM.yyyy.
    Zeile(f, QStringLiteral("txtBuchungsdatum"))->clear();
    Klicken(f, QStringLiteral("cmdDatubBis"));
    QCOMPARE(Zeile(f, QStringLiteral("txtBuchungsdatum"))->text(),
             QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")));
    umgebung.skript->antworteJa();
    Klicken(f, QStringLiteral("cmdAusfuehren"));
    // Last year's invoice in status 10 is posted without having been printed.
    QCOMPARE(Status(4, Jahr() - 1), 50);
}

// A number that is not offered, an empty or impossible date and an invoice posted meanwhile
// by another workstation are refused with a German message; nothing is written.
void TestRechnungBuchenStorno::buchenFensterVerweigert() {
    Lebenstest umgebung;
    Rechnung(12, 20);
    Rechnung(5, 200);
    auto* f = umgebung.oeffnen<frmRechnungBuchen>(QStringLiteral("frmRechnungBuchen"));
    QComboBox* liste = Liste(f, QStringLiteral("cmbRechnungsNr"));
    FunktionWaehlen(f, QStringLiteral("Buchen"));
    const QString j = QString::number(Jahr());

    // One refusal case: the invoice text typed, the date text and a fragment expected in the
    // message.
    struct Fall {
        QString rechnung, datum, erwartet;
    };
    // The cancelled 5 and the unknown 77 are not offered; 31 February is impossible; an empty date
    // gets a message that mentions the field.
    const Fall faelle[] = {
        {j + "-5", "01.02." + j, "wird nicht zum Buchen angeboten"},
        {j + "-77", "01.02." + j, "wird nicht zum Buchen angeboten"},
        {j + "-12", "31.02." + j, "kein gültiges Buchungsdatum"},
        {j + "-12", "", "Feld"},
    };
    for (const Fall& fall : faelle) {
        // Typed into the editable combo instead of chosen from the list, so the window must check
        // that the number is offered.
        liste->setEditText(fall.rechnung);
        Zeile(f, QStringLiteral("txtBuchungsdatum"))->setText(fall.datum);
        // Cleared so that letzte() refers to this click only.
        umgebung.skript->leeren();
        Klicken(f, QStringLiteral("cmdAusfuehren"));
        QVERIFY2(umgebung.skript->letzte().text.contains(fall.erwartet),
                 qPrintable(umgebung.skript->letzte().text));
        // Each refusal comes before any question is asked.
        QVERIFY(umgebung.skript->letzte().art != shell::SkriptMeldungsdienst::Art::Frage);
    }
    QCOMPARE(Status(12), 20);
    QCOMPARE(Status(5), 200);

    // Posted elsewhere after the list was filled: the failure is shown with its reason.
    Waehlen(liste, j + "-12");
    Zeile(f, QStringLiteral("txtBuchungsdatum"))->setText("01.02." + j);
    // Posted directly on 15 January after the list was filled, so the window still offers 12.
    RechnungsBuchung(12, Jahr(), QDate(Jahr(), 1, 15));
    umgebung.skript->antworteJa();
    Klicken(f, QStringLiteral("cmdAusfuehren"));
    QCOMPARE(umgebung.skript->letzte().symbol, Symbol::Fehler);
    QVERIFY(umgebung.skript->letzte().text.startsWith(
        QStringLiteral("Fehler beim Buchen der Rechnung\n")));
    // The posting date stays 15 January, so the window's 1 February was not written.
    QCOMPARE(Kopf(12).at(2).toDate(), QDate(Jahr(), 1, 15));
    // Exactly one log row for this failure.
    QCOMPARE(Anzahl(QStringLiteral("Logbuch WHERE Beschreibung = 'Rechnung konnte nicht gebucht "
                                   "werden'")),
             1);
}

// The cancellation window offers the printed invoices of this year only; the button waits
// for a reason; the question has "Nein" preselected; the reason is kept.
void TestRechnungBuchenStorno::stornoFenster() {
    ENGINE(umgebung);
    // Invoices: 3 and 9 printed this year, 4 recorded, 5 posted, and 6 printed last year.
    Rechnung(3, 20);
    Rechnung(9, 20);
    Rechnung(4, 10);
    Rechnung(5, 50);
    Rechnung(6, 20, Jahr() - 1);
    auto* f = umgebung.oeffnen<frmRechnungsStorno>(QStringLiteral("frmRechnungsStorno"));
    // The year field is preset to the current year.
    QCOMPARE(Zeile(f, QStringLiteral("txtRechnungsJahr"))->text(), QString::number(Jahr()));
    QComboBox* liste = Liste(f, QStringLiteral("cmbRechnungNr"));
    // Only the printed invoices of this year, shown as bare numbers.
    QCOMPARE(Listeneintraege(liste), (QStringList{"3", "9"}));
    QPushButton* storno = Knopf(f, QStringLiteral("cmdStorno"));
    QVERIFY(!storno->isEnabled());
    auto* grund = Steuerelement<QPlainTextEdit>(f, QStringLiteral("txtStorno"));
    // A reason of only spaces keeps the button disabled.
    grund->setPlainText(QStringLiteral("   "));
    QVERIFY(!storno->isEnabled());
    grund->setPlainText(QStringLiteral("Leistung nicht erbracht"));
    QVERIFY(storno->isEnabled());

    Waehlen(liste, QStringLiteral("9"));
    umgebung.skript->antworteNein();
    Klicken(f, QStringLiteral("cmdStorno"));
    QCOMPARE(umgebung.skript->letzte().text,
             QStringLiteral("Soll die Rechnung 9 wirklich storniert werden?"));
    // The question opens with "Nein" preselected.
    QVERIFY(umgebung.skript->letzte().neinVorbelegt);
    QCOMPARE(Status(9), 20);

    umgebung.skript->antworteJa();
    Klicken(f, QStringLiteral("cmdStorno"));
    QCOMPARE(umgebung.skript->letzte().text,
             QStringLiteral("Rechnung: %1-9 wurde erfolgreich stoniert!").arg(Jahr()));
    QCOMPARE(Status(9), 200);
    // The reason becomes the header's Bemerkung and the history row's grund.
    QCOMPARE(Kopf(9).at(3).toString(), QStringLiteral("Leistung nicht erbracht"));
    // The cancelled invoice leaves the list.
    QCOMPARE(Listeneintraege(liste), QStringList{"3"});
    QCOMPARE(RechnungsVerlauf(9, Jahr()).last().grund, QStringLiteral("Leistung nicht erbracht"));
    // The cancelled invoice stays in the database.
    QCOMPARE(Anzahl(QStringLiteral("RechnungsPositionen WHERE RechnungsNr = 9")), 1);
}

// A number typed that is not offered (last year's, posted, unknown) is refused; an empty
// list says so when the window opens.
void TestRechnungBuchenStorno::stornoFensterVerweigert() {
    Lebenstest umgebung;
    // Opening with no invoice to cancel posts the note "Hinweis" at once.
    auto* leer = umgebung.oeffnen<frmRechnungsStorno>(QStringLiteral("frmRechnungsStorno"));
    QCOMPARE(umgebung.skript->letzte().titel, QStringLiteral("Hinweis"));
    QCOMPARE(umgebung.skript->letzte().text,
             QStringLiteral("Keine bestehenden Rechnungen vorhanden."));
    // Closed so that the second opening builds its list from the invoices inserted after it.
    leer->close();

    Rechnung(3, 20);
    Rechnung(5, 50);
    auto* f = umgebung.oeffnen<frmRechnungsStorno>(QStringLiteral("frmRechnungsStorno"));
    // A reason is typed, so the refusal below comes from the number and not from a missing reason.
    Steuerelement<QPlainTextEdit>(f, QStringLiteral("txtStorno"))
        ->setPlainText(QStringLiteral("x"));
    // 5 is posted and 77 does not exist; neither is offered.
    for (const QString& nummer : {QStringLiteral("5"), QStringLiteral("77")}) {
        Liste(f, QStringLiteral("cmbRechnungNr"))->setEditText(nummer);
        umgebung.skript->leeren();
        Klicken(f, QStringLiteral("cmdStorno"));
        // Exactly one message, the refusal, with no question before it.
        QCOMPARE(umgebung.skript->anzahl(), 1);
        QVERIFY2(
            umgebung.skript->letzte().text.contains(QStringLiteral("kann hier nicht storniert")),
            qPrintable(umgebung.skript->letzte().text));
    }
    QCOMPARE(Status(5), 50);
    // No history rows at all, not even from the direct SQL that set up invoices 3 and 5.
    QCOMPARE(Anzahl(QStringLiteral("RechnungsProtokoll")), 0);
}

// Provides main(), which runs every private slot of the test class.
QTEST_MAIN(TestRechnungBuchenStorno)
#include "tst_rechnungbuchenstorno.moc"

// The booking journal on its real widgets: an entry booked, changed and deleted, the
// debit/credit display, the refusals of bad amounts and dates and of an empty journal, a
// failing insert that is not reported as success, the year-end closing, the bank takeover
// and the statement import's refusal, printing through the report runner.
#include "journaltest.h"

#include "modzeiten.h"

#include <QPlainTextEdit>

using namespace kalvento;
using kalvento::shell::Symbol;
using namespace testhilfe;

namespace {

// Finds the indexed line edit txtJournal(i); the tests use indexes 1, 2, 3, 5 and 6 this way,
// while index 4 of the same name is a plain-text edit and is fetched by Bemerkungen with that
// type.
QLineEdit* Journal(QWidget* f, int i) {
    return Zeile(f, QStringLiteral("txtJournal(%1)").arg(i));
}

QPlainTextEdit* Bemerkungen(QWidget* f) {
    return Steuerelement<QPlainTextEdit>(f, QStringLiteral("txtJournal(4)"));
}

// The navigation buttons cmdNav(0) to cmdNav(3); navigationUndJahresabschluss shows 0 as "<<", 2
// as the next record and 3 as the jump to the last entry.
QPushButton* Nav(QWidget* f, int i) {
    return Knopf(f, QStringLiteral("cmdNav(%1)").arg(i));
}

// The fields of a new entry as a user fills them (revenue account 8400 has ID 1).
void Ausfuellen(QWidget* f, const QString& betrag = QStringLiteral("100")) {
    Waehlen(Liste(f, QStringLiteral("cmbErloeskonto")), QStringLiteral("8400"));
    // German number format: the stored Monatsanfangsbestand for "1.500,00" is 1500, as
    // buchenAendernLoeschen checks.
    Zeile(f, QStringLiteral("txtMonatsanfangBestand"))->setText(QStringLiteral("1.500,00"));
    Journal(f, 1)->setText(QStringLiteral("RE-77"));
    // Dates are typed as DD.MM.YYYY and stored as ISO dates, so 14.04.2026 becomes '2026-04-14' in
    // BelegDatum.
    Zeile(f, QStringLiteral("txtDatumVon"))->setText(QStringLiteral("14.04.2026"));
    Zeile(f, QStringLiteral("txtDatumBis"))->setText(QStringLiteral("16.04.2026"));
    Waehlen(Liste(f, QStringLiteral("cmbMonat")), QStringLiteral("April"));
    Journal(f, 2)->setText(QStringLiteral("Druckerpapier"));
    // The apostrophe is deliberate: the check in buchenAendernLoeschen expects 'O''Brien
    // Bürobedarf', so the form's insert has to store the quote intact.
    Journal(f, 3)->setText(QStringLiteral("O'Brien Bürobedarf"));
    Bemerkungen(f)->setPlainText(QStringLiteral("Beleg liegt bei"));
    Journal(f, 5)->setText(betrag);
    // Choosing S after the amount negates it: the amount "100" is stored as Betrag -100.
    Waehlen(Liste(f, QStringLiteral("cmbSollHaben")), QStringLiteral("S"));
    Journal(f, 6)->setText(QStringLiteral("123456"));
}

// Reads the field's background colour; the tests expect red (255, 0, 0) for a debit amount and
// white otherwise.
QColor Farbe(QWidget* feld) {
    return feld->palette().color(QPalette::Base);
}

} // namespace

// Each private slot is run by QTest as one test; a slot with the suffix _data supplies the rows
// that the slot of the same name reads with QFETCH.
class TestFrmBuchungsjournal : public QObject {
    Q_OBJECT
private slots:
    void buchenAendernLoeschen();
    void sollHabenKehrtDasVorzeichen_data();
    void sollHabenKehrtDasVorzeichen();
    void felderVerlassen_data();
    void felderVerlassen();
    void falscheEingabenSpeichernNichts_data();
    void falscheEingabenSpeichernNichts();
    void erloeskontoFehlt_data();
    void erloeskontoFehlt();
    void leeresJournalVerweigertAendern();
    void misslungenesAnlegenIstKeinErfolg();
    void navigationUndJahresabschluss();
    void uebernahmeBankMeldetDieAnzahl();
    void bankauszugEinlesen();
    void vorschauUndDruck();
};

// Walks one entry through its life: created in mode "Erstellen", reopened in "Bearbeiten",
// changed, then deleted after a refused and a confirmed question.
void TestFrmBuchungsjournal::buchenAendernLoeschen() {
    Journaltest umgebung;
    auto* f = umgebung.journal(QStringLiteral("Erstellen"));
    QCOMPARE(f->windowTitle(), QStringLiteral("Eingangsrechnung"));
    // In create mode the navigation is hidden; it is only used when browsing existing entries.
    QVERIFY(!Nav(f, 0)->isVisibleTo(f));
    // A new entry defaults to the current year from Jahr() and a VAT rate of 19.
    QCOMPARE(Zeile(f, QStringLiteral("txtRechnungsJahr"))->text(), QString::number(Jahr()));
    QCOMPARE(Liste(f, QStringLiteral("cmbMwSt"))->currentText(), QStringLiteral("19"));
    Ausfuellen(f);
    FunktionAusfuehren(f, QStringLiteral("Stornieren")); // does nothing
    QCOMPARE(Anzahl(QStringLiteral("Buchungsjournal")), 0);
    FunktionAusfuehren(f, QStringLiteral("Buchen"));
    // A successful booking shows no message at all; the skript records every message the form
    // would show.
    QCOMPARE(umgebung.skript->texte(), QStringList());
    // The form shows the number it has just drawn (1, the first of the counter) and clears the
    // input for the next entry, with the TAN field reset to "0".
    QCOMPARE(Zeile(f, QStringLiteral("txtRechnungsNr"))->text(), QStringLiteral("1"));
    QCOMPARE(Journal(f, 1)->text(), QString()); // ready for the next entry
    QCOMPARE(Journal(f, 6)->text(), QStringLiteral("0"));
    // The year is bound through ? because Jahr() changes with the date the test runs on; Anwender
    // 'Tester' comes from the test environment.
    QCOMPARE(Anzahl(QStringLiteral("Buchungsjournal WHERE RechnungsNr = 1 AND RechnungsJahr = ? "
                                   "AND ErloeskontoID = 1 AND Monat = 4 AND Monatsanfangsbestand "
                                   "= 1500 AND BelegNr = 'RE-77' AND BelegDatum = '2026-04-14' AND "
                                   "WertZustelldatum = '2026-04-16' AND Verwendungszweck1 = "
                                   "'Druckerpapier' AND Verwendungszweck2 = 'O''Brien Bürobedarf' "
                                   "AND Bemerkungen = 'Beleg liegt bei' AND Betrag = -100 AND MwSt "
                                   "= 19 AND SollHaben = 'S' AND TanNr = '123456' AND Anwender = "
                                   "'Tester' AND JahresabschlussJN = 0"),
                    {Jahr()}),
             1);

    // Reopening in "Bearbeiten" loads the open entry just booked, with the amount shown as
    // "-100,00" in red.
    f->close();
    f = umgebung.journal(QStringLiteral("Bearbeiten"));
    QCOMPARE(Zeile(f, QStringLiteral("txtRechnungsNr"))->text(), QStringLiteral("1"));
    QCOMPARE(Journal(f, 5)->text(), QStringLiteral("-100,00"));
    QCOMPARE(Farbe(Journal(f, 5)), QColor(255, 0, 0));
    QCOMPARE(Zeile(f, QStringLiteral("txtMonatsanfangBestand"))->text(),
             QStringLiteral("1.500,00"));
    QCOMPARE(Zeile(f, QStringLiteral("txtDatumVon"))->text(), QStringLiteral("14.04.2026"));
    QCOMPARE(Liste(f, QStringLiteral("cmbMonat"))->currentText(), QStringLiteral("April"));
    QCOMPARE(Bemerkungen(f)->toPlainText(), QStringLiteral("Beleg liegt bei"));
    Journal(f, 2)->setText(QStringLiteral("Toner"));
    // Switching to H negates the amount again, so the stored Betrag becomes 100.
    Waehlen(Liste(f, QStringLiteral("cmbSollHaben")), QStringLiteral("H"));
    // An empty TAN field is stored as NULL, not as an empty string.
    Journal(f, 6)->clear();
    FunktionAusfuehren(f, QStringLiteral("Bearbeiten"));
    QCOMPARE(umgebung.skript->letzte().text, QStringLiteral("Daten erfolgreich geändert!"));
    // Changing an entry sets DatumAenderung, which a new entry leaves empty.
    QCOMPARE(Anzahl(QStringLiteral("Buchungsjournal WHERE Verwendungszweck1 = 'Toner' AND Betrag "
                                   "= 100 AND SollHaben = 'H' AND TanNr IS NULL AND Monat = 4 AND "
                                   "DatumAenderung IS NOT NULL")),
             1);
    // After the change the form keeps showing the edited values.
    QCOMPARE(Journal(f, 2)->text(), QStringLiteral("Toner"));

    // The skript answers the next question with No; the question must have No as its default
    // button, and the entry stays.
    umgebung.skript->antworteNein();
    FunktionAusfuehren(f, QStringLiteral("Löschen"));
    QCOMPARE(umgebung.skript->letzte().text, QStringLiteral("Diese Buchung wirklich löschen?"));
    QVERIFY(umgebung.skript->letzte().neinVorbelegt);
    QCOMPARE(Anzahl(QStringLiteral("Buchungsjournal")), 1);
    umgebung.skript->antworteJa();
    FunktionAusfuehren(f, QStringLiteral("Löschen"));
    QCOMPARE(Anzahl(QStringLiteral("Buchungsjournal")), 0);
    // With the only entry deleted, the form has nothing left to show and its number field is
    // empty.
    QCOMPARE(Zeile(f, QStringLiteral("txtRechnungsNr"))->text(), QString());
}

// The rows expect each choice of S or H to negate the displayed amount, a second S included, while
// the colour follows the last choice: "S zweimal" ends at "100,00" but red. An empty amount stays
// empty, and "1234,5" is reformatted to "-1.234,50".
void TestFrmBuchungsjournal::sollHabenKehrtDasVorzeichen_data() {
    QTest::addColumn<QString>("betrag");
    QTest::addColumn<QStringList>("wahlen");
    QTest::addColumn<QString>("erwartet");
    QTest::addColumn<QColor>("farbe");
    const QColor rot(255, 0, 0);
    const QColor weiss(255, 255, 255);
    QTest::newRow("S") << "100" << QStringList{"S"} << "-100,00" << rot;
    QTest::newRow("S dann H") << "100" << QStringList{"S", "H"} << "100,00" << weiss;
    QTest::newRow("S zweimal") << "100" << QStringList{"S", "S"} << "100,00" << rot;
    QTest::newRow("leer bleibt leer") << "" << QStringList{"S", "H"} << "" << weiss;
    QTest::newRow("Tausender") << "1234,5" << QStringList{"S"} << "-1.234,50" << rot;
}

// The amount is set first and the debit/credit choices follow in their order, so each choice works
// on the amount already in the field.
void TestFrmBuchungsjournal::sollHabenKehrtDasVorzeichen() {
    QFETCH(QString, betrag);
    QFETCH(QStringList, wahlen);
    QFETCH(QString, erwartet);
    QFETCH(QColor, farbe);
    Journaltest umgebung;
    auto* f = umgebung.journal(QStringLiteral("Erstellen"));
    Journal(f, 5)->setText(betrag);
    for (const QString& wahl : wahlen)
        Waehlen(Liste(f, QStringLiteral("cmbSollHaben")), wahl);
    QCOMPARE(Journal(f, 5)->text(), erwartet);
    QCOMPARE(Farbe(Journal(f, 5)), farbe);
}

// Leaving an amount field shows it as "##,##0.00"; leaving the booking date copies it into
// the value date and chooses its month.
void TestFrmBuchungsjournal::felderVerlassen_data() {
    QTest::addColumn<QString>("feld");
    QTest::addColumn<QString>("eingabe");
    QTest::addColumn<QString>("gezeigt");
    QTest::addColumn<QString>("wertdatum");
    QTest::addColumn<QString>("monat");
    // In the amount rows the value date stays empty and the month stays at the "Juli" preset,
    // because only the booking date changes them.
    QTest::newRow("Betrag") << "txtJournal(5)"
                            << "1234,5"
                            << "1.234,50"
                            << ""
                            << "Juli";
    QTest::newRow("Betrag negativ") << "txtJournal(5)"
                                    << "-7"
                                    << "-7,00"
                                    << ""
                                    << "Juli";
    // Text that is not a number is left exactly as typed, not cleared.
    QTest::newRow("Betrag ungültig bleibt") << "txtJournal(5)"
                                            << "7x"
                                            << "7x"
                                            << ""
                                            << "Juli";
    QTest::newRow("Monatsanfangsbestand") << "txtMonatsanfangBestand"
                                          << "2500"
                                          << "2.500,00"
                                          << ""
                                          << "Juli";
    QTest::newRow("Buchungs-Datum") << "txtDatumVon"
                                    << "14.04.2026"
                                    << "14.04.2026"
                                    << "14.04.2026"
                                    << "April";
    // An empty booking date leaves the value date empty and selects the current month, whatever
    // month was preset.
    QTest::newRow("Buchungs-Datum leer")
        << "txtDatumVon"
        << ""
        << ""
        << "" << workreports::MonatName(QDate::currentDate().month());
}

// Focus only moves in a shown window, so the environment has to display it first; QTRY_VERIFY
// polls until the event loop has delivered each focus change.
void TestFrmBuchungsjournal::felderVerlassen() {
    QFETCH(QString, feld);
    QFETCH(QString, eingabe);
    QFETCH(QString, gezeigt);
    QFETCH(QString, wertdatum);
    QFETCH(QString, monat);
    Journaltest umgebung;
    QVERIFY(umgebung.anzeigen());
    auto* f = umgebung.journal(QStringLiteral("Erstellen"));
    // The preset "Juli" makes a month change by the booking date visible; rows that do not touch
    // the date expect it unchanged.
    Waehlen(Liste(f, QStringLiteral("cmbMonat")), QStringLiteral("Juli"));
    QLineEdit* zeile = Zeile(f, feld);
    zeile->setFocus();
    QTRY_VERIFY(zeile->hasFocus());
    zeile->setText(eingabe);
    // Moving the focus to another field is what runs the leave handling of the edited field.
    Journal(f, 2)->setFocus();
    QTRY_VERIFY(Journal(f, 2)->hasFocus());
    QCOMPARE(zeile->text(), gezeigt);
    QCOMPARE(Zeile(f, QStringLiteral("txtDatumBis"))->text(), wertdatum);
    QCOMPARE(Liste(f, QStringLiteral("cmbMonat"))->currentText(), monat);
}

// Each wrong input is tried when creating and when changing; the message has to name the field by
// its label. "1,005" has three decimals, "31.02.2026" does not exist, and "1.13.2026" has month
// 13.
void TestFrmBuchungsjournal::falscheEingabenSpeichernNichts_data() {
    QTest::addColumn<QString>("modus");
    QTest::addColumn<QString>("feld");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("bezeichnung");
    for (const char* modus : {"Erstellen", "Bearbeiten"}) {
        const QString m = QString::fromLatin1(modus);
        QTest::newRow(qPrintable(m + " Betrag")) << m << "txtJournal(5)"
                                                 << "12x"
                                                 << "Betrag";
        QTest::newRow(qPrintable(m + " Betrag drei Stellen")) << m << "txtJournal(5)"
                                                              << "1,005"
                                                              << "Betrag";
        QTest::newRow(qPrintable(m + " Bestand")) << m << "txtMonatsanfangBestand"
                                                  << "viel"
                                                  << "Monatsanfangsbestand";
        QTest::newRow(qPrintable(m + " Buchungsdatum")) << m << "txtDatumVon"
                                                        << "31.02.2026"
                                                        << "Buchungs-Datum";
        QTest::newRow(qPrintable(m + " Wertdatum")) << m << "txtDatumBis"
                                                    << "1.13.2026"
                                                    << "Wertzustell-Datum";
    }
}

void TestFrmBuchungsjournal::falscheEingabenSpeichernNichts() {
    QFETCH(QString, modus);
    QFETCH(QString, feld);
    QFETCH(QString, text);
    QFETCH(QString, bezeichnung);
    Journaltest umgebung;
    const bool bearbeiten = modus == QLatin1String("Bearbeiten");
    // For changing, an entry must exist first (Betrag -5, no DatumAenderung) with the counter at
    // 1.
    if (bearbeiten) {
        BuchungEintragen(1, 2026, 4, 10.0, -5.0);
        ZaehlerSetzen(1);
    }
    auto* f = umgebung.journal(modus);
    Ausfuellen(f);
    Zeile(f, feld)->setText(text);
    // Creating books with "Buchen", changing saves with "Bearbeiten".
    FunktionAusfuehren(f, modus == QLatin1String("Erstellen") ? QStringLiteral("Buchen")
                                                              : QStringLiteral("Bearbeiten"));
    // Exactly one message is shown, and it is not an information, so nothing may look like a
    // success.
    QCOMPARE(umgebung.skript->anzahl(), 1);
    QVERIFY2(umgebung.skript->letzte().text.contains(bezeichnung),
             qPrintable(umgebung.skript->letzte().text));
    QVERIFY(umgebung.skript->letzte().symbol != Symbol::Information);
    // Nothing was written: no new row, the existing row still has Betrag -5 and no DatumAenderung,
    // and the counter has not moved.
    QCOMPARE(Anzahl(QStringLiteral("Buchungsjournal")), bearbeiten ? 1 : 0);
    QCOMPARE(Anzahl(QStringLiteral("Buchungsjournal WHERE Betrag = -5 AND DatumAenderung IS NULL")),
             bearbeiten ? 1 : 0);
    QCOMPARE(Zaehler(), bearbeiten ? 1 : 0); // no number drawn
}

// "Buchen" lists the revenue account twice among its mandatory fields, "Bearbeiten" once.
void TestFrmBuchungsjournal::erloeskontoFehlt_data() {
    QTest::addColumn<QString>("modus");
    QTest::addColumn<QString>("funktion");
    QTest::addColumn<int>("leer");
    QTest::newRow("Buchen") << "Erstellen"
                            << "Buchen" << 2;
    QTest::newRow("Bearbeiten") << "Bearbeiten"
                                << "Bearbeiten" << 1;
}

// A missing revenue account is refused before anything is saved; the message starts with the count
// of empty mandatory fields given by the row.
void TestFrmBuchungsjournal::erloeskontoFehlt() {
    QFETCH(QString, modus);
    QFETCH(QString, funktion);
    QFETCH(int, leer);
    Journaltest umgebung;
    BuchungEintragen(1, 2026, 4, 10.0, -5.0);
    ZaehlerSetzen(1);
    auto* f = umgebung.journal(modus);
    Ausfuellen(f);
    // Index -1 clears the selection, leaving the revenue account empty while every other field is
    // filled.
    Liste(f, QStringLiteral("cmbErloeskonto"))->setCurrentIndex(-1);
    FunktionAusfuehren(f, funktion);
    QVERIFY2(umgebung.skript->letzte().text.startsWith(
                 QStringLiteral("Sie haben %1 Feld(er) nicht").arg(leer)),
             qPrintable(umgebung.skript->letzte().text));
    // The existing entry stays unchanged and the counter stays at 1, so no number was drawn.
    QCOMPARE(Anzahl(QStringLiteral("Buchungsjournal WHERE DatumAenderung IS NULL")), 1);
    QCOMPARE(Zaehler(), 1);
}

// An environment whose only entry is closed: "Bearbeiten" opens on nothing, all four navigation
// buttons are disabled, and changing, deleting and closing the year are each refused with their
// own message.
void TestFrmBuchungsjournal::leeresJournalVerweigertAendern() {
    Journaltest umgebung;
    BuchungEintragen(1, 2009, 4, 10.0, -5.0);
    // Closing every entry leaves no open one for the form to load.
    Ausfuehren(QStringLiteral("UPDATE Buchungsjournal SET JahresabschlussJN = 1"));
    auto* f = umgebung.journal(QStringLiteral("Bearbeiten"));
    for (const char* name : {"txtRechnungsNr", "txtRechnungsJahr", "txtJournal(1)", "txtJournal(5)",
                             "txtJournal(6)", "txtDatumVon"})
        QCOMPARE(Zeile(f, name)->text(), QString());
    for (int i = 0; i < 4; ++i)
        QVERIFY(!Nav(f, i)->isEnabled());
    const QList<std::pair<QString, QString>> faelle{
        {"Bearbeiten", "Es ist keine offene Buchung vorhanden, die geändert werden kann."},
        {"Löschen", "Es ist keine offene Buchung vorhanden, die gelöscht werden kann."},
        {"Jahresabschluss",
         "Es ist keine offene Buchung vorhanden, die abgeschlossen werden kann."}};
    for (const auto& [funktion, meldung] : faelle) {
        // The messages are cleared before each call, so each comparison sees only that call's
        // single message.
        umgebung.skript->leeren();
        FunktionAusfuehren(f, funktion);
        QCOMPARE(umgebung.skript->texte(), QStringList{meldung});
    }
    QCOMPARE(Anzahl(QStringLiteral("Buchungsjournal WHERE JahresabschlussJN = 1")), 1);
}

void TestFrmBuchungsjournal::misslungenesAnlegenIstKeinErfolg() {
    Journaltest umgebung;
    // The next number is taken already: the insert fails with a duplicate key.
    BuchungEintragen(1, Jahr(), 4, 10.0, -5.0);
    auto* f = umgebung.journal(QStringLiteral("Erstellen"));
    Ausfuellen(f);
    FunktionAusfuehren(f, QStringLiteral("Buchen"));
    // The failure is shown as an error; the input stays in the form so the user can book again.
    QCOMPARE(umgebung.skript->letzte().symbol, Symbol::Fehler);
    QVERIFY(umgebung.skript->letzte().text.contains(QStringLiteral("nicht gespeichert")));
    QCOMPARE(Journal(f, 1)->text(), QStringLiteral("RE-77")); // the input stays
    QCOMPARE(Anzahl(QStringLiteral("Buchungsjournal")), 1);
    // The failure is also logged, with the drawn number as Funktionsname.
    QCOMPARE(Anzahl(QStringLiteral("Logbuch WHERE Beschreibung = 'Fehler beim Anlegen des "
                                   "Buchungsjournal.' AND Funktionsname = 'RechnungsNr=1'")),
             1);
    // The drawn number is not given back: the next booking gets number 2 and succeeds without a
    // message.
    QCOMPARE(Zaehler(), 1); // the number is used up
    umgebung.skript->leeren();
    FunktionAusfuehren(f, QStringLiteral("Buchen"));
    QCOMPARE(umgebung.skript->texte(), QStringList());
    QCOMPARE(Zeile(f, QStringLiteral("txtRechnungsNr"))->text(), QStringLiteral("2"));
}

// Three entries, two in 2009 and one in 2010; navigation and the year-end closing of 2009 are
// checked on them.
void TestFrmBuchungsjournal::navigationUndJahresabschluss() {
    Journaltest umgebung;
    BuchungEintragen(1, 2009, 3, 0.0, -10.0);
    BuchungEintragen(2, 2009, 4, 0.0, 20.0);
    BuchungEintragen(3, 2010, 1, 0.0, 30.0);
    auto* f = umgebung.journal(QStringLiteral("Bearbeiten"));
    // Collects the enabled state of buttons 0 to 3 in order.
    const auto knoepfe = [&] {
        QList<bool> an;
        for (int i = 0; i < 4; ++i)
            an << Nav(f, i)->isEnabled();
        return an;
    };
    QCOMPARE(Nav(f, 0)->text(), QStringLiteral("<<"));
    QCOMPARE(Nav(f, 2)->toolTip().left(18), QStringLiteral("nächster Datensatz"));
    QCOMPARE(Zeile(f, QStringLiteral("txtRechnungsNr"))->text(), QStringLiteral("1"));
    // On the first entry only the next and last buttons are enabled; on the middle one all four
    // are; on the last only first and previous.
    QCOMPARE(knoepfe(), (QList<bool>{false, false, true, true}));
    Klicken(f, QStringLiteral("cmdNav(2)"));
    QCOMPARE(Zeile(f, QStringLiteral("txtRechnungsNr"))->text(), QStringLiteral("2"));
    QCOMPARE(knoepfe(), (QList<bool>{true, true, true, true}));
    Klicken(f, QStringLiteral("cmdNav(3)"));
    QCOMPARE(Zeile(f, QStringLiteral("txtRechnungsJahr"))->text(), QStringLiteral("2010"));
    QCOMPARE(knoepfe(), (QList<bool>{true, true, false, false}));
    // Back on the first entry, whose year 2009 is the one the closing offers.
    Klicken(f, QStringLiteral("cmdNav(0)"));

    umgebung.skript->antworteJa();
    FunktionAusfuehren(f, QStringLiteral("Jahresabschluss"));
    // The first message is the question naming the shown entry's year; the last one reports the
    // count.
    QCOMPARE(umgebung.skript->gezeigt().at(0).text,
             QStringLiteral("Möchten Sie das Rechnungsjahr: 2009 abschließen?"));
    QCOMPARE(umgebung.skript->letzte().text,
             QStringLiteral("Rechnungsjahr erfolgreich abgeschlossen!\n2 Buchungen wurden "
                            "abgeschlossen."));
    // Only the open entry of 2010 is left.
    QCOMPARE(Zeile(f, QStringLiteral("txtRechnungsNr"))->text(), QStringLiteral("3"));
    // With a single open entry left, no navigation button is enabled.
    QCOMPARE(knoepfe(), (QList<bool>{false, false, false, false}));
    QCOMPARE(Anzahl(QStringLiteral("Buchungsjournal WHERE JahresabschlussJN = 1 AND "
                                   "RechnungsJahr = 2009")),
             2);
}

// Two bank rows are taken over with a count in the message; a second run finds none new and adds
// no journal rows.
void TestFrmBuchungsjournal::uebernahmeBankMeldetDieAnzahl() {
    Journaltest umgebung;
    UmsatzEintragen(1, QDate(2026, 3, 10), "LASTSCHRIFT", "Miete TAN: 654321", -45.10);
    UmsatzEintragen(2, QDate(2026, 3, 12), "GUTSCHRIFT", "Zahlung Kunde", 300.0);
    auto* f = umgebung.journal(QStringLiteral("Erstellen"));
    FunktionAusfuehren(f, QStringLiteral("Übernahme Bank"));
    QCOMPARE(umgebung.skript->texte(), QStringList{"2 Bankumsätze übernommen."});
    FunktionAusfuehren(f, QStringLiteral("Übernahme Bank"));
    QCOMPARE(umgebung.skript->letzte().text, QStringLiteral("Keine neuen Bankumsätze vorhanden."));
    QCOMPARE(Anzahl(QStringLiteral("Buchungsjournal")), 2);
}

// The statement read from the window, read again, taken into the journal; a file that is no
// statement is refused with the import's own German reason and changes nothing.
void TestFrmBuchungsjournal::bankauszugEinlesen() {
    Journaltest umgebung;
    auto* f = umgebung.journal(QStringLiteral("Erstellen"));
    // Without a file given to the skript, the open-file dialog counts as cancelled: one dialog
    // entry, nothing read.
    FunktionAusfuehren(f, QStringLiteral("Bankauszug einlesen")); // the dialog cancelled
    QCOMPARE(umgebung.skript->anzahl(), 1);
    QCOMPARE(umgebung.skript->letzte().art, shell::SkriptMeldungsdienst::Art::DateiOeffnen);
    QCOMPARE(Anzahl(QStringLiteral("Umsatz")), 0);

    // KALVENTO_BANKDATEN is the directory of the test's bank statement files.
    const QString auszug =
        QStringLiteral(KALVENTO_BANKDATEN) + QStringLiteral("/kontoauszug-camt053-001-02.xml");
    // The first run reads every entry, the second recognises each one.
    for (const char* erwartet : {"6 Buchungen gelesen: 6 neu, 0 bereits vorhanden.",
                                 "6 Buchungen gelesen: 0 neu, 6 bereits vorhanden."}) {
        umgebung.skript->leeren();
        umgebung.skript->antworteDatei(auszug);
        FunktionAusfuehren(f, QStringLiteral("Bankauszug einlesen"));
        QCOMPARE(umgebung.skript->letzte().text, QString::fromUtf8(erwartet));
        QCOMPARE(umgebung.skript->letzte().symbol, Symbol::Information);
    }
    QCOMPARE(Anzahl(QStringLiteral("Umsatz")), 6);
    // The six rows that were read are then taken into the journal by the bank takeover.
    FunktionAusfuehren(f, QStringLiteral("Übernahme Bank"));
    QCOMPARE(umgebung.skript->letzte().text, QStringLiteral("6 Bankumsätze übernommen."));
    QCOMPARE(Anzahl(QStringLiteral("Buchungsjournal")), 6);

    // A file of well-formed XML that is not a statement is written into the test's own directory.
    const QString pfad = QDir(umgebung.verzeichnis()).filePath("kein-auszug.xml");
    QFile datei(pfad);
    QVERIFY(datei.open(QIODevice::WriteOnly));
    datei.write("<Dokument>kein Kontoauszug</Dokument>");
    datei.close();
    umgebung.skript->leeren();
    umgebung.skript->antworteDatei(pfad);
    FunktionAusfuehren(f, QStringLiteral("Bankauszug einlesen"));
    // Two entries: the file dialog and the error message.
    QCOMPARE(umgebung.skript->anzahl(), 2);
    QCOMPARE(umgebung.skript->letzte().symbol, Symbol::Fehler);
    QVERIFY2(umgebung.skript->letzte().text.contains(
                 QStringLiteral("ist kein Kontoauszug im Format camt.053")),
             qPrintable(umgebung.skript->letzte().text));
    // The refused file adds no Umsatz rows to the six already there.
    QCOMPARE(Anzahl(QStringLiteral("Umsatz")), 6);
}

// "Vorschau" opens a preview without a print job; "Drucken" sends exactly one job through the
// report runner; neither shows a message.
void TestFrmBuchungsjournal::vorschauUndDruck() {
    Journaltest umgebung;
    BuchungEintragen(1, 2026, 4, 100.0, -5.0);
    auto* f = umgebung.journal(QStringLiteral("Bearbeiten"));
    FunktionAusfuehren(f, QStringLiteral("Vorschau"));
    QCOMPARE(umgebung.vorschauen, 1);
    QCOMPARE(umgebung.drucker->auftraege.size(), 0);
    FunktionAusfuehren(f, QStringLiteral("Drucken"));
    QCOMPARE(umgebung.drucker->auftraege.size(), 1);
    QCOMPARE(umgebung.skript->anzahl(), 0);
}

QTEST_MAIN(TestFrmBuchungsjournal)
#include "tst_frmbuchungsjournal.moc"

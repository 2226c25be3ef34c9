// The appointment book on its real widgets: entering appointments (every column, the Null
// rules), walking, changing and deleting the user's appointments, the month overview, the
// list through the report runner, the reminder tick box, the user choice of the overview,
// and the refusals of bad input.
#include "erinnerung.h"
#include "termintest.h"

using namespace kalvento;
using kalvento::shell::Symbol;
using namespace testhilfe;

namespace {

// Column order of Termine as Gespeichert reads it. Every expected string in these tests lists the
// values in exactly this order, so adding, removing or reordering a name changes all of them. The
// 19 names must match the table's real columns, or the SELECT fails.
const QStringList Spaltennamen{
    "TerminID",     "Terminjahr",           "Monat",           "KundenNr",      "Grund",
    "Ort",          "DatumBeginn",          "DatumEnde",       "ZeitBeginn",    "ZeitEnde",
    "ErinnerungJN", "ErinnerungsIntervall", "Ansprechpartner", "TelefonVorOrt", "TelefaxVorOrt",
    "Memo",         "DatumAnlage",          "DatumAenderung",  "Anwender"};

// Every column of an appointment as stored, "Null" for Null, joined by "|".
QString Gespeichert(int id) {
    // Each column becomes IFNULL(col || '', 'Null'). Concatenating with '' turns the value into
    // text, and a Null stays Null through the concatenation, so only real Nulls become the word
    // "Null". An empty string stays empty. This is how "nur Pflichtfelder" can expect Null for
    // DatumEnde but an empty field for Ansprechpartner.
    QStringList ausdruecke;
    for (const QString& spalte : Spaltennamen)
        ausdruecke << QStringLiteral("IFNULL(%1 || '', 'Null')").arg(spalte);
    data::Database db = data::OpenDatabase();
    // A snapshot recordset with the id bound as a parameter. It reads one row by its TerminID.
    data::Recordset rs = db.OpenRecordset(QStringLiteral("SELECT ") + ausdruecke.join(", ") +
                                              QStringLiteral(" FROM Termine WHERE TerminID = ?"),
                                          data::dbOpenSnapshot, 0, {id});
    // With no row the result is the word "fehlt" and not an empty string, so the delete test can
    // tell a removed appointment from one whose fields are blank.
    if (rs.Eof())
        return QStringLiteral("fehlt");
    QStringList werte;
    // Fields are joined by '|' in SELECT order. A newline inside a value, as in "Wartung\nServer",
    // stays as it is in the joined string.
    for (int i = 0; i < rs.FieldCount(); ++i)
        werte << rs.Fields(i).toString();
    return werte.join('|');
}

// Reads the counter stored for a key in NummernKreise. The tests expect "term" to be 1 after one
// saved appointment and 0 after a refused one, so a refusal must not use up a number.
int Nummernstand(const QString& schluessel) {
    return Wert(QStringLiteral("SELECT Wert FROM NummernKreise WHERE Schluessel = ?"), {schluessel})
        .toInt();
}

// Today's real date in ISO form. The expected strings compare DatumAnlage and DatumAenderung with
// it, not with the fixture's clock jetzt.
QString Heute() {
    return QDate::currentDate().toString(Qt::ISODate);
}

// One digit per navigation button, in the order cmdNav(0) to cmdNav(3): '1' if enabled, else '0'.
// The tests use cmdNav(0) to go to the first appointment, cmdNav(2) for the next and cmdNav(3) for
// the last. So "0011" on the first record means only the forward buttons are active.
QString Navigation(QWidget* f) {
    QString zustand;
    for (int i = 0; i < 4; ++i)
        zustand += Knopf(f, QStringLiteral("cmdNav(%1)").arg(i))->isEnabled() ? '1' : '0';
    return zustand;
}

// The tick box that switches the reminder on and off. It enables cmbErinnerung, as
// erinnerungAbschalten shows.
QCheckBox* Erinnerung(QWidget* f) {
    return Steuerelement<QCheckBox>(f, QStringLiteral("chkErinnerungAktivieren"));
}

// The mandatory fields: reason, place, start date and memo.
void PflichtfelderFuellen(QWidget* f) {
    // With only these four fields filled, "Hinzufügen" succeeds (row "nur Pflichtfelder").
    // Blanking any one of them is expected to give the missing-field message (row "ohne Memo").
    Setzen(f, QStringLiteral("txtTermine(0)"), QStringLiteral("Wartung"));
    Setzen(f, QStringLiteral("txtTermine(1)"), QStringLiteral("Birkenau"));
    // The start date is entered in the form's dd.MM.yyyy notation, the same notation the form
    // shows back.
    Setzen(f, QStringLiteral("txtDatumVon"), QStringLiteral("04.05.2026"));
    Setzen(f, QStringLiteral("txtTermine(5)"), QStringLiteral("Unterlagen mitnehmen"));
}

// Each top-level row of the list lvTable becomes its column texts joined by '|'. The overview test
// compares these strings row by row, so both the row order and the column order matter.
QStringList Listenzeilen(QWidget* f) {
    auto* liste = Steuerelement<QTreeWidget>(f, QStringLiteral("lvTable"));
    QStringList zeilen;
    for (int i = 0; i < liste->topLevelItemCount(); ++i) {
        QStringList texte;
        for (int s = 0; s < liste->columnCount(); ++s)
            texte << liste->topLevelItem(i)->text(s);
        zeilen << texte.join('|');
    }
    return zeilen;
}

// The tab is switched to index 1 before year and month are chosen. The month is picked by its
// German name, as it appears in cmbMonat. Clicking cmdAnzeigen then fills the list.
void UebersichtAnzeigen(QWidget* f, const QString& monat) {
    Register(f)->setCurrentIndex(1);
    Waehlen(Liste(f, QStringLiteral("cmbJahr")), QStringLiteral("2026"));
    Waehlen(Liste(f, QStringLiteral("cmbMonat")), monat);
    Klicken(f, QStringLiteral("cmdAnzeigen"));
}

} // namespace

// Each test slot with a _data slot runs once per data row. Every run builds its own Termintest, so
// no appointments or messages carry over between rows.
class TestFrmTermine : public QObject {
    Q_OBJECT
private slots:
    void hinzufuegenSpeichertJedeSpalte_data();
    void hinzufuegenSpeichertJedeSpalte();
    void bearbeitenZeigtUndAendertDieEigenenTermine();
    void loeschenNachRueckfrage_data();
    void loeschenNachRueckfrage();
    void ohneAngezeigtenTerminNichtsGeaendert_data();
    void ohneAngezeigtenTerminNichtsGeaendert();
    void uebersichtEinesMonats_data();
    void uebersichtEinesMonats();
    void vorschauUndDruckNurAufDerUebersicht_data();
    void vorschauUndDruckNurAufDerUebersicht();
    void erinnerungAbschalten_data();
    void erinnerungAbschalten();
    void mitarbeiterNachRechten_data();
    void mitarbeiterNachRechten();
    void datumBeimVerlassen_data();
    void datumBeimVerlassen();
    void ungueltigeEingabeSpeichertNichts_data();
    void ungueltigeEingabeSpeichertNichts();
};

// Row "jedes Feld" fills every input; row "nur Pflichtfelder" fills only the four mandatory ones.
// Both expect appointment 1, with DatumAenderung Null because the appointment is new.
void TestFrmTermine::hinzufuegenSpeichertJedeSpalte_data() {
    QTest::addColumn<bool>("alles");
    QTest::addColumn<QString>("gespeichert");
    // Terminjahr and Monat are expected from the real current date, not from the start date
    // 04.05.2026. Because arg(int) adds no padding, May gives "2026|5".
    const QString jahrMonat =
        QStringLiteral("%1|%2").arg(QDate::currentDate().year()).arg(QDate::currentDate().month());
    QTest::newRow("jedes Feld") << true
                                << QStringLiteral("1|%1|1|Wartung\nServer|Birkenau|2026-05-04|"
                                                  "2026-05-05|09:15|10:40|1|30|Frau Berg|0621 "
                                                  "1234|0621 1235|Unterlagen mitnehmen|%2|Null|"
                                                  "Tester")
                                       .arg(jahrMonat, Heute());
    // No customer, end, times or reminder: 0, Null and empty texts.
    QTest::newRow("nur Pflichtfelder")
        << false
        << QStringLiteral("1|%1|0|Wartung|Birkenau|2026-05-04|Null|Null|Null|0|Null||||"
                          "Unterlagen mitnehmen|%2|Null|Tester")
               .arg(jahrMonat, Heute());
}

void TestFrmTermine::hinzufuegenSpeichertJedeSpalte() {
    QFETCH(bool, alles);
    QFETCH(QString, gespeichert);
    // A fresh installation with the user Tester logged in and no appointments.
    Termintest u;
    auto* f = u.fenster(QStringLiteral("Erstellen"));
    QCOMPARE(f->windowTitle(), QStringLiteral("Terminplaner"));
    // In "Erstellen" mode the navigation is hidden.
    QVERIFY(!Knopf(f, QStringLiteral("cmdNav(0)"))->isVisibleTo(f));
    QCOMPARE(Text(f, QStringLiteral("txtAnwender")), QStringLiteral("Tester"));
    // The creation date is prefilled with today in dd.MM.yyyy.
    QCOMPARE(Text(f, QStringLiteral("txtDatumAnlage")),
             QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")));
    PflichtfelderFuellen(f);
    if (alles) {
        // Choosing customer 1 copies the fixture customer's name and place into the read-only
        // customer fields, which the next two checks confirm.
        Waehlen(Liste(f, QStringLiteral("cmbKunde")), QStringLiteral("1"));
        QCOMPARE(Text(f, QStringLiteral("txtKunde(1)")), QStringLiteral("Muster GmbH"));
        QCOMPARE(Text(f, QStringLiteral("txtKunde(5)")), QStringLiteral("Birkenau"));
        Setzen(f, QStringLiteral("txtTermine(0)"), QStringLiteral("Wartung\nServer"));
        Setzen(f, QStringLiteral("txtDatumBis"), QStringLiteral("05.05.2026"));
        Waehlen(Liste(f, QStringLiteral("cmbUhrzeitVon")), QStringLiteral("09:15"));
        // The end time is typed as edit text rather than chosen from the list. This covers the
        // path where a typed hh:mm value is stored as it stands.
        Setzen(f, QStringLiteral("cmbUhrzeitBis"), QStringLiteral("10:40")); // typed
        // The interval box is disabled until the tick box is on, so the click has to come before
        // the interval is chosen.
        Erinnerung(f)->click();
        Waehlen(Liste(f, QStringLiteral("cmbErinnerung")), QStringLiteral("30"));
        Setzen(f, QStringLiteral("txtTermine(2)"), QStringLiteral("Frau Berg"));
        Setzen(f, QStringLiteral("txtTermine(3)"), QStringLiteral("0621 1234"));
        Setzen(f, QStringLiteral("txtTermine(4)"), QStringLiteral("0621 1235"));
    }
    FunktionAusfuehren(f, QStringLiteral("Hinzufügen"));

    // The last scripted message is the success notice: the Information symbol and the program
    // title.
    QCOMPARE(u.skript->letzte().text, QStringLiteral("Termin erfolgreich angelegt!!!"));
    QCOMPARE(u.skript->letzte().symbol, Symbol::Information);
    QCOMPARE(u.skript->letzte().titel, QString::fromLatin1(data::ProgrammTitel));
    QCOMPARE(Gespeichert(1), gespeichert);
    // The first saved appointment takes number 1 from the "term" counter, and the form shows that
    // ID afterwards.
    QCOMPARE(Nummernstand(QStringLiteral("term")), 1);
    QCOMPARE(Text(f, QStringLiteral("txtTerminID")), QStringLiteral("1"));
    // The entry fields are empty for the next appointment.
    for (const char* feld :
         {"txtTermine(0)", "txtTermine(5)", "txtDatumVon", "txtDatumBis", "cmbUhrzeitVon",
          "cmbUhrzeitBis", "cmbErinnerung", "cmbKunde", "txtKunde(1)"})
        QVERIFY2(Text(f, feld).isEmpty(), qPrintable(feld));
    // After saving, the reminder is off again and its interval box disabled, ready for the next
    // entry.
    QVERIFY(!Erinnerung(f)->isChecked());
    QVERIFY(!Liste(f, QStringLiteral("cmbErinnerung"))->isEnabled());
}

void TestFrmTermine::bearbeitenZeigtUndAendertDieEigenenTermine() {
    Termintest u;
    // Appointment 1 is Tester's, with customer 1, no end date and times 10:00 to 11:00.
    // Appointment 2 is also Tester's, with customer 0, a two-day span, no times and the reminder
    // off. Appointment 3 belongs to Hartmann and must never be shown or touched.
    TerminSchreiben({1, QDate(2026, 5, 4), QDate(), "10:00", "11:00"});
    TerminSchreiben(
        {2, QDate(2026, 5, 6), QDate(2026, 5, 7), "", "", QVariant(), QStringLiteral("Tester"), 0});
    TerminSchreiben({3, QDate(2026, 5, 8), QDate(), "10:00", "", 30, QStringLiteral("Hartmann")});
    // A snapshot of the other user's appointment, compared again after the edit.
    const QString fremd = Gespeichert(3);
    auto* f = u.fenster(QStringLiteral("Bearbeiten"));
    // In "Bearbeiten" mode the function list offers exactly these five entries, starting with the
    // placeholder.
    QStringList funktionen;
    for (int i = 0; i < Liste(f, QStringLiteral("cmbFunktion"))->count(); ++i)
        funktionen << Liste(f, QStringLiteral("cmbFunktion"))->itemText(i);
    QCOMPARE(funktionen,
             (QStringList{"Bitte wählen ...", "Bearbeiten", "Löschen", "Vorschau", "Drucken"}));

    // The first of the user's appointments.
    QCOMPARE(Navigation(f), QStringLiteral("0011"));
    // A Null end date shows as an empty field, and the empty fax text as an empty field too. The
    // interval 30 appears in cmbErinnerung with the tick box on.
    const QList<std::pair<const char*, const char*>> erster = {{"txtTerminID", "1"},
                                                               {"txtTerminJahr", "2026"},
                                                               {"txtDatumAnlage", "20.04.2026"},
                                                               {"cmbKunde", "1"},
                                                               {"txtKunde(1)", "Muster GmbH"},
                                                               {"txtTermine(0)", "Grund 1"},
                                                               {"txtTermine(1)", "Birkenau"},
                                                               {"txtDatumVon", "04.05.2026"},
                                                               {"txtDatumBis", ""},
                                                               {"cmbUhrzeitVon", "10:00"},
                                                               {"cmbUhrzeitBis", "11:00"},
                                                               {"cmbErinnerung", "30"},
                                                               {"txtTermine(2)", "Frau Berg"},
                                                               {"txtTermine(3)", "0621 1234"},
                                                               {"txtTermine(4)", ""},
                                                               {"txtTermine(5)", "Memo 1"}};
    for (const auto& [feld, text] : erster)
        QCOMPARE(Text(f, feld), QString::fromUtf8(text));
    QVERIFY(Erinnerung(f)->isChecked());

    // The last is the user's second one, not another user's.
    Klicken(f, QStringLiteral("cmdNav(3)"));
    // Going to the last record lands on appointment 2, not on Hartmann's appointment 3. There,
    // only the backward buttons are active.
    QCOMPARE(Navigation(f), QStringLiteral("1100"));
    QCOMPARE(Text(f, QStringLiteral("txtTerminID")), QStringLiteral("2"));
    // KundenNr 0 shows as no customer at all: both the combo box and the name are empty.
    QCOMPARE(Text(f, QStringLiteral("cmbKunde")), QString());
    QCOMPARE(Text(f, QStringLiteral("txtKunde(1)")), QString());
    QCOMPARE(Text(f, QStringLiteral("txtDatumBis")), QStringLiteral("07.05.2026"));
    QCOMPARE(Text(f, QStringLiteral("cmbUhrzeitVon")), QString());
    QVERIFY(!Erinnerung(f)->isChecked());
    QVERIFY(!Liste(f, QStringLiteral("cmbErinnerung"))->isEnabled());

    // Back to appointment 1, then the reason, customer, end time and interval are changed before
    // saving.
    Klicken(f, QStringLiteral("cmdNav(0)"));
    Setzen(f, QStringLiteral("txtTermine(0)"), QStringLiteral("Wartung"));
    Waehlen(Liste(f, QStringLiteral("cmbKunde")), QStringLiteral("2"));
    Setzen(f, QStringLiteral("cmbUhrzeitBis"), QStringLiteral("12:05"));
    Waehlen(Liste(f, QStringLiteral("cmbErinnerung")), QStringLiteral("45"));
    FunktionAusfuehren(f, QStringLiteral("Bearbeiten"));
    QCOMPARE(u.skript->letzte().text, QStringLiteral("Daten erfolgreich geändert!"));
    QCOMPARE(u.skript->letzte().symbol, Symbol::Information);
    // Customer 2, end time 12:05 and interval 45 are stored, and DatumAnlage keeps 2026-04-20.
    // Terminjahr is expected as the literal 2026, while Monat follows the current month and
    // DatumAenderung is today.
    QCOMPARE(Gespeichert(1), QStringLiteral("1|2026|%1|2|Wartung|Birkenau|2026-05-04|Null|10:00|"
                                            "12:05|1|45|Frau Berg|0621 1234||Memo 1|2026-04-20|"
                                            "%2|Tester")
                                 .arg(QDate::currentDate().month())
                                 .arg(Heute()));
    // The row of the other user is byte for byte unchanged.
    QCOMPARE(Gespeichert(3), fremd);
    // The next reminder check waits for the changed appointment's interval.
    QCOMPARE(shell::NaechsteErinnerungspruefung(), u.jetzt.addSecs(45 * 60));
}

// The answer the scripted message service gives to the delete question.
void TestFrmTermine::loeschenNachRueckfrage_data() {
    QTest::addColumn<QString>("antwort");
    QTest::newRow("Nein behält ihn") << "Nein";
    QTest::newRow("Ja löscht ihn") << "Ja";
}

void TestFrmTermine::loeschenNachRueckfrage() {
    QFETCH(QString, antwort);
    Termintest u;
    TerminSchreiben({1, QDate(2026, 5, 4), QDate(), "10:00", "11:00"});
    TerminSchreiben({2, QDate(2026, 5, 6), QDate(), "10:00", "11:00"});
    auto* f = u.fenster(QStringLiteral("Bearbeiten"));
    // The answer is queued before the question is asked, because the scripted service answers at
    // the moment it shows the question.
    u.skript->antworte(antwort);
    FunktionAusfuehren(f, QStringLiteral("Löschen"));
    // The first message shown is the question, with No as the preselected button.
    const auto& frage = u.skript->gezeigt().first();
    QCOMPARE(frage.text, QStringLiteral("Termin wirklich löschen?"));
    QCOMPARE(frage.art, shell::SkriptMeldungsdienst::Art::Frage);
    QVERIFY(frage.neinVorbelegt);
    // On No, the question is the only message, and the appointment stays both in the table and in
    // the form.
    if (antwort == QLatin1String("Nein")) {
        QCOMPARE(u.skript->anzahl(), 1);
        QVERIFY(Gespeichert(1) != QLatin1String("fehlt"));
        QCOMPARE(Text(f, QStringLiteral("txtTermine(0)")), QStringLiteral("Grund 1"));
        return;
    }
    QCOMPARE(u.skript->letzte().text, QStringLiteral("Der Termin wurde erfolgreich entfernt!"));
    QCOMPARE(u.skript->letzte().symbol, Symbol::Information);
    QCOMPARE(Gespeichert(1), QStringLiteral("fehlt"));
    // Only appointment 2 remains, and the form is cleared after the deletion.
    QCOMPARE(Anzahl(QStringLiteral("Termine")), 1);
    QCOMPARE(Text(f, QStringLiteral("txtTerminID")), QString());
    QCOMPARE(Text(f, QStringLiteral("txtTermine(0)")), QString());
    // Deleting it again is refused; the navigation leads on to the next one.
    u.skript->leeren();
    FunktionAusfuehren(f, QStringLiteral("Löschen"));
    // With the form empty, the attempt gives one plain message and no question, and nothing more
    // is deleted.
    QCOMPARE(u.skript->anzahl(), 1);
    QCOMPARE(u.skript->letzte().art, shell::SkriptMeldungsdienst::Art::Meldung);
    QCOMPARE(Anzahl(QStringLiteral("Termine")), 1);
    // The next button still works after a deletion and shows appointment 2.
    Klicken(f, QStringLiteral("cmdNav(2)"));
    QCOMPARE(Text(f, QStringLiteral("txtTerminID")), QStringLiteral("2"));
}

// Each function gives its own refusal text when no appointment is shown.
void TestFrmTermine::ohneAngezeigtenTerminNichtsGeaendert_data() {
    QTest::addColumn<QString>("funktion");
    QTest::addColumn<QString>("meldung");
    QTest::newRow("Bearbeiten") << "Bearbeiten"
                                << "Es ist kein Termin angezeigt, der geändert werden könnte.";
    QTest::newRow("Löschen") << "Löschen"
                             << "Es ist kein Termin angezeigt, der gelöscht werden könnte.";
}

void TestFrmTermine::ohneAngezeigtenTerminNichtsGeaendert() {
    QFETCH(QString, funktion);
    QFETCH(QString, meldung);
    Termintest u;
    // The only appointment belongs to Hartmann, so Tester has nothing to show.
    TerminSchreiben({1, QDate(2026, 5, 4), QDate(), "10:00", "", 30, QStringLiteral("Hartmann")});
    const QString vorher = Gespeichert(1);
    // With no appointment of the user, the form opens empty and all four navigation buttons are
    // disabled.
    auto* f = u.fenster(QStringLiteral("Bearbeiten")); // the user has no appointment
    QCOMPARE(Text(f, QStringLiteral("txtTerminID")), QString());
    QCOMPARE(Navigation(f), QStringLiteral("0000"));
    // Filled fields are not enough without a displayed ID. A queued Yes would approve any
    // question, yet only one message appears: the refusal, with no question before it.
    PflichtfelderFuellen(f);
    u.skript->antworteJa();
    FunktionAusfuehren(f, funktion);
    QCOMPARE(u.skript->anzahl(), 1);
    QCOMPARE(u.skript->letzte().text, meldung);
    QCOMPARE(Gespeichert(1), vorher);
    QCOMPARE(Anzahl(QStringLiteral("Termine")), 1);
}

// Each expected row reads ID, customer, reason, memo, place, start, end, start time and end time.
// Appointment 1, from 30.03 to 02.04, appears in both March and April. In March the row starting
// 10.03 comes first, and appointment 2's customer 0, Null end and Null times show as empty
// columns.
void TestFrmTermine::uebersichtEinesMonats_data() {
    QTest::addColumn<QString>("monat");
    QTest::addColumn<QStringList>("zeilen");
    const QString ueberDasMonatsende =
        QStringLiteral("1|1|Grund 1|Memo 1|Birkenau|30.03.2026|02.04.2026|10:00|11:00");
    QTest::newRow("März") << "März"
                          << QStringList{QStringLiteral("2||Grund 2|Memo 2|Birkenau|10.03.2026|||"),
                                         ueberDasMonatsende};
    // Hartmann's appointment of April is not the user's.
    QTest::newRow("April") << "April" << QStringList{ueberDasMonatsende};
    QTest::newRow("Juni") << "Juni" << QStringList{};
}

// Three appointments: two of Tester in March and April, and Hartmann's on 01.04, which must not
// appear in April.
void TestFrmTermine::uebersichtEinesMonats() {
    QFETCH(QString, monat);
    QFETCH(QStringList, zeilen);
    Termintest u;
    TerminSchreiben({1, QDate(2026, 3, 30), QDate(2026, 4, 2), "10:00", "11:00"});
    TerminSchreiben({2, QDate(2026, 3, 10), QDate(), "", "", QVariant(), "Tester", 0});
    TerminSchreiben({3, QDate(2026, 4, 1), QDate(), "10:00", "11:00", 30, "Hartmann"});
    auto* f = u.fenster(QStringLiteral("Erstellen"));
    UebersichtAnzeigen(f, monat);
    QCOMPARE(Listenzeilen(f), zeilen);
    // Showing the overview, even an empty one, raises no message.
    QCOMPARE(u.skript->anzahl(), 0);
}

// Tab 0 is the entry tab, where preview and print only show a hint. On tab 1, preview calls the
// preview hook once and print records one print job. A month without appointments gives a message
// and prints nothing.
void TestFrmTermine::vorschauUndDruckNurAufDerUebersicht_data() {
    QTest::addColumn<int>("reiter");
    QTest::addColumn<QString>("funktion");
    QTest::addColumn<QString>("monat");
    QTest::addColumn<int>("vorschauen");
    QTest::addColumn<int>("druckauftraege");
    QTest::addColumn<QString>("meldung");
    const QString hinweis = QStringLiteral(
        "Bitte wechseln Sie den Karteireiter und wählen das Jahr, Monat und Mitarbeiter aus!");
    QTest::newRow("Vorschau auf Eingabe") << 0 << "Vorschau"
                                          << "April" << 0 << 0 << hinweis;
    QTest::newRow("Drucken auf Eingabe") << 0 << "Drucken"
                                         << "April" << 0 << 0 << hinweis;
    QTest::newRow("Vorschau") << 1 << "Vorschau"
                              << "April" << 1 << 0 << QString();
    QTest::newRow("Drucken") << 1 << "Drucken"
                             << "April" << 0 << 1 << QString();
    QTest::newRow("Monat ohne Termine")
        << 1 << "Drucken"
        << "Juni" << 0 << 0
        << QStringLiteral("Tester hat im Juni 2026 keine Termine; es gibt nichts zu drucken.");
}

void TestFrmTermine::vorschauUndDruckNurAufDerUebersicht() {
    QFETCH(int, reiter);
    QFETCH(QString, funktion);
    QFETCH(QString, monat);
    QFETCH(int, vorschauen);
    QFETCH(int, druckauftraege);
    QFETCH(QString, meldung);
    Termintest u;
    // A single appointment of Tester on 02.04, so April has one row and June none.
    TerminSchreiben({1, QDate(2026, 4, 2), QDate(), "10:00", "11:00"});
    auto* f = u.fenster(QStringLiteral("Erstellen"));
    // The overview is always filled first. The tab is set afterwards, so the rows with tab 0 test
    // the hint even though an overview has been loaded.
    UebersichtAnzeigen(f, monat);
    Register(f)->setCurrentIndex(reiter);
    FunktionAusfuehren(f, funktion);
    // u.vorschauen counts calls of the fixture's preview hook, and u.drucker->auftraege holds the
    // recorded printer's jobs.
    QCOMPARE(u.vorschauen, vorschauen);
    QCOMPARE(int(u.drucker->auftraege.size()), druckauftraege);
    // Successful preview and print raise no message; the refusals raise exactly one, with the
    // Information symbol.
    QCOMPARE(u.skript->anzahl(), meldung.isEmpty() ? 0 : 1);
    if (!meldung.isEmpty()) {
        QCOMPARE(u.skript->letzte().text, meldung);
        QCOMPARE(u.skript->letzte().symbol, Symbol::Information);
    }
}

// The answer to the question asked when the reminder is switched off with an interval chosen.
void TestFrmTermine::erinnerungAbschalten_data() {
    QTest::addColumn<QString>("antwort");
    QTest::addColumn<bool>("bleibtAn");
    QTest::newRow("Nein") << "Nein" << true;
    QTest::newRow("Ja") << "Ja" << false;
}

void TestFrmTermine::erinnerungAbschalten() {
    QFETCH(QString, antwort);
    QFETCH(bool, bleibtAn);
    Termintest u;
    auto* f = u.fenster(QStringLiteral("Erstellen"));
    QComboBox* intervall = Liste(f, QStringLiteral("cmbErinnerung"));
    // In a new form the interval box starts disabled.
    QVERIFY(!intervall->isEnabled());
    Erinnerung(f)->click();
    QVERIFY(intervall->isEnabled());
    // Without an interval shown it goes off without a question.
    Erinnerung(f)->click();
    QCOMPARE(u.skript->anzahl(), 0);
    QVERIFY(!intervall->isEnabled());

    // With 30 chosen, switching off asks first, with No preselected. No keeps the tick, the
    // enabled box and the 30. Yes clears all three.
    Erinnerung(f)->click();
    Waehlen(intervall, QStringLiteral("30"));
    u.skript->antworte(antwort);
    Erinnerung(f)->click();
    QCOMPARE(u.skript->anzahl(), 1);
    QCOMPARE(u.skript->letzte().text,
             QStringLiteral("Sind Sie sicher das Sie die Erinnerung deaktivieren möchten?"));
    QCOMPARE(u.skript->letzte().art, shell::SkriptMeldungsdienst::Art::Frage);
    QVERIFY(u.skript->letzte().neinVorbelegt);
    QCOMPARE(Erinnerung(f)->isChecked(), bleibtAn);
    QCOMPARE(intervall->isEnabled(), bleibtAn);
    QCOMPARE(intervall->currentText(), bleibtAn ? QStringLiteral("30") : QString());
}

// Admin rights decide which users cmbMitarbeiter lists and whether the choice can be changed.
void TestFrmTermine::mitarbeiterNachRechten_data() {
    QTest::addColumn<bool>("admin");
    QTest::addColumn<QStringList>("namen");
    QTest::newRow("Anwender") << false << QStringList{"Tester"};
    QTest::newRow("Administrator") << true << QStringList{"Administrator", "Tester"};
}

void TestFrmTermine::mitarbeiterNachRechten() {
    QFETCH(bool, admin);
    QFETCH(QStringList, namen);
    Termintest u;
    // The global right is set after the fixture logs in but before the window opens, so the window
    // reads it when it is built.
    AnwenderAdminRechte = admin;
    auto* f = u.fenster(QStringLiteral("Bearbeiten"));
    QComboBox* mitarbeiter = Liste(f, QStringLiteral("cmbMitarbeiter"));
    QStringList liste;
    for (int i = 0; i < mitarbeiter->count(); ++i)
        liste << mitarbeiter->itemText(i);
    QCOMPARE(liste, namen);
    // Either way the logged-in user is preselected. Only the administrator's list can be changed.
    QCOMPARE(mitarbeiter->currentText(), QStringLiteral("Tester"));
    QCOMPARE(mitarbeiter->isEnabled(), admin);
}

// The field edited, the end date before, the text typed, and the expected texts of the field and
// of the end date after leaving it.
void TestFrmTermine::datumBeimVerlassen_data() {
    QTest::addColumn<QString>("feld");
    QTest::addColumn<QString>("bisVorher");
    QTest::addColumn<QString>("eingabe");
    QTest::addColumn<QString>("danach");
    QTest::addColumn<QString>("bisDanach");
    // 31.02.2010 is no real date: the field is emptied and an error is shown, for start and end
    // alike.
    QTest::newRow("Beginn 31.02.2010") << "txtDatumVon"
                                       << ""
                                       << "31.02.2010"
                                       << ""
                                       << "";
    QTest::newRow("Ende 31.02.2010") << "txtDatumBis"
                                     << ""
                                     << "31.02.2010"
                                     << ""
                                     << "";
    // 4.5.2026 is rewritten as 04.05.2026 and, with no end date, copied into the end date.
    QTest::newRow("Beginn wird Ende") << "txtDatumVon"
                                      << ""
                                      << "4.5.2026"
                                      << "04.05.2026"
                                      << "04.05.2026";
    // An end date later than the start is kept.
    QTest::newRow("späteres Ende bleibt") << "txtDatumVon"
                                          << "07.05.2026"
                                          << "04.05.2026"
                                          << "04.05.2026"
                                          << "07.05.2026";
    // An end date earlier than the start is replaced by the start date.
    QTest::newRow("früheres Ende folgt") << "txtDatumVon"
                                         << "01.05.2026"
                                         << "04.05.2026"
                                         << "04.05.2026"
                                         << "04.05.2026";
}

void TestFrmTermine::datumBeimVerlassen() {
    QFETCH(QString, feld);
    QFETCH(QString, bisVorher);
    QFETCH(QString, eingabe);
    QFETCH(QString, danach);
    QFETCH(QString, bisDanach);
    Termintest u;
    // The window is actually shown so that keyboard focus and the Tab key work. The row fails if
    // it cannot be shown.
    QVERIFY(u.anzeigen());
    auto* f = u.fenster(QStringLiteral("Erstellen"));
    Setzen(f, QStringLiteral("txtDatumBis"), bisVorher);
    QLineEdit* datum = Zeile(f, feld);
    // Focus arrives through the event loop, so the check waits for it before typing.
    datum->setFocus();
    QTRY_VERIFY(datum->hasFocus());
    datum->setText(eingabe);
    // The date is checked when the field is left, which the Tab key triggers.
    QTest::keyClick(datum, Qt::Key_Tab);
    QCOMPARE(datum->text(), danach);
    QCOMPARE(Text(f, QStringLiteral("txtDatumBis")), bisDanach);
    // A valid date, or one rewritten, passes without a message.
    if (!danach.isEmpty()) {
        QCOMPARE(u.skript->anzahl(), 0);
        return;
    }
    QCOMPARE(u.skript->anzahl(), 1);
    QCOMPARE(u.skript->letzte().text, QStringLiteral("Bitte ein gültiges Datumsformat eingeben!"));
    QCOMPARE(u.skript->letzte().symbol, Symbol::Fehler);
    QCOMPARE(u.skript->letzte().titel, QString::fromLatin1(data::ProgrammTitel));
    // After the error, the focus goes back to the date field, again through the event loop.
    QTRY_VERIFY(datum->hasFocus());
}

// Each row spoils one input after the mandatory fields are filled. It expects the text its error
// message starts with.
void TestFrmTermine::ungueltigeEingabeSpeichertNichts_data() {
    QTest::addColumn<QString>("feld");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("meldung");
    const QString datum = QStringLiteral("Bitte ein gültiges Datumsformat eingeben!");
    QTest::newRow("Beginn 31.02.2010") << "txtDatumVon"
                                       << "31.02.2010" << datum;
    QTest::newRow("Ende 31.02.2010") << "txtDatumBis"
                                     << "31.02.2010" << datum;
    // End 03.05 against start 04.05: the message quotes both dates in dd.MM.yyyy.
    QTest::newRow("Ende vor Beginn")
        << "txtDatumBis"
        << "03.05.2026"
        << "Das Terminende (03.05.2026) liegt vor dem Terminbeginn (04.05.2026).";
    // 25:00 and "9 Uhr" both fail as hh:mm times, in the start box and the end box respectively.
    QTest::newRow("Uhrzeit 25:00") << "cmbUhrzeitVon"
                                   << "25:00"
                                   << "Die Uhrzeit \"25:00\" gibt es nicht.\nBitte wählen Sie "
                                      "eine Uhrzeit aus der Liste oder geben Sie sie als hh:mm "
                                      "ein.";
    QTest::newRow("Uhrzeit 9 Uhr") << "cmbUhrzeitBis"
                                   << "9 Uhr"
                                   << "Die Uhrzeit \"9 Uhr\" gibt es nicht.\nBitte wählen Sie "
                                      "eine Uhrzeit aus der Liste oder geben Sie sie als hh:mm "
                                      "ein.";
    // The tick box is switched on with no interval chosen, so the text of this row is not used.
    QTest::newRow("Erinnerung ohne Intervall")
        << "chkErinnerungAktivieren"
        << ""
        << "Bitte wählen Sie aus, nach wie vielen Minuten die Erinnerung wiederholt wird.";
    // Emptying the memo leaves one mandatory field unfilled, hence the count 1.
    QTest::newRow("ohne Memo") << "txtTermine(5)"
                               << ""
                               << "Sie haben 1 Feld(er) nicht mit Daten gefüllt.";
}

void TestFrmTermine::ungueltigeEingabeSpeichertNichts() {
    QFETCH(QString, feld);
    QFETCH(QString, text);
    QFETCH(QString, meldung);
    Termintest u;
    auto* f = u.fenster(QStringLiteral("Erstellen"));
    PflichtfelderFuellen(f);
    // The reminder row clicks the tick box, since Setzen only handles text fields.
    if (feld == QLatin1String("chkErinnerungAktivieren"))
        Erinnerung(f)->click();
    else
        Setzen(f, feld, text);
    FunktionAusfuehren(f, QStringLiteral("Hinzufügen"));
    // Only the start is compared, so a longer message still passes. On failure the actual text is
    // printed.
    QVERIFY2(u.skript->letzte().text.startsWith(meldung), qPrintable(u.skript->letzte().text));
    QVERIFY(u.skript->letzte().symbol != Symbol::Information);
    // A refused entry writes no row, takes no number from the counter and shows no ID.
    QCOMPARE(Anzahl(QStringLiteral("Termine")), 0);
    QCOMPARE(Nummernstand(QStringLiteral("term")), 0);
    QCOMPARE(Text(f, QStringLiteral("txtTerminID")), QString());
}

// Creates the application object and runs every private slot, each with its data rows.
QTEST_MAIN(TestFrmTermine)
#include "tst_frmtermine.moc"

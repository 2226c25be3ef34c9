// The reminder check of the main window's timer, driven by a clock the test sets: which
// appointments are due at which moment (around midnight, over midnight, over several days),
// the message, its repetition after the interval and not before, and no second message
// while one is open. On the file and, with a test server, on the server.
#include "erinnerung.h"
#include "termintest.h"

using namespace kalvento;
using namespace kalvento::appointments;
using namespace testhilfe;

Q_DECLARE_METATYPE(testhilfe::Terminzeile)

namespace {

const QDate Tag(2026, 5, 4);

QDateTime Um(int tage, int stunde, int minute, int sekunde = 0) {
    return QDateTime(Tag.addDays(tage), QTime(stunde, minute, sekunde));
}

} // namespace

class TestTerminerinnerung : public QObject {
    Q_OBJECT
private slots:
    void faelligkeit_data();
    void faelligkeit();
    void wiederholungNachDemIntervall_data() { Engines(); }
    void wiederholungNachDemIntervall();
    void keineZweiteMeldungWaehrendEineOffenIst();
};

void TestTerminerinnerung::faelligkeit_data() {
    QTest::addColumn<bool>("server");
    QTest::addColumn<Terminzeile>("termin");
    QTest::addColumn<QDateTime>("jetzt");
    QTest::addColumn<bool>("faellig");
    const Terminzeile zehnBisElf{1, Tag, QDate(), "10:00", "11:00"};
    const Terminzeile nachMitternacht{1, Tag.addDays(1), QDate(), "00:03", "01:00"};
    const Terminzeile ueberMitternacht{1, Tag, QDate(), "23:00", "01:00"};
    const Terminzeile ohneEnde{1, Tag, QDate(), "10:00", ""};
    const Terminzeile ohneZeit{1, Tag, QDate(), "", ""};
    const Terminzeile dreiTage{1, Tag, Tag.addDays(2), "10:00", "11:00"};
    Terminzeile aus = zehnBisElf;
    aus.intervall = QVariant();
    Terminzeile fremd = zehnBisElf;
    fremd.anwender = QStringLiteral("Hartmann");
    const struct {
        const char* name;
        Terminzeile termin;
        QDateTime jetzt;
        bool faellig;
    } faelle[] = {
        {"15 Minuten vor Beginn", zehnBisElf, Um(0, 9, 45), true},
        {"16 Minuten vor Beginn", zehnBisElf, Um(0, 9, 44), false},
        {"läuft", zehnBisElf, Um(0, 10, 59), true},
        {"zu Ende", zehnBisElf, Um(0, 11, 0), false},
        {"am Tag danach", zehnBisElf, Um(1, 9, 50), false},
        {"am Tag davor", zehnBisElf, Um(-1, 9, 50), false},
        {"23:50 für 00:03 am nächsten Tag", nachMitternacht, Um(0, 23, 50), true},
        {"23:47 für 00:03 am nächsten Tag", nachMitternacht, Um(0, 23, 47), false},
        {"00:10 nach Beginn um 00:03", nachMitternacht, Um(1, 0, 10), true},
        {"über Mitternacht, 22:50", ueberMitternacht, Um(0, 22, 50), true},
        {"über Mitternacht, 00:30 am Folgetag", ueberMitternacht, Um(1, 0, 30), true},
        {"über Mitternacht, 01:00 am Folgetag", ueberMitternacht, Um(1, 1, 0), false},
        {"ohne Ende, abends", ohneEnde, Um(0, 23, 59), true},
        {"ohne Ende, am Folgetag", ohneEnde, Um(1, 0, 0), false},
        {"ohne Uhrzeit, 23:45 am Vortag", ohneZeit, Um(-1, 23, 45), true},
        {"ohne Uhrzeit, mittags", ohneZeit, Um(0, 12, 0), true},
        {"ohne Uhrzeit, am Folgetag", ohneZeit, Um(1, 0, 1), false},
        {"drei Tage, zweiter Tag vor Beginn", dreiTage, Um(1, 9, 50), true},
        {"drei Tage, zweite Nacht", dreiTage, Um(1, 23, 50), false},
        {"drei Tage, letzter Tag läuft", dreiTage, Um(2, 10, 30), true},
        {"drei Tage, Tag danach", dreiTage, Um(3, 9, 50), false},
        {"Erinnerung aus", aus, Um(0, 10, 0), false},
        {"Termin eines anderen Anwenders", fremd, Um(0, 10, 0), false},
    };
    for (bool server : {false, true})
        for (const auto& fall : faelle)
            QTest::addRow("%s%s", server ? "Server: " : "", fall.name)
                << server << fall.termin << fall.jetzt << fall.faellig;
}

void TestTerminerinnerung::faelligkeit() {
    QFETCH(bool, server);
    QFETCH(Terminzeile, termin);
    QFETCH(QDateTime, jetzt);
    QFETCH(bool, faellig);
    if (server && !Serverdatenbank::verfuegbar())
        QSKIP("Kein Testserver (KALVENTO_TEST_SERVER)");
    Termintest u(server);
    TerminSchreiben(termin);
    u.jetzt = jetzt;
    shell::SetzeNaechsteErinnerungspruefung(jetzt); // as the login sets it
    shell::ErinnerungPruefen();                     // the timer's tick
    QCOMPARE(u.skript->anzahl(), faellig ? 1 : 0);
    if (!faellig) {
        QCOMPARE(shell::NaechsteErinnerungspruefung(), jetzt); // checked again at the next tick
        return;
    }
    const auto& meldung = u.skript->letzte();
    QCOMPARE(meldung.text, QStringLiteral("Es steht ein Termin an!\r\nStarten Sie Ihren "
                                          "Terminplaner\r\n\r\nTerminbeginn: %1\r\nTermin-Ende "
                                          ": %2\r\n\r\nDiese Meldung erhalten Sie in 30 Min. "
                                          "wieder")
                               .arg(termin.zeitBeginn, termin.zeitEnde));
    QCOMPARE(meldung.symbol, shell::Symbol::Information);
    QCOMPARE(meldung.titel, QString::fromLatin1(data::ProgrammTitel));
    QCOMPARE(shell::NaechsteErinnerungspruefung(), jetzt.addSecs(30 * 60));
}

void TestTerminerinnerung::wiederholungNachDemIntervall() {
    QFETCH(bool, server);
    if (server && !Serverdatenbank::verfuegbar())
        QSKIP("Kein Testserver (KALVENTO_TEST_SERVER)");
    Termintest u(server);
    TerminSchreiben({1, Tag, QDate(), "23:45", "01:00"}); // over midnight, every 30 minutes
    shell::SetzeNaechsteErinnerungspruefung(Um(0, 23, 0));
    // Each tick of the timer: when it is, and whether the reminder is shown then.
    const struct {
        QDateTime jetzt;
        bool gezeigt;
    } ticks[] = {
        {Um(0, 23, 29, 50), false},                      // more than 15 minutes ahead
        {Um(0, 23, 30), true},                           // next check 00:00
        {Um(0, 23, 55), false},                          // not again before the interval
        {Um(0, 23, 59, 50), false}, {Um(1, 0, 0), true}, // after midnight: next check 00:30
        {Um(1, 0, 1), false},       {Um(1, 0, 29, 59), false},
        {Um(1, 0, 30), true}, // next check 01:00
        {Um(1, 1, 0), false}, // the appointment has ended
        {Um(1, 1, 0, 10), false},
    };
    int gezeigt = 0;
    for (const auto& tick : ticks) {
        u.jetzt = tick.jetzt;
        shell::ErinnerungPruefen();
        gezeigt += tick.gezeigt ? 1 : 0;
        QVERIFY2(u.skript->anzahl() == gezeigt, qPrintable(tick.jetzt.toString(Qt::ISODate)));
    }
    QCOMPARE(shell::NaechsteErinnerungspruefung(), Um(1, 1, 0));
}

// A message service whose message box lasts a tick of the timer: the tick comes while the
// box is open, as the real timer's do during a modal box.
class TickWaehrendMeldung : public shell::SkriptMeldungsdienst {
public:
    void meldung(const QString& text, shell::Symbol symbol, const QString& titel) override {
        SkriptMeldungsdienst::meldung(text, symbol, titel);
        shell::ErinnerungPruefen();
    }
};

void TestTerminerinnerung::keineZweiteMeldungWaehrendEineOffenIst() {
    Termintest u;
    TerminSchreiben({1, Tag, QDate(), "10:00", "11:00"});
    auto* dienst = static_cast<TickWaehrendMeldung*>(
        shell::SetzeMeldungsdienst(std::make_unique<TickWaehrendMeldung>()));
    u.jetzt = Um(0, 10, 0);
    shell::SetzeNaechsteErinnerungspruefung(u.jetzt);
    shell::ErinnerungPruefen();
    QCOMPARE(dienst->anzahl(), 1);
    QCOMPARE(shell::NaechsteErinnerungspruefung(), Um(0, 10, 30));
}

QTEST_MAIN(TestTerminerinnerung)
#include "tst_terminerinnerung.moc"

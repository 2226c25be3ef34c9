// The error boundary of the windows: a command that fails leaves the program running, says
// what happened, logs it, takes the wait cursor back and leaves its window usable; a busy
// database is offered again.
#include "befehlsgrenze.h"
#include "dberror.h"
#include "fensterverwaltung.h"
#include "kindfenster.h"
#include "testumgebung.h"

#include <QApplication>
#include <QMdiArea>
#include <QPushButton>
#include <functional>
#include <stdexcept>

using namespace kalvento;
using namespace kalvento::shell;
using testhilfe::Testumgebung;
using testhilfe::Wert;

namespace {

// A window with one button whose work the test chooses; the work runs with a wait cursor
// set, as a window's command that reads the database does.
class Probefenster : public Kindfenster {
public:
    // This is the work the test puts into the command. While it is empty, a click only counts the
    // run and sets and restores the wait cursor.
    std::function<void()> arbeit;
    // Counts every run of the command body, including runs whose work threw, so two clicks give 2
    // whatever the first one did.
    int laeufe = 0;
    QPushButton* knopf;
    Probefenster() {
        setObjectName(QStringLiteral("frmProbe"));
        knopf = new QPushButton(QStringLiteral("&Speichern"), this);
        knopf->setObjectName(QStringLiteral("cmdSpeichern"));
        // The command is registered as frmProbe.Speichern, and that name is the Funktionsname the
        // failure's log row carries.
        BefehlVerbinden(knopf, &QPushButton::clicked, this, QStringLiteral("frmProbe.Speichern"),
                        [this] {
                            ++laeufe;
                            // If arbeit throws, the restore below is skipped and the cursor is
                            // still set when the lambda is left; the checks that no override
                            // cursor remains show the boundary taking it back.
                            QApplication::setOverrideCursor(Qt::WaitCursor);
                            if (arbeit)
                                arbeit();
                            QApplication::restoreOverrideCursor();
                        });
    }
};

// Counts the Logbuch rows for one Funktionsname, passing the name as a bound parameter rather than
// splicing it into the SQL.
int Logbuchzeilen(const QString& funktionsname) {
    return Wert(QStringLiteral("SELECT COUNT(*) FROM Logbuch WHERE Funktionsname = ?"),
                {funktionsname})
        .toInt();
}

} // namespace

class TestBefehlsgrenze : public QObject {
    Q_OBJECT

private slots:
    void fehlerImBefehlWirdGemeldet_data();
    void fehlerImBefehlWirdGemeldet();
    void belegteDatenbankWirdWiederholt();
    void belegteDatenbankAbgebrochen();
    void fensterDessenAufbauScheitertBleibtNicht();
};

// Row 0 throws the program's DbError and row 1 a std::runtime_error; both must end in the same
// message built from the exception's text.
void TestBefehlsgrenze::fehlerImBefehlWirdGemeldet_data() {
    QTest::addColumn<int>("art");
    QTest::addColumn<QString>("text");
    QTest::newRow("Datenbankfehler") << 0 << QStringLiteral("Die Daten sind verschwunden.");
    QTest::newRow("std::exception") << 1 << QStringLiteral("kein Speicher");
}

void TestBefehlsgrenze::fehlerImBefehlWirdGemeldet() {
    QFETCH(int, art);
    QFETCH(QString, text);
    Testumgebung umgebung;
    QMdiArea bereich;
    // bereich is a local of this test, so the registration is undone at the end before the area is
    // destroyed.
    SetzeMdiBereich(&bereich);
    auto* fenster = new Probefenster;
    KindfensterAnzeigen(fenster);
    // art and text are captured by value, because the lambda runs later, inside the click.
    fenster->arbeit = [art, text] {
        if (art == 0)
            throw data::DbError(data::Fehlernummer::DatensatzGeloescht, text);
        throw std::runtime_error(text.toStdString());
    };

    QTest::mouseClick(fenster->knopf, Qt::LeftButton); // would end the program unguarded

    // Only one message: the failure is reported once, its text being the fixed prefix plus the
    // exception's text, e.g. the prefix followed by kein Speicher for the second row.
    QCOMPARE(umgebung.skript->anzahl(), 1);
    QCOMPARE(umgebung.skript->letzte().text, QStringLiteral("Fehler ist aufgetreten: \n") + text);
    QCOMPARE(umgebung.skript->letzte().titel, QStringLiteral("FEHLER"));
    QCOMPARE(umgebung.skript->letzte().symbol, Symbol::Fehler);
    // Exactly one log row under the command's name, so the failure was logged as well as shown.
    QCOMPARE(Logbuchzeilen(QStringLiteral("frmProbe.Speichern")), 1);
    QVERIFY(QApplication::overrideCursor() == nullptr);

    // the window is still there and its command works
    fenster->arbeit = nullptr;
    QCOMPARE(OffenesFenster(QStringLiteral("frmProbe")), static_cast<QWidget*>(fenster));
    QVERIFY(!fenster->isHidden());
    QTest::mouseClick(fenster->knopf, Qt::LeftButton);
    // 2 means the failed first run was counted and the same button ran again; the message count
    // staying at 1 shows the second run did not fail.
    QCOMPARE(fenster->laeufe, 2);
    QCOMPARE(umgebung.skript->anzahl(), 1);
    QVERIFY(QApplication::overrideCursor() == nullptr);
    SetzeMdiBereich(nullptr);
}

// DateiGesperrt is the busy case: the first attempt throws, the queued answer repeats the command,
// and the second attempt returns normally.
void TestBefehlsgrenze::belegteDatenbankWirdWiederholt() {
    Testumgebung umgebung;
    Probefenster fenster;
    int versuche = 0;
    fenster.arbeit = [&versuche] {
        if (++versuche == 1)
            throw data::DbError(data::Fehlernummer::DateiGesperrt, QStringLiteral("gesperrt"));
    };
    umgebung.skript->antworteWiederholen();
    // click() emits the signal directly, so the window need not be shown.
    fenster.knopf->click();
    QCOMPARE(versuche, 2); // "Wiederholen" ran the whole command again, which then succeeded
    // Only a single question was asked, because the repeated run succeeded.
    QCOMPARE(umgebung.skript->anzahl(), 1);
    QCOMPARE(umgebung.skript->letzte().art, SkriptMeldungsdienst::Art::Wiederholen);
    QCOMPARE(umgebung.skript->letzte().text, BelegteDatenbankText());
    QVERIFY(QApplication::overrideCursor() == nullptr);
}

void TestBefehlsgrenze::belegteDatenbankAbgebrochen() {
    Testumgebung umgebung;
    Probefenster fenster;
    int versuche = 0;
    fenster.arbeit = [&versuche] {
        ++versuche;
        throw data::DbError(data::Fehlernummer::DateiGesperrt, QStringLiteral("gesperrt"));
    };
    fenster.knopf->click(); // no answer queued: "Abbrechen"
    // With Abbrechen the command is not run again.
    QCOMPARE(versuche, 1);
    QCOMPARE(umgebung.skript->anzahl(), 1);
    QCOMPARE(umgebung.skript->letzte().art, SkriptMeldungsdienst::Art::Wiederholen);
    QVERIFY(QApplication::overrideCursor() == nullptr);
    // The button is still enabled, so the window stays usable for another try.
    QVERIFY(fenster.knopf->isEnabled());
}

// Here the failure comes from a window factory run by FensterOeffnen inside BefehlAusfuehren; the
// factory sets the wait cursor and throws without restoring it.
void TestBefehlsgrenze::fensterDessenAufbauScheitertBleibtNicht() {
    Testumgebung umgebung;
    QMdiArea bereich;
    SetzeMdiBereich(&bereich);
    int gebaut = 0;
    FensterTypRegistrieren(QStringLiteral("frmScheitert"), [&gebaut]() -> QWidget* {
        ++gebaut;
        QApplication::setOverrideCursor(Qt::WaitCursor);
        throw data::DbError(data::Fehlernummer::DateiGesperrt, QStringLiteral("gesperrt"));
    });
    // Only the first busy question is answered with Wiederholen. The second gets the default,
    // Abbrechen, which ends the command.
    umgebung.skript->antworteWiederholen();
    const bool gelungen = BefehlAusfuehren(QStringLiteral("frmMDI.FensterOeffnen"),
                                           [] { FensterOeffnen(QStringLiteral("frmScheitert")); });
    // false because the command ended cancelled rather than completed.
    QVERIFY(!gelungen);
    QCOMPARE(gebaut, 2); // once more after "Wiederholen", then "Abbrechen"
    // Neither a frame in the area nor a registry entry is left by the two failed builds.
    QVERIFY(bereich.subWindowList().isEmpty());
    QVERIFY(OffenesFenster(QStringLiteral("frmScheitert")) == nullptr);
    // Each failed build set a cursor, yet none remains.
    QVERIFY(QApplication::overrideCursor() == nullptr);
    SetzeMdiBereich(nullptr);
}

QTEST_MAIN(TestBefehlsgrenze)
#include "tst_befehlsgrenze.moc"

// The login window, the user editor and the program lock.
#include "anmeldung.h"
#include "fensterverwaltung.h"
#include "frmanwender.h"
#include "frmlogin.h"
#include "frmmdi.h"
#include "frmprogrammsperren.h"
#include "kennwort.h"
#include "testumgebung.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>

using namespace kalvento;
using namespace kalvento::shell;
using testhilfe::Steuerelement;
using testhilfe::Testumgebung;
using testhilfe::Wert;

namespace {

// Inserts a user row directly, bypassing the user editor, so a test starts with a known user. The
// password is stored only as its KennwortHashen hash, and the columns not listed take the table's
// defaults.
void AnwenderAnlegen(const QString& name, const QString& kennwort, bool admin) {
    data::Database db = data::OpenDatabase();
    db.Execute("INSERT INTO Anwender (Anwender, Passwort, AdminRechte) VALUES (?, ?, ?)",
               {name, data::KennwortHashen(kennwort), admin});
    db.Close();
}

// Returns the first value of the query as an int, for COUNT(*) results and 0/1 flag columns. A
// null QVariant converts to 0, so an empty result reads as zero.
int Anzahl(const QString& sql, const QVariantList& parameter = {}) {
    return Wert(sql, parameter).toInt();
}

} // namespace

// Each slot builds its own Testumgebung, so every test gets a fresh database, settings file,
// keyring and message script, and no state carries over from one slot to the next.
class TestAnmeldung : public QObject {
    Q_OBJECT

private slots:
    void anmeldungInAndererSchreibweise_data();
    void anmeldungInAndererSchreibweise();
    void falschesKennwortWirdProtokolliertOhneKennwort();
    void gespeicherterAnwenderUnbekannt();
    void kennwortImSchluesselbundNieInDenEinstellungen();
    void ohneSchluesselbundEinmalHinweisen();
    void anderenAnwenderWaehlenLeertKennwort();
    void leererAnwenderWirdAbgewiesen();
    void neuerAnwenderWirdMitHashGespeichert();
    void vorhandenerAnwenderWirdGeaendert();
    void langesKennwortPasstInDieAnmeldung();
    void ungueltigeEingabeSpeichertNichts();
    void loeschenNurNachBestaetigung();
    void administratorUndEigenerNameNichtLoeschbar();
    void sperreNurMitKennwortWieBeimAnmelden();
    void ungespeichertesKennwortBeimSchliessen_data();
    void ungespeichertesKennwortBeimSchliessen();
};

// The installed user is "Administrator" with the password "admin". Each row differs from that in
// letter case, so all three can pass only if both name and password are compared without regard to
// case.
void TestAnmeldung::anmeldungInAndererSchreibweise_data() {
    QTest::addColumn<QString>("anwender");
    QTest::addColumn<QString>("kennwort");
    QTest::newRow("klein") << "administrator"
                           << "admin";
    QTest::newRow("groß") << "ADMINISTRATOR"
                          << "ADMIN";
    QTest::newRow("gemischt") << "Administrator"
                              << "aDmIn";
}

// The first half checks AnmeldungPruefen on its own: it must report admin rights and write nothing
// to Logbuch on success. The second half logs in through the dialog, which preselects the
// installed user.
void TestAnmeldung::anmeldungInAndererSchreibweise() {
    QFETCH(QString, anwender);
    QFETCH(QString, kennwort);
    Testumgebung umgebung;
    bool admin = false;
    QVERIFY(AnmeldungPruefen(anwender, kennwort, &admin));
    QVERIFY(admin);
    QCOMPARE(Anzahl("SELECT COUNT(*) FROM Logbuch"), 0);

    frmMDI mdi;
    frmLogin login(&mdi);
    Steuerelement<QLineEdit>(&login, "txtPassword")->setText(kennwort);
    login.OK();
    QCOMPARE(login.result(), int(QDialog::Accepted));
    QVERIFY(AnmeldungErfolgreich);
    // The session keeps the password exactly as typed, not as stored. For the "groß" row
    // AktuellesKennwort is "ADMIN", which later matters for the program lock.
    QCOMPARE(AktuellesKennwort, kennwort);
    QCOMPARE(AktuellerComputer, Computername());
    // A successful login shows no message at all.
    QCOMPARE(umgebung.skript->anzahl(), 0);
}

void TestAnmeldung::falschesKennwortWirdProtokolliertOhneKennwort() {
    Testumgebung umgebung;
    frmMDI mdi;
    frmLogin login(&mdi);
    // The apostrophe makes the password unusable inside string-built SQL. The checks below look
    // for it anywhere in the log.
    Steuerelement<QLineEdit>(&login, "txtPassword")->setText("geheim'123");
    login.OK();
    QVERIFY(login.result() != QDialog::Accepted);
    QVERIFY(!AnmeldungErfolgreich);
    QVERIFY(AktuellerAnwender.isEmpty());
    QCOMPARE(umgebung.skript->anzahl(), 1);
    QCOMPARE(umgebung.skript->letzte().symbol, Symbol::Warnung);

    // A failed login writes exactly one Logbuch row, with a fixed description, function name and
    // user name.
    QCOMPARE(Anzahl("SELECT COUNT(*) FROM Logbuch WHERE Beschreibung = 'Fehler beim Anmelden' "
                    "AND Funktionsname = 'AnwenderLogin' AND Anwender = 'Administrator'"),
             1);
    const QString muster = "%geheim'123%";
    // ?1 binds the same pattern to all four columns. A count of 0 proves that the typed password
    // reached none of them.
    QCOMPARE(Anzahl("SELECT COUNT(*) FROM Logbuch WHERE Beschreibung LIKE ?1 OR Description "
                    "LIKE ?1 OR Anwender LIKE ?1 OR Funktionsname LIKE ?1",
                    {muster}),
             0);
    // A rejected login leaves the AnwenderLogin table untouched.
    QCOMPARE(Anzahl("SELECT COUNT(*) FROM AnwenderLogin"), 0);
}

// The settings name a user that is not in the table and has a keyring entry. The list then falls
// back to "Administrator", even though Berta exists, and that keyring password is not filled in.
void TestAnmeldung::gespeicherterAnwenderUnbekannt() {
    Testumgebung umgebung;
    AnwenderAnlegen("Berta", "b", false);
    Einstellungen()->setValue("User", "Gelöscht");
    umgebung.schluesselbund->schreiben("Gelöscht", "xyz");
    frmLogin login(nullptr);
    QCOMPARE(Steuerelement<QComboBox>(&login, "cmdAnwender")->currentText(),
             QStringLiteral("Administrator"));
    QVERIFY(Steuerelement<QLineEdit>(&login, "txtPassword")->text().isEmpty());
    QVERIFY(!Steuerelement<QCheckBox>(&login, "chkKennwort")->isChecked());
    QCOMPARE(Steuerelement<QLineEdit>(&login, "txtComputer")->text(), Computername());
    QVERIFY(!Steuerelement<QLineEdit>(&login, "txtComputer")->isEnabled());
}

// On a fresh install the "keep password" box starts checked. A login with it checked stores the
// password in the keyring under the user name, while the ini file gets only User=.
void TestAnmeldung::kennwortImSchluesselbundNieInDenEinstellungen() {
    Testumgebung umgebung;
    {
        frmLogin login(nullptr);
        QVERIFY(Steuerelement<QCheckBox>(&login, "chkKennwort")->isChecked());
        Steuerelement<QLineEdit>(&login, "txtPassword")->setText("Admin");
        login.OK();
        QVERIFY(AnmeldungErfolgreich);
    }
    QCOMPARE(umgebung.schluesselbund->lesen("Administrator").value_or(""), QStringLiteral("Admin"));
    QFile ini(umgebung.verzeichnis() + "/einstellungen.ini");
    QVERIFY(ini.open(QIODevice::ReadOnly));
    const QByteArray inhalt = ini.readAll();
    QVERIFY(inhalt.contains("User=Administrator"));
    // Lowercasing catches the password in any case at the end of a line, for example "X=Admin\n".
    // "user=administrator\n" does not match, because "admin" is followed there by "istrator".
    QVERIFY(!inhalt.toLower().contains("admin\n") && !inhalt.contains("Kennwort"));

    {
        frmLogin login(nullptr); // the next start shows the kept password
        QCOMPARE(Steuerelement<QLineEdit>(&login, "txtPassword")->text(), QStringLiteral("Admin"));
        // Logging in with the box cleared must remove the keyring entry. The next dialog then
        // shows an empty field, but the box is checked again.
        Steuerelement<QCheckBox>(&login, "chkKennwort")->setChecked(false);
        login.OK();
    }
    QVERIFY(!umgebung.schluesselbund->lesen("Administrator").has_value());
    frmLogin danach(nullptr);
    QVERIFY(Steuerelement<QLineEdit>(&danach, "txtPassword")->text().isEmpty());
    QVERIFY(Steuerelement<QCheckBox>(&danach, "chkKennwort")->isChecked());
}

void TestAnmeldung::ohneSchluesselbundEinmalHinweisen() {
    Testumgebung umgebung;
    // The keyring is replaced by one constructed with false. Saving the password is expected to
    // fail, and the login must still succeed.
    SetzeKennwortspeicher(std::make_unique<SpeicherKennwortspeicher>(false));
    // The second login proves that the hint is shown only once, not once per login.
    for (int i = 0; i < 2; ++i) {
        frmLogin login(nullptr);
        Steuerelement<QLineEdit>(&login, "txtPassword")->setText("admin");
        login.OK();
        QCOMPARE(login.result(), int(QDialog::Accepted));
    }
    QCOMPARE(umgebung.skript->anzahl(), 1);
    QVERIFY(umgebung.skript->letzte().text.startsWith("Das Kennwort kann nicht gespeichert"));
    QFile ini(umgebung.verzeichnis() + "/einstellungen.ini");
    QVERIFY(ini.open(QIODevice::ReadOnly));
    // When the keyring cannot store it, the password must not end up in the ini file instead.
    QVERIFY(!ini.readAll().contains("=admin"));
}

void TestAnmeldung::anderenAnwenderWaehlenLeertKennwort() {
    Testumgebung umgebung;
    AnwenderAnlegen("Berta", "b", false);
    // A kept password for Administrator is filled in at start, as the first comparison confirms.
    umgebung.schluesselbund->schreiben("Administrator", "admin");
    frmLogin login(nullptr);
    auto* kennwort = Steuerelement<QLineEdit>(&login, "txtPassword");
    QCOMPARE(kennwort->text(), QStringLiteral("admin"));
    auto* liste = Steuerelement<QComboBox>(&login, "cmdAnwender");
    QCOMPARE(liste->count(), 2);
    liste->setCurrentIndex(liste->findText("Berta"));
    // setCurrentIndex does not emit activated, because Qt emits it only on user interaction. The
    // signal is emitted by hand to act like a user choosing Berta.
    emit liste->activated(liste->currentIndex());
    QVERIFY(kennwort->text().isEmpty());
}

void TestAnmeldung::leererAnwenderWirdAbgewiesen() {
    Testumgebung umgebung;
    frmLogin login(nullptr);
    // An empty user list leaves no name at all. OK must refuse and show a single information
    // message.
    Steuerelement<QComboBox>(&login, "cmdAnwender")->clear();
    login.OK();
    QVERIFY(login.result() != QDialog::Accepted);
    QCOMPARE(umgebung.skript->texte(), QStringList{"Bitte die Felder vollständig ausfüllen!"});
    QCOMPARE(umgebung.skript->letzte().symbol, Symbol::Information);
}

void TestAnmeldung::neuerAnwenderWirdMitHashGespeichert() {
    Testumgebung umgebung;
    AktuellerAnwender = "Administrator";
    frmAnwender fenster;
    auto* name = Steuerelement<QComboBox>(&fenster, "cmbAnwender");
    // With no name entered, both Save and Delete stay disabled. Typing a name enables Save.
    QVERIFY(!Steuerelement<QPushButton>(&fenster, "cmdSpeichern")->isEnabled());
    QVERIFY(!Steuerelement<QPushButton>(&fenster, "cmdDelete")->isEnabled());
    // The apostrophe checks that the name reaches the database intact, both on insert and in the
    // lookups below.
    name->setEditText("O'Brien");
    QVERIFY(Steuerelement<QPushButton>(&fenster, "cmdSpeichern")->isEnabled());
    Steuerelement<QLineEdit>(&fenster, "txtPasswort")->setText("Kleeblatt");
    // optRechte(1) is the administrator choice, as the AdminRechte value of 1 checked below shows.
    Steuerelement<QRadioButton>(&fenster, "optRechte(1)")->setChecked(true);
    Steuerelement<QPushButton>(&fenster, "cmdSpeichern")->click();

    // The only message shown is the notice about changed rights. No other confirmation appears.
    QCOMPARE(umgebung.skript->texte(),
             QStringList{"Anwenderrechte geändert!\n"
                         "Änderungen werden erst nach dem nächsten Programmstart wirksam"});
    const QString hash =
        Wert("SELECT Passwort FROM Anwender WHERE Anwender = ?", {"O'Brien"}).toString();
    QVERIFY(!hash.contains("Kleeblatt", Qt::CaseInsensitive));
    // The hash does not contain the plain text, yet KennwortPruefen accepts the lowercase form.
    // Password checks are therefore case-insensitive at the hash level.
    QVERIFY(data::KennwortPruefen("kleeblatt", hash));
    QCOMPARE(Anzahl("SELECT AdminRechte FROM Anwender WHERE Anwender = ?", {"O'Brien"}), 1);
    QCOMPARE(
        Wert("SELECT Aenderungsanwender FROM Anwender WHERE Anwender = ?", {"O'Brien"}).toString(),
        QStringLiteral("Administrator"));
    QCOMPARE(Wert("SELECT DatumAnlage FROM Anwender WHERE Anwender = ?", {"O'Brien"}).toDate(),
             QDate::currentDate());
    // Default rights of the table: a new user may create work reports.
    QCOMPARE(Anzahl("SELECT ErstellenArbeitsbericht FROM Anwender WHERE Anwender = ?", {"O'Brien"}),
             1);
    bool admin = false;
    // Name and password in other cases still log in, and the new user has admin rights.
    QVERIFY(AnmeldungPruefen("o'brien", "KLEEBLATT", &admin));
    QVERIFY(admin);
}

void TestAnmeldung::vorhandenerAnwenderWirdGeaendert() {
    Testumgebung umgebung;
    AktuellerAnwender = "Administrator";
    AnwenderAnlegen("Berta", "alt", true);
    frmAnwender fenster;
    // Typing a known name in another case loads that user's stored rights. Berta was created as an
    // admin, so optRechte(1) shows as checked.
    Steuerelement<QComboBox>(&fenster, "cmbAnwender")->setEditText("berta");
    // A known user shows the rights it has.
    QVERIFY(Steuerelement<QRadioButton>(&fenster, "optRechte(1)")->isChecked());
    Steuerelement<QRadioButton>(&fenster, "optRechte(0)")->setChecked(true);
    Steuerelement<QLineEdit>(&fenster, "txtPasswort")->setText("neu");
    Steuerelement<QPushButton>(&fenster, "cmdSpeichern")->click();
    // Saving updates the existing row rather than inserting a second one. The count stays 1, and
    // DatumAenderung is set to today.
    QCOMPARE(Anzahl("SELECT COUNT(*) FROM Anwender WHERE Anwender = 'Berta'"), 1);
    QCOMPARE(Anzahl("SELECT AdminRechte FROM Anwender WHERE Anwender = 'Berta'"), 0);
    QCOMPARE(Wert("SELECT DatumAenderung FROM Anwender WHERE Anwender = 'Berta'").toDate(),
             QDate::currentDate());
    QVERIFY(AnmeldungPruefen("Berta", "neu"));
    QVERIFY(!AnmeldungPruefen("Berta", "alt"));
}

void TestAnmeldung::langesKennwortPasstInDieAnmeldung() {
    // The user editor takes passwords of up to 30 characters; the login must take them whole.
    Testumgebung umgebung;
    AktuellerAnwender = "Administrator";
    const QString kennwort = QStringLiteral("Sommerwiese-am-Bergsee-2010xyz");
    // Guards the test data itself, so the password really is at the 30-character limit.
    QCOMPARE(kennwort.size(), 30);
    {
        frmAnwender fenster;
        Steuerelement<QComboBox>(&fenster, "cmbAnwender")->setEditText("Carla");
        Steuerelement<QLineEdit>(&fenster, "txtPasswort")->setText(kennwort);
        Steuerelement<QPushButton>(&fenster, "cmdSpeichern")->click();
    }
    // The editor needed a current user. It is cleared so the login dialog starts logged out.
    AktuellerAnwender.clear();
    frmMDI mdi;
    frmLogin login(&mdi);
    auto* anwender = Steuerelement<QComboBox>(&login, "cmdAnwender");
    anwender->setCurrentIndex(anwender->findText("Carla"));
    auto* feld = Steuerelement<QLineEdit>(&login, "txtPassword");
    feld->clear();
    // The password is typed key by key, as a user would, so any length limit on the login field
    // would cut it short.
    QTest::keyClicks(feld, kennwort);
    login.OK();
    QCOMPARE(login.result(), int(QDialog::Accepted));
    QCOMPARE(AktuellesKennwort, kennwort);
}

void TestAnmeldung::ungueltigeEingabeSpeichertNichts() {
    Testumgebung umgebung;
    frmAnwender fenster;
    auto* name = Steuerelement<QComboBox>(&fenster, "cmbAnwender");
    // A name without a password is invalid. Saving shows one error, clears the name and stores
    // nothing.
    name->setEditText("Dora");
    fenster.Speichern(); // no password
    QCOMPARE(umgebung.skript->texte(),
             QStringList{"Ihre Eingabe ist ungültig. Wiederholen Sie den Vorgang!"});
    QCOMPARE(umgebung.skript->letzte().symbol, Symbol::Fehler);
    QVERIFY(name->currentText().isEmpty());
    QCOMPARE(Anzahl("SELECT COUNT(*) FROM Anwender WHERE Anwender = 'Dora'"), 0);
}

void TestAnmeldung::loeschenNurNachBestaetigung() {
    Testumgebung umgebung;
    AktuellerAnwender = "Administrator";
    AnwenderAnlegen("Emil", "e", false);
    frmAnwender fenster;
    Steuerelement<QComboBox>(&fenster, "cmbAnwender")->setEditText("Emil");
    auto* loeschen = Steuerelement<QPushButton>(&fenster, "cmdDelete");
    QVERIFY(loeschen->isEnabled());

    // Scripts the answer to the next question. The delete question must default to "No", and
    // answering No keeps the row.
    umgebung.skript->antworteNein();
    loeschen->click();
    const auto& frage = umgebung.skript->letzte();
    QCOMPARE(frage.text,
             QStringLiteral("Soll der Anwender wirklich aus dem System gelöscht werden?"));
    QVERIFY(frage.neinVorbelegt);
    QCOMPARE(Anzahl("SELECT COUNT(*) FROM Anwender WHERE Anwender = 'Emil'"), 1);

    // Answering Yes deletes the row and removes the name from the list.
    umgebung.skript->antworteJa();
    loeschen->click();
    QCOMPARE(umgebung.skript->letzte().text, QStringLiteral("Anwender wurde gelöscht!"));
    QCOMPARE(Anzahl("SELECT COUNT(*) FROM Anwender WHERE Anwender = 'Emil'"), 0);
    QCOMPARE(Steuerelement<QComboBox>(&fenster, "cmbAnwender")->findText("Emil"), -1);

    // A typed name that is no user is not reported as deleted.
    const int anwender = Anzahl("SELECT COUNT(*) FROM Anwender");
    Steuerelement<QComboBox>(&fenster, "cmbAnwender")->setEditText("Niemand");
    // The button stays enabled for any name that is typed. For an unknown name the delete must
    // warn instead of confirming, and the row count stays unchanged.
    QVERIFY(loeschen->isEnabled());
    umgebung.skript->antworteJa();
    loeschen->click();
    QCOMPARE(umgebung.skript->letzte().text,
             QStringLiteral("Der Anwender \"Niemand\" ist nicht vorhanden.\n"
                            "Es wurde kein Anwender gelöscht."));
    QCOMPARE(umgebung.skript->letzte().symbol, Symbol::Warnung);
    QCOMPARE(Anzahl("SELECT COUNT(*) FROM Anwender"), anwender);
}

void TestAnmeldung::administratorUndEigenerNameNichtLoeschbar() {
    Testumgebung umgebung;
    // The current user is Berta. Her own name disables Delete without any message, while
    // "Administrator" disables it with one warning.
    AktuellerAnwender = "Berta";
    AnwenderAnlegen("Berta", "b", true);
    frmAnwender fenster;
    auto* name = Steuerelement<QComboBox>(&fenster, "cmbAnwender");
    auto* loeschen = Steuerelement<QPushButton>(&fenster, "cmdDelete");

    name->setEditText("Berta");
    QVERIFY(!loeschen->isEnabled());
    // NameVerlassen re-evaluates the typed name as if focus had left the field. The button must
    // stay disabled.
    fenster.NameVerlassen();
    QVERIFY(!loeschen->isEnabled());
    QCOMPARE(umgebung.skript->anzahl(), 0);

    name->setEditText("Administrator");
    fenster.NameVerlassen();
    QVERIFY(!loeschen->isEnabled());
    QCOMPARE(umgebung.skript->texte(), QStringList{"Der Administrator kann nicht gelöscht werden"});
    QCOMPARE(umgebung.skript->letzte().symbol, Symbol::Warnung);

    // Even when called directly, the delete refuses both.
    fenster.Loeschen();
    QCOMPARE(Anzahl("SELECT COUNT(*) FROM Anwender WHERE Anwender = 'Administrator'"), 1);
    // Saving the administrator as restricted keeps its administrator rights.
    Steuerelement<QRadioButton>(&fenster, "optRechte(0)")->setChecked(true);
    Steuerelement<QLineEdit>(&fenster, "txtPasswort")->setText("neu");
    // Saving the administrator with the restricted choice and a new password still leaves
    // AdminRechte at 1.
    fenster.Speichern();
    QCOMPARE(Anzahl("SELECT AdminRechte FROM Anwender WHERE Anwender = 'Administrator'"), 1);
}

void TestAnmeldung::sperreNurMitKennwortWieBeimAnmelden() {
    Testumgebung umgebung;
    AktuellerAnwender = "Administrator";
    // The lock compares against the password as typed at login, case included. That is unlike the
    // login check, so "admin" is rejected here.
    AktuellesKennwort = "Admin"; // as typed at login
    frmProgrammSperren sperre;
    QCOMPARE(sperre.windowTitle(), QStringLiteral("Programm gesperrt"));
    // The lock window has no close button, so it can be left only by unlocking.
    QVERIFY(!(sperre.windowFlags() & Qt::WindowCloseButtonHint));
    QCOMPARE(Steuerelement<QLineEdit>(&sperre, "txtUsername")->text(),
             QStringLiteral("Administrator"));
    auto* kennwort = Steuerelement<QLineEdit>(&sperre, "txtPasswort");

    kennwort->setText("admin"); // other letter case than at login
    Steuerelement<QPushButton>(&sperre, "cmdEntsperren")->click();
    QVERIFY(!sperre.entsperrt());
    QCOMPARE(umgebung.skript->texte(), QStringList{"Benutzername und Kennwort ungültig!"});
    QCOMPARE(umgebung.skript->letzte().symbol, Symbol::Fehler);

    // reject() stands for Escape. It must not count as unlocking.
    sperre.reject(); // Escape does not unlock
    QVERIFY(!sperre.entsperrt());

    // Enter presses "&Entsperren" once: one message for one wrong password.
    sperre.show();
    // Clears the recorded messages, so the next check counts only what the Enter key causes.
    umgebung.skript->leeren();
    kennwort->setText("falsch");
    // Return triggers the default button once, giving exactly one error for one wrong password.
    QTest::keyClick(kennwort, Qt::Key_Return);
    QCOMPARE(umgebung.skript->texte(), QStringList{"Benutzername und Kennwort ungültig!"});
    kennwort->setText("Admin");
    QTest::keyClick(kennwort, Qt::Key_Return);
    QVERIFY(sperre.entsperrt());
    QCOMPARE(sperre.result(), int(QDialog::Accepted));
}

// A typed password not stored: closing the user editor asks "Änderungen speichern?";
// "Abbrechen" keeps the editor and the password, "Nein" closes without storing, "Ja" stores.
void TestAnmeldung::ungespeichertesKennwortBeimSchliessen_data() {
    // Each row is the scripted answer to the "Änderungen speichern?" question asked on close.
    QTest::addColumn<QString>("antwort");
    for (const char* antwort : {"Abbrechen", "Nein", "Ja"})
        QTest::newRow(antwort) << QString::fromUtf8(antwort);
}

void TestAnmeldung::ungespeichertesKennwortBeimSchliessen() {
    QFETCH(QString, antwort);
    Testumgebung umgebung;
    AktuellerAnwender = "Administrator";
    AnwenderAnlegen("Berta", "alt", false);
    // The editor is created on the heap and watched by a QPointer. When closing deletes it, the
    // pointer turns null.
    QPointer<frmAnwender> fenster = new frmAnwender;
    fenster->show();
    Steuerelement<QComboBox>(fenster, "cmbAnwender")->setEditText("Berta");
    auto* kennwort = Steuerelement<QLineEdit>(fenster, "txtPasswort");
    QTest::keyClicks(kennwort, "neu");
    umgebung.skript->antworte(antwort);
    fenster->close();
    // Runs pending deleteLater deletions now, so the QPointer reflects whether the window was
    // destroyed.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // value(0) returns a default entry when nothing was shown. A missing question then makes the
    // comparison fail instead of crashing.
    QCOMPARE(umgebung.skript->gezeigt().value(0).text, QStringLiteral("Änderungen speichern?"));
    const bool bleibt = antwort == QLatin1String("Abbrechen");
    QCOMPARE(fenster.isNull(), !bleibt);
    if (bleibt) {
        QCOMPARE(kennwort->text(), QStringLiteral("neu"));
        // With "Abbrechen" the window survives the close and must be deleted here.
        delete fenster;
    }
    // Only "Ja" stores the typed password. With the other two answers the old password still
    // works.
    QCOMPARE(AnmeldungPruefen("Berta", "neu"), antwort == QLatin1String("Ja"));
    QCOMPARE(AnmeldungPruefen("Berta", "alt"), antwort != QLatin1String("Ja"));
}

// QTEST_MAIN creates the application object and runs every private slot. The moc include is needed
// because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestAnmeldung)
#include "tst_anmeldung.moc"

// The program's start-up brings an older database up to date before the login and stops
// with a message at a database newer than the program, leaving it untouched.

#include "backend.h"
#include "frmlogin.h"
#include "frmmdi.h"
#include "programmstart.h"
#include "schemaaktualisierung.h"
#include "testumgebung.h"

#include <QCryptographicHash>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>

using namespace kalvento;
using namespace kalvento::shell;

namespace {

// Hashes the whole file content with SHA-256 so a comparison before and after start-up shows
// whether any byte of the database changed; a file that cannot be opened yields an empty array.
QByteArray dateiHash(const QString& pfad) {
    QFile datei(pfad);
    if (!datei.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(datei.readAll(), QCryptographicHash::Sha256);
}

// The handler fills the password and presses OK only on the login dialog; any other dialog is left
// untouched and its current result is returned. The password is captured by value because the
// handler is called after this function has returned.
void anmeldenMit(const QString& kennwort) {
    SetzeDialogausfuehrung([kennwort](QDialog& dialog) {
        if (qobject_cast<frmLogin*>(&dialog)) {
            dialog.findChild<QLineEdit*>("txtPassword")->setText(kennwort);
            dialog.findChild<QPushButton*>("cmdOK")->click();
        }
        return dialog.result();
    });
}

} // namespace

// Each slot builds its own test environment, so the two start-up cases share no database.
class StartaktualisierungTest : public QObject {
    Q_OBJECT

private slots:
    void aeltereDatenbankWirdVorDerAnmeldungAktualisiert();
    void neuereDatenbankBeendetDenStart();
};

void StartaktualisierungTest::aeltereDatenbankWirdVorDerAnmeldungAktualisiert() {
    // The old database is copied into the environment's DB folder and made writable for the owner,
    // so the update can rewrite it even if the copied file arrived read-only.
    testhilfe::Testumgebung umgebung(false);
    QVERIFY(QDir(umgebung.verzeichnis()).mkpath("DB"));
    QVERIFY(QFile::copy(ALTDATENBANK, umgebung.datenbank()));
    QFile::setPermissions(umgebung.datenbank(), QFile::ReadOwner | QFile::WriteOwner);
    // The stored password is set before the start so the start-up can open the old file; the same
    // password is used below to read its schema version.
    QVERIFY(data::SchreibeDatenbankKennwort("schema1-test"));
    anmeldenMit("admin");
    Programmstart start;
    // Bereit is reached only after the update and the login. The file then carries the current
    // schema version, and the older file remains beside it as Daten-v1.mdb.bak.
    QCOMPARE(start.ausfuehren(), Startergebnis::Bereit);
    QCOMPARE(data::SchemaVersionLesen(umgebung.datenbank(), "schema1-test"),
             data::AktuelleSchemaVersion);
    QVERIFY(QFile::exists(umgebung.verzeichnis() + "/DB/Daten-v1.mdb.bak"));
    start.hauptfenster()->OhneSpeichernSchliessen();
}

void StartaktualisierungTest::neuereDatenbankBeendetDenStart() {
    testhilfe::Testumgebung umgebung;
    // Setting user_version one above the current schema version makes the database look as if a
    // newer program had written it; the hash is taken after this write and before the start.
    data::openSqlCipher(umgebung.datenbank(), data::DatenbankKennwort())
        ->executeScript(QString("PRAGMA user_version = %1").arg(data::AktuelleSchemaVersion + 1));
    const QByteArray vorher = dateiHash(umgebung.datenbank());
    int dialoge = 0;
    // The handler only counts dialogs and shows none; the count must stay 0, so the start stops
    // before the login dialog appears.
    SetzeDialogausfuehrung([&dialoge](QDialog&) {
        ++dialoge;
        return 0;
    });
    Programmstart start;
    QCOMPARE(start.ausfuehren(), Startergebnis::Fehlgeschlagen);
    QVERIFY(!start.hauptfenster());
    QCOMPARE(dialoge, 0);
    // Exactly one message is expected: an error saying that the database is newer, while the
    // file's hash is unchanged.
    QCOMPARE(umgebung.skript->texte().size(), 1);
    QVERIFY2(umgebung.skript->letzte().text.contains("neuer als dieses Programm"),
             qPrintable(umgebung.skript->letzte().text));
    QCOMPARE(umgebung.skript->letzte().symbol, Symbol::Fehler);
    QCOMPARE(dateiHash(umgebung.datenbank()), vorher);
}

QTEST_MAIN(StartaktualisierungTest)
#include "tst_startaktualisierung.moc"

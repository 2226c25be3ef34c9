#include "datensicherung.h"

#include "backend.h"
#include "database.h"
#include "datenquelle.h"
#include "programmumgebung.h"
#include "schemaaktualisierung.h"
#include "zeilenzahlen.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdio>
#include <fcntl.h>
#include <memory>
#include <unistd.h>

namespace kalvento::data {
namespace {

// Backup and restore work on the local file. The data of a server are saved on the server
// (its own tools); copying the workstation's file there would save nothing of them.
void nurLokaleDaten() {
    const Datenquelle quelle = KonfigurierteDatenquelle();
    if (quelle.art == Datenbankart::Server)
        throw DbError(Fehlernummer::UngueltigesArgument,
                      "Die Daten liegen auf dem Datenbankserver " + quelle.server.bezeichnung() +
                          ". Sie werden dort gesichert (zum Beispiel mit pg_dump); die "
                          "Datensicherung des Programms sichert nur eine lokale Datenbank.");
}

// How long another workstation's lock is waited for before the file counts as in use.
constexpr int SperreWartezeitMs = 1000;
constexpr auto NurEigentuemer = QFile::ReadOwner | QFile::WriteOwner;

QString inBenutzungText() {
    return QStringLiteral("Die Datenbank ist exklusiv in Benutzung.");
}

QString zeitstempel() {
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd_hh-mm-ss"));
}

// A name in the folder that is not taken yet: stamm + stamp (+ "-2", "-3" ...) + ".mdb".
QString freierName(const QString& verzeichnis, const QString& stamm) {
    const QString basis = verzeichnis + '/' + stamm + zeitstempel();
    QString name = basis + QStringLiteral(".mdb");
    for (int i = 2; QFileInfo::exists(name); ++i)
        name = basis + QStringLiteral("-%1.mdb").arg(i);
    return name;
}

bool dateiSyncen(const QString& pfad, bool verzeichnis = false) {
    const int fd = ::open(QFile::encodeName(pfad).constData(),
                          verzeichnis ? (O_RDONLY | O_DIRECTORY) : O_RDONLY);
    if (fd < 0)
        return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

// rename(2): the target is replaced in one step, so there is never a moment without it.
void ersetzen(const QString& von, const QString& nach) {
    if (std::rename(QFile::encodeName(von).constData(), QFile::encodeName(nach).constData()) != 0)
        throw DbError(Fehlernummer::DatenbankFehler,
                      QStringLiteral("Die Datei %1 kann nicht als %2 gespeichert werden.")
                          .arg(QDir::toNativeSeparators(von), QDir::toNativeSeparators(nach)));
    dateiSyncen(QFileInfo(nach).absolutePath(), true);
}

// Removes a temporary file on every way out unless it was renamed into place.
class Zwischendatei {
public:
    explicit Zwischendatei(QString pfad) : m_pfad(std::move(pfad)) { entfernen(); }
    ~Zwischendatei() { entfernen(); }
    const QString& pfad() const { return m_pfad; }
    void einsetzen(const QString& ziel) {
        if (!dateiSyncen(m_pfad))
            throw DbError(Fehlernummer::DatenbankFehler,
                          "Die Datei " + QDir::toNativeSeparators(m_pfad) +
                              " kann nicht auf den Datenträger geschrieben werden.");
        ersetzen(m_pfad, ziel);
    }
    Zwischendatei(const Zwischendatei&) = delete;
    Zwischendatei& operator=(const Zwischendatei&) = delete;

private:
    void entfernen() {
        for (const char* anhang : {"", "-journal", "-wal", "-shm"})
            QFile::remove(m_pfad + QLatin1String(anhang));
    }
    QString m_pfad;
};

// Opens the file with the key and checks it; its row counts, or a DbError naming what is
// wrong (number: fehlernummer).
Zeilenzahlen dateiPruefen(const QString& pfad, const QString& kennwort, int fehlernummer) {
    const QString name = QDir::toNativeSeparators(pfad);
    try {
        auto verbindung = openSqlCipher(pfad, kennwort);
        const QString befund = verbindung->checkIntegrity();
        if (!befund.isEmpty())
            throw DbError(fehlernummer,
                          "Die Datei " + name + " ist beschädigt (" + befund.left(200) + ").");
        return ZeilenJeTabelle(*verbindung);
    } catch (const DbError& fehler) {
        if (fehler.nummer() == fehlernummer)
            throw;
        throw DbError(fehlernummer, "Die Datei " + name +
                                        " lässt sich nicht als Datenbank dieses Programms "
                                        "öffnen (" +
                                        fehler.text() + ").");
    }
}

// Checks a file written beside its target against the row counts it must have.
void kopiePruefen(const QString& pfad, const QString& kennwort, const Zeilenzahlen& erwartet) {
    if (dateiPruefen(pfad, kennwort, Fehlernummer::DatenbankFehler) != erwartet)
        throw DbError(Fehlernummer::DatenbankFehler,
                      "Die Kopie " + QDir::toNativeSeparators(pfad) +
                          " enthält nicht alle Zeilen der Datenbank.");
}

// A byte copy into a new file (its permissions: the owner's only).
void dateiKopieren(const QString& von, const QString& nach) {
    QFile quelle(von);
    QFile ziel(nach);
    bool ok =
        quelle.open(QIODevice::ReadOnly) && ziel.open(QIODevice::WriteOnly | QIODevice::NewOnly);
    if (ok)
        ziel.setPermissions(NurEigentuemer);
    while (ok) {
        const QByteArray teil = quelle.read(1 << 20);
        if (teil.isEmpty()) {
            ok = quelle.atEnd() && ziel.flush();
            break;
        }
        ok = ziel.write(teil) == teil.size();
    }
    if (!ok)
        throw DbError(Fehlernummer::DatenbankFehler,
                      "Die Datei " + QDir::toNativeSeparators(von) + " kann nicht nach " +
                          QDir::toNativeSeparators(nach) + " kopiert werden.");
}

// The working file's own connection for a backup or restore. Refuses while a window of
// this process has the file open or another workstation holds its lock.
std::unique_ptr<Connection> arbeitsdateiSperren(const QString& pfad, const QString& kennwort,
                                                bool exklusiv) {
    if (OffeneHandles(pfad) > 0)
        throw DbError(DatenbankInBenutzung, inBenutzungText());
    std::unique_ptr<Connection> verbindung;
    try {
        verbindung = openSqlCipher(pfad, kennwort, false, SperreWartezeitMs);
        // A backup reads in one transaction; the engine copies only from a connection that
        // is not writing, so the write lock is only tried to see whether anybody holds it.
        verbindung->executeScript(exklusiv ? QStringLiteral("BEGIN EXCLUSIVE")
                                           : QStringLiteral("BEGIN IMMEDIATE; ROLLBACK; BEGIN"));
    } catch (const DbError& fehler) {
        if (fehler.nummer() == Fehlernummer::DateiGesperrt)
            throw DbError(DatenbankInBenutzung, inBenutzungText());
        throw;
    }
    return verbindung;
}

// A hard link keeps a second name of a file that is only ever replaced, never rewritten;
// where the file system has none, a checked copy.
void zweitenNamenAnlegen(const QString& datei, const QString& name, const QString& kennwort,
                         const Zeilenzahlen& erwartet) {
    if (::link(QFile::encodeName(datei).constData(), QFile::encodeName(name).constData()) == 0) {
        dateiSyncen(QFileInfo(name).absolutePath(), true);
        return;
    }
    Zwischendatei zwischen(name + QStringLiteral(".neu"));
    dateiKopieren(datei, zwischen.pfad());
    kopiePruefen(zwischen.pfad(), kennwort, erwartet);
    zwischen.einsetzen(name);
}

void alteGenerationenEntfernen(const QString& verzeichnis) {
    QStringList generationen =
        QDir(verzeichnis)
            .entryList({QStringLiteral("Daten_[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]_*.mdb")},
                       QDir::Files, QDir::Name);
    while (generationen.size() > SicherungsGenerationen)
        QFile::remove(verzeichnis + '/' + generationen.takeFirst());
}

void protokollAnhaengen(const QString& verzeichnis, const QString& anwender) {
    QFile protokoll(verzeichnis + QStringLiteral("/Backup.txt"));
    const QByteArray zeile = (SicherungsprotokollZeile(anwender) + QStringLiteral("\r\n")).toUtf8();
    if (!protokoll.open(QIODevice::WriteOnly | QIODevice::Append) ||
        protokoll.write(zeile) != zeile.size() || !protokoll.flush())
        throw DbError(Fehlernummer::DatenbankFehler,
                      "Die Datei " + QDir::toNativeSeparators(protokoll.fileName()) +
                          " kann nicht geschrieben werden.");
}

} // namespace

QString SicherungsprotokollZeile(const QString& anwender) {
    const QDateTime jetzt = QDateTime::currentDateTime();
    return QStringLiteral("Letzte Sicherung erfolgte am: ") +
           jetzt.toString(QStringLiteral("dd.MM.yyyy")) + QStringLiteral(" um: ") +
           jetzt.toString(QStringLiteral("hh:mm:ss")) + QStringLiteral(" durch den Anwender: ") +
           anwender;
}

Sicherungsergebnis DatensicherungDurchfuehren(const QString& kopierziel, const QString& anwender,
                                              const std::function<void(const QString&)>& schritt) {
    nurLokaleDaten();
    const QString pfad = DatenbankPfad();
    const QString kennwort = DatenbankKennwort();
    const QString verzeichnis = Programmverzeichnis() + QStringLiteral("/Backup");
    const auto melden = [&schritt](const char* text) {
        if (schritt)
            schritt(QString::fromUtf8(text));
    };

    melden("Daten komprimieren");
    // Counted and copied in one read transaction, so both show the same moment.
    std::unique_ptr<Connection> arbeitsdatei = arbeitsdateiSperren(pfad, kennwort, false);
    const Zeilenzahlen zahlen = ZeilenJeTabelle(*arbeitsdatei);
    if (!QDir().mkpath(verzeichnis))
        throw DbError(Fehlernummer::DatenbankFehler, "Das Verzeichnis " +
                                                         QDir::toNativeSeparators(verzeichnis) +
                                                         " kann nicht angelegt werden.");
    Sicherungsergebnis ergebnis;
    ergebnis.sicherung = verzeichnis + QStringLiteral("/Daten.tmp");
    Zwischendatei neu(verzeichnis + QStringLiteral("/Daten.tmp.neu"));
    arbeitsdatei->backupInto(neu.pfad(), kennwort);
    QFile::setPermissions(neu.pfad(), NurEigentuemer);
    arbeitsdatei->rollback();
    arbeitsdatei.reset();
    kopiePruefen(neu.pfad(), kennwort, zahlen);

    melden("Daten in das Backup-Verzeichnis kopieren");
    neu.einsetzen(ergebnis.sicherung);
    ergebnis.generation = freierName(verzeichnis, QStringLiteral("Daten_"));
    zweitenNamenAnlegen(ergebnis.sicherung, ergebnis.generation, kennwort, zahlen);
    alteGenerationenEntfernen(verzeichnis);
    QFile::remove(verzeichnis + QStringLiteral("/Daten.mdb")); // the old backup name

    if (!kopierziel.isEmpty()) {
        QString ziel = kopierziel;
        if (!ziel.endsWith('/') && !ziel.endsWith('\\'))
            ziel += '/';
        ergebnis.kopie = QDir::cleanPath(ziel + QLatin1String(KopieDateiname));
        Zwischendatei kopie(ergebnis.kopie + QStringLiteral(".neu"));
        dateiKopieren(ergebnis.sicherung, kopie.pfad());
        kopiePruefen(kopie.pfad(), kennwort, zahlen);
        kopie.einsetzen(ergebnis.kopie);
    }
    protokollAnhaengen(verzeichnis, anwender);
    return ergebnis;
}

QString DatensicherungZurueckspielen(const QString& quelle) {
    nurLokaleDaten();
    const QString pfad = DatenbankPfad();
    const QString kennwort = DatenbankKennwort();
    if (QFileInfo(quelle).canonicalFilePath() == QFileInfo(pfad).canonicalFilePath())
        throw DbError(KeineGueltigeSicherung,
                      QStringLiteral("Die gewählte Datei ist die Datenbank, mit der das Programm "
                                     "gerade arbeitet."));
    if (!QFileInfo(quelle).isFile())
        throw DbError(KeineGueltigeSicherung,
                      "Die Datei " + QDir::toNativeSeparators(quelle) + " wurde nicht gefunden.");
    const Zeilenzahlen zahlen = dateiPruefen(quelle, kennwort, KeineGueltigeSicherung);
    int version = 0;
    try {
        version = SchemaVersionLesen(quelle, kennwort);
    } catch (const DbError&) {
    }
    if (version < 1 || version > AktuelleSchemaVersion || !zahlen.contains("Anwender"))
        throw DbError(KeineGueltigeSicherung, "Die Datei " + QDir::toNativeSeparators(quelle) +
                                                  " ist keine Datensicherung dieses Programms.");

    // The cached connection would keep working on the replaced file: it is dropped first.
    VerbindungFreigeben(pfad);
    std::unique_ptr<Connection> arbeitsdatei = arbeitsdateiSperren(pfad, kennwort, true);
    const QString verzeichnis = QFileInfo(pfad).absolutePath();
    Zwischendatei neu(pfad + QStringLiteral(".neu"));
    dateiKopieren(quelle, neu.pfad());
    kopiePruefen(neu.pfad(), kennwort, zahlen);
    const QString bisher = freierName(verzeichnis, QStringLiteral("Daten_vor_Ruecksicherung_"));
    if (::link(QFile::encodeName(pfad).constData(), QFile::encodeName(bisher).constData()) != 0)
        throw DbError(Fehlernummer::DatenbankFehler,
                      "Die bisherige Datenbank kann nicht als " + QDir::toNativeSeparators(bisher) +
                          " aufbewahrt werden. Es wurde nichts verändert.");
    dateiSyncen(verzeichnis, true);
    // The exclusive lock stays held until the new file has the name, so nobody writes the
    // old one meanwhile.
    neu.einsetzen(pfad);
    arbeitsdatei->forceRollback();
    return bisher;
}

} // namespace kalvento::data

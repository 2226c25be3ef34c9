#include "programmverzeichnis.h"

#include "backend.h"
#include "database.h"
#include "demodaten.h"
#include "installation.h"
#include "programmumgebung.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdio>
#include <memory>
#include <unistd.h>

namespace kalvento::installation {
namespace {

constexpr auto NurEigentuemer = QFile::ReadOwner | QFile::WriteOwner;
constexpr auto VerzeichnisNurEigentuemer = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;

// How long the installation waits for another process to let go of the old file.
constexpr int SperreWartezeitMs = 1000;

void dateiMitJournalEntfernen(const QString& pfad) {
    QFile::remove(pfad + "-journal");
    QFile::remove(pfad + "-wal");
    QFile::remove(pfad + "-shm");
    QFile::remove(pfad);
}

// rename(2): replaces an existing target in one step, so there is never a moment without a
// file of that name. (QFile::rename refuses an existing target.)
bool ersetzen(const QString& von, const QString& nach) {
    return std::rename(QFile::encodeName(von).constData(), QFile::encodeName(nach).constData()) ==
           0;
}

void auftragPruefen(const Einrichtungsauftrag& auftrag) {
    if (auftrag.verzeichnis.trimmed().isEmpty())
        throw EinrichtungsFehler("Bitte geben Sie das Programmverzeichnis an (--verzeichnis).");
    if (auftrag.adminKennwort.isEmpty())
        throw EinrichtungsFehler(
            "Bitte geben Sie das Kennwort des Administrators an (--admin-kennwort).");
    if (auftrag.dbKennwort.isEmpty())
        throw EinrichtungsFehler("Das Datenbankkennwort darf nicht leer sein.");
    if (auftrag.demoUmfang < 0 || auftrag.demoUmfang > MaximalerDemoUmfang)
        throw EinrichtungsFehler(QString("Der Umfang der Demodaten muss zwischen 0 und %1 liegen.")
                                     .arg(MaximalerDemoUmfang));
}

void neueDateiAufbauen(const QString& pfad, const Einrichtungsauftrag& auftrag) {
    dateiMitJournalEntfernen(pfad);
    try {
        InstallationsdatenbankErstellen(pfad, auftrag.dbKennwort, auftrag.adminKennwort);
        if (auftrag.demoUmfang > 0) {
            data::Database db = data::OpenDatabase(pfad, auftrag.dbKennwort);
            DemodatenErzeugen(db, auftrag.demoUmfang);
        }
        data::VerbindungFreigeben(pfad);
        if (!QFile::setPermissions(pfad, NurEigentuemer))
            throw EinrichtungsFehler("Die Zugriffsrechte der Datei " + pfad +
                                     " können nicht gesetzt werden.");
    } catch (...) {
        data::VerbindungFreigeben(pfad);
        dateiMitJournalEntfernen(pfad);
        throw;
    }
}

// The configuration beside the current one, with the new key: every other setting is kept.
void neueKonfigurationSchreiben(const QString& konfiguration, const QString& neu,
                                const QString& kennwort) {
    QFile::remove(neu);
    const bool geschrieben =
        (!QFileInfo::exists(konfiguration) || QFile::copy(konfiguration, neu)) &&
        data::DatenbankKennwortSpeichern(neu, kennwort);
    if (!geschrieben) {
        QFile::remove(neu);
        throw EinrichtungsFehler("Das Datenbankkennwort kann nicht in " + konfiguration +
                                 " gespeichert werden. Die bisherige Datenbank und "
                                 "Konfiguration bleiben unverändert.");
    }
}

// Holds the old file's write lock while it is replaced, so no other process is writing it
// at that moment; refuses when another process holds it. A file that does not open with
// the configured key is not in use by this installation's program.
class AlteDatei {
public:
    AlteDatei(const QString& pfad, const QString& kennwort) : m_pfad(pfad) {
        data::VerbindungFreigeben(pfad);
        if (data::OffeneHandles(pfad) > 0)
            throw inBenutzung();
        try {
            m_verbindung = data::openSqlCipher(pfad, kennwort);
        } catch (const data::DbError& fehler) {
            if (fehler.nummer() == data::Fehlernummer::DateiGesperrt)
                throw inBenutzung();
            return;
        }
        try {
            m_verbindung->executeScript(
                QString("PRAGMA busy_timeout = %1; BEGIN EXCLUSIVE").arg(SperreWartezeitMs));
        } catch (const data::DbError&) {
            throw inBenutzung();
        }
    }
    ~AlteDatei() {
        if (!m_verbindung)
            return;
        try {
            if (m_verbindung->inTransaction())
                m_verbindung->executeScript("ROLLBACK");
        } catch (const data::DbError&) {
            // closing the connection ends the transaction as well
        }
    }
    AlteDatei(const AlteDatei&) = delete;
    AlteDatei& operator=(const AlteDatei&) = delete;

private:
    EinrichtungsFehler inBenutzung() const {
        return EinrichtungsFehler("Die Datenbank " + m_pfad +
                                  " wird gerade von einem anderen Programm verwendet und kann "
                                  "nicht ersetzt werden. Bitte beenden Sie das Programm auf "
                                  "allen Arbeitsplätzen.");
    }
    QString m_pfad;
    std::unique_ptr<data::Connection> m_verbindung;
};

// Moves the new database and configuration into place. The old database stays reachable
// under a second name until the configuration is in place, so a failure in between puts it
// back.
void einsetzen(const QString& neu, const QString& ziel, const QString& konfigurationNeu,
               const QString& konfiguration) {
    const QString alt = ziel + ".alt";
    const bool bisher = QFileInfo::exists(ziel);
    if (bisher &&
        ::link(QFile::encodeName(ziel).constData(), QFile::encodeName(alt).constData()) != 0)
        throw EinrichtungsFehler("Die Datenbank " + ziel +
                                 " kann nicht ersetzt werden "
                                 "(Zugriff verweigert?).");
    if (!ersetzen(neu, ziel)) {
        QFile::remove(alt);
        throw EinrichtungsFehler("Die neue Datenbank kann nicht als " + ziel +
                                 " gespeichert werden.");
    }
    if (!ersetzen(konfigurationNeu, konfiguration)) {
        const bool zurueck = bisher ? ersetzen(alt, ziel) : QFile::remove(ziel);
        throw EinrichtungsFehler(
            "Das Datenbankkennwort kann nicht in " + konfiguration + " gespeichert werden. " +
            (zurueck ? QString("Die bisherige Datenbank und Konfiguration bleiben unverändert.")
                     : "Die bisherige Datenbank liegt in " + alt + "."));
    }
    QFile::remove(alt);
}

} // namespace

QString ProgrammverzeichnisEinrichten(const Einrichtungsauftrag& auftrag) {
    auftragPruefen(auftrag);
    const QDir verzeichnis(QDir(auftrag.verzeichnis).absolutePath());
    const QString dbOrdner = verzeichnis.filePath("DB");
    // A new folder is for the owner only; an existing one keeps the access its owner gave it
    // (several users may share it).
    const bool neuerOrdner = !QFileInfo::exists(dbOrdner);
    if (!verzeichnis.mkpath("DB") ||
        (neuerOrdner && !QFile::setPermissions(dbOrdner, VerzeichnisNurEigentuemer)))
        throw EinrichtungsFehler("Das Verzeichnis " + dbOrdner + " kann nicht angelegt werden.");
    const QString ziel = verzeichnis.filePath("DB/Daten.mdb");
    if (QFileInfo::exists(ziel) && !auftrag.ersetzen)
        throw EinrichtungsFehler("Die Datenbank " + ziel +
                                 " ist bereits vorhanden und wird nicht überschrieben. "
                                 "Mit --ersetzen wird sie durch eine neue ersetzt.");
    // Left by an installation interrupted while replacing: it may be the only copy of the
    // database that matches kalvento.ini, so it is never removed unasked.
    if (QFileInfo::exists(ziel + ".alt"))
        throw EinrichtungsFehler("Die Datei " + ziel +
                                 ".alt einer unterbrochenen Einrichtung ist vorhanden. Bitte "
                                 "prüfen Sie, welche Datenbank gilt, und entfernen Sie die "
                                 "andere.");
    const QString konfiguration = verzeichnis.filePath("kalvento.ini");
    const QString konfigurationNeu = konfiguration + ".neu";

    const QString neu = ziel + ".neu";
    neueDateiAufbauen(neu, auftrag);
    try {
        neueKonfigurationSchreiben(konfiguration, konfigurationNeu, auftrag.dbKennwort);
        std::unique_ptr<AlteDatei> sperre;
        if (QFileInfo::exists(ziel))
            sperre = std::make_unique<AlteDatei>(ziel, data::DatenbankKennwortAus(konfiguration));
        einsetzen(neu, ziel, konfigurationNeu, konfiguration);
    } catch (...) {
        dateiMitJournalEntfernen(neu);
        QFile::remove(konfigurationNeu);
        throw;
    }
    return ziel;
}

} // namespace kalvento::installation

#include "programmverzeichnis.h"

#include "database.h"
#include "demodaten.h"
#include "installation.h"
#include "programmumgebung.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace kalvento::installation {
namespace {

void dateiMitJournalEntfernen(const QString& pfad) {
    QFile::remove(pfad + "-journal");
    QFile::remove(pfad + "-wal");
    QFile::remove(pfad + "-shm");
    QFile::remove(pfad);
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
    } catch (...) {
        data::VerbindungFreigeben(pfad);
        dateiMitJournalEntfernen(pfad);
        throw;
    }
}

} // namespace

QString ProgrammverzeichnisEinrichten(const Einrichtungsauftrag& auftrag) {
    auftragPruefen(auftrag);
    const QDir verzeichnis(QDir(auftrag.verzeichnis).absolutePath());
    if (!verzeichnis.mkpath("DB"))
        throw EinrichtungsFehler("Das Verzeichnis " + verzeichnis.filePath("DB") +
                                 " kann nicht angelegt werden.");
    const QString ziel = verzeichnis.filePath("DB/Daten.mdb");
    if (QFileInfo::exists(ziel) && !auftrag.ersetzen)
        throw EinrichtungsFehler("Die Datenbank " + ziel +
                                 " ist bereits vorhanden und wird nicht überschrieben. "
                                 "Mit --ersetzen wird sie durch eine neue ersetzt.");

    const QString neu = ziel + ".neu";
    neueDateiAufbauen(neu, auftrag);

    if (QFileInfo::exists(ziel)) {
        data::VerbindungFreigeben(ziel);
        if (data::OffeneHandles(ziel) > 0) {
            dateiMitJournalEntfernen(neu);
            throw EinrichtungsFehler("Die Datenbank " + ziel +
                                     " ist geöffnet und kann nicht ersetzt werden.");
        }
        dateiMitJournalEntfernen(ziel);
        if (QFileInfo::exists(ziel)) {
            dateiMitJournalEntfernen(neu);
            throw EinrichtungsFehler("Die Datenbank " + ziel +
                                     " kann nicht ersetzt werden (Zugriff verweigert?).");
        }
    }
    if (!QFile::rename(neu, ziel)) {
        dateiMitJournalEntfernen(neu);
        throw EinrichtungsFehler("Die neue Datenbank kann nicht als " + ziel +
                                 " gespeichert werden.");
    }

    const QString bisher = data::Programmverzeichnis();
    data::SetzeProgrammverzeichnis(verzeichnis.absolutePath());
    data::SchreibeDatenbankKennwort(auftrag.dbKennwort);
    data::SetzeProgrammverzeichnis(bisher);
    return ziel;
}

} // namespace kalvento::installation

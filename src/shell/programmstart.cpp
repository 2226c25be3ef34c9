#include "programmstart.h"

#include "database.h"
#include "datenquelle.h"
#include "dialogausfuehrung.h"
#include "einzelinstanz.h"
#include "fensterverwaltung.h"
#include "frmlogin.h"
#include "frmmdi.h"
#include "meldungsdienst.h"
#include "programmumgebung.h"
#include "schemaaktualisierung.h"
#include "serverkennwort.h"
#include "sitzung.h"

#include <QDir>
#include <QFileInfo>

using namespace kalvento::data;

namespace kalvento::shell {

bool DatenverbindungPruefen() {
    try {
        Database db = OpenDatabase();
        Recordset rs = db.OpenRecordset(QStringLiteral("Anwender"), dbOpenSnapshot);
        const bool zeilen = rs.RecordCount() > 0;
        rs.Close();
        db.Close();
        return zeilen;
    } catch (const std::exception&) { // DbError and every other failure
        return false;
    }
}

Programmstart::Programmstart() = default;

Programmstart::~Programmstart() = default;

Startergebnis Programmstart::ausfuehren() {
    ServerKennwortQuelleInstallieren();
    const QString verzeichnis = QDir::toNativeSeparators(Programmverzeichnis());
    // With the data on a server the workstation needs no database file of its own.
    const Datenquelle quelle = KonfigurierteDatenquelle();
    const bool aufDemServer = quelle.art == Datenbankart::Server;
    if (!aufDemServer && !QFileInfo::exists(DatenbankPfad())) {
        Meldung(QStringLiteral("Die Datenbank wurde nicht gefunden.\n"
                               "Bitte überprüfen Sie das Installationsverzeichnis.\n"
                               "Die Datenbank muß sich im Verzeichnis: %1 befinden.\n"
                               "Das Programm kann nicht fortgesetzt werden!")
                    .arg(verzeichnis + QDir::separator() + QStringLiteral("DB")),
                Symbol::Fehler, QStringLiteral("KX Kalvento 2003 Professional"));
        return Startergebnis::Fehlgeschlagen;
    }

    m_instanz = std::make_unique<Einzelinstanz>(Programmverzeichnis());
    if (!m_instanz->sperren()) {
        Meldung(QStringLiteral("Das Programm wurde bereits geladen!"), Symbol::Information,
                QStringLiteral("Startvorgang"));
        return Startergebnis::Fehlgeschlagen;
    }

    // An older file is brought up to date before anything reads it; a server database is
    // installed at the program's schema and only checked. A database that does not open at
    // all is left to the connection test below.
    try {
        if (aufDemServer)
            SchemaVersionPruefen(quelle);
        else
            SchemaAktualisieren(DatenbankPfad(), DatenbankKennwort());
    } catch (const SchemaFehler& fehler) {
        Meldung(fehler.text() + QStringLiteral("\nDas Programm kann nicht fortgesetzt werden!"),
                Symbol::Fehler, QStringLiteral("Startvorgang"));
        return Startergebnis::Fehlgeschlagen;
    } catch (const DbError&) {
    }

    m_hauptfenster = std::make_unique<frmMDI>();
    m_hauptfenster->EinstellungenLaden();
    m_hauptfenster->show();

    // Nobody logs in until the user has linked the data and restarted the program.
    // Asked for at the start (--datenverknuepfung): the link is changed before anyone logs in.
    if (m_verknuepfen) {
        NeustartNoetig = true;
        FensterOeffnen(QStringLiteral("frmDatenverknuepfung"));
        return Startergebnis::WartetAufNeustart;
    }
    if (!DatenverbindungPruefen()) {
        Meldung(QStringLiteral("Die Datenverbindung kann nicht hergestellt werden.\n"
                               "Das Programm muss die Verbindung erst aufbauen!"),
                Symbol::Information);
        NeustartNoetig = true;
        FensterOeffnen(QStringLiteral("frmDatenverknuepfung"));
        return Startergebnis::WartetAufNeustart;
    }

    {
        frmLogin anmeldung(m_hauptfenster.get(), m_hauptfenster.get());
        DialogAusfuehren(anmeldung);
    }
    if (AnmeldungErfolgreich)
        return Startergebnis::Bereit;

    Meldung(QStringLiteral("Anwender unbekannt oder Zugang verweigert!\nProgramm wird beendet."),
            Symbol::Information);
    m_hauptfenster->OhneSpeichernSchliessen();
    return Startergebnis::Beenden;
}

} // namespace kalvento::shell

#pragma once
// Shared pieces of the demo data writers (internal to the installation library).

#include "backend.h"
#include "database.h"
#include "demozufall.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>

namespace kalvento::installation::demo {

// Runs a prepared statement once, with the values bound in order.
void MitWertenAusfuehren(data::Statement& anweisung, const QVariantList& werte);

// Inserts rows into one table through one prepared statement.
class Einfueger {
public:
    Einfueger(data::Database& verbindung, const QString& tabelle, const QStringList& spalten);
    void zeile(const QVariantList& werte);

private:
    std::unique_ptr<data::Statement> m_anweisung;
    qsizetype m_spalten;
};

// What the later writers need to know of the master data written first.
struct Bestand {
    int umfang = 0;
    QList<int> zahlungsbedingung; // per KundenNr (index 0 unused)
    QList<QString> kundenOrt;     // per KundenNr
    QList<int> schulen;           // KundenNr of the school customers
    int softwareAnzahl = 0;
    int projektAnzahl = 0;
};

// The users owning documents besides "Administrator"; every one logs in with "demo".
const QStringList& DemoAnwender();
// An owner for a document, Administrator most often.
QString AnwenderWahl(DemoZufall& zufall);

// The day of the index-th of anzahl documents spread over 2024 to 2026 in order, moved off
// weekends, so numbers rise with their dates.
QDate VerteiltesDatum(int index, int anzahl);

// A random customer number.
inline int KundeWahl(DemoZufall& zufall, const Bestand& bestand) {
    return zufall.zahl(1, bestand.umfang);
}

// Amounts are kept to the cent.
inline double Cent(double betrag) {
    return qRound64(betrag * 100.0) / 100.0;
}

void StammdatenSchreiben(data::Database& verbindung, Bestand& bestand);
void ArbeitsberichteSchreiben(data::Database& verbindung, const Bestand& bestand);
void RechnungenSchreiben(data::Database& verbindung, const Bestand& bestand);
void JournalSchreiben(data::Database& verbindung, const Bestand& bestand);
void TermineSchreiben(data::Database& verbindung, const Bestand& bestand);
void SoftwareUndProjekteSchreiben(data::Database& verbindung, Bestand& bestand);

} // namespace kalvento::installation::demo

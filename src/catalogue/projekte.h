#pragma once
// Customer projects without a window: a project (ProjektKopf) numbered from the range "Prj"
// belongs to a customer, uses one software product, has a lead, a planned start and end,
// an optional budget and a memo; its positions (Projektpositionen) are numbered 1, 2, 3 …
// within the project. Projects are never deleted, only locked. Amounts are exact (Geld),
// durations exact decimals of days; a project with its first position is written in one
// transaction, and every refusal (an end before the start, a negative amount or duration,
// a locked product for a new project) is a DbError with a German text that wrote nothing.

#include "geld.h"
#include "recordset.h"

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

namespace kalvento::data {
class Database;
}

namespace kalvento::catalogue {

struct Projektkopf {
    int kundenNr = 0;
    int softwareID = 0;
    QString name;
    QString leiter;
    QString beschreibung; // the memo
    QDate beginn;         // invalid: none
    QDate ende;
    bool budgetiert = false;
    data::Geld budget; // stored only when budgetiert, else 0
    bool gesperrt = false;
    bool abgeschlossen = false; // read only: the program never sets it
};

struct Projektposition {
    int positionID = 0; // 0: a new position, numbered with the project's next free number
    QString name;
    QString beschreibung;
    data::Geld kosten;
    data::Geld marge;
    data::Dezimal dauer; // days
    bool gesperrt = false;
    bool abgeschlossen = false;
};

struct Positionszeile {
    int positionID = 0;
    QString name;
    QString beschreibung;
    data::Geld kosten;
    data::Geld marge;
    std::optional<data::Dezimal> dauer; // nullopt: no duration stored
    QString status;                     // "Offen", "Gesperrt" or "Abgeschlossen"
};
struct Projektuebersicht {
    QList<Positionszeile> zeilen;
    data::Geld kosten;
    data::Geld marge;
    data::Dezimal dauer;
};

// Refused (GueltigkeitsregelVerletzt) before anything is written: an end before the start,
// a negative budget.
void ProjektkopfPruefen(const Projektkopf& kopf);
// Refused: a negative cost or duration.
void ProjektpositionPruefen(const Projektposition& position);

// Draws the next number of "Prj" and writes the project (created now by anwender) and,
// when given, its first position under number 1, in one transaction. The product must
// exist and not be locked. Returns the number.
int ProjektAnlegen(const Projektkopf& kopf, const std::optional<Projektposition>& erste,
                   const QString& anwender);

// Writes the project's fields, the change time and the changing user; false when there is
// no such project. A product other than the project's own must exist and not be locked.
bool ProjektAendern(int projektID, const Projektkopf& kopf, const QString& anwender);

// Stores a position: number 0 adds it under the project's next free number, any other
// number writes the position of that number. Returns the number. 3201 when the project
// does not exist.
int ProjektPositionSpeichern(int projektID, const Projektposition& position);

bool ProjektPositionLoeschen(int projektID, int positionID);

// The number a new position of the project gets: one above the highest, 1 for the first.
int NaechstePositionsNr(int projektID);

data::Recordset ProjektlisteOeffnen(data::Database& db);
data::Recordset PositionslisteOeffnen(data::Database& db, int projektID);
Projektkopf ProjektkopfAus(const data::Recordset& rs);
Projektposition ProjektpositionAus(const data::Recordset& rs);

// Every customer number in number order, for the project's customer list (one narrow
// statement: thousands of customers).
QList<int> KundenNummernLesen();

// The positions with the totals of cost, margin and duration (qryrptProjektAnzeigen, as
// the project sheet reads them). No positions: no lines and zero totals.
Projektuebersicht ProjektuebersichtLesen(int projektID);

} // namespace kalvento::catalogue

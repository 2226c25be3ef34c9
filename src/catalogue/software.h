#pragma once
// The software catalogue without a window: products (SoftwareKopf) numbered from the range
// "Sof", their modules (Softwarepositionen) numbered 1, 2, 3 … within the product, and the
// cost overview. Products are never deleted, only locked; a locked product keeps its
// modules but is not offered to projects. Amounts are exact (Geld); failures are thrown as
// DbError with a German text, and a product with its first module is written in one
// transaction, so nothing is left half-written.
//
//     Softwarekopf kopf{.name = "Lohn", .version = "2.1"};
//     Softwaremodul modul{.name = "Basis", .beschreibung = "…", .kosten = Geld::ausCent(50000)};
//     const int id = SoftwareAnlegen(kopf, modul, AktuellerAnwender);   // module 1
//     SoftwareModulSpeichern(id, {.name = "Export", …});                   // module 2

#include "geld.h"
#include "recordset.h"

#include <QList>
#include <QString>
#include <optional>

namespace kalvento::data {
class Database;
}

namespace kalvento::catalogue {

struct Softwarekopf {
    QString name;
    QString version;
    QString beschreibung;
    QString betriebsysteme;
    QString pc; // hardware requirements
    QString voraussetzung;
    bool gesperrt = false;
};

struct Softwaremodul {
    int modulID = 0; // 0: a new module, numbered with the product's next free number
    QString name;
    QString beschreibung;
    data::Geld kosten;
    data::Geld marge;
    bool gesperrt = false;
};

// One line of the cost overview and its totals.
struct Modulzeile {
    int modulID = 0;
    QString name;
    QString beschreibung;
    data::Geld kosten;
    data::Geld marge;
    QString status; // "Aktiv" or "Gesperrt"
};
struct Softwareuebersicht {
    QString name, version;
    QList<Modulzeile> zeilen;
    data::Geld kosten;
    data::Geld marge;
};

// Draws the next number of "Sof" and writes the product (created today by anwender) and,
// when given, its first module under number 1, in one transaction. Returns the number.
int SoftwareAnlegen(const Softwarekopf& kopf, const std::optional<Softwaremodul>& erstesModul,
                    const QString& anwender);

// Writes the product's fields, the change date and the user; false when there is no such
// product (nothing is written).
bool SoftwareAendern(int softwareID, const Softwarekopf& kopf, const QString& anwender);

// Stores a module: number 0 adds it under the product's next free number, any other number
// writes the module of that number. Returns the module's number. 3201 when the product
// does not exist.
int SoftwareModulSpeichern(int softwareID, const Softwaremodul& modul);

// True when the module was there and is deleted.
bool SoftwareModulLoeschen(int softwareID, int modulID);

// The number a new module of the product gets: one above the highest, 1 for the first.
int NaechsteModulNr(int softwareID);

// Every product in number order, and the modules of one in number order, for walking them.
data::Recordset SoftwarelisteOeffnen(data::Database& db);
data::Recordset ModullisteOeffnen(data::Database& db, int softwareID);
// The fields of the current row of those lists.
Softwarekopf SoftwarekopfAus(const data::Recordset& rs);
Softwaremodul SoftwaremodulAus(const data::Recordset& rs);

// The modules of the product with their cost and margin totals (qryrptSoftwareAnzeigen,
// as the product sheet reads them). No modules: no lines and zero totals.
Softwareuebersicht SoftwareuebersichtLesen(int softwareID);

// The numbers of the products that are not locked, in number order (the project window's
// list).
QList<int> SoftwareAuslesen();

// Name and version of a product; nullopt when there is none of that number.
struct SoftwareName {
    QString name;
    QString version;
    bool gesperrt = false;
};
std::optional<SoftwareName> SoftwareNameVersionLesen(int softwareID);

} // namespace kalvento::catalogue

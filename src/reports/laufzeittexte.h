#pragma once
// The texts the layouts cannot bind directly — letterhead, address block, number lines,
// totals, marks and captions that depend on the data — set into a report's layout before
// it is paginated. Values come from the rows of the report's check query (its first row
// unless stated otherwise).

#include "berichtsargumente.h"
#include "briefkopf.h"
#include "datentabelle.h"
#include "layoutmodell.h"

namespace kalvento::berichte {

using Laufzeittexte = void (*)(Berichtslayout& layout, const Datentabelle& pruefung,
                               const Berichtsargumente& argumente, const Briefkopf& briefkopf);

void RechnungTexte(Berichtslayout&, const Datentabelle&, const Berichtsargumente&,
                   const Briefkopf&);
void GutschriftTexte(Berichtslayout&, const Datentabelle&, const Berichtsargumente&,
                     const Briefkopf&);
void ArbeitsberichtTexte(Berichtslayout&, const Datentabelle&, const Berichtsargumente&,
                         const Briefkopf&);
void ArbeitsberichtSchuleTexte(Berichtslayout&, const Datentabelle&, const Berichtsargumente&,
                               const Briefkopf&);
void MahnungTexte(Berichtslayout&, const Datentabelle&, const Berichtsargumente&, const Briefkopf&);
void BuchungsjournalTexte(Berichtslayout&, const Datentabelle&, const Berichtsargumente&,
                          const Briefkopf&);
void RechnungsStatistikTexte(Berichtslayout&, const Datentabelle&, const Berichtsargumente&,
                             const Briefkopf&);
void SoftwareTexte(Berichtslayout&, const Datentabelle&, const Berichtsargumente&,
                   const Briefkopf&);
void TermineTexte(Berichtslayout&, const Datentabelle&, const Berichtsargumente&, const Briefkopf&);
void ProjekteTexte(Berichtslayout&, const Datentabelle&, const Berichtsargumente&,
                   const Briefkopf&);

// Helpers shared by the texts of several reports.
namespace laufzeit {
// A column of the first row as text ("" when empty); numbers without decimals as digits.
QString text(const Datentabelle& t, const QString& spalte, int zeile = 0);
// Name + " " + Vorname, as the address block prints it.
QString nameVorname(const Datentabelle& t);
QString plzOrt(const Datentabelle& t);
// "X" for a true yes/no column, " " otherwise.
QString kreuz(const Datentabelle& t, const QString& spalte);
} // namespace laufzeit

} // namespace kalvento::berichte

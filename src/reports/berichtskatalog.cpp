/*
 * Builds the fixed list of report entries once, finds an entry by its name and picks the runner's
 * value for each query parameter. katalogAufbauen puts the entries together from parameter lists
 * that several entries share. Berichtskatalog keeps the result in a function-local static that is
 * built on the first call, so the pointers BerichtSuchen returns stay valid for the rest of the
 * program. The runner calls ArgumentWert for each parameter of a data or check query to take that
 * parameter's value out of the Berichtsargumente.
 */
#include "berichtskatalog.h"

namespace kalvento::berichte {

namespace {

// The invoice lists for the data query and the check query differ only in the letter case of
// prmRechnungsnr. The stored queries ignore letter case in parameter names, so both lists fill the
// same parameters.
QList<Berichtseintrag> katalogAufbauen() {
    using A = Argument;
    const QList<Abfrageparameter> rechnungQuelle{{"prmRechnungsNr", A::Nummer},
                                                 {"prmRechnungsJahr", A::Jahr}};
    const QList<Abfrageparameter> rechnungPruefung{{"prmRechnungsnr", A::Nummer},
                                                   {"prmRechnungsJahr", A::Jahr}};
    const QStringList fahrtkostenGruppe{"AnzahlFahrten", "KilometerBetrag", "GefahreneKilometer",
                                        "Positionstext", "FahrPreis"};
    const QList<Abfrageparameter> arbeitsbericht{{"prmArbeitsNr", A::Nummer},
                                                 {"prmArbeitsJahr", A::Jahr}};
    const QList<Abfrageparameter> jahrUndAnwender{{"prmJahr", A::Jahr},
                                                  {"prmAnwender", A::Anwender}};
    // Each brace is one Berichtseintrag, with its members in declared order: name, dokument,
    // datenquelle, gruppenSpalten, quellParameter, pruefAbfrage, pruefParameter and texte.
    // rptBuchungsjournal is the only entry whose check query differs from its data source. An
    // empty {} for gruppenSpalten means the report is paginated without groups.
    return {
        {"rptRechnung", "Rechnung", "qryrptRechnungAnzeigen", fahrtkostenGruppe, rechnungQuelle,
         "qryrptRechnungAnzeigen", rechnungPruefung, &RechnungTexte},
        {"rptGutschrift", "Gutschrift", "qryrptRechnungAnzeigen", fahrtkostenGruppe, rechnungQuelle,
         "qryrptRechnungAnzeigen", rechnungPruefung, &GutschriftTexte},
        {"rptArbeitsbericht",
         "Arbeitsbericht",
         "qryrptArbeitsberichtAnzeigen",
         {},
         arbeitsbericht,
         "qryrptArbeitsberichtAnzeigen",
         arbeitsbericht,
         &ArbeitsberichtTexte},
        {"rptArbeitsberichtSchule",
         "Stundennachweis",
         "qryrptArbeitsberichtAnzeigenSchule",
         {},
         arbeitsbericht,
         "qryrptArbeitsberichtAnzeigenSchule",
         arbeitsbericht,
         &ArbeitsberichtSchuleTexte},
        {"rptBuchungsjournal",
         "Buchungsjournal",
         "qryrptBuchungsjournal",
         {},
         {{"prmJahr", A::Jahr}, {"prmMonat", A::Monat}},
         "qryBuchungsJounalMonatsbestandSH",
         {{"prmJahr", A::Jahr}, {"prmMonat", A::Monat}},
         &BuchungsjournalTexte},
        {"rptRechnungsStatistik",
         "Rechnungs-Statistik",
         "qryrptMonatsStatistikRechnungen",
         {"Anwender", "RechnungsJahr", "Monat"},
         jahrUndAnwender,
         "qryrptMonatsStatistikRechnungen",
         jahrUndAnwender,
         &RechnungsStatistikTexte},
        {"rptMahnung",
         "Mahnung",
         "qryrptMahnungen",
         {},
         {{"prmRechnungsNr", A::Nummer},
          {"prmRechnungsjahr", A::Jahr},
          {"prmMahnstufenID", A::MahnstufenID}},
         "qryrptMahnungen",
         {{"prmRechnungsnr", A::Nummer},
          {"prmRechnungsJahr", A::Jahr},
          {"prmMahnstufenID", A::MahnstufenID}},
         &MahnungTexte},
        {"rptSoftware",
         "Softwarebeschreibung",
         "qryrptSoftwareAnzeigen",
         {"SoftwareID", "SoftwareName", "Version"},
         {{"prmSoftwareID", A::Nummer}},
         "qryrptSoftwareAnzeigen",
         {{"prmSoftwareID", A::Nummer}},
         &SoftwareTexte},
        {"rptTermine",
         "Terminübersicht",
         "qryrptTermineAnzeigen",
         {"Anwender", "KundenNr", "Name", "Strasse", "KundeOrt"},
         {{"prmTerminJahr", A::Jahr}, {"prmMonat", A::Monat}, {"prmAnwender", A::Anwender}},
         "qryrptTermineAnzeigen",
         {{"prmTerminjahr", A::Jahr}, {"prmMonat", A::Monat}, {"prmAnwender", A::Anwender}},
         &TermineTexte},
        {"rptProjekte",
         "Projektbeschreibung",
         "qryrptProjektAnzeigen",
         {"ProjektID"},
         {{"prmProjektID", A::Nummer}},
         "qryrptProjektAnzeigen",
         {{"prmProjektID", A::Nummer}},
         &ProjekteTexte},
    };
}

} // namespace

const QList<Berichtseintrag>& Berichtskatalog() {
    // A function-local static is built once, and C++ makes its first initialisation thread-safe.
    // The list is never changed afterwards, so the addresses of its entries never move.
    static const QList<Berichtseintrag> katalog = katalogAufbauen();
    return katalog;
}

// Walks through the ten entries in order and returns the address of the matching entry inside the
// static list.
const Berichtseintrag* BerichtSuchen(const QString& name) {
    for (const Berichtseintrag& eintrag : Berichtskatalog()) {
        if (eintrag.name == name)
            return &eintrag;
    }
    return nullptr;
}

// The switch covers every enumerator. The null QVariant at the end is reached only for a value
// outside the enum, for example one produced by a cast.
QVariant ArgumentWert(const Berichtsargumente& argumente, Argument argument) {
    switch (argument) {
    case Argument::Nummer:
        return argumente.nummer;
    case Argument::Jahr:
        return argumente.jahr;
    case Argument::Monat:
        return argumente.monat;
    case Argument::Anwender:
        return argumente.anwender;
    case Argument::MahnstufenID:
        return argumente.mahnstufenID;
    }
    return QVariant();
}

} // namespace kalvento::berichte

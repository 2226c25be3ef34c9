// Run-time texts of the list reports: journal, invoice statistics, software sheet,
// appointment list and project sheet.

#include "anzeigeformat.h"
#include "laufzeittexte.h"

namespace kalvento::berichte {

// The journal header takes year and month from the selection, and the count and the opening and
// closing balances from the first row of the check query. The letterhead is not used.
void BuchungsjournalTexte(Berichtslayout& layout, const Datentabelle& t,
                          const Berichtsargumente& argumente, const Briefkopf&) {
    const QString kopf = QStringLiteral("Seitenkopf");
    const QString eur = QStringLiteral(" EUR");
    layout.setzeText(kopf, "lblJahr", QString::number(argumente.jahr));
    // A month outside 1 to 12 leaves the label empty instead of being passed to MonatName.
    layout.setzeText(kopf, "lblMonat",
                     argumente.monat >= 1 && argumente.monat <= 12 ? MonatName(argumente.monat)
                                                                   : QString());
    layout.setzeText(kopf, "lblPositionen", laufzeit::text(t, "Anzahl"));
    // "#,###.00" has no leading zero: a balance of 0 prints ",00 EUR".
    layout.setzeText(kopf, "lblSaldo",
                     FormatWert(AlsZahl(t.wert(0, "Monatsanfangsbestand")).value_or(0),
                                QStringLiteral("#,###.00")) +
                         eur);
    // When AlsZahl yields no number, value_or(0) makes the closing balance print as zero, just as
    // the opening balance does.
    layout.setzeText(
        kopf, "lblEndbestand",
        FormatWert(AlsZahl(t.wert(0, "SWert")).value_or(0), QStringLiteral("#,###.00")) + eur);
}

// Invoice statistics need no row data: the user and the year come only from the selection.
void RechnungsStatistikTexte(Berichtslayout& layout, const Datentabelle&,
                             const Berichtsargumente& argumente, const Briefkopf&) {
    layout.setzeText(QStringLiteral("Berichtskopf"), "lblAnwender", argumente.anwender);
    layout.setzeText(QStringLiteral("Seitenkopf"), "lblJahr", QString::number(argumente.jahr));
}

void SoftwareTexte(Berichtslayout& layout, const Datentabelle& t, const Berichtsargumente&,
                   const Briefkopf& briefkopf) {
    const QString kopf = QStringLiteral("Berichtskopf");
    // Name and version are always joined by one space, so with no version the text ends in a
    // space.
    layout.setzeText(kopf, "lblSoftwareBeschreibung",
                     laufzeit::text(t, "SoftwareName") + ' ' + laufzeit::text(t, "Version"));
    layout.setzeText(kopf, "lblTelefonFax", briefkopf.kontaktblock);
}

void TermineTexte(Berichtslayout& layout, const Datentabelle& t, const Berichtsargumente& argumente,
                  const Briefkopf&) {
    // The month comes from the first row, while the user name comes from the selection.
    const int monat = static_cast<int>(AlsZahl(t.wert(0, "Monat")).value_or(-1));
    layout.setzeText(QStringLiteral("Berichtskopf"), "lblTerminUeberschrift",
                     QStringLiteral("Mitarbeiter: ") + argumente.anwender +
                         QStringLiteral(" / Monat: ") + MonatName(monat));
}

void ProjekteTexte(Berichtslayout& layout, const Datentabelle& t, const Berichtsargumente&,
                   const Briefkopf& briefkopf) {
    using namespace laufzeit;
    // Duration is the only value summed over all rows, with empty durations counted as 0. Every
    // other value reads the first row.
    double dauer = 0;
    for (int z = 0; z < t.zeilenanzahl(); ++z)
        dauer += AlsZahl(t.wert(z, "Dauer")).value_or(0);

    const QString kopf = QStringLiteral("Berichtskopf");
    layout.setzeText(kopf, "lblKunde", text(t, "Name"));
    layout.setzeText(kopf, "lblOrt", plzOrt(t));
    layout.setzeText(kopf, "lblProjektbeschreibung",
                     text(t, "ProjektID") + QStringLiteral(": ") + text(t, "ProjektName"));
    layout.setzeText(kopf, "lblSoftware",
                     text(t, "SoftwareName") + ' ' + text(t, "Softwareversion"));
    layout.setzeText(kopf, "lblTelefonFax", briefkopf.kontaktblock);

    const QString seitenkopf = QStringLiteral("Seitenkopf");
    layout.setzeText(seitenkopf, "lblProjektLeiter", text(t, "Leiter"));
    // An empty memo is replaced by a fixed notice, so the label never prints blank.
    const QString memo = text(t, "Memo");
    layout.setzeText(seitenkopf, "lblMemo",
                     memo.isEmpty() ? QStringLiteral("keine Informationen vorhanden ...") : memo);
    layout.setzeText(seitenkopf, "lblDatumVon",
                     FormatWert(t.wert(0, "Beginn"), QStringLiteral("dd.MM.yyyy")));
    layout.setzeText(seitenkopf, "lblDatumBis",
                     FormatWert(t.wert(0, "Ende"), QStringLiteral("dd.MM.yyyy")));
    layout.setzeText(seitenkopf, "lblDauer", ZahlText(dauer));
    // The same zero text stands both for an unbudgeted project and for a budgeted one whose cost
    // column is empty.
    const QString ohneBudget = QStringLiteral("0,00 €");
    // A budgeted project gets an X and its cost formatted by Betrag, followed by a euro sign.
    if (AlsJaNein(t.wert(0, "BudgetJN"))) {
        layout.setzeText(seitenkopf, "lblBudgetiertJN", QStringLiteral("X"));
        const auto kosten = AlsZahl(t.wert(0, "Budgetkosten"));
        layout.setzeText(seitenkopf, "lblBudgetKosten",
                         kosten ? Betrag(*kosten) + QStringLiteral(" €") : ohneBudget);
    } else {
        layout.setzeText(seitenkopf, "lblBudgetiertJN", QStringLiteral(" "));
        layout.setzeText(seitenkopf, "lblBudgetKosten", ohneBudget);
    }
}

} // namespace kalvento::berichte

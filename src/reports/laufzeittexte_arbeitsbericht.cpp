// Run-time texts of the work report and the school work report.

#include "anzeigeformat.h"
#include "laufzeittexte.h"

namespace kalvento::berichte {

namespace {

// " à: € " before an amount: the work report's "at a price of".
const QString Preis = QStringLiteral(" à: €");

QString preisText(const QVariant& wert) {
    return IstLeer(wert) ? Preis : Preis + ' ' + FormatWert(wert, QStringLiteral("0.00"));
}

// Fills the header that both work report layouts share. Each caller runs it first and then fills
// its own footer.
void berichtskopf(Berichtslayout& layout, const Datentabelle& t, const Berichtsargumente& argumente,
                  const Briefkopf& briefkopf) {
    using namespace laufzeit;
    const QString kopf = QStringLiteral("Berichtskopf");
    // The one-day and multi-day boxes exclude each other: exactly one of them gets the X, and
    // EintaegigJN alone decides which.
    const bool eintaegig = AlsJaNein(t.wert(0, "EintaegigJN"));
    layout.setzeText(kopf, "lblEintaegigJN", eintaegig ? QStringLiteral("X") : QStringLiteral(" "));
    layout.setzeText(kopf, "lblMehrtaegigJN",
                     eintaegig ? QStringLiteral(" ") : QStringLiteral("X"));

    layout.setzeSichtbar(kopf, "lblKopie", argumente.kopieSichtbar);
    layout.setzeText(kopf, "lblKunde", text(t, "Name"));
    // The period is the start date alone, or the start and end dates joined by " bis " when an end
    // date is kept.
    QString zeitraum = FormatWert(t.wert(0, "DatumVon"), QStringLiteral("dd.MM.yyyy"));
    if (!IstLeer(t.wert(0, "DatumBis")))
        zeitraum += QStringLiteral(" bis ") +
                    FormatWert(t.wert(0, "DatumBis"), QStringLiteral("dd.MM.yyyy"));
    layout.setzeText(kopf, "lblDatumArbeitsbericht", zeitraum);
    layout.setzeText(kopf, "lblOrt", text(t, "Ort"));
    layout.setzeText(kopf, "lblKopftext", text(t, "Kopftext"));

    // Each activity box is ticked from its own yes/no column of the first row.
    layout.setzeText(kopf, "lblKennzeichenAngebot", kreuz(t, "AngebotsJN"));
    layout.setzeText(kopf, "lblKennzeichenProgrammierung", kreuz(t, "ProgrammierungJN"));
    layout.setzeText(kopf, "lblKennzeichenProgrammtest", kreuz(t, "ProgrammtestJN"));
    layout.setzeText(kopf, "lblKennzeichenSchulung", kreuz(t, "SchulungJN"));
    layout.setzeText(kopf, "lblKennzeichenInstallation", kreuz(t, "InstallationJN"));

    layout.setzeText(kopf, "lblTelefonFax", briefkopf.kontaktblock);
    // The number line goes to the page header band, not the report header: year, " - ", then the
    // number.
    layout.setzeText(QStringLiteral("Seitenkopf"), "lblArbeitsbericht",
                     QStringLiteral("Arbeitsbericht-Nr: ") + text(t, "ArbeitsJahr") +
                         QStringLiteral(" - ") + text(t, "ArbeitsNr"));
}

} // namespace

void ArbeitsberichtTexte(Berichtslayout& layout, const Datentabelle& t,
                         const Berichtsargumente& argumente, const Briefkopf& briefkopf) {
    berichtskopf(layout, t, argumente, briefkopf);
    const QString fuss = QStringLiteral("Berichtsfuß");
    // Travel-cost values are set only when FahrkostenJN is true; otherwise these three labels keep
    // the text the layout gives them.
    if (AlsJaNein(t.wert(0, "FahrkostenJN"))) {
        layout.setzeText(fuss, "lblAnzahlFahrten", laufzeit::text(t, "AnzahlFahrten"));
        layout.setzeText(fuss, "lblKilometerBetrag", preisText(t.wert(0, "Kilometerbetrag")));
        layout.setzeText(fuss, "lblGefahreneKilometer",
                         FormatWert(t.wert(0, "GefahreneKilometer"), QStringLiteral("#.##0,00")));
    }
    // The rate is filled, but this layout keeps its label hidden.
    layout.setzeText(fuss, "lblStundensatz", preisText(t.wert(0, "Stundenlohn")));
    // Without a day rate all three day-rate labels are hidden; with one they keep the visibility
    // the layout declares.
    if (!AlsJaNein(t.wert(0, "TagesPauschaleJN"))) {
        layout.setzeSichtbar(fuss, "lblTagespauschale", false);
        layout.setzeSichtbar(fuss, "lblTagespauschaleAnzahl", false);
        layout.setzeSichtbar(fuss, "lblTagespauschaleBetrag", false);
    }
    layout.setzeText(fuss, "lblFusstext", laufzeit::text(t, "Fusstext"));
}

// The school variant shares the header but fills only the rate and the footer text, with no
// travel-cost or day-rate handling.
void ArbeitsberichtSchuleTexte(Berichtslayout& layout, const Datentabelle& t,
                               const Berichtsargumente& argumente, const Briefkopf& briefkopf) {
    berichtskopf(layout, t, argumente, briefkopf);
    const QString fuss = QStringLiteral("Berichtsfuß");
    layout.setzeText(fuss, "lblStundensatz", preisText(t.wert(0, "Stundenlohn")));
    layout.setzeText(fuss, "lblFusstext", laufzeit::text(t, "Fusstext"));
}

} // namespace kalvento::berichte

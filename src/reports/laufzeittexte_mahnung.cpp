// Run-time texts of the dunning letter: the level's title, address, invoice number, grace
// period and, when a fee is charged, the fee with the company's bank line.

#include "anzeigeformat.h"
#include "laufzeittexte.h"

namespace kalvento::berichte {

void MahnungTexte(Berichtslayout& layout, const Datentabelle& t, const Berichtsargumente&,
                  const Briefkopf& briefkopf) {
    using namespace laufzeit;
    const QString kopf = QStringLiteral("Berichtskopf");
    layout.setzeText(kopf, "lblBriefkopf", briefkopf.firmenzeile());
    layout.setzeText(kopf, "lblUeberschrift", text(t, "Bezeichnung"));
    layout.setzeText(kopf, "lblUeberschrift1", text(t, "Bezeichnung"));
    layout.setzeText(kopf, "lblAnrede", text(t, "Anrede"));
    layout.setzeText(kopf, "lblName", nameVorname(t));
    layout.setzeText(kopf, "lblStrasse", text(t, "Strasse"));
    layout.setzeText(kopf, "lblPlzOrt", plzOrt(t));
    layout.setzeText(kopf, "lblRechnungsNr",
                     text(t, "RechnungsJahr") + '-' + text(t, "RechnungsNr"));
    layout.setzeText(kopf, "lblMahnstufenID", text(t, "MahnstufenID"));
    layout.setzeText(kopf, "lblNachfrist", text(t, "Nachfrist"));
    const auto angelegt = AlsDatum(t.wert(0, "DatumAnlage"));
    layout.setzeText(kopf, "lblDatumAnlage",
                     angelegt ? LangesDatum(*angelegt) : KurzesDatum(QDate::currentDate()));
    layout.setzeText(kopf, "lblTelefonFax", briefkopf.kontaktblock);
    layout.setzeText(kopf, "lblKopftext", text(t, "Kopftext"));

    const QString seitenfuss = QStringLiteral("Berichtfuß");
    const QString fuss = QStringLiteral("Berichtsfuß");
    layout.setzeText(fuss, "lblFusstext", text(t, "Fusstext"));

    const QVariant gebuehr = t.wert(0, "Mahngebuehr");
    const bool mitGebuehr = AlsZahl(gebuehr).value_or(0) >= 1;
    if (mitGebuehr) {
        layout.setzeText(seitenfuss, "lblBankverbindung", briefkopf.bankverbindung);
        layout.setzeText(fuss, "lblMahnBetrag", FormatWert(gebuehr, QStringLiteral("#.00")));
    }
    layout.setzeSichtbar(seitenfuss, "lblBankverbindung", mitGebuehr);
    layout.setzeSichtbar(fuss, "lblMahngebuehren", mitGebuehr);
    layout.setzeSichtbar(fuss, "lblMahnBetrag", mitGebuehr);
    layout.setzeSichtbar(fuss, "lblWaehrung", mitGebuehr);
}

} // namespace kalvento::berichte

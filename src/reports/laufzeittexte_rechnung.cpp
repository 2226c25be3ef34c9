// Run-time texts of the invoice and the credit note: letterhead, address, number line, the
// details German VAT law asks for (service date or period, the seller's tax number, the
// reason when no VAT is charged, the invoice a credit note refers to), travel-cost captions
// and the totals per VAT rate.

#include "anzeigeformat.h"
#include "geld.h"
#include "laufzeittexte.h"
#include "modfunktionen.h"
#include "rechnungsbetrag.h"

namespace kalvento::berichte {

namespace {

// "Leistungszeitraum: 05.01.2009 – 07.01.2009", "Leistungsdatum: 05.01.2009", or the invoice
// date standing for it when neither is kept.
QString leistungText(const QVariant& vonWert, const QVariant& bisWert) {
    // Start and end may come in either order, because min and max put the earlier date first.
    // Equal dates, or only one date kept, give a single service date: 05.01.2009 and 05.01.2009
    // give "Leistungsdatum: 05.01.2009".
    const auto von = AlsDatum(vonWert);
    const auto bis = AlsDatum(bisWert);
    if (von && bis && *von != *bis)
        return QStringLiteral("Leistungszeitraum: ") + KurzesDatum(std::min(*von, *bis)) +
               QStringLiteral(" – ") + KurzesDatum(std::max(*von, *bis));
    if (von || bis)
        return QStringLiteral("Leistungsdatum: ") + KurzesDatum(von ? *von : *bis);
    // Reached only when neither date converts. The text then says the invoice date stands for the
    // service date.
    return QStringLiteral("Leistungsdatum entspricht Rechnungsdatum");
}

// One line per VAT rate ("19 % MwSt auf 120,00 €") with its amount, then the total VAT.
std::pair<QString, QString> mwstZeilen(const data::MwStSummen& summen) {
    // texte and betraege grow in step, one line each per rate plus the total line, so line n of
    // one belongs to line n of the other.
    QStringList texte, betraege;
    for (const auto& satz : summen.saetze()) {
        texte.append(satz.satz.text() + QStringLiteral(" % MwSt auf ") + satz.netto.text());
        betraege.append(satz.mwst.text());
    }
    texte.append(QStringLiteral("MwSt gesamt"));
    betraege.append(summen.mwst().text());
    return {texte.join('\n'), betraege.join('\n')};
}

// Serves both the invoice and the credit note. gutschrift switches the number and date prefixes,
// chooses the reference line over the service line, and skips the payment terms.
void rechnungOderGutschrift(Berichtslayout& layout, const Datentabelle& t,
                            const Berichtsargumente& argumente, const Briefkopf& briefkopf,
                            bool gutschrift) {
    using namespace laufzeit;
    // Two-line captions of the group footer are split with CR LF.
    const QString zeilenumbruch = QStringLiteral("\r\n");

    // The totals by the invoicing's money rule, from the rows as printed: positions in exact
    // cents, travel costs at the invoice's rate, VAT rounded once per rate.
    invoicing::Rechnungswerte werte;
    // Every row of the check query adds one position, and the lambda reads its columns from row z.
    for (int z = 0; z < t.zeilenanzahl(); ++z)
        werte.positionen.push_back(invoicing::PositionswertLesen(
            [&](const char* spalte) { return t.wert(z, QString::fromLatin1(spalte)); }));
    // The travel-cost flag is set even when no travel-cost row exists; the travel-cost values are
    // read independently of it.
    werte.fahrtkostenJN = AlsJaNein(t.wert(0, "FahrtkostenJN"));
    if (!t.wert(0, "FahrPreis").isNull()) // the invoice has a travel-cost row
        werte.fahrkosten = invoicing::FahrkostenwertLesen(
            [&](const char* spalte) { return t.wert(0, QString::fromLatin1(spalte)); });
    werte.mwstJN = AlsJaNein(t.wert(0, "MwStJN"));
    werte.kopfSatz = invoicing::KopfSatzAusWert(t.wert(0, "KopfMwSt"));
    // betrag supplies the net total, the VAT lines and the gross amount set in the report footer
    // below.
    const invoicing::Rechnungsbetrag betrag = invoicing::RechnungsbetragBerechnen(werte);

    const QString kopf = QStringLiteral("Berichtskopf");
    layout.setzeSichtbar(kopf, "lblKopie", argumente.kopieSichtbar);
    layout.setzeText(kopf, "lblBriefkopf", briefkopf.firmenzeile());
    // A missing creation date passes a default QDate to LangesDatum. The credit note prints the
    // date without the "Rechnungsdatum: " prefix.
    const QString datum = LangesDatum(AlsDatum(t.wert(0, "DatumAnlage")).value_or(QDate()));
    layout.setzeText(kopf, "lblDatumRechnung",
                     gutschrift ? datum : QStringLiteral("Rechnungsdatum: ") + datum);
    layout.setzeText(kopf, "lblAnrede", text(t, "Anrede"));
    layout.setzeText(kopf, "lblName", nameVorname(t));
    layout.setzeText(kopf, "lblStrasse", text(t, "Strasse"));
    layout.setzeText(kopf, "lblPlzOrt", plzOrt(t));
    layout.setzeText(kopf, "lblUStNr", briefkopf.steuerzeile());
    if (gutschrift) {
        // A reference that is empty after trimming clears the label instead of printing a bare
        // "zur Rechnung Nr.".
        const QString bezug = text(t, "BezugRechnung").trimmed();
        layout.setzeText(kopf, "lblBezug",
                         bezug.isEmpty() ? QString() : QStringLiteral("zur Rechnung Nr. ") + bezug);
    } else {
        layout.setzeText(kopf, "lblLeistung",
                         leistungText(t.wert(0, "LeistungVon"), t.wert(0, "LeistungBis")));
    }
    layout.setzeText(kopf, "lblTelefonFax", briefkopf.kontaktblock);

    const QString seitenkopf = QStringLiteral("Seitenkopf");
    layout.setzeText(
        seitenkopf, "lblRechnung",
        (gutschrift ? QStringLiteral("Gutschrift-Nr: ") : QStringLiteral("Rechnungs-Nr: ")) +
            text(t, "RechnungsJahr") + QStringLiteral(" - ") + text(t, "RechnungsNr"));
    layout.setzeText(seitenkopf, "lblKopftext", text(t, "Kopftext"));

    layout.setzeText(QStringLiteral("Seitenfuß"), "lblBankverbindung", briefkopf.bankverbindung);

    const QString gruppenfuss = QStringLiteral("Gruppenfuss");
    // The group footer band is shown only when travel costs are charged. Its captions are set here
    // rather than in the layout.
    if (AlsJaNein(t.wert(0, "FahrtkostenJN"))) {
        layout.setzeBereichSichtbar(gruppenfuss, true);
        layout.setzeText(gruppenfuss, "lblFahrkostenUeberschrift", QStringLiteral("Fahrtkosten"));
        layout.setzeText(gruppenfuss, "lblAnzahlFahrten", QStringLiteral("Anzahl Fahrten"));
        layout.setzeText(gruppenfuss, "lblKilometerBetrag",
                         QStringLiteral("Km") + zeilenumbruch + QStringLiteral("Betrag"));
        layout.setzeText(gruppenfuss, "lblGefahreneKilometer",
                         QStringLiteral("Anzahl") + zeilenumbruch + QStringLiteral("Km"));
        layout.setzeText(gruppenfuss, "lblPositionstext",
                         QStringLiteral("Positions-") + zeilenumbruch + QStringLiteral("Text"));
        layout.setzeText(gruppenfuss, "lblFahrtkosten",
                         QStringLiteral("Gesamt") + zeilenumbruch + QStringLiteral("Betrag"));
    } else {
        layout.setzeBereichSichtbar(gruppenfuss, false);
    }

    const QString fuss = QStringLiteral("Berichtsfuß");
    layout.setzeText(fuss, "lblGesamt", betrag.netto().text());
    // werte.mwstJN decides both branches. With VAT, the footer gets one line per rate plus the
    // total. Without it, the page header's rate column and the detail band's MwSt field are
    // hidden, and the exemption reason is printed.
    if (werte.mwstJN) {
        const auto [texte, betraege] = mwstZeilen(betrag.saetze);
        layout.setzeText(fuss, "lblMwSt", texte);
        layout.setzeText(fuss, "lblMwStBetrag", betraege);
        layout.setzeText(fuss, "lblSteuerhinweis", QString());
    } else {
        // No rate on the positions, no VAT lines, and the reason instead.
        layout.setzeSichtbar(QStringLiteral("Seitenkopf"), "lblMwStSatz", false);
        layout.setzeSichtbar(QStringLiteral("Detailbereich"), "MwSt", false);
        layout.setzeText(fuss, "lblMwSt", QString());
        layout.setzeText(fuss, "lblMwStBetrag", QString());
        // The letterhead's own exemption text wins; StandardSteuerbefreiung is used only when that
        // text is empty.
        layout.setzeText(fuss, "lblSteuerhinweis",
                         briefkopf.steuerbefreiung.isEmpty() ? data::StandardSteuerbefreiung()
                                                             : briefkopf.steuerbefreiung);
    }
    layout.setzeText(fuss, "lblBetrag", betrag.brutto().text());
    // Payment terms and the due date are for invoices only; a credit note leaves these labels as
    // the layout has them.
    if (!gutschrift) {
        layout.setzeText(fuss, "lblZahlungsbedingung",
                         QStringLiteral("Zahlungsziel: ") + text(t, "Zahlungsbedingung"));
        const auto rechnungsdatum = AlsDatum(t.wert(0, "DatumAnlage"));
        // An empty Skontotage counts as 0. With no creation date, the due-date label shows only
        // its prefix.
        const int skontotage = static_cast<int>(AlsZahl(t.wert(0, "Skontotage")).value_or(0));
        layout.setzeText(fuss, "lblZahlbarbis",
                         QStringLiteral("Zahlbar bis: ") +
                             (rechnungsdatum ? LangesDatum(data::FaelligkeitsdatumBerechnen(
                                                   *rechnungsdatum, skontotage))
                                             : QString()));
    }
    layout.setzeText(fuss, "lblFusstext", text(t, "Fusstext"));
}

} // namespace

void RechnungTexte(Berichtslayout& layout, const Datentabelle& pruefung,
                   const Berichtsargumente& argumente, const Briefkopf& briefkopf) {
    rechnungOderGutschrift(layout, pruefung, argumente, briefkopf, false);
}

void GutschriftTexte(Berichtslayout& layout, const Datentabelle& pruefung,
                     const Berichtsargumente& argumente, const Briefkopf& briefkopf) {
    rechnungOderGutschrift(layout, pruefung, argumente, briefkopf, true);
}

namespace laufzeit {

// A missing column or row makes wert return a null QVariant, and that is what FormatWert receives
// with an empty format.
QString text(const Datentabelle& t, const QString& spalte, int zeile) {
    return FormatWert(t.wert(zeile, spalte), QString());
}

QString nameVorname(const Datentabelle& t) {
    // Always joins with one space, so an empty first name leaves a trailing space.
    return text(t, "Name") + ' ' + text(t, "Vorname");
}

QString plzOrt(const Datentabelle& t) {
    return text(t, "plz") + ' ' + text(t, "Ort");
}

// Reads the first row only; any value that AlsJaNein does not read as true gives a space.
QString kreuz(const Datentabelle& t, const QString& spalte) {
    return AlsJaNein(t.wert(0, spalte)) ? QStringLiteral("X") : QStringLiteral(" ");
}

} // namespace laufzeit

} // namespace kalvento::berichte

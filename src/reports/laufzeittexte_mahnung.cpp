// Run-time texts of the dunning letter: the level's title, address, invoice number and grace
// period; what is owed — the invoice's gross amount by the money rule with its date, the
// fee when one is charged (1 € or more) and the total — and the day it is due. The bank line
// stands on every page, so a reminder without a fee also says where to pay.

#include "anzeigeformat.h"
#include "dberror.h"
#include "geld.h"
#include "laufzeittexte.h"

#include <cmath>

namespace kalvento::berichte {

namespace {

// Whole cents of a column of the view qryRechnungsBetraege; nullopt when it is empty.
std::optional<qint64> Cent(const Datentabelle& t, const char* spalte) {
    const std::optional<double> wert = AlsZahl(t.wert(0, QString::fromLatin1(spalte)));
    if (!wert)
        return std::nullopt;
    return std::llround(*wert);
}

} // namespace

void MahnungTexte(Berichtslayout& layout, const Datentabelle& t, const Berichtsargumente&,
                  const Briefkopf& briefkopf) {
    using namespace laufzeit;
    using data::Geld;
    const QString rechnung = text(t, "RechnungsJahr") + '-' + text(t, "RechnungsNr");
    const QString kopf = QStringLiteral("Berichtskopf");
    layout.setzeText(kopf, "lblBriefkopf", briefkopf.firmenzeile());
    layout.setzeText(kopf, "lblUeberschrift", text(t, "Bezeichnung"));
    layout.setzeText(kopf, "lblUeberschrift1", text(t, "Bezeichnung"));
    layout.setzeText(kopf, "lblAnrede", text(t, "Anrede"));
    layout.setzeText(kopf, "lblName", nameVorname(t));
    layout.setzeText(kopf, "lblStrasse", text(t, "Strasse"));
    layout.setzeText(kopf, "lblPlzOrt", plzOrt(t));
    layout.setzeText(kopf, "lblRechnungsNr", rechnung);
    layout.setzeText(kopf, "lblMahnstufenID", text(t, "MahnstufenID"));
    layout.setzeText(kopf, "lblNachfrist", text(t, "Nachfrist"));
    const auto angelegt = AlsDatum(t.wert(0, "DatumAnlage"));
    layout.setzeText(kopf, "lblDatumAnlage",
                     angelegt ? LangesDatum(*angelegt) : KurzesDatum(QDate::currentDate()));
    layout.setzeText(kopf, "lblTelefonFax", briefkopf.kontaktblock);
    layout.setzeText(kopf, "lblKopftext", text(t, "Kopftext"));

    const QString seitenfuss = QStringLiteral("Berichtfuß");
    layout.setzeText(seitenfuss, "lblBankverbindung", briefkopf.bankverbindung);

    // A letter that cannot say what is owed is not made (the runner logs why).
    const std::optional<qint64> netto = Cent(t, "NettoCent");
    if (!netto)
        throw data::DbError(data::Fehlernummer::KeinAktuellerDatensatz,
                            QStringLiteral("Der Betrag der Rechnung %1 ist nicht bekannt; die "
                                           "Mahnung wird nicht erstellt.")
                                .arg(rechnung));
    const Geld brutto = Geld::ausCent(*netto + Cent(t, "MwStCent").value_or(0));
    const Geld gebuehr = Geld::ausDouble(AlsZahl(t.wert(0, "Mahngebuehr")).value_or(0));
    const bool mitGebuehr = gebuehr >= Geld::ausCent(100);

    const QString fuss = QStringLiteral("Berichtsfuß");
    const auto rechnungsdatum = AlsDatum(t.wert(0, "Rechnungsdatum"));
    layout.setzeText(
        fuss, "lblRechnungsbetragText",
        QStringLiteral("Rechnungsbetrag der Rechnung ") + rechnung +
            (rechnungsdatum ? QStringLiteral(" vom ") + KurzesDatum(*rechnungsdatum) : QString()));
    layout.setzeText(fuss, "lblRechnungsbetrag", brutto.zahl());
    if (mitGebuehr) {
        layout.setzeText(fuss, "lblMahnBetrag", gebuehr.zahl());
        layout.setzeText(fuss, "lblGesamtbetrag", (brutto + gebuehr).zahl());
    } else {
        // Without a fee the invoice's amount is what is owed: the fee and total rows go.
        layout.setzeSichtbar(fuss, "lblMahngebuehren", false);
        layout.setzeSichtbar(fuss, "lblMahnBetrag", false);
        layout.setzeSichtbar(fuss, "lblWaehrung", false);
        const Element& betrag = layout.element(fuss, "lblRechnungsbetrag");
        const Element& gesamt = layout.element(fuss, "lblGesamtbetrag");
        layout.streifenEntfernen(fuss, betrag.y + betrag.hoehe, gesamt.y + gesamt.hoehe);
    }
    // Due: the entry's date of payment, or the letter's date plus the grace period.
    const auto faellig = AlsDatum(t.wert(0, "DatumBU"));
    const QDate bis =
        faellig ? *faellig
                : angelegt.value_or(QDate::currentDate())
                      .addDays(static_cast<qint64>(AlsZahl(t.wert(0, "Nachfrist")).value_or(0)));
    layout.setzeText(fuss, "lblZahlbarBis",
                     QStringLiteral("Bitte überweisen Sie den Betrag bis zum ") + KurzesDatum(bis) +
                         QStringLiteral(" auf unser unten genanntes Konto."));
    layout.setzeText(fuss, "lblFusstext", text(t, "Fusstext"));
}

} // namespace kalvento::berichte

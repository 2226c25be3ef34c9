/*
 * Builds a Cross Industry Invoice XML document from invoice data, for the XRechnung or plain EN
 * 16931 profile. Schreiber wraps a QXmlStreamWriter that writes into the caller's byte array, and
 * its element helpers always use the ram namespace. The free functions emit parties, lines, notes
 * and the settlement block through it. CiiSchreiben fixes the element order: context, document
 * header, lines, agreement, delivery, settlement. Every start must be matched by exactly one ende,
 * because the writer closes whichever element is innermost. Money amounts go through Betragstext
 * and other decimals through Dezimaltext, both with a dot as separator.
 */
#include "ciischreiber.h"

#include <QXmlStreamWriter>

namespace kalvento::einvoice {

namespace {

// These URIs are bound to the prefixes rsm, ram, qdt and udt in CiiSchreiben before the root
// element is opened, so the declarations land on the root element.
const QString Rsm = QStringLiteral("urn:un:unece:uncefact:data:standard:CrossIndustryInvoice:100");
const QString Ram = QStringLiteral(
    "urn:un:unece:uncefact:data:standard:ReusableAggregateBusinessInformationEntity:100");
const QString Udt = QStringLiteral("urn:un:unece:uncefact:data:standard:UnqualifiedDataType:100");
const QString Qdt = QStringLiteral("urn:un:unece:uncefact:data:standard:QualifiedDataType:100");

// The guideline identifier written into the document context, chosen by profile.
const QString XRechnungKennung =
    QStringLiteral("urn:cen.eu:en16931:2017#compliant#urn:xeinkauf.de:kosit:xrechnung_3.0");
const QString En16931Kennung = QStringLiteral("urn:cen.eu:en16931:2017");
// The business process the XRechnung standard names for invoicing (PEPPOL BIS billing).
const QString Geschaeftsprozess = QStringLiteral("urn:fdc:peppol.eu:2017:poacc:billing:01:1.0");

class Schreiber {
public:
    // Indents nested elements by one space per level.
    explicit Schreiber(QByteArray* ziel) : x(ziel) {
        x.setAutoFormatting(true);
        x.setAutoFormattingIndent(1);
    }

    // Opens a ram element that stays open until the matching ende. text writes a complete element
    // with its content in one call.
    void start(const char* name) { x.writeStartElement(Ram, QLatin1String(name)); }
    void ende() { x.writeEndElement(); }
    void text(const char* name, const QString& wert) {
        x.writeTextElement(Ram, QLatin1String(name), wert);
    }
    // An element with an attribute, e.g. <ram:ID schemeID="VA">.
    void text(const char* name, const char* attribut, const QString& attributwert,
              const QString& wert) {
        start(name);
        x.writeAttribute(QLatin1String(attribut), attributwert);
        x.writeCharacters(wert);
        ende();
    }
    void betrag(const char* name, Geld wert) { text(name, Betragstext(wert)); }
    // Wraps the day in a udt DateTimeString with format code 102 and the digits as yyyyMMdd.
    void datum(const char* name, const QDate& tag) {
        start(name);
        x.writeStartElement(Udt, QStringLiteral("DateTimeString"));
        x.writeAttribute(QStringLiteral("format"), QStringLiteral("102"));
        x.writeCharacters(tag.toString(QStringLiteral("yyyyMMdd")));
        x.writeEndElement();
        ende();
    }

    QXmlStreamWriter x;
};

// The contact block appears only when a contact name is set, but its phone and e-mail elements are
// then written even if empty. Postcode, city, country and the electronic address are always
// written, and the street only when present. A VAT id gets scheme VA and a tax number gets FC,
// each only when present.
void partei(Schreiber& s, const char* rolle, const Handelspartei& p) {
    s.start(rolle);
    s.text("Name", p.name);
    if (!p.kontaktName.isEmpty()) {
        s.start("DefinedTradeContact");
        s.text("PersonName", p.kontaktName);
        s.start("TelephoneUniversalCommunication");
        s.text("CompleteNumber", p.kontaktTelefon);
        s.ende();
        s.start("EmailURIUniversalCommunication");
        s.text("URIID", p.kontaktEMail);
        s.ende();
        s.ende();
    }
    s.start("PostalTradeAddress");
    s.text("PostcodeCode", p.plz);
    if (!p.strasse.isEmpty())
        s.text("LineOne", p.strasse);
    s.text("CityName", p.ort);
    s.text("CountryID", p.land);
    s.ende();
    s.start("URIUniversalCommunication");
    s.text("URIID", "schemeID", p.elektronisch.schema, p.elektronisch.adresse);
    s.ende();
    if (!p.ustIdNr.isEmpty()) {
        s.start("SpecifiedTaxRegistration");
        s.text("ID", "schemeID", QStringLiteral("VA"), p.ustIdNr);
        s.ende();
    }
    if (!p.steuernummer.isEmpty()) {
        s.start("SpecifiedTaxRegistration");
        s.text("ID", "schemeID", QStringLiteral("FC"), p.steuernummer);
        s.ende();
    }
    s.ende();
}

// A line is written in this order: line ID, product name, agreement (gross price with an optional
// discount, then net price), delivery (quantity with its unit code), and settlement (tax category
// and rate, then line net).
void zeile(Schreiber& s, const Rechnungszeile& z) {
    s.start("IncludedSupplyChainTradeLineItem");
    s.start("AssociatedDocumentLineDocument");
    s.text("LineID", QString::number(z.nummer));
    s.ende();
    s.start("SpecifiedTradeProduct");
    s.text("Name", z.text);
    s.ende();
    s.start("SpecifiedLineTradeAgreement");
    s.start("GrossPriceProductTradePrice");
    s.text("ChargeAmount", Dezimaltext(z.bruttopreis));
    // The discount block is written only for a nonzero discount. ChargeIndicator false marks it as
    // an allowance, and the Indicator goes through the raw writer because it belongs to the udt
    // namespace.
    if (z.preisnachlass != Dezimal()) {
        s.start("AppliedTradeAllowanceCharge");
        s.start("ChargeIndicator");
        s.x.writeTextElement(Udt, QStringLiteral("Indicator"), QStringLiteral("false"));
        s.ende();
        s.text("ActualAmount", Dezimaltext(z.preisnachlass));
        s.text("Reason", QStringLiteral("Rabatt"));
        s.ende();
    }
    s.ende();
    s.start("NetPriceProductTradePrice");
    s.text("ChargeAmount", Dezimaltext(z.nettopreis));
    s.ende();
    s.ende();
    s.start("SpecifiedLineTradeDelivery");
    s.text("BilledQuantity", "unitCode", z.einheit, Dezimaltext(z.menge));
    s.ende();
    s.start("SpecifiedLineTradeSettlement");
    s.start("ApplicableTradeTax");
    s.text("TypeCode", QStringLiteral("VAT"));
    s.text("CategoryCode", MwStKategorie(z.satz));
    s.text("RateApplicablePercent", Dezimaltext(z.satz));
    s.ende();
    s.start("SpecifiedTradeSettlementLineMonetarySummation");
    s.betrag("LineTotalAmount", z.netto);
    s.ende();
    s.ende();
    s.ende();
}

void notiz(Schreiber& s, const QString& text) {
    if (text.isEmpty())
        return;
    s.start("IncludedNote");
    s.text("Content", text);
    s.ende();
}

// Writes the settlement in this sequence: payment reference, currency, payment means, one tax
// block per rate, an optional billing period, payment terms, totals and, for a credit note only,
// the referenced invoice.
void abrechnung(Schreiber& s, const ERechnungsdaten& r) {
    s.start("ApplicableHeaderTradeSettlement");
    s.text("PaymentReference",
           (r.gutschrift ? QStringLiteral("Gutschrift ") : QStringLiteral("Rechnung ")) +
               r.belegnummer());
    s.text("InvoiceCurrencyCode", QStringLiteral("EUR"));
    s.start("SpecifiedTradeSettlementPaymentMeans");
    if (r.gutschrift) {
        // The seller pays the credit back; the buyer's account is not kept.
        s.text("TypeCode", QStringLiteral("1"));
    } else {
        s.text("TypeCode", QStringLiteral("58")); // SEPA credit transfer
        s.start("PayeePartyCreditorFinancialAccount");
        s.text("IBANID", r.iban);
        s.ende();
        // The BIC element is written only when a BIC is given; the IBAN is always written for an
        // invoice.
        if (!r.bic.isEmpty()) {
            s.start("PayeeSpecifiedCreditorFinancialInstitution");
            s.text("BICID", r.bic);
            s.ende();
        }
    }
    s.ende();
    // One ApplicableTradeTax per rate group. Only category E adds an ExemptionReason, taken from
    // befreiungsgrund.
    for (const auto& satz : r.betrag.saetze.saetze()) {
        const QString kategorie = MwStKategorie(satz.satz);
        s.start("ApplicableTradeTax");
        s.betrag("CalculatedAmount", satz.mwst);
        s.text("TypeCode", QStringLiteral("VAT"));
        if (kategorie == QLatin1String("E"))
            s.text("ExemptionReason", r.befreiungsgrund);
        s.betrag("BasisAmount", satz.netto);
        s.text("CategoryCode", kategorie);
        s.text("RateApplicablePercent", Dezimaltext(satz.satz));
        s.ende();
    }
    // A period is written only for two valid, different dates. min and max order them, so swapped
    // inputs still give start before end. CiiSchreiben uses the same test, so either this period
    // or a single delivery day appears, never both.
    if (r.leistungVon.isValid() && r.leistungBis.isValid() && r.leistungVon != r.leistungBis) {
        s.start("BillingSpecifiedPeriod");
        s.datum("StartDateTime", std::min(r.leistungVon, r.leistungBis));
        s.datum("EndDateTime", std::max(r.leistungVon, r.leistungBis));
        s.ende();
    }
    s.start("SpecifiedTradePaymentTerms");
    QString bedingung = r.zahlungsbedingung;
    // With no terms given, a credit note says the amount is refunded, and an invoice gets "Zahlbar
    // bis" followed by the due date as dd.MM.yyyy.
    if (bedingung.isEmpty())
        bedingung = r.gutschrift ? QStringLiteral("Der Betrag wird erstattet.")
                                 : QStringLiteral("Zahlbar bis ") +
                                       r.faelligAm.toString(QStringLiteral("dd.MM.yyyy"));
    s.text("Description", bedingung);
    // The due date element is written only for a valid date.
    if (r.faelligAm.isValid())
        s.datum("DueDateDateTime", r.faelligAm);
    s.ende();
    s.start("SpecifiedTradeSettlementHeaderMonetarySummation");
    // Line total and tax basis both carry the net sum, and grand total and payable amount both
    // carry the gross sum. No header allowances or prepaid amounts are written.
    s.betrag("LineTotalAmount", r.betrag.netto());
    s.betrag("TaxBasisTotalAmount", r.betrag.netto());
    // The tax total carries a currencyID attribute, so it uses the attribute overload rather than
    // betrag.
    s.text("TaxTotalAmount", "currencyID", QStringLiteral("EUR"), Betragstext(r.betrag.mwst()));
    s.betrag("GrandTotalAmount", r.betrag.brutto());
    s.betrag("DuePayableAmount", r.betrag.brutto());
    s.ende();
    if (r.gutschrift) {
        s.start("InvoiceReferencedDocument");
        s.text("IssuerAssignedID", r.bezugRechnung);
        s.ende();
    }
    s.ende();
}

} // namespace

// Cents to text with two decimals and the sign written separately, so -1205 gives "-12.05". With
// -5 the sign is kept and the result is "-0.05", although -5 / 100 alone is 0.
QString Betragstext(Geld betrag) {
    const qint64 cent = betrag.cent();
    const qint64 betragCent = cent < 0 ? -cent : cent;
    return QStringLiteral("%1%2.%3")
        .arg(cent < 0 ? QStringLiteral("-") : QString())
        .arg(betragCent / 100)
        .arg(betragCent % 100, 2, 10, QLatin1Char('0'));
}

// Removes any dots, then turns the decimal comma into a dot, so "1.234,5" becomes "1234.5".
QString Dezimaltext(const Dezimal& zahl) {
    QString text = zahl.text(); // German, no grouping
    text.remove('.');
    text.replace(',', '.');
    return text;
}

// The root and the rsm-level elements go through the raw writer, because Schreiber.start always
// uses the ram namespace.
QByteArray CiiSchreiben(const ERechnungsdaten& r, CiiProfil profil) {
    QByteArray xml;
    Schreiber s(&xml);
    QXmlStreamWriter& x = s.x;
    x.writeStartDocument();
    x.writeNamespace(Rsm, QStringLiteral("rsm"));
    x.writeNamespace(Ram, QStringLiteral("ram"));
    x.writeNamespace(Qdt, QStringLiteral("qdt"));
    x.writeNamespace(Udt, QStringLiteral("udt"));
    x.writeStartElement(Rsm, QStringLiteral("CrossIndustryInvoice"));

    x.writeStartElement(Rsm, QStringLiteral("ExchangedDocumentContext"));
    // Only the XRechnung profile names the business process.
    if (profil == CiiProfil::XRechnung) {
        s.start("BusinessProcessSpecifiedDocumentContextParameter");
        s.text("ID", Geschaeftsprozess);
        s.ende();
    }
    s.start("GuidelineSpecifiedDocumentContextParameter");
    s.text("ID", profil == CiiProfil::XRechnung ? XRechnungKennung : En16931Kennung);
    s.ende();
    x.writeEndElement();

    x.writeStartElement(Rsm, QStringLiteral("ExchangedDocument"));
    s.text("ID", r.belegnummer());
    // 381 for a credit note, 380 otherwise.
    s.text("TypeCode", r.gutschrift ? QStringLiteral("381") : QStringLiteral("380"));
    s.datum("IssueDateTime", r.datum);
    // The header text comes before the footer text, and notiz skips either one when it is empty.
    notiz(s, r.kopftext);
    notiz(s, r.fusstext);
    x.writeEndElement();

    x.writeStartElement(Rsm, QStringLiteral("SupplyChainTradeTransaction"));
    for (const Rechnungszeile& z : r.zeilen)
        zeile(s, z);

    s.start("ApplicableHeaderTradeAgreement");
    s.text("BuyerReference", r.kaeuferreferenz);
    partei(s, "SellerTradeParty", r.verkaeufer);
    partei(s, "BuyerTradeParty", r.kaeufer);
    s.ende();

    s.start("ApplicableHeaderTradeDelivery");
    // Same test as in abrechnung. A real period is written there as BillingSpecifiedPeriod, and
    // otherwise a single delivery day is written here.
    const bool zeitraum =
        r.leistungVon.isValid() && r.leistungBis.isValid() && r.leistungVon != r.leistungBis;
    if (!zeitraum) {
        // The day of the service; without one the invoice date stands for it, as printed.
        const QDate tag = r.leistungVon.isValid()   ? r.leistungVon
                          : r.leistungBis.isValid() ? r.leistungBis
                                                    : r.datum;
        s.start("ActualDeliverySupplyChainEvent");
        s.datum("OccurrenceDateTime", tag);
        s.ende();
    }
    s.ende();

    abrechnung(s, r);
    // Closes the transaction after the settlement, then the root element. writeEndDocument closes
    // anything still open.
    x.writeEndElement(); // SupplyChainTradeTransaction
    x.writeEndElement(); // CrossIndustryInvoice
    x.writeEndDocument();
    return xml;
}

} // namespace kalvento::einvoice

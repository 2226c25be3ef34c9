/*
 * Reads an incoming e-invoice, either bare XML or a PDF with the XML attached, into an
 * EingangsRechnung and renders it as German plain text. ERechnungLesen detects a PDF and pulls the
 * attachment out with qpdf, then XmlRechnungLesen builds a Knoten tree and lets the root's
 * namespace and local name choose the CII or the UBL reader. Both readers fetch values by paths of
 * local names and parse numbers and dates through Werte, which throws a DbError naming the file
 * when a value is malformed. ERechnungAlsText only formats what the readers filled in.
 */
#include "erechnunglesen.h"

#include "dberror.h"

#include <QHash>
#include <QRegularExpression>
#include <QStringList>
#include <QXmlStreamReader>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFEmbeddedFileDocumentHelper.hh>
#include <qpdf/QPDFFileSpecObjectHelper.hh>
#include <qpdf/QUtil.hh>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <vector>

namespace kalvento::einvoice {

using data::DbError;
using data::Dezimal;
using data::Geld;

namespace {

// Root namespaces that, together with the root's local name, decide which reader runs; any other
// root is not an e-invoice.
const QString CiiNamensraum =
    QStringLiteral("urn:un:unece:uncefact:data:standard:CrossIndustryInvoice:100");
const QString UblRechnung =
    QStringLiteral("urn:oasis:names:specification:ubl:schema:xsd:Invoice-2");
const QString UblGutschrift =
    QStringLiteral("urn:oasis:names:specification:ubl:schema:xsd:CreditNote-2");

// A file that cannot be read as an e-invoice at all, or one that is broken.
[[noreturn]] void KeineERechnung(const QString& dateiname) {
    // Both helpers throw DbError with UngueltigesArgument; the callers tell the two cases apart
    // only by the message text.
    throw DbError(data::Fehlernummer::UngueltigesArgument,
                  QStringLiteral("Die Datei \"%1\" ist keine E-Rechnung (XRechnung oder "
                                 "ZUGFeRD).")
                      .arg(dateiname));
}

[[noreturn]] void Beschaedigt(const QString& dateiname, const QString& grund) {
    throw DbError(data::Fehlernummer::UngueltigesArgument,
                  QStringLiteral("Die Datei \"%1\" ist beschädigt: %2").arg(dateiname, grund));
}

// The XML as a small tree of local names; the e-invoice syntaxes are read by paths of
// local names below the root, whose namespace alone decides the syntax.
struct Knoten {
    // Local name only; the prefix is dropped, so paths match whatever prefix the file uses.
    QString name;
    // Read only for the root, in XmlRechnungLesen.
    QString namensraum;
    QXmlStreamAttributes attribute;
    // All character data between the tags, concatenated, including the whitespace used for
    // indentation; wert trims it.
    QString text;
    std::vector<Knoten> kinder;

    // Walks the '/'-separated path one level at a time and takes the first child with that local
    // name, e.g. "PostalTradeAddress/CityName"; nullptr as soon as a step has no match.
    const Knoten* kind(QStringView pfad) const {
        const Knoten* aktuell = this;
        for (const QStringView teil : pfad.split(u'/')) {
            const auto it = std::find_if(aktuell->kinder.begin(), aktuell->kinder.end(),
                                         [&](const Knoten& k) { return k.name == teil; });
            if (it == aktuell->kinder.end())
                return nullptr;
            aktuell = &*it;
        }
        return aktuell;
    }
    // Every child at the end of the path (the path's earlier parts take their first match).
    std::vector<const Knoten*> alle(QStringView pfad) const {
        std::vector<const Knoten*> ergebnis;
        // For "A/B/C" the cut is at the last '/', so the parent comes from kind("A/B") and every
        // child of it named "C" is collected; without '/' the children of this node are searched.
        const qsizetype schnitt = pfad.lastIndexOf(u'/');
        const Knoten* eltern = schnitt < 0 ? this : kind(pfad.left(schnitt));
        if (!eltern)
            return ergebnis;
        const QStringView name = schnitt < 0 ? pfad : pfad.mid(schnitt + 1);
        for (const Knoten& k : eltern->kinder)
            if (k.name == name)
                ergebnis.push_back(&k);
        return ergebnis;
    }
    // A missing element and an empty one both give an empty string, which the Werte parsers treat
    // as absent.
    QString wert(QStringView pfad) const {
        const Knoten* k = kind(pfad);
        return k ? k->text.trimmed() : QString();
    }
};

// nullopt when the text is not well-formed XML.
std::optional<Knoten> XmlLesen(const QByteArray& inhalt, QString& fehler) {
    QXmlStreamReader leser(inhalt);
    // The stack holds only the open ancestors, each the last child of its parent; new children are
    // added only to the innermost open element, whose earlier children are already closed, so a
    // reallocating vector never moves a node that is still on the stack.
    std::vector<Knoten*> stapel;
    Knoten wurzel;
    bool wurzelGelesen = false;
    while (!leser.atEnd()) {
        leser.readNext();
        if (leser.isStartElement()) {
            Knoten* neu;
            if (stapel.empty()) {
                // A second top-level element stops reading; only the first root is kept.
                if (wurzelGelesen)
                    break;
                neu = &wurzel;
                wurzelGelesen = true;
            } else {
                stapel.back()->kinder.emplace_back();
                neu = &stapel.back()->kinder.back();
            }
            neu->name = leser.name().toString();
            neu->namensraum = leser.namespaceUri().toString();
            neu->attribute = leser.attributes();
            stapel.push_back(neu);
        } else if (leser.isCharacters() && !stapel.empty()) {
            // Text can arrive in several pieces (entities, CDATA), hence appended rather than
            // assigned.
            stapel.back()->text += leser.text();
        } else if (leser.isEndElement() && !stapel.empty()) {
            stapel.pop_back();
        }
    }
    // The reader's error takes precedence; the "kein XML-Inhalt" case covers input that has no
    // element at all.
    if (leser.hasError() || !wurzelGelesen) {
        fehler = leser.hasError() ? QStringLiteral("Zeile %1, Spalte %2: %3")
                                        .arg(leser.lineNumber())
                                        .arg(leser.columnNumber())
                                        .arg(leser.errorString())
                                  : QStringLiteral("kein XML-Inhalt");
        return std::nullopt;
    }
    return wurzel;
}

// Reads the values of one file; a missing or malformed required value makes it broken.
class Werte {
public:
    explicit Werte(const QString& dateiname) : m_dateiname(dateiname) {}

    // "1234.5" (XML decimal) exactly; empty text gives 0.
    Dezimal dezimal(const QString& text, const QString& feld) const {
        if (text.isEmpty())
            return Dezimal();
        // Only plain decimals pass: optional sign, digits, and an optional '.' followed by at
        // least one digit; "1e3", ".5" and "1,5" make the file broken.
        static const QRegularExpression muster(QStringLiteral("^[+-]?[0-9]+(\\.[0-9]+)?$"));
        std::optional<Dezimal> wert;
        if (muster.match(text).hasMatch())
            wert = Dezimal::ausText(QString(text).remove(u'+').replace(u'.', u','));
        if (!wert)
            Beschaedigt(m_dateiname,
                        QStringLiteral("\"%1\" ist kein gültiger Wert für %2.").arg(text, feld));
        return *wert;
    }
    Geld geld(const QString& text, const QString& feld) const {
        const Dezimal wert = dezimal(text, feld);
        // More than two places is refused rather than rounded, so a line total is never changed
        // silently.
        if (wert.stellen() > 2)
            Beschaedigt(m_dateiname, QStringLiteral("Der Betrag \"%1\" für %2 hat mehr als zwei "
                                                    "Nachkommastellen.")
                                         .arg(text, feld));
        // The mantissa is scaled up to cents: "12.5" has mantissa 125 with one place, giving 1250;
        // "7" gives 700.
        qint64 cent = wert.mantisse();
        for (int i = wert.stellen(); i < 2; ++i)
            cent *= 10;
        return Geld::ausCent(cent);
    }
    // "20150109" (format 102) or "2015-01-09".
    QDate datum(const QString& text, const QString& feld) const {
        // An empty text gives an invalid QDate, which leaves optional dates unset; the invoice
        // date itself is checked in XmlRechnungLesen.
        if (text.isEmpty())
            return QDate();
        // A compact "20150109" is tried first; otherwise the first ten characters are read as ISO,
        // so "2015-01-09T00:00:00" also yields the date.
        QDate d = QDate::fromString(text, QStringLiteral("yyyyMMdd"));
        if (!d.isValid())
            d = QDate::fromString(text.left(10), Qt::ISODate);
        if (!d.isValid())
            Beschaedigt(m_dateiname,
                        QStringLiteral("\"%1\" ist kein gültiges Datum für %2.").arg(text, feld));
        return d;
    }
    // Needed where an empty value would otherwise pass as zero or default through dezimal or geld.
    void pflicht(const QString& wert, const QString& feld) const {
        if (wert.isEmpty())
            Beschaedigt(m_dateiname, QStringLiteral("Die Angabe \"%1\" fehlt.").arg(feld));
    }

    const QString& dateiname() const { return m_dateiname; }

private:
    QString m_dateiname;
};

// --- CII (rsm:CrossIndustryInvoice) --------------------------------------------------------

RechnungsPartei CiiPartei(const Knoten* p) {
    // A missing party node gives an all-empty party; the caller then fails on the seller's empty
    // name.
    RechnungsPartei partei;
    if (!p)
        return partei;
    partei.name = p->wert(u"Name");
    partei.strasse = p->wert(u"PostalTradeAddress/LineOne");
    partei.plz = p->wert(u"PostalTradeAddress/PostcodeCode");
    partei.ort = p->wert(u"PostalTradeAddress/CityName");
    partei.land = p->wert(u"PostalTradeAddress/CountryID");
    // Only a registration whose ID has schemeID "VA" becomes the VAT ID; with several, the last
    // one wins and other schemes are ignored.
    for (const Knoten* steuer : p->alle(u"SpecifiedTaxRegistration")) {
        const Knoten* id = steuer->kind(u"ID");
        if (id && id->attribute.value(QStringLiteral("schemeID")) == QLatin1String("VA"))
            partei.ustId = id->text.trimmed();
    }
    return partei;
}

void CiiLesen(const Knoten& wurzel, const Werte& w, EingangsRechnung& r) {
    r.format = QStringLiteral("XRechnung (CII)");
    r.rechnungsNr = wurzel.wert(u"ExchangedDocument/ID");
    r.artCode = wurzel.wert(u"ExchangedDocument/TypeCode");
    r.rechnungsDatum = w.datum(wurzel.wert(u"ExchangedDocument/IssueDateTime/DateTimeString"),
                               QStringLiteral("das Rechnungsdatum"));
    // Beschaedigt never returns, so the pointer is dereferenced below only when present.
    const Knoten* handel = wurzel.kind(u"SupplyChainTradeTransaction");
    if (!handel)
        Beschaedigt(w.dateiname(), QStringLiteral("Die Angabe \"SupplyChainTradeTransaction\" "
                                                  "fehlt."));
    // Without the agreement both parties stay empty, which XmlRechnungLesen then reports as a
    // missing seller.
    const Knoten* vereinbarung = handel->kind(u"ApplicableHeaderTradeAgreement");
    if (vereinbarung) {
        r.verkaeufer = CiiPartei(vereinbarung->kind(u"SellerTradeParty"));
        r.kaeufer = CiiPartei(vereinbarung->kind(u"BuyerTradeParty"));
    }
    // Each line item becomes one position in file order; a missing price, total or rate reads as
    // empty text and so takes the defaults of dezimal and geld.
    for (const Knoten* zeile : handel->alle(u"IncludedSupplyChainTradeLineItem")) {
        RechnungsPosition p;
        p.bezeichnung = zeile->wert(u"SpecifiedTradeProduct/Name");
        const Knoten* menge = zeile->kind(u"SpecifiedLineTradeDelivery/BilledQuantity");
        if (menge) {
            p.menge = w.dezimal(menge->text.trimmed(), QStringLiteral("die Menge"));
            p.einheit = menge->attribute.value(QStringLiteral("unitCode")).toString();
        }
        p.nettopreis = w.dezimal(
            zeile->wert(u"SpecifiedLineTradeAgreement/NetPriceProductTradePrice/ChargeAmount"),
            QStringLiteral("den Nettopreis"));
        p.betrag = w.geld(zeile->wert(u"SpecifiedLineTradeSettlement/"
                                      u"SpecifiedTradeSettlementLineMonetarySummation/"
                                      u"LineTotalAmount"),
                          QStringLiteral("den Positionsbetrag"));
        p.mwstSatz = w.dezimal(zeile->wert(u"SpecifiedLineTradeSettlement/ApplicableTradeTax/"
                                           u"RateApplicablePercent"),
                               QStringLiteral("den Steuersatz"));
        r.positionen.append(p);
    }
    const Knoten* abrechnung = handel->kind(u"ApplicableHeaderTradeSettlement");
    if (!abrechnung)
        Beschaedigt(w.dateiname(), QStringLiteral("Die Angabe \"ApplicableHeaderTradeSettlement\" "
                                                  "fehlt."));
    r.waehrung = abrechnung->wert(u"InvoiceCurrencyCode");
    r.verwendungszweck = abrechnung->wert(u"PaymentReference");
    // IBAN and BIC are taken independently from the first payment means that has each, so they may
    // come from different means.
    for (const Knoten* mittel : abrechnung->alle(u"SpecifiedTradeSettlementPaymentMeans")) {
        if (r.iban.isEmpty())
            r.iban = mittel->wert(u"PayeePartyCreditorFinancialAccount/IBANID");
        if (r.bic.isEmpty())
            r.bic = mittel->wert(u"PayeeSpecifiedCreditorFinancialInstitution/BICID");
    }
    // Only the header-level tax breakdown is read here; the rates inside the line items are kept
    // on the positions.
    for (const Knoten* steuer : abrechnung->alle(u"ApplicableTradeTax")) {
        SteuerSatzZeile s;
        s.satz =
            w.dezimal(steuer->wert(u"RateApplicablePercent"), QStringLiteral("den Steuersatz"));
        s.kategorie = steuer->wert(u"CategoryCode");
        s.basis = w.geld(steuer->wert(u"BasisAmount"), QStringLiteral("die Steuerbasis"));
        s.steuer = w.geld(steuer->wert(u"CalculatedAmount"), QStringLiteral("die Steuer"));
        r.steuersaetze.append(s);
    }
    r.leistungVon = w.datum(abrechnung->wert(u"BillingSpecifiedPeriod/StartDateTime/"
                                             u"DateTimeString"),
                            QStringLiteral("den Leistungsbeginn"));
    r.leistungBis = w.datum(abrechnung->wert(u"BillingSpecifiedPeriod/EndDateTime/"
                                             u"DateTimeString"),
                            QStringLiteral("das Leistungsende"));
    r.zahlungsbedingungen = abrechnung->wert(u"SpecifiedTradePaymentTerms/Description");
    r.faelligAm = w.datum(abrechnung->wert(u"SpecifiedTradePaymentTerms/DueDateDateTime/"
                                           u"DateTimeString"),
                          QStringLiteral("das Fälligkeitsdatum"));
    const Knoten* summen = abrechnung->kind(u"SpecifiedTradeSettlementHeaderMonetarySummation");
    if (!summen)
        Beschaedigt(w.dateiname(), QStringLiteral("Die Rechnungssummen fehlen."));
    r.summeNetto = w.geld(summen->wert(u"TaxBasisTotalAmount"), QStringLiteral("die Nettosumme"));
    r.summeSteuer = w.geld(summen->wert(u"TaxTotalAmount"), QStringLiteral("die Steuersumme"));
    // Checked first because geld would read a missing grand total as a default value.
    w.pflicht(summen->wert(u"GrandTotalAmount"), QStringLiteral("GrandTotalAmount"));
    r.summeBrutto = w.geld(summen->wert(u"GrandTotalAmount"), QStringLiteral("die Bruttosumme"));
    const QString faellig = summen->wert(u"DuePayableAmount");
    // Without DuePayableAmount the amount to pay equals the gross total.
    r.zahlbetrag =
        faellig.isEmpty() ? r.summeBrutto : w.geld(faellig, QStringLiteral("den Zahlbetrag"));
    // Only type code "381" marks a credit note; every other code is read as an invoice.
    r.gutschrift = r.artCode == QLatin1String("381");
}

// --- UBL 2.1 (Invoice, CreditNote) ---------------------------------------------------------

RechnungsPartei UblPartei(const Knoten* p) {
    RechnungsPartei partei;
    if (!p)
        return partei;
    // The legal registration name is preferred; the trading name fills in only when it is missing
    // or empty.
    partei.name = p->wert(u"PartyLegalEntity/RegistrationName");
    if (partei.name.isEmpty())
        partei.name = p->wert(u"PartyName/Name");
    partei.strasse = p->wert(u"PostalAddress/StreetName");
    partei.plz = p->wert(u"PostalAddress/PostalZone");
    partei.ort = p->wert(u"PostalAddress/CityName");
    partei.land = p->wert(u"PostalAddress/Country/IdentificationCode");
    // The VAT ID comes from a tax scheme "VAT"; with several, the last one wins.
    for (const Knoten* steuer : p->alle(u"PartyTaxScheme"))
        if (steuer->wert(u"TaxScheme/ID") == QLatin1String("VAT"))
            partei.ustId = steuer->wert(u"CompanyID");
    return partei;
}

void UblLesen(const Knoten& wurzel, const Werte& w, EingangsRechnung& r) {
    r.format = QStringLiteral("XRechnung (UBL)");
    // In UBL the root element, not a type code, decides whether the invoice or the credit-note
    // element names below are used.
    r.gutschrift = wurzel.name == QLatin1String("CreditNote");
    r.rechnungsNr = wurzel.wert(u"ID");
    r.artCode = wurzel.wert(r.gutschrift ? u"CreditNoteTypeCode" : u"InvoiceTypeCode");
    r.rechnungsDatum = w.datum(wurzel.wert(u"IssueDate"), QStringLiteral("das Rechnungsdatum"));
    r.faelligAm = w.datum(wurzel.wert(u"DueDate"), QStringLiteral("das Fälligkeitsdatum"));
    r.waehrung = wurzel.wert(u"DocumentCurrencyCode");
    r.verkaeufer = UblPartei(wurzel.kind(u"AccountingSupplierParty/Party"));
    r.kaeufer = UblPartei(wurzel.kind(u"AccountingCustomerParty/Party"));
    r.leistungVon =
        w.datum(wurzel.wert(u"InvoicePeriod/StartDate"), QStringLiteral("den Leistungsbeginn"));
    r.leistungBis =
        w.datum(wurzel.wert(u"InvoicePeriod/EndDate"), QStringLiteral("das Leistungsende"));
    // The first non-empty IBAN, BIC and payment reference are each taken, possibly from different
    // payment means.
    for (const Knoten* mittel : wurzel.alle(u"PaymentMeans")) {
        if (r.iban.isEmpty())
            r.iban = mittel->wert(u"PayeeFinancialAccount/ID");
        if (r.bic.isEmpty())
            r.bic = mittel->wert(u"PayeeFinancialAccount/FinancialInstitutionBranch/ID");
        if (r.verwendungszweck.isEmpty())
            r.verwendungszweck = mittel->wert(u"PaymentID");
    }
    r.zahlungsbedingungen = wurzel.wert(u"PaymentTerms/Note");
    // A TaxTotal without any TaxSubtotal is skipped, so it cannot overwrite the tax sum; rows from
    // every TaxTotal that has subtotals are appended, and the last such total sets summeSteuer.
    for (const Knoten* gesamt : wurzel.alle(u"TaxTotal")) {
        if (!gesamt->kind(u"TaxSubtotal"))
            continue;
        r.summeSteuer = w.geld(gesamt->wert(u"TaxAmount"), QStringLiteral("die Steuersumme"));
        for (const Knoten* teil : gesamt->alle(u"TaxSubtotal")) {
            SteuerSatzZeile s;
            s.basis = w.geld(teil->wert(u"TaxableAmount"), QStringLiteral("die Steuerbasis"));
            s.steuer = w.geld(teil->wert(u"TaxAmount"), QStringLiteral("die Steuer"));
            s.satz =
                w.dezimal(teil->wert(u"TaxCategory/Percent"), QStringLiteral("den Steuersatz"));
            s.kategorie = teil->wert(u"TaxCategory/ID");
            r.steuersaetze.append(s);
        }
    }
    // Line and quantity element names differ between Invoice and CreditNote roots.
    const QStringView zeilenName = r.gutschrift ? u"CreditNoteLine" : u"InvoiceLine";
    const QStringView mengenName = r.gutschrift ? u"CreditedQuantity" : u"InvoicedQuantity";
    for (const Knoten* zeile : wurzel.alle(zeilenName)) {
        RechnungsPosition p;
        p.bezeichnung = zeile->wert(u"Item/Name");
        if (const Knoten* menge = zeile->kind(mengenName)) {
            p.menge = w.dezimal(menge->text.trimmed(), QStringLiteral("die Menge"));
            p.einheit = menge->attribute.value(QStringLiteral("unitCode")).toString();
        }
        p.nettopreis =
            w.dezimal(zeile->wert(u"Price/PriceAmount"), QStringLiteral("den Nettopreis"));
        p.betrag =
            w.geld(zeile->wert(u"LineExtensionAmount"), QStringLiteral("den Positionsbetrag"));
        p.mwstSatz = w.dezimal(zeile->wert(u"Item/ClassifiedTaxCategory/Percent"),
                               QStringLiteral("den Steuersatz"));
        r.positionen.append(p);
    }
    const Knoten* summen = wurzel.kind(u"LegalMonetaryTotal");
    if (!summen)
        Beschaedigt(w.dateiname(), QStringLiteral("Die Rechnungssummen fehlen."));
    r.summeNetto = w.geld(summen->wert(u"TaxExclusiveAmount"), QStringLiteral("die Nettosumme"));
    // TaxInclusiveAmount is required because geld would otherwise read its absence as a default;
    // the tax-exclusive amount is taken as net.
    w.pflicht(summen->wert(u"TaxInclusiveAmount"), QStringLiteral("TaxInclusiveAmount"));
    r.summeBrutto = w.geld(summen->wert(u"TaxInclusiveAmount"), QStringLiteral("die Bruttosumme"));
    const QString faellig = summen->wert(u"PayableAmount");
    // Without PayableAmount the amount to pay equals the gross total.
    r.zahlbetrag =
        faellig.isEmpty() ? r.summeBrutto : w.geld(faellig, QStringLiteral("den Zahlbetrag"));
}

EingangsRechnung XmlRechnungLesen(const QByteArray& xml, const QString& dateiname) {
    QString fehler;
    const std::optional<Knoten> wurzel = XmlLesen(xml, fehler);
    if (!wurzel) {
        // Text that starts like XML but breaks is a broken file; anything else is no invoice.
        QByteArray anfang = xml.trimmed();
        if (anfang.startsWith("\xEF\xBB\xBF")) // UTF-8 byte order mark
            anfang = anfang.mid(3);
        // Leading whitespace is trimmed and a byte order mark skipped before the check, so an
        // indented or marked file that breaks off still counts as broken.
        if (anfang.startsWith('<'))
            Beschaedigt(dateiname, fehler);
        KeineERechnung(dateiname);
    }
    const Werte werte(dateiname);
    EingangsRechnung r;
    // Both the namespace and the local name must match; a CII namespace on another root name is
    // not an invoice.
    if (wurzel->namensraum == CiiNamensraum &&
        wurzel->name == QLatin1String("CrossIndustryInvoice"))
        CiiLesen(*wurzel, werte, r);
    else if ((wurzel->namensraum == UblRechnung && wurzel->name == QLatin1String("Invoice")) ||
             (wurzel->namensraum == UblGutschrift && wurzel->name == QLatin1String("CreditNote")))
        UblLesen(*wurzel, werte, r);
    else
        KeineERechnung(dateiname);
    // These checks apply after either reader, so every returned invoice has a number, a valid date
    // and a seller name.
    werte.pflicht(r.rechnungsNr, QStringLiteral("Rechnungsnummer"));
    if (!r.rechnungsDatum.isValid())
        Beschaedigt(dateiname, QStringLiteral("Die Angabe \"Rechnungsdatum\" fehlt."));
    werte.pflicht(r.verkaeufer.name, QStringLiteral("Verkäufer"));
    // The original bytes are kept; for a PDF these are the attached XML, not the PDF.
    r.xml = xml;
    return r;
}

// The embedded invoice XML of a ZUGFeRD/Factur-X PDF; empty when it has none.
QByteArray EingebettetesXml(const QByteArray& pdf, const QString& dateiname) {
    // Attachment names are compared case-insensitively; any other attachment is skipped.
    static const QStringList namen{
        QStringLiteral("factur-x.xml"), QStringLiteral("zugferd-invoice.xml"),
        QStringLiteral("xrechnung.xml"), QStringLiteral("ZUGFeRD-invoice.xml")};
    try {
        QPDF dokument;
        dokument.setSuppressWarnings(true);
        // The file name only labels qpdf's messages; the PDF is read from memory.
        dokument.processMemoryFile(dateiname.toStdString().c_str(), pdf.constData(),
                                   static_cast<size_t>(pdf.size()));
        QPDFEmbeddedFileDocumentHelper anhaenge(dokument);
        // The first matching attachment in the order qpdf returns them is taken.
        for (const auto& [name, spez] : anhaenge.getEmbeddedFiles()) {
            const QString dateiName = QString::fromStdString(spez->getFilename());
            if (!namen.contains(dateiName, Qt::CaseInsensitive))
                continue;
            auto strom = spez->getEmbeddedFileStream();
            // Generalized decoding undoes the stream filters, so the bytes are the plain XML.
            const auto daten = strom.getStreamData(qpdf_dl_generalized);
            return QByteArray(reinterpret_cast<const char*>(daten->getBuffer()),
                              static_cast<qsizetype>(daten->getSize()));
        }
    } catch (const std::exception& fehler) {
        // Any qpdf failure while opening or reading marks the PDF as broken instead of as no
        // invoice.
        Beschaedigt(dateiname, QString::fromLocal8Bit(fehler.what()));
    }
    return {};
}

QString Betrag(const Geld& betrag, const QString& waehrung) {
    // Euros or no currency use the money text; any other currency shows the number followed by its
    // code.
    if (waehrung.isEmpty() || waehrung == QLatin1String("EUR"))
        return betrag.text();
    return betrag.zahl() + u' ' + waehrung;
}

// A price with at least the two decimals of an amount ("25,00 €", "0,125 €").
QString Preis(const Dezimal& preis, const QString& waehrung) {
    // Prices with more than two places keep every place and show '€' for euros or the code
    // otherwise.
    if (preis.stellen() > 2)
        return preis.text() + u' ' +
               (waehrung.isEmpty() || waehrung == QLatin1String("EUR") ? QStringLiteral("€")
                                                                       : waehrung);
    // Shorter prices are padded to cents, so "25" becomes 2500 cents and is shown like an amount.
    qint64 cent = preis.mantisse();
    for (int i = preis.stellen(); i < 2; ++i)
        cent *= 10;
    return Betrag(Geld::ausCent(cent), waehrung);
}

// The common UN/ECE unit codes in German; others as in the file.
QString Einheit(const QString& code) {
    static const QHash<QString, QString> namen{{QStringLiteral("H87"), QStringLiteral("Stück")},
                                               {QStringLiteral("C62"), QStringLiteral("Stück")},
                                               {QStringLiteral("XPP"), QStringLiteral("Stück")},
                                               {QStringLiteral("HUR"), QStringLiteral("Std.")},
                                               {QStringLiteral("DAY"), QStringLiteral("Tag(e)")},
                                               {QStringLiteral("KGM"), QStringLiteral("kg")},
                                               {QStringLiteral("MTR"), QStringLiteral("m")},
                                               {QStringLiteral("LTR"), QStringLiteral("l")},
                                               {QStringLiteral("LS"), QStringLiteral("pauschal")},
                                               {QStringLiteral("MON"), QStringLiteral("Monat(e)")}};
    // An unknown code, and an empty one, is returned unchanged.
    return namen.value(code, code);
}

QString Datum(const QDate& datum) {
    return datum.toString(QStringLiteral("dd.MM.yyyy"));
}

void ParteiText(QString& text, const QString& ueberschrift, const RechnungsPartei& p) {
    text += ueberschrift + u'\n' + QStringLiteral("  ") + p.name + u'\n';
    if (!p.strasse.isEmpty())
        text += QStringLiteral("  ") + p.strasse + u'\n';
    // The regular expression "." keeps only non-empty parts, so with only a country "DE" the line
    // is just "DE" without stray spaces.
    const QString ort =
        QStringList{p.land, p.plz, p.ort}.filter(QRegularExpression(".")).join(u' ');
    if (!ort.isEmpty())
        text += QStringLiteral("  ") + ort + u'\n';
    if (!p.ustId.isEmpty())
        text += QStringLiteral("  USt-IdNr.: ") + p.ustId + u'\n';
}

} // namespace

Dezimal EingangsRechnung::hoechsterSteuersatz() const {
    // Starts at the default Dezimal and takes the maximum over both the tax rows and every
    // position's rate; with neither, the default is returned.
    Dezimal hoechster;
    for (const SteuerSatzZeile& s : steuersaetze)
        hoechster = std::max(hoechster, s.satz);
    for (const RechnungsPosition& p : positionen)
        hoechster = std::max(hoechster, p.mwstSatz);
    return hoechster;
}

EingangsRechnung ERechnungLesen(const QByteArray& inhalt, const QString& dateiname) {
    // Empty or whitespace-only content is no invoice, not a broken one.
    if (inhalt.trimmed().isEmpty())
        KeineERechnung(dateiname);
    // The PDF signature must be at the very first byte; a PDF with leading bytes is handed to the
    // XML reader instead.
    if (inhalt.startsWith("%PDF-")) {
        const QByteArray xml = EingebettetesXml(inhalt, dateiname);
        // A PDF without a recognised attachment is no e-invoice.
        if (xml.isEmpty())
            KeineERechnung(dateiname);
        EingangsRechnung r = XmlRechnungLesen(xml, dateiname);
        // Overrides the CII or UBL format set by the reader, since the file itself was a PDF.
        r.format = QStringLiteral("ZUGFeRD/Factur-X");
        return r;
    }
    return XmlRechnungLesen(inhalt, dateiname);
}

QString ERechnungAlsText(const EingangsRechnung& r, int hoechstensPositionen) {
    QString text;
    text += (r.gutschrift ? QStringLiteral("Gutschrift") : QStringLiteral("Rechnung")) +
            QStringLiteral(" – ") + r.format + QStringLiteral("\n\n");
    ParteiText(text, QStringLiteral("Verkäufer"), r.verkaeufer);
    if (!r.kaeufer.name.isEmpty())
        ParteiText(text, QStringLiteral("Käufer"), r.kaeufer);
    text += QStringLiteral("\nRechnungsnummer: ") + r.rechnungsNr + u'\n';
    text += QStringLiteral("Rechnungsdatum: ") + Datum(r.rechnungsDatum) + u'\n';
    // Printed when either date is set; an invalid date renders as an empty string, leaving one
    // side blank.
    if (r.leistungVon.isValid() || r.leistungBis.isValid())
        text += QStringLiteral("Leistungszeitraum: ") + Datum(r.leistungVon) +
                QStringLiteral(" bis ") + Datum(r.leistungBis) + u'\n';
    text += QStringLiteral("\nPositionen\n");
    // A negative limit shows every position; otherwise at most that many, e.g. a limit of 3 with
    // 10 positions prints the note "die ersten 3 von 10" and three lines.
    const qsizetype gezeigt = hoechstensPositionen < 0
                                  ? r.positionen.size()
                                  : qMin<qsizetype>(hoechstensPositionen, r.positionen.size());
    if (gezeigt < r.positionen.size())
        text += QStringLiteral("  (die ersten %1 von %2 Positionen)\n")
                    .arg(gezeigt)
                    .arg(r.positionen.size());
    for (const RechnungsPosition& p : r.positionen.first(gezeigt))
        text += QStringLiteral("  %1 %2 %3 × %4 = %5 (%6 %)\n")
                    .arg(p.menge.text(), Einheit(p.einheit), p.bezeichnung,
                         Preis(p.nettopreis, r.waehrung), Betrag(p.betrag, r.waehrung),
                         p.mwstSatz.text());
    text += QStringLiteral("\nUmsatzsteuer\n");
    // One line per tax row in file order, using the invoice currency for basis and tax.
    for (const SteuerSatzZeile& s : r.steuersaetze)
        text += QStringLiteral("  %1 % auf %2: %3\n")
                    .arg(s.satz.text(), Betrag(s.basis, r.waehrung), Betrag(s.steuer, r.waehrung));
    text += QStringLiteral("\nSummen\n");
    text += QStringLiteral("  Netto: ") + Betrag(r.summeNetto, r.waehrung) + u'\n';
    text += QStringLiteral("  Umsatzsteuer: ") + Betrag(r.summeSteuer, r.waehrung) + u'\n';
    text += QStringLiteral("  Brutto: ") + Betrag(r.summeBrutto, r.waehrung) + u'\n';
    text += QStringLiteral("  Zahlbetrag: ") + Betrag(r.zahlbetrag, r.waehrung) + u'\n';
    text += QStringLiteral("\nZahlung\n");
    // Each payment detail appears only when present, so the "Zahlung" heading can stand alone.
    if (!r.zahlungsbedingungen.isEmpty())
        text += QStringLiteral("  ") + r.zahlungsbedingungen + u'\n';
    if (r.faelligAm.isValid())
        text += QStringLiteral("  Fällig am: ") + Datum(r.faelligAm) + u'\n';
    if (!r.iban.isEmpty())
        text += QStringLiteral("  IBAN: ") + r.iban + u'\n';
    if (!r.bic.isEmpty())
        text += QStringLiteral("  BIC: ") + r.bic + u'\n';
    if (!r.verwendungszweck.isEmpty())
        text += QStringLiteral("  Verwendungszweck: ") + r.verwendungszweck + u'\n';
    return text;
}

} // namespace kalvento::einvoice

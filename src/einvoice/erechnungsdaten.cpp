/*
 * Gathers one printed invoice or credit note into an ERechnungsdaten and refuses, with a German
 * DbError, anything an e-invoice cannot carry. ERechnungsdatenLesen first checks that the invoice
 * exists and is printed. It then takes the amounts from the invoicing module and walks the report
 * query's rows in step with the computed positions. Next it adds a travel-cost line and reads the
 * seller and the buyer. The helpers fehlt and pflicht turn each missing required value into the
 * same message form. Every read uses a snapshot of its own, so nothing is written back.
 */
#include "erechnungsdaten.h"

#include "anzeigeformat.h"
#include "database.h"
#include "dberror.h"
#include "modfunktionen.h"
#include "rechnung.h"

#include <QRegularExpression>

namespace kalvento::einvoice {

namespace {

using berichte::AlsDatum;
using data::Database;
using data::DbError;
using data::Recordset;

// The trimmed text of a column, so a value of blanks counts as empty for pflicht.
QString feld(const Recordset& rs, const char* spalte) {
    return rs.Fields(QString::fromLatin1(spalte)).toString().trimmed();
}

// An empty or unreadable date becomes an invalid QDate; callers test isValid rather than catching.
QDate datumFeld(const Recordset& rs, const char* spalte) {
    return AlsDatum(rs.Fields(QString::fromLatin1(spalte))).value_or(QDate());
}

// The exact product a × b, and a × b / 100 (the share of a percentage).
Dezimal produkt(const Dezimal& a, const Dezimal& b) {
    // The mantissas multiply and the decimal places add, with no rounding: 1.5 (15, 1 place) ×
    // 2.25 (225, 2 places) gives (3375, 3 places) = 3.375.
    return Dezimal(a.mantisse() * b.mantisse(), a.stellen() + b.stellen());
}
Dezimal prozentVon(const Dezimal& a, const Dezimal& b) {
    // The two extra places divide by 100: 80.00 (8000, 2) and 10 (10, 0) give (80000, 4) = 8.0000,
    // i.e. 10 % of 80.
    return Dezimal(a.mantisse() * b.mantisse(), a.stellen() + b.stellen() + 2);
}

// "0204:991-12345-67" names its scheme; anything else with an "@" is an e-mail address.
ElektronischeAdresse adresseMitSchema(const QString& text) {
    // Exactly four digits, a colon and at least one more character; the static regex is built only
    // once.
    static const QRegularExpression mitSchema(QStringLiteral("^(\\d{4}):(.+)$"));
    const auto treffer = mitSchema.match(text);
    // "0204:991-12345-67" becomes scheme "0204" with address "991-12345-67".
    if (treffer.hasMatch())
        return {treffer.captured(1), treffer.captured(2).trimmed()};
    // Any other text, whether or not it holds an "@", is taken whole as an e-mail address.
    return {QStringLiteral("EM"), text};
}

// Every refusal of missing data reads "Für die E-Rechnung fehlt <wo>: <was>." with
// UngueltigesArgument.
[[noreturn]] void fehlt(const QString& wo, const QString& was) {
    throw DbError(data::Fehlernummer::UngueltigesArgument,
                  QStringLiteral("Für die E-Rechnung fehlt %1: %2.").arg(wo, was));
}

// Only an empty value fails; feld has already trimmed it.
void pflicht(const QString& wert, const QString& wo, const QString& was) {
    if (wert.isEmpty())
        fehlt(wo, was);
}

// Reads the first Adressen row by ID as the seller. The country is upper-cased and defaults to DE;
// the electronic address falls back to the contact e-mail.
Handelspartei verkaeuferLesen(Database& db) {
    Recordset rs = db.OpenRecordset(
        QStringLiteral("SELECT Name, Strasse, plz, Ort, Land, Telefon, EMail, UStNr, "
                       "Steuernummer, IBAN, BIC, Ansprechpartner, ElektronischeAdresse, "
                       "Steuerbefreiung FROM Adressen ORDER BY ID"),
        data::dbOpenSnapshot);
    const QString wo = QStringLiteral("in den Firmendaten");
    if (rs.Eof())
        fehlt(wo, QStringLiteral("die Firmenanschrift"));
    Handelspartei v;
    v.name = feld(rs, "Name");
    v.strasse = feld(rs, "Strasse");
    v.plz = feld(rs, "plz");
    v.ort = feld(rs, "Ort");
    v.land = feld(rs, "Land").toUpper();
    if (v.land.isEmpty())
        v.land = QStringLiteral("DE");
    v.ustIdNr = feld(rs, "UStNr");
    v.steuernummer = feld(rs, "Steuernummer");
    v.kontaktName = feld(rs, "Ansprechpartner");
    v.kontaktTelefon = feld(rs, "Telefon");
    v.kontaktEMail = feld(rs, "EMail");
    const QString elektronisch = feld(rs, "ElektronischeAdresse");
    // When both are empty this yields an "EM" address with no text, but the e-mail check below
    // then throws, so a returned seller always has an electronic address.
    v.elektronisch = adresseMitSchema(elektronisch.isEmpty() ? v.kontaktEMail : elektronisch);
    pflicht(v.name, wo, QStringLiteral("Firmenname"));
    pflicht(v.plz, wo, QStringLiteral("Postleitzahl"));
    pflicht(v.ort, wo, QStringLiteral("Ort"));
    pflicht(v.kontaktName, wo, QStringLiteral("Ansprechpartner"));
    pflicht(v.kontaktTelefon, wo, QStringLiteral("Telefonnummer des Ansprechpartners"));
    pflicht(v.kontaktEMail, wo, QStringLiteral("E-Mail-Adresse des Ansprechpartners"));
    // Either a VAT identifier or a tax number satisfies the check.
    if (v.ustIdNr.isEmpty() && v.steuernummer.isEmpty())
        fehlt(wo, QStringLiteral("USt-IdNr. oder Steuernummer"));
    return v;
}

} // namespace

QString MwStKategorie(const Dezimal& satz) {
    // Only a rate above zero is standard-rated: 19 gives "S", 0 gives "E".
    return satz > Dezimal() ? QStringLiteral("S") : QStringLiteral("E");
}

// The order matters: existence and printed state are checked before anything else, the lines need
// the computed amounts, and seller and buyer are checked last, each throwing at its first gap.
ERechnungsdaten ERechnungsdatenLesen(int nummer, int jahr) {
    Database db = data::OpenDatabase();
    ERechnungsdaten r;
    r.nummer = nummer;
    r.jahr = jahr;

    Recordset status = db.OpenRecordset(
        QStringLiteral("SELECT GedrucktJN, Verarbeitungsstatus FROM RechnungsKopf WHERE "
                       "RechnungsNr = ? AND RechnungsJahr = ?"),
        data::dbOpenSnapshot, 0, {nummer, jahr});
    // A missing head row is DbError 3021. A present but unprinted one is refused unless GedrucktJN
    // is set or the status has reached StatusGedruckt.
    if (status.Eof())
        throw DbError(
            data::Fehlernummer::KeinAktuellerDatensatz,
            QStringLiteral("Die Rechnung %1-%2 ist nicht vorhanden.").arg(jahr).arg(nummer));
    // Only what the customer got on paper goes out electronically: the e-invoice repeats the
    // printed document, which no one can change any more.
    if (status.Fields(QStringLiteral("GedrucktJN")).toInt() == 0 &&
        status.Fields(QStringLiteral("Verarbeitungsstatus")).toInt() < invoicing::StatusGedruckt)
        throw DbError(data::Fehlernummer::UngueltigesArgument,
                      QStringLiteral("Die Rechnung %1-%2 ist noch nicht gedruckt. Eine "
                                     "E-Rechnung wird erst für die gedruckte Rechnung erstellt.")
                          .arg(jahr)
                          .arg(nummer));

    // The amounts come from the same calculation the printed invoice uses, so the e-invoice shows
    // the same cents.
    const invoicing::Rechnungswerte werte = invoicing::RechnungswerteLesen(db, nummer, jahr);
    r.betrag = invoicing::RechnungsbetragBerechnen(werte);
    // On an invoice without VAT every line's rate becomes zero, and MwStKategorie then files it as
    // exempt.
    const auto satz = [&](const Dezimal& eigener) { return werte.mwstJN ? eigener : Dezimal(); };

    data::QueryDef abfrage = db.QueryDefs(QStringLiteral("qryrptRechnungAnzeigen"));
    abfrage.setParameter(QStringLiteral("prmRechnungsNr"), nummer);
    abfrage.setParameter(QStringLiteral("prmRechnungsJahr"), jahr);
    Recordset rs = abfrage.OpenRecordset();
    // The report query's first row also carries the head fields read below; no row means no
    // positions.
    if (rs.Eof())
        throw DbError(
            data::Fehlernummer::UngueltigesArgument,
            QStringLiteral("Die Rechnung %1-%2 hat keine Positionen.").arg(jahr).arg(nummer));
    r.gutschrift = rs.Fields(QStringLiteral("GutschriftJN")).toInt() != 0;
    r.bezugRechnung = feld(rs, "BezugRechnung");
    r.datum = datumFeld(rs, "DatumAnlage");
    r.leistungVon = datumFeld(rs, "LeistungVon");
    r.leistungBis = datumFeld(rs, "LeistungBis");
    r.kopftext = feld(rs, "Kopftext");
    r.fusstext = feld(rs, "Fusstext");
    r.zahlungsbedingung = feld(rs, "Zahlungsbedingung");
    if (!r.datum.isValid())
        throw DbError(
            data::Fehlernummer::UngueltigesArgument,
            QStringLiteral("Die Rechnung %1-%2 hat kein Rechnungsdatum.").arg(jahr).arg(nummer));
    // Only an invoice gets a due date, counted from the invoice date by its Skontotage; a credit
    // note keeps an invalid date.
    if (!r.gutschrift)
        r.faelligAm = data::FaelligkeitsdatumBerechnen(
            r.datum, rs.Fields(QStringLiteral("Skontotage")).toInt());
    // A credit note must name the invoice it corrects.
    if (r.gutschrift && r.bezugRechnung.isEmpty())
        fehlt(QStringLiteral("in der Gutschrift"),
              QStringLiteral("die Rechnung, auf die sie sich bezieht"));
    const int kundenNr = rs.Fields(QStringLiteral("KundenNr")).toInt();

    std::size_t i = 0;
    // The query rows and the computed positions advance together and the loop stops at the shorter
    // list, so the i-th row's text goes with the i-th computed position; lines are numbered from
    // 1.
    for (; !rs.Eof() && i < werte.positionen.size(); rs.MoveNext(), ++i) {
        const invoicing::Positionswert& p = werte.positionen[i];
        Rechnungszeile z;
        z.nummer = static_cast<int>(i) + 1;
        z.text = feld(rs, "Taetigkeit");
        if (z.text.isEmpty())
            z.text = QStringLiteral("Leistung");
        z.menge = p.menge;
        // A day rate is billed in days at the daily price, everything else in hours at the hourly
        // wage.
        z.einheit = p.tagespauschaleJN ? QStringLiteral("DAY") : QStringLiteral("HUR");
        z.bruttopreis = p.tagespauschaleJN ? p.tagespauschale : p.stundenlohn;
        // The discount is per unit: a gross price of 80.00 at 10 % rebate gives 8.0000 off and a
        // net price of 72.
        z.preisnachlass = prozentVon(z.bruttopreis, p.rabatt);
        z.nettopreis = z.bruttopreis - z.preisnachlass;
        // The line total comes from PositionNetto, not from quantity × net price, so it keeps the
        // money rule's rounding.
        z.netto = invoicing::PositionNetto(p);
        z.satz = satz(p.mwstSatz);
        r.zeilen.push_back(z);
    }
    // The travel line needs both the charge flag and computed travel values.
    if (werte.fahrtkostenJN && werte.fahrkosten) {
        // The travel costs as a line of their own: kilometres driven at the amount per
        // kilometre, which gives exactly the price the printed invoice shows.
        const invoicing::Fahrkostenwert& f = *werte.fahrkosten;
        Rechnungszeile z;
        z.nummer = static_cast<int>(r.zeilen.size()) + 1;
        // The query was walked to its end above; rewinding reads the text from the first row.
        rs.MoveFirst();
        const QString text = feld(rs, "Positionstext");
        z.text =
            text.isEmpty() ? QStringLiteral("Fahrtkosten") : QStringLiteral("Fahrtkosten: ") + text;
        // Trips times kilometres: 2 trips of 35.5 km give 71.0 kilometres at the amount per
        // kilometre.
        z.menge = produkt(f.anzahlFahrten, f.gefahreneKilometer);
        z.einheit = QStringLiteral("KMT");
        z.bruttopreis = z.nettopreis = f.kilometerbetrag;
        // The total is the computed travel price rather than quantity × price, so it matches the
        // printed cents.
        z.netto = r.betrag.fahrpreis;
        // Travel costs take the invoice head's rate, not a position's.
        z.satz = satz(werte.kopfSatz);
        r.zeilen.push_back(z);
    }

    // Throws before any buyer data is read when the company record lacks something.
    r.verkaeufer = verkaeuferLesen(db);
    {
        // A second read of the same first Adressen row; spaces are removed from IBAN and BIC, so
        // "DE12 3456" becomes "DE123456". An empty exemption reason falls back to the standard
        // text.
        Recordset firma = db.OpenRecordset(
            QStringLiteral("SELECT IBAN, BIC, Steuerbefreiung FROM Adressen ORDER BY ID"),
            data::dbOpenSnapshot);
        r.iban = feld(firma, "IBAN").remove(' ');
        r.bic = feld(firma, "BIC").remove(' ');
        r.befreiungsgrund = feld(firma, "Steuerbefreiung");
        if (r.befreiungsgrund.isEmpty())
            r.befreiungsgrund = data::StandardSteuerbefreiung();
    }
    // An IBAN is demanded only for an invoice; a credit note may go out without one.
    if (!r.gutschrift)
        pflicht(r.iban, QStringLiteral("in den Firmendaten"), QStringLiteral("IBAN"));

    Recordset kunde = db.OpenRecordset(
        QStringLiteral("SELECT Name, Vorname, Strasse, plz, Ort, Land, EMail, UStIdNr, "
                       "ElektronischeAdresse, Kaeuferreferenz FROM Kunden WHERE KundenNr = ?"),
        data::dbOpenSnapshot, 0, {kundenNr});
    const QString wo = QStringLiteral("beim Kunden %1").arg(kundenNr);
    if (kunde.Eof())
        fehlt(wo, QStringLiteral("der Kundendatensatz"));
    Handelspartei& k = r.kaeufer;
    // "Name Vorname", trimmed so that an empty first name leaves no trailing blank.
    k.name = (feld(kunde, "Name") + ' ' + feld(kunde, "Vorname")).trimmed();
    k.strasse = feld(kunde, "Strasse");
    k.plz = feld(kunde, "plz");
    k.ort = feld(kunde, "Ort");
    k.land = feld(kunde, "Land").toUpper();
    if (k.land.isEmpty())
        k.land = QStringLiteral("DE");
    k.ustIdNr = feld(kunde, "UStIdNr");
    const QString elektronisch = feld(kunde, "ElektronischeAdresse");
    const QString email = feld(kunde, "EMail");
    pflicht(k.name, wo, QStringLiteral("Name"));
    pflicht(k.plz, wo, QStringLiteral("Postleitzahl"));
    pflicht(k.ort, wo, QStringLiteral("Ort"));
    // Either address is enough; the electronic address is preferred when both exist.
    if (elektronisch.isEmpty() && email.isEmpty())
        fehlt(wo, QStringLiteral("elektronische Adresse oder E-Mail-Adresse"));
    k.elektronisch = adresseMitSchema(elektronisch.isEmpty() ? email : elektronisch);
    r.kaeuferreferenz = feld(kunde, "Kaeuferreferenz");
    // Without a buyer reference the customer number stands in as text, so the field is never
    // empty.
    if (r.kaeuferreferenz.isEmpty())
        r.kaeuferreferenz = QString::number(kundenNr);
    return r;
}

} // namespace kalvento::einvoice

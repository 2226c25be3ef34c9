/*
 * Checks the company record and one customer record for what an e-invoice needs, and reads whether
 * that customer wants e-invoices at all. Both functions open their own database connection and
 * only read. FehlendeERechnungsangaben never throws for missing data: each gap becomes one
 * labelled text, so the caller can show the whole list at once.
 */
#include "erechnungsangaben.h"

#include "database.h"

using namespace kalvento::data;

namespace kalvento::einvoice {

namespace {

// On an empty recordset every column reads as empty, so a missing company or customer record
// reports all of its fields as missing instead of failing.
QString Text(const Recordset& rs, const char* spalte) {
    return rs.Eof() ? QString() : rs.Fields(QString::fromUtf8(spalte)).toString().trimmed();
}

} // namespace

bool KundeWillERechnung(int kundenNr) {
    Database db = OpenDatabase();
    Recordset kunde =
        db.OpenRecordset(QStringLiteral("SELECT ERechnungJN FROM Kunden WHERE KundenNr = ?"),
                         dbOpenSnapshot, 0, {kundenNr});
    // No matching customer gives false; any non-zero flag value counts as yes.
    return !kunde.Eof() && kunde.Fields(0).toInt() != 0;
}

QStringList FehlendeERechnungsangaben(int kundenNr) {
    Database db = OpenDatabase();
    QStringList fehlt;
    // Only the first Adressen row by ID is looked at, the same row the e-invoice reader takes the
    // seller from.
    Recordset firma =
        db.OpenRecordset(QStringLiteral("SELECT * FROM Adressen ORDER BY ID"), dbOpenSnapshot);
    const struct {
        const char* spalte;
        const char* name;
    } firmenangaben[] = {{"Name", "Name"},
                         {"Strasse", "Straße"},
                         {"plz", "PLZ"},
                         {"Ort", "Ort"},
                         {"Ansprechpartner", "Ansprechpartner"},
                         {"Telefon", "Telefon"},
                         {"EMail", "E-Mail"},
                         {"IBAN", "IBAN"}};
    for (const auto& angabe : firmenangaben)
        if (Text(firma, angabe.spalte).isEmpty())
            fehlt << QStringLiteral("Firmendaten: ") + QString::fromUtf8(angabe.name);
    // Either number is enough, so the message names both.
    if (Text(firma, "UStNr").isEmpty() && Text(firma, "Steuernummer").isEmpty())
        fehlt << QStringLiteral("Firmendaten: Umsatzsteuer-Nr. oder Steuernummer");

    Recordset kunde = db.OpenRecordset(QStringLiteral("SELECT * FROM Kunden WHERE KundenNr = ?"),
                                       dbOpenSnapshot, 0, {kundenNr});
    const struct {
        const char* spalte;
        const char* name;
    } kundenangaben[] = {{"Name", "Name"}, {"Strasse", "Straße"}, {"plz", "PLZ"}, {"Ort", "Ort"}};
    for (const auto& angabe : kundenangaben)
        if (Text(kunde, angabe.spalte).isEmpty())
            fehlt << QStringLiteral("Kunde: ") + QString::fromUtf8(angabe.name);
    // A customer without an electronic address passes with an e-mail address, which the e-invoice
    // then uses in its place.
    if (Text(kunde, "ElektronischeAdresse").isEmpty() && Text(kunde, "EMail").isEmpty())
        fehlt << QStringLiteral("Kunde: E-Rechnungs-Adresse oder E-Mail");
    return fehlt;
}

} // namespace kalvento::einvoice

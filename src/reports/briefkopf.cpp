/*
 * Keeps one letterhead for the whole program in a function-local static. BriefkopfLesen fills it
 * from the first row of qryAdressenAnzeigen, and the reports read it through AktuellerBriefkopf.
 * The two line helpers build printed lines from its fields. BriefkopfLesen assigns the fields one
 * by one straight into the shared letterhead.
 */
#include "briefkopf.h"

#include "database.h"
#include "iban.h"
#include "modfunktionen.h"

namespace kalvento::berichte {

namespace {

Briefkopf& briefkopf() {
    static Briefkopf kopf;
    return kopf;
}

// A Null column value comes back as an empty string.
QString text(const data::Recordset& rs, const QString& spalte) {
    return rs.Fields(spalte).toString();
}

} // namespace

QString Briefkopf::firmenzeile() const {
    return name + QStringLiteral(" * ") + strasse + QStringLiteral(" * ") + plzOrt;
}

QString Briefkopf::steuerzeile() const {
    // The VAT identification number wins over the tax number. When both are empty, or blank after
    // trimming, the result is an empty string.
    if (!ustNr.trimmed().isEmpty())
        return QStringLiteral("USt-IdNr.: ") + ustNr.trimmed();
    if (!steuernummer.trimmed().isEmpty())
        return QStringLiteral("Steuernummer: ") + steuernummer.trimmed();
    return QString();
}

const Briefkopf& AktuellerBriefkopf() {
    return briefkopf();
}

void BriefkopfLesen() {
    data::Database db = data::OpenDatabase();
    data::Recordset rs =
        db.OpenRecordset(QStringLiteral("SELECT * FROM qryAdressenAnzeigen"), data::dbOpenSnapshot);
    // Only the current (first) row is read. A read that finds no row leaves every field as it was.
    if (rs.RecordCount() > 0) {
        const QString zeilenumbruch = QStringLiteral("\r\n");
        Briefkopf& kopf = briefkopf();
        kopf.name = text(rs, "Name");
        kopf.strasse = text(rs, "Strasse");
        // For example, "12345" and "Musterstadt" give "12345 Musterstadt". Two empty columns give
        // a single space.
        kopf.plzOrt = text(rs, "plz") + ' ' + text(rs, "Ort");
        const QString iban = text(rs, "IBAN").trimmed();
        // Without an IBAN the old bank code and account number line is built. With one, the IBAN
        // is printed in the form IbanGruppiert gives it, and the BIC is added only when it is not
        // empty.
        if (iban.isEmpty()) {
            kopf.bankverbindung = QStringLiteral("Bankverbindung: ") + text(rs, "Bank") +
                                  QStringLiteral(" * Bankleitzahl: ") + text(rs, "Blz") +
                                  QStringLiteral(" * Konto-Nr: ") + text(rs, "Konto");
        } else {
            kopf.bankverbindung = QStringLiteral("Bankverbindung: ") + text(rs, "Bank") +
                                  QStringLiteral(" * IBAN: ") + data::IbanGruppiert(iban);
            const QString bic = text(rs, "BIC").trimmed();
            if (!bic.isEmpty())
                kopf.bankverbindung += QStringLiteral(" * BIC: ") + bic;
        }
        kopf.ustNr = text(rs, "UStNr").trimmed();
        kopf.steuernummer = text(rs, "Steuernummer").trimmed();
        kopf.steuerbefreiung = text(rs, "Steuerbefreiung").trimmed();
        // An empty reason falls back to data::StandardSteuerbefreiung.
        if (kopf.steuerbefreiung.isEmpty())
            kopf.steuerbefreiung = data::StandardSteuerbefreiung();
        // The three contact lines are separated by CRLF line breaks.
        kopf.kontaktblock = QStringLiteral("fon: ") + text(rs, "Telefon") + zeilenumbruch +
                            QStringLiteral("fax: ") + text(rs, "Telefax") + zeilenumbruch +
                            text(rs, "Internet");
        kopf.logo = text(rs, "logo");
    }
    rs.Close();
    db.Close();
}

} // namespace kalvento::berichte

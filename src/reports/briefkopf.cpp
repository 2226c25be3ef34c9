#include "briefkopf.h"

#include "database.h"

namespace kalvento::berichte {

namespace {

Briefkopf& briefkopf() {
    static Briefkopf kopf;
    return kopf;
}

QString text(const data::Recordset& rs, const QString& spalte) {
    return rs.Fields(spalte).toString();
}

} // namespace

QString Briefkopf::firmenzeile() const {
    return name + QStringLiteral(" * ") + strasse + QStringLiteral(" * ") + plzOrt;
}

const Briefkopf& AktuellerBriefkopf() {
    return briefkopf();
}

void BriefkopfLesen() {
    data::Database db = data::OpenDatabase();
    data::Recordset rs =
        db.OpenRecordset(QStringLiteral("SELECT * FROM qryAdressenAnzeigen"), data::dbOpenSnapshot);
    if (rs.RecordCount() > 0) {
        const QString zeilenumbruch = QStringLiteral("\r\n");
        Briefkopf& kopf = briefkopf();
        kopf.name = text(rs, "Name");
        kopf.strasse = text(rs, "Strasse");
        kopf.plzOrt = text(rs, "plz") + ' ' + text(rs, "Ort");
        kopf.bankverbindung = QStringLiteral("Bankverbindung: ") + text(rs, "Bank") +
                              QStringLiteral(" * Bankleitzahl: ") + text(rs, "Blz") +
                              QStringLiteral(" * Konto-Nr: ") + text(rs, "Konto");
        kopf.ustNr = text(rs, "UStNr");
        kopf.kontaktblock = QStringLiteral("fon: ") + text(rs, "Telefon") + zeilenumbruch +
                            QStringLiteral("fax: ") + text(rs, "Telefax") + zeilenumbruch +
                            text(rs, "Internet");
        kopf.logo = text(rs, "logo");
    }
    rs.Close();
    db.Close();
}

} // namespace kalvento::berichte

/*
 * Implements the invoice rules over RechnungsKopf, RechnungsPositionen, Fahrkosten and
 * Arbeitskopf. Each public function opens its own database; writes run in one Transaktion that
 * commits only at the end, so a throw or an early return leaves it uncommitted. Status 20
 * (printed) acts as the lock: OffenPruefen, RechnungskopfAendern and RechnungVerwerfen refuse or
 * return at 20 or above, and RechnungGedrucktSetzen is the step that raises an invoice to 20 and
 * its work reports to 50. KopfSchreiben is shared by creating and changing a header, so both write
 * the same header fields from a Rechnungskopf.
 */
#include "rechnung.h"

#include "database.h"
#include "modfunktionen.h"
#include "nummernkreis.h"
#include "rechnung_intern.h"
#include "rechnungsleben.h"

#include <algorithm>

using namespace kalvento::data;

namespace kalvento::invoicing {

namespace {

// Reads the whole header by key. It is used to check and create a header (dynaset), to test a
// target year (snapshot) and to edit a header (dynaset).
const QString KopfSql =
    QStringLiteral("SELECT * FROM RechnungsKopf WHERE RechnungsNr = ? AND RechnungsJahr = ?");

QDate DatumOderHeute(const QDate& datum) {
    // An invalid date stands for today. This one rule decides the Monat column, DatumAnlage and,
    // in RechnungskopfAendern, the invoice's year.
    return datum.isValid() ? datum : QDate::currentDate();
}

// Writes the fields that creating and changing share. It leaves out the key, the customer, the
// status and the user, which the callers set themselves.
void KopfSchreiben(Recordset& rs, const Rechnungskopf& k) {
    const QDate datum = DatumOderHeute(k.datum);
    // Monat follows the same date as DatumAnlage, so an invoice dated in March gets 3 even when it
    // is saved in April.
    rs.SetField("Monat", datum.month());
    rs.SetField("ArbeitsNr", k.arbeitsNr);
    rs.SetField("ZahlungsbedingungID", k.zahlungsbedingungID);
    rs.SetField("Bemerkung", k.bemerkung);
    rs.SetField("FahrtkostenJN", k.fahrtkostenJN);
    rs.SetField("TagesPauschaleJN", k.tagespauschaleJN);
    rs.SetField("GutschriftJN", k.gutschriftJN);
    rs.SetField("MwStJN", k.mwstJN);
    rs.SetField("MwSt", k.mwst);
    // DatumAnlage holds the invoice date, so a header change rewrites it from kopf.datum; an
    // invalid kopf.datum on a change sets it to today.
    rs.SetField("DatumAnlage", datum);
    const auto datumOderLeer = [](const QDate& d) {
        // Invalid service dates are stored as NULL.
        return d.isValid() ? QVariant(d) : QVariant();
    };
    rs.SetField("LeistungVon", datumOderLeer(k.leistungVon));
    rs.SetField("LeistungBis", datumOderLeer(k.leistungBis));
    // A reference is kept only on a credit note and only after trimming. An ordinary invoice or a
    // blank reference stores NULL, so turning a credit note back into an invoice clears the
    // reference.
    const QString bezug = k.gutschriftJN ? k.bezugRechnung.trimmed() : QString();
    rs.SetField("BezugRechnung", bezug.isEmpty() ? QVariant() : QVariant(bezug));
}

} // namespace

QString GesperrtText() {
    return QStringLiteral("Sie dürfen diese Rechnung nicht ändern, da sie bereits gedruckt wurde!");
}

QString AendernGesperrtText() {
    return QStringLiteral("Sie dürfen die Rechnung nicht verändern, da sie bereits gedruckt "
                          "wurde!");
}

void OffenPruefen(Database& db, int nummer, int jahr) {
    Recordset rs =
        db.OpenRecordset(QStringLiteral("SELECT Verarbeitungsstatus FROM RechnungsKopf WHERE "
                                        "RechnungsNr = ? AND RechnungsJahr = ?"),
                         dbOpenSnapshot, 0, {nummer, jahr});
    if (rs.Eof())
        throw DbError(
            Fehlernummer::KopfsatzFehlt,
            QStringLiteral("Die Rechnung %1-%2 ist nicht vorhanden.").arg(jahr).arg(nummer));
    // Anything at 20 or above is refused, so posted (50) and cancelled (200) invoices are locked
    // as well. A missing header raises its own error number instead.
    if (rs.Fields(0).toInt() >= StatusGedruckt)
        throw DbError(Fehlernummer::LoeschenVerweigert, GesperrtText());
}

void PositionSchreiben(Database& db, int nummer, int jahr, const Rechnungsposition& p) {
    // The key includes the position number, and the result decides between insert and edit, so
    // saving position 2 twice changes the row instead of adding a second one.
    Recordset rs = db.OpenRecordset(QStringLiteral("SELECT * FROM RechnungsPositionen WHERE "
                                                   "RechnungsJahr = ? AND RechnungsNr = ? AND "
                                                   "Position = ?"),
                                    dbOpenDynaset, 0, {jahr, nummer, p.position});
    if (rs.Eof()) {
        rs.AddNew();
        rs.SetField("RechnungsNr", nummer);
        rs.SetField("RechnungsJahr", jahr);
        rs.SetField("Position", p.position);
    } else {
        rs.Edit();
    }
    rs.SetField("AnzahlStunden", p.anzahl.alsDouble());
    rs.SetField("Stundenlohn", p.stundenlohn.alsDouble());
    rs.SetField("Tagespauschale", p.tagespauschale.alsDouble());
    rs.SetField("TagesPauschaleJN", p.tagespauschaleJN);
    rs.SetField("Rabatt", p.rabatt.alsDouble());
    // An empty currency is stored as €, the struct's default.
    rs.SetField("Waehrung", p.waehrung.isEmpty() ? QStringLiteral("€") : p.waehrung);
    rs.SetField("Taetigkeit", p.taetigkeit);
    rs.SetField("MwSt", p.mwst.alsDouble());
    rs.Update();
}

int RechnungAnlegen(int jahr, const Rechnungskopf& kopf, const Rechnungsposition& erste,
                    const QString& anwender) {
    Database db = OpenDatabase();
    Transaktion transaktion(db);
    // Inside the transaction an unknown range throws instead of asking the user.
    const int nummer = NummerkreisHolen(QStringLiteral("ReAus"), 1);
    // A number of 0 or less is treated as the range not being found.
    if (nummer <= 0)
        throw DbError(Fehlernummer::FeldNichtGefunden,
                      QStringLiteral("Nummerkreis nicht gefunden!"));
    Recordset rs = db.OpenRecordset(KopfSql, dbOpenDynaset, 0, {nummer, jahr});
    // An existing header under this number and year means the range lags behind the stored
    // invoices. The throw comes before any write and leaves the transaction uncommitted.
    if (!rs.Eof())
        throw DbError(Fehlernummer::DoppelterSchluessel,
                      QStringLiteral("Die Rechnung %1-%2 gibt es bereits; der Nummernkreis "
                                     "\"ReAus\" steht zu niedrig.")
                          .arg(jahr)
                          .arg(nummer));
    // The key and the customer are set here rather than in KopfSchreiben, because a header change
    // must leave both alone.
    rs.AddNew();
    rs.SetField("RechnungsNr", nummer);
    rs.SetField("RechnungsJahr", jahr);
    rs.SetField("KundenNr", kopf.kundenNr);
    KopfSchreiben(rs, kopf);
    // A new invoice always starts at status 10 and unprinted, whatever the caller passes in kopf.
    rs.SetField("Verarbeitungsstatus", StatusErfasst);
    rs.SetField("GedrucktJN", false);
    rs.SetField("Anwender", anwender);
    rs.Update();
    // The header recordset is closed before the first position is written through a recordset of
    // its own on the same database.
    rs.Close();
    PositionSchreiben(db, nummer, jahr, erste);
    transaktion.commit();
    return nummer;
}

std::optional<int> RechnungStatus(int nummer, int jahr) {
    Database db = OpenDatabase();
    Recordset rs =
        db.OpenRecordset(QStringLiteral("SELECT Verarbeitungsstatus FROM RechnungsKopf WHERE "
                                        "RechnungsNr = ? AND RechnungsJahr = ?"),
                         dbOpenSnapshot, 0, {nummer, jahr});
    if (rs.Eof())
        return std::nullopt;
    return rs.Fields(0).toInt();
}

Kopfaenderung RechnungskopfAendern(int nummer, int jahr, const Rechnungskopf& kopf,
                                   const QString& anwender, int* neuesJahr) {
    Database db = OpenDatabase();
    Transaktion transaktion(db);
    // The status is read inside the transaction. A missing invoice, or one at 20 or more, returns
    // before any write and without a commit.
    const auto status = [&] {
        Recordset rs = db.OpenRecordset(QStringLiteral("SELECT Verarbeitungsstatus FROM "
                                                       "RechnungsKopf WHERE RechnungsNr = ? AND "
                                                       "RechnungsJahr = ?"),
                                        dbOpenSnapshot, 0, {nummer, jahr});
        return rs.Eof() ? std::optional<int>() : std::optional<int>(rs.Fields(0).toInt());
    }();
    if (!status)
        return Kopfaenderung::NichtGefunden;
    if (*status >= StatusGedruckt)
        return Kopfaenderung::Gesperrt;
    // The year comes from the invoice date: invoice 7 of 2025 re-dated into 2026 becomes 7 of
    // 2026, and an invalid date uses today's year.
    const int jahrDanach = DatumOderHeute(kopf.datum).year();
    if (jahrDanach != jahr) {
        Recordset belegt = db.OpenRecordset(KopfSql, dbOpenSnapshot, 0, {nummer, jahrDanach});
        // The target key is checked before the move, and the throw comes before any change is
        // written.
        if (!belegt.Eof())
            throw DbError(Fehlernummer::DoppelterSchluessel,
                          QStringLiteral("Im Jahr %1 gibt es bereits eine Rechnung mit der Nummer "
                                         "%2. Das Rechnungsdatum kann nicht in dieses Jahr "
                                         "gelegt werden; es wurde nichts geändert.")
                              .arg(jahrDanach)
                              .arg(nummer));
        // The key moves; positions and travel costs follow through the relation.
        db.Execute(QStringLiteral("UPDATE RechnungsKopf SET RechnungsJahr = ? WHERE "
                                  "RechnungsNr = ? AND RechnungsJahr = ?"),
                   {jahrDanach, nummer, jahr});
    }
    // Opened by the year after any move, so the edit lands on the moved row.
    Recordset rs = db.OpenRecordset(KopfSql, dbOpenDynaset, 0, {nummer, jahrDanach});
    rs.Edit();
    KopfSchreiben(rs, kopf);
    rs.SetField("DatumAenderung", QDate::currentDate());
    rs.SetField("Anwender", anwender);
    rs.Update();
    rs.Close();
    transaktion.commit();
    // Set only after the commit, so the caller learns the new year only once it is stored.
    if (neuesJahr)
        *neuesJahr = jahrDanach;
    return Kopfaenderung::Geaendert;
}

void RechnungTexteSpeichern(int nummer, int jahr, const QString& kopftext,
                            const QString& fusstext) {
    Database db = OpenDatabase();
    Transaktion transaktion(db);
    // The lock check runs before the texts are written, and a refusal skips the commit.
    OffenPruefen(db, nummer, jahr);
    KopfFusstextSpeichern(QStringLiteral("RechnungsKopf"), nummer, kopftext, fusstext,
                          QStringLiteral("RechnungsNr"), QStringLiteral("RechnungsJahr"), jahr);
    transaktion.commit();
}

bool RechnungVerwerfen(int nummer, int jahr) {
    Database db = OpenDatabase();
    Transaktion transaktion(db);
    Recordset rs = db.OpenRecordset(QStringLiteral("SELECT Verarbeitungsstatus, GedrucktJN FROM "
                                                   "RechnungsKopf WHERE RechnungsNr = ? AND "
                                                   "RechnungsJahr = ?"),
                                    dbOpenSnapshot, 0, {nummer, jahr});
    // Refused when the invoice is missing, when its printed flag is set even at a lower status, or
    // at status 20 or above. The false return comes before any delete.
    if (rs.Eof() || rs.Fields(1).toBool() || rs.Fields(0).toInt() >= StatusGedruckt)
        return false;
    rs.Close();
    const QVariantList schluessel{nummer, jahr};
    // The rows that belong to the invoice (positions, then travel costs) are deleted before the
    // header, all under the same key.
    db.Execute(QStringLiteral("DELETE FROM RechnungsPositionen WHERE RechnungsNr = ? AND "
                              "RechnungsJahr = ?"),
               schluessel);
    db.Execute(QStringLiteral("DELETE FROM Fahrkosten WHERE RechnungsNr = ? AND RechnungsJahr = ?"),
               schluessel);
    // The statement repeats GedrucktJN = 0, so the header is kept if it was flagged printed after
    // the check above.
    db.Execute(QStringLiteral("DELETE FROM RechnungsKopf WHERE RechnungsNr = ? AND "
                              "RechnungsJahr = ? AND GedrucktJN = 0"),
               schluessel);
    transaktion.commit();
    return true;
}

QList<Arbeitsberichtsbezug> BezogeneArbeitsberichte(int nummer, int jahr) {
    Database db = OpenDatabase();
    Recordset kopf = db.OpenRecordset(QStringLiteral("SELECT KundenNr, ArbeitsNr FROM "
                                                     "RechnungsKopf WHERE RechnungsNr = ? AND "
                                                     "RechnungsJahr = ?"),
                                      dbOpenSnapshot, 0, {nummer, jahr});
    if (kopf.Eof())
        return {};
    // ArbeitsNr is split on '/': "12/15" gives 12 and 15, while "ohne Bericht" gives one piece
    // that matches no number.
    const QStringList nummern = kopf.Fields(1).toString().split(QLatin1Char('/'));
    // Only the customer's work reports at status 20 are candidates. Numbers are compared as text
    // and the year is not part of the match, so report 12 of any year at status 20 is returned.
    Recordset rs = db.OpenRecordset(QStringLiteral("SELECT ArbeitsNr, ArbeitsJahr FROM "
                                                   "Arbeitskopf WHERE Verarbeitungsstatus = 20 "
                                                   "AND KundenNr = ? ORDER BY ArbeitsJahr, "
                                                   "ArbeitsNr"),
                                    dbOpenSnapshot, 0, {kopf.Fields(0)});
    QList<Arbeitsberichtsbezug> berichte;
    for (; !rs.Eof(); rs.MoveNext())
        if (nummern.contains(rs.Fields(0).toString()))
            berichte.append({rs.Fields(0).toInt(), rs.Fields(1).toInt()});
    return berichte;
}

void RechnungGedrucktSetzen(int nummer, int jahr, const QList<Arbeitsberichtsbezug>& berichte) {
    Database db = OpenDatabase();
    Transaktion transaktion(db);
    Recordset vorher = db.OpenRecordset(QStringLiteral("SELECT Verarbeitungsstatus, GedrucktJN "
                                                       "FROM RechnungsKopf WHERE RechnungsNr = ? "
                                                       "AND RechnungsJahr = ?"),
                                        dbOpenSnapshot, 0, {nummer, jahr});
    // A missing header counts as status 0, and the UPDATE's row count below then decides whether
    // to throw.
    const int statusVorher = vorher.Eof() ? 0 : vorher.Fields(0).toInt();
    // A first print means the header exists and its flag was still false. A flagged invoice below
    // 20 is still logged through statusVorher.
    const bool erstmalsGedruckt = !vorher.Eof() && !vorher.Fields(1).toBool();
    vorher.Close();
    // The statuses are constants of the program, written as numbers so that both engines
    // give the CASE the column's type.
    const int geaendert =
        db.Execute(QStringLiteral("UPDATE RechnungsKopf SET GedrucktJN = 1, "
                                  "Bemerkung = CASE WHEN Verarbeitungsstatus < %1 THEN '' ELSE "
                                  "Bemerkung END, "
                                  "Verarbeitungsstatus = CASE WHEN Verarbeitungsstatus < %1 "
                                  "THEN %1 ELSE Verarbeitungsstatus END "
                                  "WHERE RechnungsNr = ? AND RechnungsJahr = ?")
                       .arg(StatusGedruckt),
                   {nummer, jahr});
    // The UPDATE sets GedrucktJN at any status, so its count is 0 only when no header matches. A
    // logged print records old and new status: a first print at 10 logs 10 to 20, and an unflagged
    // header at 50 logs 50 to 50.
    if (geaendert == 0)
        throw DbError(
            Fehlernummer::KopfsatzFehlt,
            QStringLiteral("Die Rechnung %1-%2 ist nicht vorhanden.").arg(jahr).arg(nummer));
    // A reprint changes nothing and leaves no step in the history.
    if (erstmalsGedruckt || statusVorher < StatusGedruckt)
        RechnungsProtokollSchreiben(db, nummer, jahr,
                                    {Ereignis::Gedruckt,
                                     statusVorher,
                                     std::max(statusVorher, StatusGedruckt),
                                     0,
                                     {},
                                     {},
                                     {}});
    // Each referenced work report is raised to 50 and flagged printed only while it is below 50,
    // so a report already at 50 or higher keeps its status.
    for (const Arbeitsberichtsbezug& bericht : berichte)
        db.Execute(QStringLiteral("UPDATE Arbeitskopf SET Verarbeitungsstatus = %1, GedrucktJN = 1 "
                                  "WHERE ArbeitsNr = ? AND ArbeitsJahr = ? AND "
                                  "Verarbeitungsstatus < %1")
                       .arg(StatusGebucht),
                   {bericht.nummer, bericht.jahr});
    // The invoice, its history row and its work reports commit together.
    transaktion.commit();
}

} // namespace kalvento::invoicing

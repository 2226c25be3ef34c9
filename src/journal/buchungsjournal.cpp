/*
 * Maps journal entries between Buchung and Buchungsjournal rows and carries out adding, changing,
 * deleting and the year-end closing. Adding draws a "ReEin" number, then opens its own database
 * and transaction. Changing and deleting work on the editable list from OffeneBuchungenOeffnen,
 * re-read it and leave its cursor on a sensible row. Empty texts and invalid dates are written as
 * NULL, and BuchungAus reads them back as empty texts and invalid dates.
 */
#include "buchungsjournal.h"

#include "logbuch.h"
#include "nummernkreis.h"

#include <QDateTime>

namespace kalvento::journal {

using namespace data;

namespace {

// An invalid date and an empty text are stored as NULL, which BuchungAus turns back into an
// invalid date and an empty text.
QVariant DatumOderNull(const QDate& datum) {
    return datum.isValid() ? QVariant(datum) : QVariant();
}

QVariant TextOderNull(const QString& text) {
    return text.isEmpty() ? QVariant() : QVariant(text);
}

// Accepts a stored QDate. Otherwise it reads the first ten characters as ISO ("2024-03-05
// 10:00:00" gives 5 March 2024), and failing that the German "05.03.2024". NULL or anything else
// gives an invalid date.
QDate DatumAusFeld(const QVariant& wert) {
    if (wert.typeId() == QMetaType::QDate)
        return wert.toDate();
    QDate datum = QDate::fromString(wert.toString().left(10), Qt::ISODate);
    return datum.isValid() ? datum : QDate::fromString(wert.toString(), "dd.MM.yyyy");
}

// The columns a change writes (the data model's column "Bearbeiten").
void AenderbareSpaltenSetzen(Recordset& rs, const Buchung& b) {
    rs.SetField("ErloeskontoID", b.erloeskontoID);
    rs.SetField("Monatsanfangsbestand", b.monatsanfangsbestand);
    rs.SetField("BelegNr", b.belegNr);
    rs.SetField("BelegDatum", DatumOderNull(b.belegDatum));
    rs.SetField("WertZustelldatum", DatumOderNull(b.wertZustelldatum));
    rs.SetField("Verwendungszweck1", b.verwendungszweck1);
    rs.SetField("Verwendungszweck2", b.verwendungszweck2);
    rs.SetField("Bemerkungen", b.bemerkungen);
    rs.SetField("Betrag", b.betrag);
    rs.SetField("MwSt", b.mwst);
    rs.SetField("SollHaben", b.sollHaben);
    rs.SetField("TanNr", TextOderNull(b.tanNr));
}

} // namespace

// Reads only the current row. Null numbers become 0, while Monatsanfangsbestand stays a QVariant
// so an unknown balance remains Null; Anwender, DatumAenderung and JahresabschlussJN are not read.
Buchung BuchungAus(const Recordset& rs) {
    Buchung b;
    b.rechnungsNr = rs.Fields("RechnungsNr").toInt();
    b.rechnungsJahr = rs.Fields("RechnungsJahr").toInt();
    b.erloeskontoID = rs.Fields("ErloeskontoID").toInt();
    b.monat = rs.Fields("Monat").toInt();
    b.monatsanfangsbestand = rs.Fields("Monatsanfangsbestand");
    b.belegNr = rs.Fields("BelegNr").toString();
    b.belegDatum = DatumAusFeld(rs.Fields("BelegDatum"));
    b.wertZustelldatum = DatumAusFeld(rs.Fields("WertZustelldatum"));
    b.verwendungszweck1 = rs.Fields("Verwendungszweck1").toString();
    b.verwendungszweck2 = rs.Fields("Verwendungszweck2").toString();
    b.bemerkungen = rs.Fields("Bemerkungen").toString();
    b.betrag = rs.Fields("Betrag").toDouble();
    b.mwst = rs.Fields("MwSt").toDouble();
    b.sollHaben = rs.Fields("SollHaben").toString();
    b.tanNr = rs.Fields("TanNr").toString();
    b.datumAnlage = DatumAusFeld(rs.Fields("DatumAnlage"));
    return b;
}

// Zero counts as "H".
QString SollHabenAusBetrag(double betrag) {
    return betrag < 0 ? QStringLiteral("S") : QStringLiteral("H");
}

// The buchung's own rechnungsNr is ignored; the drawn number is written instead, together with the
// given rechnungsJahr.
int BuchungAnlegen(Buchung b, const QString& anwender, const RechnungsDatei* datei) {
    int nummer = 0;
    try {
        // The number is drawn first, in its own transaction: a failed insert uses it up.
        nummer = NummerkreisHolen(QStringLiteral("ReEin"), 1);
        if (nummer == 0)
            return 0; // unknown range: the user was told
        Database db = OpenDatabase();
        // The entry and the archived file share this transaction, and a throw before commit leaves
        // both uncommitted.
        Transaktion transaktion(db);
        db.Execute(QStringLiteral(
                       "INSERT INTO Buchungsjournal (RechnungsNr, RechnungsJahr, ErloeskontoID, "
                       "Monat, Monatsanfangsbestand, BelegNr, BelegDatum, WertZustelldatum, "
                       "Verwendungszweck1, Verwendungszweck2, Bemerkungen, Betrag, MwSt, "
                       "SollHaben, TanNr, JahresabschlussJN, DatumAnlage, Anwender) VALUES (?, ?, "
                       "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, ?, ?)"),
                   {nummer, b.rechnungsJahr, b.erloeskontoID, b.monat, b.monatsanfangsbestand,
                    b.belegNr, DatumOderNull(b.belegDatum), DatumOderNull(b.wertZustelldatum),
                    b.verwendungszweck1, b.verwendungszweck2, b.bemerkungen, b.betrag, b.mwst,
                    b.sollHaben, TextOderNull(b.tanNr), DatumOderNull(b.datumAnlage), anwender});
        if (datei)
            db.Execute(QStringLiteral("INSERT INTO EingangsrechnungDatei (RechnungsNr, "
                                      "RechnungsJahr, Dateiname, Format, Inhalt, DatumImport, "
                                      "Anwender) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                       {nummer, b.rechnungsJahr, datei->dateiname, datei->format, datei->inhalt,
                        QDateTime::currentDateTime(), anwender});
        transaktion.commit();
        return nummer;
    } catch (const DbError& fehler) {
        FehlerProtokollieren(fehler, QStringLiteral("Fehler beim Anlegen des Buchungsjournal."),
                             QStringLiteral("RechnungsNr=") + QString::number(nummer), anwender);
        return 0;
    }
}

// Only the first matching row is returned, looked up by the entry's number and year.
std::optional<RechnungsDatei> RechnungsDateiLesen(Database& db, int rechnungsNr,
                                                  int rechnungsJahr) {
    Recordset rs = db.OpenRecordset(QStringLiteral("SELECT Dateiname, Format, Inhalt FROM "
                                                   "EingangsrechnungDatei WHERE RechnungsNr = ? "
                                                   "AND RechnungsJahr = ?"),
                                    dbOpenSnapshot, 0, {rechnungsNr, rechnungsJahr});
    if (rs.Eof())
        return std::nullopt;
    return RechnungsDatei{rs.Fields("Dateiname").toString(), rs.Fields("Format").toString(),
                          rs.Fields("Inhalt").toByteArray()};
}

// Opened as an editable dynaset so that BuchungAendern and BuchungLoeschen can write through it
// and requery it.
Recordset OffeneBuchungenOeffnen(Database& db) {
    return db.OpenRecordset(QStringLiteral("SELECT * FROM Buchungsjournal WHERE "
                                           "JahresabschlussJN = 0 ORDER BY RechnungsJahr, "
                                           "RechnungsNr"),
                            dbOpenDynaset, dbSeeChanges);
}

// The key is read before editing because Requery loses the position; FindFirst then moves back to
// the entry by year and number.
void BuchungAendern(Recordset& liste, const Buchung& b, const QString& anwender) {
    const QVariant nr = liste.Fields("RechnungsNr");
    const QVariant jahr = liste.Fields("RechnungsJahr");
    liste.Edit();
    try {
        AenderbareSpaltenSetzen(liste, b);
        liste.SetField("DatumAenderung", QDate::currentDate());
        liste.SetField("Anwender", anwender);
        liste.Update();
    } catch (...) {
        if (liste.editing())
            liste.CancelUpdate();
        throw;
    }
    liste.Requery();
    liste.FindFirst(QStringLiteral("RechnungsJahr = ? AND RechnungsNr = ?"), {jahr, nr});
}

// Bof or Eof means there is no current row, so nothing is deleted.
bool BuchungLoeschen(Recordset& liste) {
    if (liste.RecordCount() == 0 || liste.Eof() || liste.Bof())
        return false;
    // The zero-based position is kept for repositioning after Requery. Deleting position 2 of 5
    // leaves the cursor on 2, the follower; deleting position 4 of 5 gives qMin(4, 3) = 3, the new
    // last. A list that became empty gets no position.
    const int position = liste.AbsolutePosition();
    liste.Delete();
    liste.Requery();
    // The entry that followed the deleted one, or the new last one.
    if (liste.RecordCount() > 0)
        liste.setAbsolutePosition(qMin(position, liste.RecordCount() - 1));
    return true;
}

// Only open entries of that year change, so a second call for the same year returns 0; the count
// is the number of rows the update touched.
int JahresabschlussDurchfuehren(Database& db, int jahr) {
    Transaktion transaktion(db);
    const int anzahl = db.Execute(QStringLiteral("UPDATE Buchungsjournal SET JahresabschlussJN = 1 "
                                                 "WHERE JahresabschlussJN = 0 AND "
                                                 "RechnungsJahr = ?"),
                                  {jahr});
    transaktion.commit();
    return anzahl;
}

// For (2023, 5) the text ends "5 Buchungen wurden abgeschlossen."; for one entry the singular form
// is used.
QString JahresabschlussMeldung(int jahr, int anzahl) {
    if (anzahl == 0)
        return QStringLiteral("Im Rechnungsjahr %1 gibt es keine offenen Buchungen; es wurde "
                              "nichts abgeschlossen.")
            .arg(jahr);
    return QStringLiteral("Rechnungsjahr erfolgreich abgeschlossen!\n%1 abgeschlossen.")
        .arg(anzahl == 1 ? QStringLiteral("1 Buchung wurde")
                         : QStringLiteral("%1 Buchungen wurden").arg(anzahl));
}

} // namespace kalvento::journal

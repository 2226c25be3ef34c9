/*
 * Implements the dunning rules over the Mahnstufen, RechnungsKopf and Mahnvorschlag tables. Each
 * public function opens its own database and, for writes, one Transaktion, then hands that open
 * Database to the private helpers, so every read and write of one step shares the same connection.
 * Rule violations are thrown as DbError with a Mahnfehler number and a German text before anything
 * is written. The row readers turn a missing row into nullopt and a NULL date into an invalid
 * QDate. Each change to an entry that writes a row also adds its history row through
 * Protokollieren before the commit.
 */
#include "mahnwesen.h"

#include "database.h"
#include "rechnung.h"
#include "sitzung.h"

using namespace kalvento::data;

namespace kalvento::invoicing {

namespace {

// Every validation failure of a level goes through here, so all of them carry
// Mahnfehler::UngueltigeAngabe. The checks that call it run before MahnstufeSpeichern opens the
// database, so a refused level writes nothing.
void Ablehnen(const QString& text) {
    throw DbError(Mahnfehler::UngueltigeAngabe, text);
}

// Days are two digits at most.
void TagePruefen(int tage, const QString& feld) {
    // Both bounds are inclusive: 0 and 99 pass, while -1 and 100 are refused. The same check
    // serves Mahntage and Nachfrist, which differ only by the feld named in the text.
    if (tage < 0 || tage > MahntageHoechstens)
        Ablehnen(QStringLiteral("Im Feld \"%1\" sind nur 0 bis %2 Tage erlaubt (höchstens zwei "
                                "Ziffern).")
                     .arg(feld)
                     .arg(MahntageHoechstens));
}

void TextPruefen(const QString& text, const QString& feld) {
    // Counts QString::size(), that is UTF-16 code units, so a text of exactly 400 passes and 401
    // is refused. The message quotes the actual length.
    if (text.size() > MahntextHoechstens)
        Ablehnen(QStringLiteral("Der %1 ist %2 Zeichen lang; erlaubt sind höchstens %3 Zeichen.")
                     .arg(feld)
                     .arg(text.size())
                     .arg(MahntextHoechstens));
}

QDate DatumOderLeer(const QVariant& wert) {
    // A NULL date column becomes a default, invalid QDate, so callers test isValid() to tell an
    // empty date.
    return wert.isNull() ? QDate() : wert.toDate();
}

// Reads only the current row, by column name. The names must match those selected by
// MahnungAbfrage, the query whose rows are passed here.
Mahnung MahnungAusZeile(const Recordset& rs) {
    Mahnung m;
    m.kundenNr = rs.Fields("KundenNr").toInt();
    m.nummer = rs.Fields("RechnungsNr").toInt();
    m.jahr = rs.Fields("RechnungsJahr").toInt();
    m.stufe = rs.Fields("MahnstufenID").toInt();
    m.datumFK = DatumOderLeer(rs.Fields("DatumFK"));
    m.datumBU = DatumOderLeer(rs.Fields("DatumBU"));
    m.gedruckt = rs.Fields("GedrucktJN").toBool();
    m.datumAnlage = DatumOderLeer(rs.Fields("DatumAnlage"));
    m.anwender = rs.Fields("Anwender").toString();
    return m;
}

const QString MahnungAbfrage = QStringLiteral(
    "SELECT KundenNr, RechnungsNr, RechnungsJahr, MahnstufenID, DatumFK, DatumBU, GedrucktJN, "
    "DatumAnlage, Anwender FROM Mahnvorschlag WHERE RechnungsNr = ? AND RechnungsJahr = ? AND "
    "MahnstufenID = ?");

std::optional<Mahnung> MahnungLesen(Database& db, int nummer, int jahr, int stufe) {
    // Invoice number, year and level pick out the entry, and only the first row is read.
    Recordset rs = db.OpenRecordset(MahnungAbfrage, dbOpenSnapshot, 0, {nummer, jahr, stufe});
    if (rs.Eof())
        return std::nullopt;
    return MahnungAusZeile(rs);
}

std::optional<Mahnstufe> MahnstufeLesen(Database& db, int id) {
    Recordset rs = db.OpenRecordset(
        QStringLiteral("SELECT MahnstufenID, Bezeichnung, Mahntage, Mahngebuehr, Nachfrist, "
                       "Kopftext, Fusstext, DatumAnlage, DatumAenderung, Anwender FROM "
                       "Mahnstufen WHERE MahnstufenID = ?"),
        dbOpenSnapshot, 0, {id});
    if (rs.Eof())
        return std::nullopt;
    Mahnstufe s;
    s.id = rs.Fields("MahnstufenID").toInt();
    s.bezeichnung = rs.Fields("Bezeichnung").toString();
    s.mahntage = rs.Fields("Mahntage").toInt();
    // The fee is stored as a double and turned into Geld here; MahnstufeSpeichern writes it back
    // with alsDouble.
    s.gebuehr = Geld::ausDouble(rs.Fields("Mahngebuehr").toDouble());
    s.nachfrist = rs.Fields("Nachfrist").toInt();
    s.kopftext = rs.Fields("Kopftext").toString();
    s.fusstext = rs.Fields("Fusstext").toString();
    s.datumAnlage = DatumOderLeer(rs.Fields("DatumAnlage"));
    s.datumAenderung = DatumOderLeer(rs.Fields("DatumAenderung"));
    s.anwender = rs.Fields("Anwender").toString();
    return s;
}

// The invoice's customer when it is open for dunning; otherwise the reason it is not.
int MahnbarPruefen(Database& db, int nummer, int jahr) {
    Recordset rs = db.OpenRecordset(
        QStringLiteral("SELECT KundenNr, Verarbeitungsstatus, GebuchtJN, GutschriftJN FROM "
                       "RechnungsKopf WHERE RechnungsNr = ? AND RechnungsJahr = ?"),
        dbOpenSnapshot, 0, {nummer, jahr});
    // Built before the checks, so every refusal names the invoice in the same year-and-number form
    // Rechnungskennung gives.
    const QString name = Rechnungskennung{jahr, nummer}.text();
    auto ablehnen = [&](const QString& grund) {
        throw DbError(Mahnfehler::NichtMahnbar,
                      QStringLiteral("Die Rechnung %1 %2 und kann daher nicht gemahnt werden.")
                          .arg(name, grund));
    };
    // The checks run in this order so the first matching reason is reported. A cancelled invoice
    // at 200 also meets the posted and not-printed conditions, but it is reported as cancelled.
    if (rs.Eof())
        ablehnen(QStringLiteral("ist nicht vorhanden"));
    const int status = rs.Fields("Verarbeitungsstatus").toInt();
    // A credit note is refused before its status is looked at.
    if (rs.Fields("GutschriftJN").toBool())
        ablehnen(QStringLiteral("ist eine Gutschrift"));
    if (status >= StatusStorniert)
        ablehnen(QStringLiteral("ist storniert"));
    // Posted is recognised by either the flag or a status of 50 or more. With 200 and above
    // already handled, the status part covers 50 to 199.
    if (rs.Fields("GebuchtJN").toBool() || status >= StatusGebucht)
        ablehnen(QStringLiteral("ist bereits gebucht"));
    // Whatever is left must be exactly 20, so 10 (entered) and any other value below 50 are
    // refused as not yet printed.
    if (status != StatusGedruckt)
        ablehnen(QStringLiteral("ist noch nicht gedruckt"));
    // Returned so that MahnungErzeugen stores the invoice's own customer, not one supplied by the
    // caller.
    return rs.Fields("KundenNr").toInt();
}

void Protokollieren(Database& db, const Mahnung& m, const QString& ereignis,
                    const QString& grund = QString()) {
    // Only the event, the level and the reason are filled in; the other members of the history
    // record are passed empty.
    RechnungsProtokollSchreiben(db, m.nummer, m.jahr, {ereignis, {}, {}, m.stufe, grund, {}, {}});
}

} // namespace

QString StufeNichtGepflegtText() {
    return QStringLiteral("Zu dieser Mahnstufe wurde keine Daten erfasst!\nBitte pflegen Sie "
                          "Ihre Stammdaten!");
}

QString BereitsAngemahntText() {
    return QStringLiteral("Diese Rechnung wurde bereits mit der ausgewählten Mahnstufe "
                          "angemahnt.\nWählen Sie bitte eine andere Mahnstufe.");
}

// Opens its own database for a single read, without a transaction.
std::optional<Mahnstufe> MahnstufeLesen(int id) {
    Database db = OpenDatabase();
    return MahnstufeLesen(db, id);
}

Mahnstufe MahnstufeSpeichern(const Mahnstufe& stufe, const QDate& heute) {
    if (stufe.id < 1 || stufe.id > MahnstufenAnzahl)
        Ablehnen(QStringLiteral("Bitte wählen Sie zuerst eine Mahnstufe (1 bis %1) aus.")
                     .arg(MahnstufenAnzahl));
    if (stufe.bezeichnung.trimmed().isEmpty())
        Ablehnen(QStringLiteral("Bitte geben Sie eine Bezeichnung der Mahnstufe ein."));
    TagePruefen(stufe.mahntage, QStringLiteral("Mahntage"));
    TagePruefen(stufe.nachfrist, QStringLiteral("Nachfrist"));
    if (stufe.gebuehr < Geld())
        Ablehnen(QStringLiteral("Die Gebühren dürfen nicht negativ sein."));
    TextPruefen(stufe.kopftext, QStringLiteral("Kopftext"));
    TextPruefen(stufe.fusstext, QStringLiteral("Fußtext"));

    Database db = OpenDatabase();
    Transaktion transaktion(db);
    // One parameter list serves both statements. The UPDATE's placeholders and the INSERT's column
    // list are in the same order, so heute lands in DatumAenderung on an update and in DatumAnlage
    // on an insert, and id comes last as either the WHERE key or the new key.
    const QVariantList werte{stufe.bezeichnung, stufe.mahntage, stufe.gebuehr.alsDouble(),
                             stufe.nachfrist,   stufe.kopftext, stufe.fusstext,
                             AktuellerAnwender, heute,          stufe.id};
    // The existence check runs inside the transaction, so the choice between update and insert is
    // made on the connection that then writes.
    if (MahnstufeLesen(db, stufe.id))
        db.Execute(QStringLiteral("UPDATE Mahnstufen SET Bezeichnung = ?, Mahntage = ?, "
                                  "Mahngebuehr = ?, Nachfrist = ?, Kopftext = ?, Fusstext = ?, "
                                  "Anwender = ?, DatumAenderung = ? WHERE MahnstufenID = ?"),
                   werte);
    else
        db.Execute(QStringLiteral("INSERT INTO Mahnstufen (Bezeichnung, Mahntage, Mahngebuehr, "
                                  "Nachfrist, Kopftext, Fusstext, Anwender, DatumAnlage, "
                                  "MahnstufenID) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                   werte);
    // Read back before the commit, so the caller gets the row as stored, including a DatumAnlage
    // that the update leaves unchanged.
    std::optional<Mahnstufe> gespeichert = MahnstufeLesen(db, stufe.id);
    transaktion.commit();
    return *gespeichert;
}

QList<Rechnungskennung> MahnbareRechnungen() {
    Database db = OpenDatabase();
    // Applies MahnbarPruefen's rules as a filter: exactly status 20, not posted, not a credit
    // note. A cancelled invoice has status 200 and is therefore not listed.
    Recordset rs = db.OpenRecordset(
        QStringLiteral("SELECT RechnungsJahr, RechnungsNr FROM RechnungsKopf WHERE "
                       "Verarbeitungsstatus = %1 AND GebuchtJN = 0 AND GutschriftJN = 0 "
                       "ORDER BY RechnungsJahr, RechnungsNr")
            .arg(StatusGedruckt),
        dbOpenSnapshot);
    QList<Rechnungskennung> rechnungen;
    for (; !rs.Eof(); rs.MoveNext())
        rechnungen.append({rs.Fields(0).toInt(), rs.Fields(1).toInt()});
    return rechnungen;
}

std::optional<Mahnung> MahnungLesen(int nummer, int jahr, int stufe) {
    Database db = OpenDatabase();
    return MahnungLesen(db, nummer, jahr, stufe);
}

Mahnung MahnungErzeugen(int nummer, int jahr, int stufe, const QDate& heute) {
    Database db = OpenDatabase();
    Transaktion transaktion(db);
    // All three checks run inside the transaction before any write, in this order: an unknown or
    // closed invoice is reported before an unsaved level, and both before a duplicate entry.
    const int kunde = MahnbarPruefen(db, nummer, jahr);
    const std::optional<Mahnstufe> stufenwerte = MahnstufeLesen(db, stufe);
    if (!stufenwerte)
        throw DbError(Mahnfehler::StufeNichtGepflegt, StufeNichtGepflegtText());
    if (MahnungLesen(db, nummer, jahr, stufe))
        throw DbError(Mahnfehler::BereitsAngemahnt, BereitsAngemahntText());

    Mahnung m;
    m.kundenNr = kunde;
    m.nummer = nummer;
    m.jahr = jahr;
    m.stufe = stufe;
    m.datumFK = heute;
    // DatumBU is heute moved by the level's Nachfrist, which MahnstufeSpeichern keeps at 0 to 99
    // days; with 0 the entry is due on the day it is made. GedrucktJN is not in the INSERT, and
    // m.gedruckt stays false.
    m.datumBU = heute.addDays(stufenwerte->nachfrist);
    m.datumAnlage = heute;
    m.anwender = AktuellerAnwender;
    try {
        db.Execute(QStringLiteral("INSERT INTO Mahnvorschlag (KundenNr, RechnungsNr, "
                                  "RechnungsJahr, MahnstufenID, DatumFK, DatumBU, DatumAnlage, "
                                  "Anwender) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                   {m.kundenNr, m.nummer, m.jahr, m.stufe, m.datumFK, m.datumBU, m.datumAnlage,
                    m.anwender});
    } catch (const DbError& fehler) {
        // Another workstation made the same entry in between.
        if (fehler.nummer() == Fehlernummer::DoppelterSchluessel)
            throw DbError(Mahnfehler::BereitsAngemahnt, BereitsAngemahntText());
        // Any other database error propagates unchanged, and the transaction is left uncommitted.
        throw;
    }
    // The history reason carries the due date as dd.MM.yyyy. It is written in the same
    // transaction, so the entry and its history commit together.
    Protokollieren(db, m, Ereignis::MahnungErzeugt,
                   QStringLiteral("Zahlbar bis %1").arg(m.datumBU.toString("dd.MM.yyyy")));
    transaktion.commit();
    return m;
}

// NichtGefunden and Gedruckt return before any write and without a commit.
Loeschergebnis MahnungLoeschen(int nummer, int jahr, int stufe) {
    Database db = OpenDatabase();
    Transaktion transaktion(db);
    const std::optional<Mahnung> m = MahnungLesen(db, nummer, jahr, stufe);
    if (!m)
        return Loeschergebnis::NichtGefunden;
    if (m->gedruckt)
        return Loeschergebnis::Gedruckt;
    // The statement repeats GedrucktJN = 0, so the row is deleted only if it is still unprinted
    // when the DELETE runs.
    db.Execute(QStringLiteral("DELETE FROM Mahnvorschlag WHERE RechnungsNr = ? AND "
                              "RechnungsJahr = ? AND MahnstufenID = ? AND GedrucktJN = 0"),
               {nummer, jahr, stufe});
    // The history row is built from the entry read before the delete, because the row itself is
    // gone afterwards.
    Protokollieren(db, *m, Ereignis::MahnungGeloescht);
    transaktion.commit();
    return Loeschergebnis::Geloescht;
}

void MahnungGedrucktSetzen(int nummer, int jahr, int stufe) {
    Database db = OpenDatabase();
    Transaktion transaktion(db);
    const std::optional<Mahnung> m = MahnungLesen(db, nummer, jahr, stufe);
    // Unlike MahnungLoeschen, a missing entry is an error here and is thrown with the data layer's
    // no-current-record number.
    if (!m)
        throw DbError(Fehlernummer::KeinAktuellerDatensatz,
                      QStringLiteral("Zur Rechnung %1 gibt es keine Mahnung der Mahnstufe %2.")
                          .arg(Rechnungskennung{jahr, nummer}.text())
                          .arg(stufe));
    if (m->gedruckt)
        return; // a reprint: the letter went out before
    // Sets only the flag; the entry's dates stay as they were created.
    db.Execute(QStringLiteral("UPDATE Mahnvorschlag SET GedrucktJN = 1 WHERE RechnungsNr = ? AND "
                              "RechnungsJahr = ? AND MahnstufenID = ?"),
               {nummer, jahr, stufe});
    // Reached only on the first print, so the history shows one print step per entry.
    Protokollieren(db, *m, Ereignis::MahnungGedruckt);
    transaktion.commit();
}

} // namespace kalvento::invoicing

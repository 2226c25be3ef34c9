/*
 * Reads, writes and deletes customer rows through a Recordset. KundeLesen turns a row into a
 * Kunde. The write functions copy a Kunde back with the shared FelderSchreiben and stamp the check
 * columns for a new or changed row. Changing a customer's number and deleting a customer are both
 * refused with a LoeschenVerweigert DbError while Verwendungstext finds rows that refer to the
 * customer; these checks run inside the same transaction as the change.
 */
#include "kunden.h"

#include "pruefspalten.h"
#include "verwendung.h"

using namespace kalvento::data;

namespace kalvento::masterdata {

namespace {

void FelderSchreiben(Recordset& rs, const Kunde& k) {
    rs.SetField(QStringLiteral("KundenNr"), k.kundenNr);
    rs.SetField(QStringLiteral("AnredeID"), k.anredeID);
    rs.SetField(QStringLiteral("Name"), k.name);
    rs.SetField(QStringLiteral("Vorname"), k.vorname);
    rs.SetField(QStringLiteral("Strasse"), k.strasse);
    rs.SetField(QStringLiteral("Telefon"), k.telefon);
    rs.SetField(QStringLiteral("Telefax"), k.telefax);
    rs.SetField(QStringLiteral("plz"), k.plz);
    rs.SetField(QStringLiteral("Ort"), k.ort);
    rs.SetField(QStringLiteral("Bemerkung"), k.bemerkung);
    rs.SetField(QStringLiteral("ZahlungsbedingungID"), k.zahlungsbedingungID);
    // The flag is stored as 1 or 0; KundeLesen reads any non-zero value as set.
    rs.SetField(QStringLiteral("ERechnungJN"), k.erechnung ? 1 : 0);
    rs.SetField(QStringLiteral("ElektronischeAdresse"), k.elektronischeAdresse);
    rs.SetField(QStringLiteral("Kaeuferreferenz"), k.kaeuferreferenz);
    rs.SetField(QStringLiteral("UStIdNr"), k.ustIdNr);
    rs.SetField(QStringLiteral("EMail"), k.email);
    // An empty country is stored as DE.
    rs.SetField(QStringLiteral("Land"), k.land.isEmpty() ? QStringLiteral("DE") : k.land);
}

void NummerAendernPruefen(int alteNr) {
    const QString grund = Verwendungstext(KundenVerweise(), alteNr);
    // Only a non-empty reason from Verwendungstext refuses the change, and the reason text is
    // placed in the message.
    if (!grund.isEmpty())
        throw DbError(Fehlernummer::LoeschenVerweigert,
                      QStringLiteral("Die Kundennummer %1 kann nicht geändert werden, da noch "
                                     "%2 auf diesen Kunden verweisen.")
                          .arg(alteNr)
                          .arg(grund));
}

} // namespace

Kunde KundeLesen(const Recordset& rs) {
    auto text = [&rs](const char* spalte) {
        return rs.Fields(QString::fromUtf8(spalte)).toString();
    };
    Kunde k;
    // Number columns read as 0 when their value does not convert.
    k.kundenNr = rs.Fields(QStringLiteral("KundenNr")).toInt();
    k.anredeID = rs.Fields(QStringLiteral("AnredeID")).toInt();
    k.name = text("Name");
    k.vorname = text("Vorname");
    k.strasse = text("Strasse");
    k.plz = text("plz");
    k.ort = text("Ort");
    k.telefon = text("Telefon");
    k.telefax = text("Telefax");
    k.bemerkung = text("Bemerkung");
    k.zahlungsbedingungID = rs.Fields(QStringLiteral("ZahlungsbedingungID")).toInt();
    k.erechnung = rs.Fields(QStringLiteral("ERechnungJN")).toInt() != 0;
    k.elektronischeAdresse = text("ElektronischeAdresse");
    k.kaeuferreferenz = text("Kaeuferreferenz");
    k.ustIdNr = text("UStIdNr");
    k.email = text("EMail");
    k.land = text("Land");
    return k;
}

void KundeAnlegen(Recordset& kunden, const Kunde& kunde) {
    // Adding runs without its own transaction: AddNew, then the fields, the check columns and
    // Update.
    kunden.AddNew();
    FelderSchreiben(kunden, kunde);
    PruefspaltenSetzen(kunden, Aenderungsart::Anlage);
    kunden.Update();
}

void KundeAendern(Database& db, Recordset& kunden, int bookmark, const Kunde& kunde) {
    Transaktion transaktion(db);
    // The bookmark picks the row to change; its stored number is read before the new fields
    // overwrite it.
    kunden.setBookmark(bookmark);
    const int alteNr = kunden.Fields(QStringLiteral("KundenNr")).toInt();
    if (kunde.kundenNr != alteNr)
        NummerAendernPruefen(alteNr);
    kunden.Edit();
    FelderSchreiben(kunden, kunde);
    PruefspaltenSetzen(kunden, Aenderungsart::Aenderung);
    kunden.Update();
    // A throw from the check or from Update leaves before this commit.
    transaktion.commit();
}

void KundeLoeschenPruefen(int kundenNr) {
    const QString grund = Verwendungstext(KundenVerweise(), kundenNr);
    if (!grund.isEmpty())
        throw DbError(Fehlernummer::LoeschenVerweigert,
                      QStringLiteral("Der Kunde %1 kann nicht gelöscht werden, da noch %2 auf "
                                     "ihn verweisen.")
                          .arg(kundenNr)
                          .arg(grund));
}

void KundeLoeschen(Database& db, Recordset& kunden) {
    Transaktion transaktion(db);
    // The check comes first; if it throws, Delete is not reached and nothing is committed.
    KundeLoeschenPruefen(kunden.Fields(QStringLiteral("KundenNr")).toInt());
    kunden.Delete();
    transaktion.commit();
}

} // namespace kalvento::masterdata

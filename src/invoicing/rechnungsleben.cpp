/*
 * Carries out posting and cancelling of an invoice and records each step as a RechnungsProtokoll
 * row in the same transaction. RechnungBuchen and RechnungStorno parse the "Jahr-Nr" text through
 * AufRechnungstext, which turns every DbError into a logged false. RechnungsBuchung and
 * RechnungsStornierung open a transaction, read the header with ZustandLesen, refuse final
 * invoices in NichtAbgeschlossenPruefen, update RechnungsKopf and write the history row before
 * commit. The remaining functions only read: the history, the lists the posting and cancellation
 * windows offer, and the customer of an invoice text.
 */
#include "rechnungsleben.h"

#include "database.h"
#include "logbuch.h"
#include "rechnung.h"
#include "sitzung.h"

#include <QRegularExpression>

using namespace kalvento::data;

namespace kalvento::invoicing {

namespace {

// The two header columns that decide whether an invoice may still change; either one alone can
// mark it final.
struct Kopfzustand {
    int status = 0;
    bool gebucht = false;
};

// The invoice's status inside the caller's transaction; 3021 when it does not exist.
Kopfzustand ZustandLesen(Database& db, int nummer, int jahr) {
    // Parameters bind in placeholder order, nummer before jahr.
    Recordset rs = db.OpenRecordset(QStringLiteral("SELECT Verarbeitungsstatus, GebuchtJN FROM "
                                                   "RechnungsKopf WHERE RechnungsNr = ? AND "
                                                   "RechnungsJahr = ?"),
                                    dbOpenSnapshot, 0, {nummer, jahr});
    // An empty result throws KeinAktuellerDatensatz, so the caller leaves before any UPDATE runs.
    if (rs.Eof())
        throw DbError(
            Fehlernummer::KeinAktuellerDatensatz,
            QStringLiteral("Die Rechnung %1-%2 ist nicht vorhanden.").arg(jahr).arg(nummer));
    return {rs.Fields(0).toInt(), rs.Fields(1).toBool()};
}

// Posted and cancelled invoices are final.
void NichtAbgeschlossenPruefen(const Kopfzustand& zustand, int nummer, int jahr,
                               const QString& vorhaben) {
    const QString name = QStringLiteral("%1-%2").arg(jahr).arg(nummer);
    // Cancelled is tested first, so an invoice at or above StatusStorniert gets the cancellation
    // text even when GebuchtJN is set too. vorhaben is the past participle ("gebucht",
    // "storniert") that completes the German sentence.
    if (zustand.status >= StatusStorniert)
        throw DbError(Fehlernummer::LoeschenVerweigert,
                      QStringLiteral("Die Rechnung %1 ist storniert und kann nicht %2 werden.")
                          .arg(name, vorhaben));
    // Either the flag or a status at or above StatusGebucht counts as posted, so a header whose
    // flag and status disagree is still refused.
    if (zustand.gebucht || zustand.status >= StatusGebucht)
        throw DbError(Fehlernummer::LoeschenVerweigert,
                      QStringLiteral("Die Rechnung %1 ist bereits gebucht und kann nicht %2 "
                                     "werden.")
                          .arg(name, vorhaben));
}

// Runs the operation on the invoice text; failures are logged under the operation's names.
template <typename Schritt>
bool AufRechnungstext(const QString& rechnung, const QString& beschreibung,
                      const QString& funktionsname, QString* fehlertext, Schritt schritt) {
    try {
        const std::optional<Rechnungskennung> kennung = RechnungskennungLesen(rechnung);
        // A text that is not "Jahr-Nr" is raised as a DbError too, so it takes the same logging
        // and fehlertext path as a database failure and the step never runs.
        if (!kennung)
            throw DbError(Fehlernummer::UngueltigesArgument,
                          QStringLiteral("\"%1\" ist keine Rechnungsnummer der Form Jahr-Nr "
                                         "(z. B. 2010-12).")
                              .arg(rechnung.trimmed()));
        // A DbError thrown by the step lands in the catch below; other exception types pass to the
        // caller.
        schritt(*kennung);
        return true;
    } catch (const DbError& fehler) {
        FehlerProtokollieren(fehler, beschreibung, funktionsname);
        // fehlertext may be null; then the reason is only logged.
        if (fehlertext)
            *fehlertext = fehler.text();
        return false;
    }
}

} // namespace

QString Rechnungskennung::text() const {
    return QStringLiteral("%1-%2").arg(jahr).arg(nummer);
}

std::optional<Rechnungskennung> RechnungskennungLesen(const QString& text) {
    // Static, so the pattern is built once. The whole trimmed text must match: four year digits, a
    // hyphen, one to five number digits; " 2010-12 " gives {2010, 12}.
    static const QRegularExpression form(QStringLiteral("^(\\d{4})-(\\d{1,5})$"));
    const QRegularExpressionMatch treffer = form.match(text.trimmed());
    if (!treffer.hasMatch())
        return std::nullopt;
    const int nummer = treffer.captured(2).toInt();
    // Five digits alone would allow up to 99999, so the number is also held to 1..32767; "2010-0"
    // and "2010-40000" give nullopt.
    if (nummer <= 0 || nummer > 32767)
        return std::nullopt;
    return Rechnungskennung{treffer.captured(1).toInt(), nummer};
}

void RechnungsProtokollSchreiben(Database& db, int nummer, int jahr,
                                 const Protokolleintrag& eintrag) {
    // Values bind in column order. A mahnstufe of 0 and an empty grund are stored as NULL, an
    // empty anwender becomes AktuellerAnwender, and Zeitpunkt is the current time.
    db.Execute(QStringLiteral("INSERT INTO RechnungsProtokoll (RechnungsNr, RechnungsJahr, "
                              "Ereignis, StatusAlt, StatusNeu, MahnstufenID, Grund, Anwender, "
                              "Zeitpunkt) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
               {nummer, jahr, eintrag.ereignis, eintrag.statusAlt, eintrag.statusNeu,
                eintrag.mahnstufe > 0 ? QVariant(eintrag.mahnstufe) : QVariant(),
                eintrag.grund.isEmpty() ? QVariant() : QVariant(eintrag.grund),
                eintrag.anwender.isEmpty() ? AktuellerAnwender : eintrag.anwender,
                QDateTime::currentDateTime()});
}

QList<Protokolleintrag> RechnungsVerlauf(int nummer, int jahr) {
    Database db = OpenDatabase();
    Recordset rs = db.OpenRecordset(
        QStringLiteral("SELECT Ereignis, StatusAlt, StatusNeu, MahnstufenID, Grund, Anwender, "
                       "Zeitpunkt FROM RechnungsProtokoll WHERE RechnungsJahr = ? AND "
                       "RechnungsNr = ? ORDER BY ID"),
        dbOpenSnapshot, 0, {jahr, nummer});
    QList<Protokolleintrag> verlauf;
    // The brace list follows Protokolleintrag's field order; statusAlt and statusNeu stay
    // QVariants so the NULLs of dunning steps remain NULL.
    for (; !rs.Eof(); rs.MoveNext())
        verlauf.append({rs.Fields(0).toString(), rs.Fields(1), rs.Fields(2), rs.Fields(3).toInt(),
                        rs.Fields(4).toString(), rs.Fields(5).toString(),
                        rs.Fields(6).toDateTime()});
    return verlauf;
}

void RechnungsBuchung(int nummer, int jahr, const QDate& datum) {
    // Checked before the database is opened, so an invalid date never starts a transaction.
    if (!datum.isValid())
        throw DbError(Fehlernummer::UngueltigesArgument,
                      QStringLiteral("Das Buchungsdatum ist kein gültiges Datum."));
    Database db = OpenDatabase();
    // Each step up to commit belongs to this transaction; a throw from any of them leaves commit
    // unreached.
    Transaktion transaktion(db);
    const Kopfzustand zustand = ZustandLesen(db, nummer, jahr);
    NichtAbgeschlossenPruefen(zustand, nummer, jahr, QStringLiteral("gebucht"));
    // The status number is formatted into the SQL text, while date, number and year are bound as
    // parameters.
    db.Execute(QStringLiteral("UPDATE RechnungsKopf SET GebuchtJN = 1, Buchungsdatum = ?, "
                              "Verarbeitungsstatus = %1 WHERE RechnungsNr = ? AND "
                              "RechnungsJahr = ?")
                   .arg(StatusGebucht),
               {datum, nummer, jahr});
    // The old status comes from the header read above, so the row records the real transition,
    // e.g. 20 → StatusGebucht with the reason "Buchungsdatum 01.02.2010".
    RechnungsProtokollSchreiben(
        db, nummer, jahr,
        {Ereignis::Gebucht,
         zustand.status,
         StatusGebucht,
         0,
         QStringLiteral("Buchungsdatum %1").arg(datum.toString(QStringLiteral("dd.MM.yyyy"))),
         {},
         {}});
    transaktion.commit();
}

void RechnungsStornierung(int nummer, int jahr, const QString& grund) {
    Database db = OpenDatabase();
    Transaktion transaktion(db);
    const Kopfzustand zustand = ZustandLesen(db, nummer, jahr);
    NichtAbgeschlossenPruefen(zustand, nummer, jahr, QStringLiteral("storniert"));
    const QString text = grund.trimmed();
    // text is bound twice because both placeholders need it: an empty trimmed reason keeps the
    // existing Bemerkung, any other replaces it.
    db.Execute(QStringLiteral("UPDATE RechnungsKopf SET Verarbeitungsstatus = %1, Bemerkung = "
                              "CASE WHEN ? = '' THEN Bemerkung ELSE ? END WHERE RechnungsNr = ? "
                              "AND RechnungsJahr = ?")
                   .arg(StatusStorniert),
               {text, text, nummer, jahr});
    // The same trimmed reason goes into the history; an empty one is stored there as NULL.
    RechnungsProtokollSchreiben(
        db, nummer, jahr, {Ereignis::Storniert, zustand.status, StatusStorniert, 0, text, {}, {}});
    transaktion.commit();
}

bool RechnungBuchen(const QString& rechnung, const QDate& datum, QString* fehlertext) {
    // The lambda captures datum by reference; it runs inside AufRechnungstext before this call
    // returns.
    return AufRechnungstext(
        rechnung, QStringLiteral("Fehler beim Rechnung buchen."), QStringLiteral("RechnungBuchen"),
        fehlertext, [&](const Rechnungskennung& k) { RechnungsBuchung(k.nummer, k.jahr, datum); });
}

bool RechnungStorno(const QString& rechnung, const QDate&, const QString& grund,
                    QString* fehlertext) {
    return AufRechnungstext(
        rechnung, QStringLiteral("Fehler beim Rechnung stornieren."),
        QStringLiteral("RechnungStorno"), fehlertext,
        [&](const Rechnungskennung& k) { RechnungsStornierung(k.nummer, k.jahr, grund); });
}

QStringList ZuBuchendeRechnungen() {
    Database db = OpenDatabase();
    // Sorted by number first, then year, so equal numbers of different years sit together, e.g.
    // 2009-12 directly before 2010-12.
    Recordset rs = db.OpenRecordset(
        QStringLiteral("SELECT RechnungsJahr, RechnungsNr FROM RechnungsKopf WHERE GebuchtJN = 0 "
                       "AND Verarbeitungsstatus < %1 ORDER BY RechnungsNr, RechnungsJahr")
            .arg(StatusStorniert),
        dbOpenSnapshot);
    QStringList texte;
    for (; !rs.Eof(); rs.MoveNext())
        texte.append(Rechnungskennung{rs.Fields(0).toInt(), rs.Fields(1).toInt()}.text());
    return texte;
}

QList<int> StornierbareRechnungen(int jahr) {
    Database db = OpenDatabase();
    // An exact status match: headers below or above StatusGedruckt are not listed.
    Recordset rs = db.OpenRecordset(QStringLiteral("SELECT RechnungsNr FROM RechnungsKopf WHERE "
                                                   "RechnungsJahr = ? AND Verarbeitungsstatus = "
                                                   "%1 ORDER BY RechnungsNr")
                                        .arg(StatusGedruckt),
                                    dbOpenSnapshot, 0, {jahr});
    QList<int> nummern;
    for (; !rs.Eof(); rs.MoveNext())
        nummern.append(rs.Fields(0).toInt());
    return nummern;
}

std::optional<Rechnungskunde> RechnungskundeLesen(const QString& rechnung) {
    // An unreadable text returns nullopt without opening the database, the same result as an
    // invoice that is not found.
    const std::optional<Rechnungskennung> kennung = RechnungskennungLesen(rechnung);
    if (!kennung)
        return std::nullopt;
    Database db = OpenDatabase();
    Recordset rs = db.OpenRecordset(
        QStringLiteral("SELECT KundenNr, Anrede, Name, Vorname, Strasse, plz, Ort FROM "
                       "qryRechnungsDaten WHERE RechnungsJahr = ? AND RechnungsNr = ?"),
        dbOpenSnapshot, 0, {kennung->jahr, kennung->nummer});
    if (rs.Eof())
        return std::nullopt;
    // kundenNr stays a QVariant, so a NULL customer number is not turned into 0.
    return Rechnungskunde{rs.Fields(0),
                          rs.Fields(1).toString(),
                          rs.Fields(2).toString(),
                          rs.Fields(3).toString(),
                          rs.Fields(4).toString(),
                          rs.Fields(5).toString(),
                          rs.Fields(6).toString()};
}

} // namespace kalvento::invoicing

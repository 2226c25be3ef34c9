/*
 * Builds a demo data set in an empty database. DemodatenErzeugen checks the size and that Kunden,
 * RechnungsKopf and Arbeitskopf hold no rows, then, inside one transaction, calls the writers in a
 * fixed order and finally sets the number range counters. Each writer fills its tables through
 * Einfueger, which prepares one INSERT per table and rebinds it for every row. A shared Bestand
 * carries the size and the master data facts that later writers read, such as payment conditions
 * and towns per customer. The helpers here supply the owner and date spreads that all writers use.
 */
#include "demodaten.h"

#include "database.h"
#include "demodaten_intern.h"
#include "einrichtungsfehler.h"

namespace kalvento::installation {
namespace demo {

// The statement is prepared once, with one "?" per column, and each zeile call only rebinds and
// steps it. Table and column names are joined into the SQL unquoted.
Einfueger::Einfueger(data::Database& verbindung, const QString& tabelle, const QStringList& spalten)
    : m_spalten(spalten.size()) {
    QStringList platzhalter;
    for (qsizetype i = 0; i < spalten.size(); ++i)
        platzhalter.append("?");
    m_anweisung = verbindung.Prepare("INSERT INTO " + tabelle + " (" + spalten.join(", ") +
                                     ") VALUES (" + platzhalter.join(", ") + ")");
}

// reset comes before binding so the same statement can run again for the next row. Placeholders
// are 1-based, so value i goes to placeholder i + 1.
void MitWertenAusfuehren(data::Statement& anweisung, const QVariantList& werte) {
    anweisung.reset();
    for (qsizetype i = 0; i < werte.size(); ++i)
        anweisung.bind(int(i) + 1, werte.at(i));
    anweisung.step();
}

void Einfueger::zeile(const QVariantList& werte) {
    // The count check runs only in debug builds. In release builds a short list leaves some
    // placeholders without values.
    Q_ASSERT(werte.size() == m_spalten);
    MitWertenAusfuehren(*m_anweisung, werte);
}

const QStringList& DemoAnwender() {
    static const QStringList namen{"Hartmann", "Jäger", "Lindner"};
    return namen;
}

// A draw of 0..99 maps to owners: 0-39 gives Administrator, 40-69 the first demo user, 70-89 the
// second, and 90-99 the third.
QString AnwenderWahl(DemoZufall& zufall) {
    const int wurf = zufall.zahl(0, 99);
    if (wurf < 40)
        return QStringLiteral("Administrator");
    if (wurf < 70)
        return DemoAnwender().at(0);
    if (wurf < 90)
        return DemoAnwender().at(1);
    return DemoAnwender().at(2);
}

QDate VerteiltesDatum(int index, int anzahl) {
    const QDate anfang(2024, 1, 2);
    const qint64 tage = anfang.daysTo(QDate(2026, 12, 18));
    // index * tage / anzahl spreads the documents evenly, and index 0 gives the start day. A
    // Saturday (6) moves 2 days and a Sunday (7) moves 1 day, to the following Monday, so the
    // dates never fall.
    QDate datum = anfang.addDays(qint64(index) * tage / qMax(anzahl, 1));
    if (datum.dayOfWeek() > 5)
        datum = datum.addDays(8 - datum.dayOfWeek());
    return datum;
}

namespace {

// The update is prepared again on each call. A key that is missing from NummernKreise matches no
// row, so nothing changes.
void zaehlerSetzen(data::Database& verbindung, const QString& schluessel, int wert) {
    auto setzen = verbindung.Prepare("UPDATE NummernKreise SET Wert = ?, DatumAenderung = ? WHERE "
                                     "Schluessel = ?");
    setzen->bind(1, wert);
    setzen->bind(2, QDate(2026, 12, 18));
    setzen->bind(3, schluessel);
    setzen->step();
}

int zaehlen(data::Database& verbindung, const QString& sql) {
    auto anweisung = verbindung.Prepare(sql);
    // No row yields 0. MAX over an empty table returns NULL, which toInt also turns into 0.
    return anweisung->step() ? anweisung->value(0).toInt() : 0;
}

} // namespace
} // namespace demo

void DemodatenErzeugen(data::Database& db, int umfang) {
    if (umfang < 1 || umfang > MaximalerDemoUmfang)
        throw EinrichtungsFehler(QString("Der Umfang der Demodaten muss zwischen 1 und %1 liegen.")
                                     .arg(MaximalerDemoUmfang));
    data::Database& verbindung = db;
    // This check runs before the transaction opens, so a refusal leaves the database untouched.
    if (demo::zaehlen(verbindung, "SELECT (SELECT COUNT(*) FROM Kunden) + (SELECT COUNT(*) "
                                  "FROM RechnungsKopf) + (SELECT COUNT(*) FROM Arbeitskopf)") > 0)
        throw EinrichtungsFehler("Die Datenbank enthält bereits Kunden oder Belege. Demodaten "
                                 "werden nur in eine neu eingerichtete Datenbank geschrieben.");

    // Any writer that throws skips commit below.
    data::Transaktion transaktion(db);
    demo::Bestand bestand;
    bestand.umfang = umfang;
    demo::StammdatenSchreiben(verbindung, bestand);
    demo::ArbeitsberichteSchreiben(verbindung, bestand);
    demo::RechnungenSchreiben(verbindung, bestand);
    demo::JournalSchreiben(verbindung, bestand);
    demo::TermineSchreiben(verbindung, bestand);
    demo::SoftwareUndProjekteSchreiben(verbindung, bestand);

    // These four counters are set to umfang, the highest number those writers use. Software and
    // projects have smaller counts of their own.
    demo::zaehlerSetzen(verbindung, "Arb", umfang);
    demo::zaehlerSetzen(verbindung, "ReAus", umfang);
    demo::zaehlerSetzen(verbindung, "ReEin", umfang);
    demo::zaehlerSetzen(verbindung, "term", umfang);
    demo::zaehlerSetzen(verbindung, "Sof", bestand.softwareAnzahl);
    demo::zaehlerSetzen(verbindung, "Prj", bestand.projektAnzahl);
    demo::zaehlerSetzen(verbindung, "Branche",
                        demo::zaehlen(verbindung, "SELECT MAX(BranchenID) FROM Branchen"));
    transaktion.commit();
}

} // namespace kalvento::installation

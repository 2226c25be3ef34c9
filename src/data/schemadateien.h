#pragma once
// The schema files compiled into the program (tables, views, stored queries, initial rows,
// the rules that keep issued invoices) and the reading of the file of stored queries with
// parameters: each query begins with a marker line "-- @abfrage <name> <declarations>" and
// runs to the next marker. The installation writes them into a new database; the upgrade of
// an older file renews its views and stored queries from them.

#include <QList>
#include <QString>

namespace kalvento::data {

// The text of one of the embedded schema files ("tabellen.sql", "sichten.sql",
// "abfragen.sql", "startdaten.sql", "sperren.sql"). Throws DbError when the program lacks it.
QString SchemaDatei(const QString& name);

struct GespeicherteAbfrage {
    QString name;
    QString sqlText;   // without comment lines and without a closing semicolon
    QString parameter; // declarations as written, e.g. "prmJahr int16, prmAnwender text"
};

// Splits the file into its queries. Throws DbError for a marker without a name,
// a query without SQL text or a name used twice.
QList<GespeicherteAbfrage> AbfragenLesen(const QString& dateitext);

struct ParameterDeklaration {
    QString name; // "prmJahr"
    QString typ;  // int16, int32, byte, number, text, date, time or yesno
};

// The declarations of a list such as "prmJahr int16, prmAnwender text", in order. Throws
// DbError for a declaration without a type or with an unknown type.
QList<ParameterDeklaration> ParameterDeklarationen(const QString& deklarationen);

} // namespace kalvento::data

#pragma once
// Reading the file of stored queries with parameters: each query begins with a marker line
// "-- @abfrage <name> <declarations>" and runs to the next marker.

#include <QList>
#include <QString>

namespace kalvento::installation {

struct GespeicherteAbfrage {
    QString name;
    QString sqlText;   // without comment lines and without a closing semicolon
    QString parameter; // declarations as written, e.g. "prmJahr int16, prmAnwender text"
};

// Splits the file into its queries. Throws EinrichtungsFehler for a marker without a name,
// a query without SQL text or a name used twice.
QList<GespeicherteAbfrage> AbfragenLesen(const QString& dateitext);

struct ParameterDeklaration {
    QString name; // "prmJahr"
    QString typ;  // int16, int32, byte, number, text, date, time or yesno
};

// The declarations of a list such as "prmJahr int16, prmAnwender text", in order. Throws
// EinrichtungsFehler for a declaration without a type or with an unknown type.
QList<ParameterDeklaration> ParameterDeklarationen(const QString& deklarationen);

} // namespace kalvento::installation

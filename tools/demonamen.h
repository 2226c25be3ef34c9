#pragma once
// Made-up names, towns and texts of the demo data.

#include <QList>
#include <QString>
#include <QStringList>

namespace kalvento::installation::demo {

struct Ort {
    QString plz;
    QString name;
    QString vorwahl;
};

const QStringList& Nachnamen(); // with umlauts
const QStringList& Vornamen();
const QStringList& Firmennamen(); // company customers
const QStringList& Strassen();
const QList<Ort>& Orte();
const QStringList& Taetigkeiten();   // activity texts of positions
const QStringList& Terminanlaesse(); // reasons of appointments
const QStringList& Softwareprodukte();
const QStringList& Softwaremodule();
const QStringList& Projektphasen();
const QStringList& Kopftexte();
const QStringList& Fusstexte();

// German names of weekday (Monday = 1) and month (January = 1).
QString Wochentag(int tag);
QString Monatsname(int monat);

} // namespace kalvento::installation::demo

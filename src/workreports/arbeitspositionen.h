#pragma once
// Reading the positions of a work report: the overview of the editor's tab
// "Positionsübersicht" with its totals, and the shared list filler ArbeitsPositionenAnzeigen
// the invoice-from-work-report window shows a report's positions with.

#include <QList>
#include <QString>
#include <QStringList>

class QListWidget;

namespace kalvento::workreports {

struct Positionszeile {
    int position = 0;
    double anzahlStunden = 0;
    double stundenlohn = 0;
    QString taetigkeit;
    double kostenMit = 0;
    double kostenOhne = 0;
};

struct Positionsuebersicht {
    QList<Positionszeile> zeilen; // in position order
    double stunden = 0;           // totals
    double mit = 0;
    double ohne = 0;
};

// The positions of one report from qryArbeitspositionenAnzeigen. Failures pass to the caller.
Positionsuebersicht ArbeitsPositionenLesen(int nummer, int jahr);

// "Gesamtstunden: 3,50 Std." and "Mit Berechnung: … Std.\r\nOhne Berechnung: … Std."
QString GesamtstundenText(const Positionsuebersicht& u);
QString SummenText(const Positionsuebersicht& u);

// A number with two decimals in German notation ("85,00").
QString ZweiStellen(double wert);

// The entries "Position: Taetigkeit" of the report named "2010-12"; logs "Fehler bei
// Anzeigen der Arbeitspositionen" and gives what it read when reading fails.
QStringList ArbeitsPositionenEintraege(const QString& bericht);
// Clears the list and fills it with those entries.
void ArbeitsPositionenAnzeigen(const QString& bericht, QListWidget* liste);

} // namespace kalvento::workreports

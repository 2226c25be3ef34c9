#pragma once
// The yearly hours of one user per month, read from qryrptMonatsStatistikArbeitsberichte
// (month of the position's day; month 0 for positions without a day), with the year's
// totals, and the texts the statistics window shows them with.

#include <QList>
#include <QString>

namespace kalvento::workreports {

struct Monatsstunden {
    int monat = 0; // 0: positions without a day ("Noch Offen")
    double stunden = 0;
    double mit = 0;  // hours charged
    double ohne = 0; // hours not charged
};

struct Jahresstunden {
    QList<Monatsstunden> monate; // in month order, only months with positions
    double stunden = 0;          // totals of the year
    double mit = 0;
    double ohne = 0;
};

// Failures pass to the caller.
Jahresstunden ArbeitsstatistikLesen(int jahr, const QString& anwender);

// A month's value: two decimals, German notation, "12,50 Std.".
QString MonatsstundenText(double stunden);
// A total: the plain number without fixed decimals, "12,5 Std." ("0 Std." for nothing).
QString JahresstundenText(double stunden);

} // namespace kalvento::workreports

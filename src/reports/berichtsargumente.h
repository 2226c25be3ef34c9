#pragma once
// What a window passes to the report runner: the report's name and its selection values.

#include <QString>

namespace kalvento::berichte {

struct Berichtsargumente {
    QString berichtsname;
    int nummer = 0; // document number, or the SoftwareID / ProjektID
    int jahr = 0;   // document year, or the year of journal, statistics and appointments
    int monat = 0;  // month of the journal and the appointment list
    QString anwender;
    bool kopieSichtbar = false;
    int mahnstufenID = 1;
};

} // namespace kalvento::berichte

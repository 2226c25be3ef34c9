#pragma once
// The report runner: every printed document goes through BerichtVorschauDrucken. It reads
// the report's rows, fills the run-time texts of its layout and previews or prints it.
// It changes no data.

#include "berichtsargumente.h"
#include "dokument.h"
#include "textmesser.h"

#include <QString>
#include <functional>
#include <memory>

class QWidget;

namespace kalvento::berichte {

enum class Berichtsergebnis {
    Erstellt,
    UnbekannterBericht, // the name is not one of the ten reports: nothing happens
    KeineDaten,         // the check query found no row: no report, no message
    Fehler              // logged under "BerichtVorschauDrucken;" + name, no message
};

struct Berichtslauf {
    Berichtsergebnis ergebnis = Berichtsergebnis::Fehler;
    std::shared_ptr<const Dokument> dokument; // set when Erstellt
};

// Reads the letterhead and the report's rows and paginates the filled layout, without any
// output. Errors are handled as the runner handles them (logged, never shown). messer:
// nullptr measures with the real fonts.
Berichtslauf BerichtErstellen(const Berichtsargumente& argumente,
                              const TextMesser* messer = nullptr);

// drucken false: opens the preview (through VorschauAnzeigen) and returns at once.
// drucken true: anzahl separate print jobs on the default printer, no dialog; a printer
// failure is shown with its message. Arguments a report does not use are ignored.
void BerichtVorschauDrucken(const QString& berichtsname, bool drucken, int anzahl, int nummer,
                            int jahr, int monat, const QString& anwender, bool kopieSichtbar,
                            int mahnstufenID);

// Shows a new preview window. The main window puts it into its window area; the default
// shows it as a top-level window.
std::function<void(QWidget*)>& VorschauAnzeigen();

} // namespace kalvento::berichte

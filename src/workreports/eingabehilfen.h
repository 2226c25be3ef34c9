#pragma once
// The typing aids of the work report editor's fields, each installed on one line edit:
//
//     DatumsfeldEinrichten(txtDatumVon, [this] { TageAbgleichen(); });
//     UhrzeitfeldEinrichten(txtBeginn, [this](QLineEdit* f) { UhrzeitPruefen(f); });
//     ZahlenfeldEinrichten(txtStunden);
//
// A date field completes "24" to "24." and "24.05" to "24.05.<year>" after a digit, typed
// on the number pad or on the main keyboard row alike; Escape empties it; any other
// character that leaves no valid date is taken back with a beep. A time field completes
// "13" to "13:" and runs its check when the user leaves it (Tab, Backtab or a click). A
// number field empties itself with a beep when its text is no number.

#include <QDate>
#include <QString>
#include <functional>
#include <optional>

class QLineEdit;

namespace kalvento::workreports {

// "24.05.2010" (also "4.5.2010"); nullopt for an empty text or a date that does not exist.
std::optional<QDate> DatumAusText(const QString& text);
// "08:30", "8:30"; false for anything else, the empty text included.
bool UhrzeitGueltig(const QString& text);
// A time as stored: "08:30".
QString UhrzeitNormal(const QString& text);

void DatumsfeldEinrichten(QLineEdit* feld, std::function<void()> nachZiffer = {});
void UhrzeitfeldEinrichten(QLineEdit* feld, std::function<void(QLineEdit*)> beimVerlassen);
void ZahlenfeldEinrichten(QLineEdit* feld);

} // namespace kalvento::workreports

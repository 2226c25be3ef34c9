#pragma once
// The customer frame of the document windows: the label "Kunde" with the customer choice (and
// its search button "..." beside it, where the window has one) and under it the six read-only
// address fields txtKunde(0..5) "Anrede", "Name", "Vorname", "Straße", "PLZ", "Ort" that
// KundeAnzeigen fills.
//
//     auto* raster = KundenadresseAufbauen(rahmen, cmbKunde, cmdSuchen, txtKunde);
//     raster->setRowStretch(7, 1); // the fields stay at the top of a taller frame

#include <array>

class QComboBox;
class QGridLayout;
class QLineEdit;
class QPushButton;
class QWidget;

namespace kalvento::masterdata {

// Lays the frame out in a grid on rahmen: row 0 the choice, rows 1 to 6 the address; the
// field column stretches. suchen may be null.
QGridLayout* KundenadresseAufbauen(QWidget* rahmen, QComboBox* kunde, QPushButton* suchen,
                                   std::array<QLineEdit*, 6>& adresse);

} // namespace kalvento::masterdata

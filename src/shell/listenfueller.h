#pragma once
// Puts the values of a lookup (data/modfunktionen.h returns them as lists) into a list
// control. Some lookups clear the list first, others add to what it holds:
//
//     ListeFuellen(cmbAnwender, data::AnwenderLesen());           // cleared first
//     ListeFuellen(cmbBLZ, data::BLZAnzeigen(), Fuellart::Anhaengen);
//
// A combo box keeps the text it showed when that text is still among its entries.

#include <QStringList>

class QComboBox;
class QListWidget;

namespace kalvento::shell {

enum class Fuellart { Leeren, Anhaengen };

void ListeFuellen(QComboBox* liste, const QStringList& eintraege, Fuellart art = Fuellart::Leeren);
void ListeFuellen(QListWidget* liste, const QStringList& eintraege,
                  Fuellart art = Fuellart::Leeren);

} // namespace kalvento::shell

#pragma once
// Reading and writing the catalogue's REAL columns exactly: amounts to the cent and
// durations as decimals at the boundary, Null as zero.

#include "geld.h"

#include <QVariant>

namespace kalvento::catalogue {

inline data::Geld GeldAus(const QVariant& wert) {
    return wert.isValid() && !wert.isNull() ? data::Geld::ausDouble(wert.toDouble()) : data::Geld();
}

inline data::Dezimal DezimalAus(const QVariant& wert) {
    return wert.isValid() && !wert.isNull() ? data::Dezimal::ausDouble(wert.toDouble())
                                            : data::Dezimal();
}

inline QString TextAus(const QVariant& wert) {
    return wert.isValid() && !wert.isNull() ? wert.toString() : QString();
}

} // namespace kalvento::catalogue

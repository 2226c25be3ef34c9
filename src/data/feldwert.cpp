/*
 * Converts a text that a window hands to a column into the column's kind (whole number, decimal,
 * yes/no, date or time); any value that is not text, and any text that does not convert, is
 * returned unchanged.
 */
#include "feldwert.h"

#include <QDate>
#include <QLocale>
#include <QTime>
#include <optional>

namespace kalvento::data {
namespace {

std::optional<double> alsZahl(const QString& text) {
    const QString t = text.trimmed();
    bool ok = false;
    // German first ("1.234,5"), then the program's own storage form ("1234.5").
    double zahl = QLocale(QLocale::German).toDouble(t, &ok);
    if (!ok)
        zahl = QLocale::c().toDouble(t, &ok);
    return ok ? std::optional<double>(zahl) : std::nullopt;
}

} // namespace

QVariant WertFuerSpalte(const QVariant& wert, Spaltenart art) {
    // Only a valid, non-null QString is converted; numbers, dates and nulls already carry a type
    // and pass straight through.
    if (!wert.isValid() || wert.isNull() || wert.typeId() != QMetaType::QString)
        return wert;
    const QString text = wert.toString().trimmed();
    switch (art) {
    case Spaltenart::Ganzzahl: {
        bool ok = false;
        const qlonglong zahl = text.toLongLong(&ok);
        // The original untrimmed value is passed on on failure, so "1,5" in a whole-number column
        // stays text.
        return ok ? QVariant(zahl) : wert;
    }
    case Spaltenart::Zahl: {
        const auto zahl = alsZahl(text);
        return zahl ? QVariant(*zahl) : wert;
    }
    case Spaltenart::JaNein: {
        const QString klein = text.toLower();
        // Both "-1" and "1" read as yes.
        if (klein == "true" || klein == "ja" || klein == "-1" || klein == "1")
            return true;
        if (klein == "false" || klein == "nein" || klein == "0")
            return false;
        return wert;
    }
    case Spaltenart::Datum: {
        // "24.05.2010" matches the German form; "2010-05-24" falls through to ISO.
        QDate datum = QDate::fromString(text, "dd.MM.yyyy");
        if (!datum.isValid())
            datum = QDate::fromString(text, Qt::ISODate);
        return datum.isValid() ? QVariant(datum) : wert;
    }
    case Spaltenart::Uhrzeit: {
        // The length picks the format: "08:30" is read as HH:mm, "08:30:15" as HH:mm:ss.
        const QTime zeit = QTime::fromString(text, text.size() > 5 ? "HH:mm:ss" : "HH:mm");
        return zeit.isValid() ? QVariant(zeit) : wert;
    }
    default:
        return wert;
    }
}

} // namespace kalvento::data

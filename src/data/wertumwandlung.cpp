// How a stored value becomes what the program reads, the same for every engine: by the
// column's declared kind, in the file's conventions (dates as ISO texts, yes/no as 0/1).

#include "wertumwandlung.h"

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <climits>

namespace kalvento::data {

// Only the first word of the trimmed, upper-cased declaration counts. "INTEGER PRIMARY KEY"
// becomes "INTEGER", giving Ganzzahl, and "varchar(40)" starts with VARCHAR, giving Text. A null
// pointer or an unlisted word gives Roh.
Spaltenart ArtAusDeklariertemTyp(const char* decl) {
    if (!decl)
        return Spaltenart::Roh;
    QByteArray word = QByteArray(decl).trimmed().toUpper();
    const int space = word.indexOf(' ');
    if (space > 0)
        word.truncate(space);
    if (word == "INT16" || word == "INT32" || word == "BYTE" || word == "INTEGER" || word == "INT")
        return Spaltenart::Ganzzahl;
    if (word == "NUMBER" || word == "REAL" || word == "DOUBLE" || word == "CURRENCY")
        return Spaltenart::Zahl;
    if (word == "YESNO" || word == "BOOLEAN")
        return Spaltenart::JaNein;
    if (word == "DATE")
        return Spaltenart::Datum;
    if (word == "DATETIME")
        return Spaltenart::DatumZeit;
    if (word == "TIME")
        return Spaltenart::Uhrzeit;
    if (word == "TEXT" || word == "MEMO" || word.startsWith("VARCHAR"))
        return Spaltenart::Text;
    return Spaltenart::Roh;
}

namespace {

// Values that fit in int become an int variant; larger ones, such as 3000000000, stay qlonglong.
QVariant integerVariant(qint64 v) {
    if (v >= INT_MIN && v <= INT_MAX)
        return QVariant(int(v));
    return QVariant(qlonglong(v));
}

// "YYYY-MM-DD" read straight from the stored bytes; the common case of every date column.
QDate isoDate(const unsigned char* t, int len) {
    // Only the first ten bytes are inspected, so a trailing time part is ignored. A non-digit
    // makes the lambda return -1. A well-formed but impossible date, such as month 13, makes QDate
    // invalid, and the caller then falls back to the text.
    if (len < 10 || t[4] != '-' || t[7] != '-')
        return QDate();
    auto digits = [t](int from, int count) {
        int value = 0;
        for (int i = from; i < from + count; ++i) {
            if (t[i] < '0' || t[i] > '9')
                return -1;
            value = value * 10 + (t[i] - '0');
        }
        return value;
    };
    const int year = digits(0, 4), month = digits(5, 2), day = digits(8, 2);
    if (year < 0 || month < 0 || day < 0)
        return QDate();
    return QDate(year, month, day);
}

QString textOf(const Rohwert& wert) {
    return QString::fromUtf8(wert.daten, wert.laenge);
}

// A stored value as the program reads it: by the column's declared kind, in the file's
// conventions (dates as ISO texts, yes/no as 0/1).
} // namespace

// Each kind case returns only when the stored value suits that kind. Otherwise it breaks out to
// the second switch, which returns the value by its stored type.
QVariant RohwertUmwandeln(const Rohwert& wert, Spaltenart art) {
    if (wert.art == Rohwert::Null)
        return QVariant();
    const bool zahl = wert.art == Rohwert::Ganzzahl || wert.art == Rohwert::Gleitkomma;
    // A floating value is truncated toward zero by the cast, so 2.9 gives 2 and -2.9 gives -2.
    const auto alsGanzzahl = [&wert] {
        return wert.art == Rohwert::Ganzzahl ? wert.ganzzahl : qint64(wert.gleitkomma);
    };
    switch (art) {
    case Spaltenart::Ganzzahl:
        if (zahl)
            return integerVariant(alsGanzzahl());
        break;
    case Spaltenart::Zahl:
        if (zahl)
            return QVariant(wert.art == Rohwert::Ganzzahl ? double(wert.ganzzahl)
                                                          : wert.gleitkomma);
        break;
    case Spaltenart::JaNein:
        if (zahl)
            return QVariant(alsGanzzahl() != 0);
        break;
    case Spaltenart::Datum: {
        if (zahl)
            break;
        const QDate date = isoDate(reinterpret_cast<const unsigned char*>(wert.daten), wert.laenge);
        return date.isValid() ? QVariant(date) : QVariant(textOf(wert));
    }
    case Spaltenart::DatumZeit: {
        if (zahl)
            break;
        const QString text = textOf(wert);
        // Tries the full "yyyy-MM-dd HH:mm:ss" form first. Failing that, it reads the first ten
        // characters as an ISO date at midnight. An invalid date there leaves the QDateTime
        // invalid, so the text itself is returned.
        QDateTime dt = QDateTime::fromString(text, "yyyy-MM-dd HH:mm:ss");
        if (!dt.isValid())
            dt = QDateTime(QDate::fromString(text.left(10), Qt::ISODate), QTime(0, 0));
        return dt.isValid() ? QVariant(dt) : QVariant(text);
    }
    case Spaltenart::Uhrzeit: {
        if (zahl)
            break;
        const QString text = textOf(wert);
        // Texts longer than five characters are read with seconds, shorter ones as "HH:mm", so
        // "08:30" gives 8 h 30 min.
        QTime t = QTime::fromString(text, text.size() > 5 ? "HH:mm:ss" : "HH:mm");
        return t.isValid() ? QVariant(t) : QVariant(text);
    }
    case Spaltenart::Text:
        if (!zahl)
            return QVariant(textOf(wert));
        break;
    case Spaltenart::Roh:
        break;
    }
    // Fallback for a value that did not suit its declared kind, or for Roh: integers as int or
    // qlonglong, floats as double, bytes as QByteArray, and any other stored kind as UTF-8 text.
    switch (wert.art) {
    case Rohwert::Ganzzahl:
        return integerVariant(wert.ganzzahl);
    case Rohwert::Gleitkomma:
        return QVariant(wert.gleitkomma);
    case Rohwert::Bytes:
        return QVariant(QByteArray(wert.daten, wert.laenge));
    default:
        return QVariant(textOf(wert));
    }
}

} // namespace kalvento::data

/*
 * Turns database values into the German text of the reports. The Als functions convert a QVariant
 * of any stored type into a number, date, time or yes/no, and give nothing for empty values.
 * FormatWert maps the format strings it knows onto those conversions and onto the money rounding
 * of Geld. It falls back to the value's own rendering for an unknown format or a value that does
 * not convert. Both locales are function-local statics built on first use.
 */
#include "anzeigeformat.h"

#include "geld.h"

#include <QLocale>
#include <algorithm>
#include <cmath>

namespace kalvento::berichte {

namespace {

const QLocale& deutsch() {
    static const QLocale locale(QLocale::German, QLocale::Germany);
    return locale;
}

const QLocale& deutschOhneGruppen() {
    static const QLocale locale = [] {
        QLocale l(QLocale::German, QLocale::Germany);
        // Example: 1234,5 prints as "1234,5" instead of "1.234,5".
        l.setNumberOptions(QLocale::OmitGroupSeparator);
        return l;
    }();
    return locale;
}

// Two decimals rounded as money is: half away from zero on the decimal the value stands
// for (68,325 stored as 68,32499… prints 68,33), so a printed position and a printed total
// computed with Geld agree. Values beyond the cents range keep the plain double rounding.
QString zweiStellen(double wert, bool gruppieren, bool fuehrendeNull = true) {
    // NaN, infinity and values of 1e15 or more take the locale path instead.
    if (std::isfinite(wert) && std::abs(wert) < 1e15)
        return data::Geld::ausDouble(wert).zahl(gruppieren, fuehrendeNull);
    return (gruppieren ? deutsch() : deutschOhneGruppen()).toString(wert, 'f', 2);
}

// "#,###.00": no digit is forced before the comma, so 0 prints ",00" and 0,5 ",50".
QString ohneFuehrendeNull(double wert, bool gruppieren) {
    return zweiStellen(wert, gruppieren, false);
}

QString alsGeliefert(const QVariant& wert) {
    switch (wert.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return ZahlText(wert.toDouble());
    case QMetaType::QDate:
        return KurzesDatum(wert.toDate());
    case QMetaType::QDateTime: {
        const QDateTime dt = wert.toDateTime();
        // A date-time at exactly midnight prints as the date alone.
        return dt.time() == QTime(0, 0)
                   ? KurzesDatum(dt.date())
                   : KurzesDatum(dt.date()) + ' ' + dt.time().toString(QStringLiteral("HH:mm:ss"));
    }
    case QMetaType::QTime:
        return wert.toTime().toString(QStringLiteral("HH:mm:ss"));
    case QMetaType::Bool:
        return wert.toBool() ? QStringLiteral("Wahr") : QStringLiteral("Falsch");
    default:
        return wert.toString();
    }
}

} // namespace

// Zero and a string of blanks count as filled; only invalid, null or zero-length values are empty.
bool IstLeer(const QVariant& wert) {
    return !wert.isValid() || wert.isNull() ||
           (wert.typeId() == QMetaType::QString && wert.toString().isEmpty());
}

std::optional<double> AlsZahl(const QVariant& wert) {
    if (IstLeer(wert))
        return std::nullopt;
    if (wert.typeId() == QMetaType::QString) {
        const QString text = wert.toString().trimmed();
        bool ok = false;
        // The C locale is tried first, then the German one. Example: "12,5" fails the first
        // attempt and gives 12.5 in German. "1.234" already succeeds in the first attempt and
        // gives 1.234, not a thousand.
        double d = text.toDouble(&ok);
        if (!ok)
            d = deutsch().toDouble(text, &ok);
        return ok ? std::optional<double>(d) : std::nullopt;
    }
    if (wert.typeId() == QMetaType::Bool)
        return wert.toBool() ? 1.0 : 0.0;
    bool ok = false;
    const double d = wert.toDouble(&ok);
    return ok ? std::optional<double>(d) : std::nullopt;
}

std::optional<QDate> AlsDatum(const QVariant& wert) {
    if (IstLeer(wert))
        return std::nullopt;
    if (wert.typeId() == QMetaType::QDate)
        return wert.toDate();
    if (wert.typeId() == QMetaType::QDateTime)
        return wert.toDateTime().date();
    const QString text = wert.toString().trimmed();
    // Only the first ten characters are read, so a trailing time is ignored; ISO "yyyy-MM-dd" is
    // tried before "dd.MM.yyyy".
    QDate d = QDate::fromString(text.left(10), Qt::ISODate);
    if (!d.isValid())
        d = QDate::fromString(text.left(10), QStringLiteral("dd.MM.yyyy"));
    return d.isValid() ? std::optional<QDate>(d) : std::nullopt;
}

std::optional<QTime> AlsUhrzeit(const QVariant& wert) {
    if (IstLeer(wert))
        return std::nullopt;
    if (wert.typeId() == QMetaType::QTime)
        return wert.toTime();
    if (wert.typeId() == QMetaType::QDateTime)
        return wert.toDateTime().time();
    QString text = wert.toString().trimmed();
    // The size check comes before at(4), so a short text is never indexed past its end.
    if (text.size() > 10 && text.at(4) == '-') // "yyyy-MM-dd HH:mm[:ss]"
        text = text.mid(11);
    // The patterns are tried in order; "H:mm" also accepts a single-digit hour such as "9:05".
    for (const char* muster : {"HH:mm:ss", "HH:mm", "H:mm"}) {
        const QTime t = QTime::fromString(text, QLatin1String(muster));
        if (t.isValid())
            return t;
    }
    return std::nullopt;
}

bool AlsJaNein(const QVariant& wert) {
    if (IstLeer(wert))
        return false;
    if (wert.typeId() == QMetaType::QString) {
        const QString t = wert.toString().trimmed().toLower();
        // Any other text is true, for example "ja" or "x".
        return !(t == "0" || t == "false" || t == "falsch" || t == "nein");
    }
    return wert.toDouble() != 0.0;
}

QString Betrag(double wert) {
    return zweiStellen(wert, true);
}

// 'g' with 15 significant digits: 0.1 + 0.2 prints "0,3", and very large or very small values
// print with an exponent.
QString ZahlText(double wert) {
    return deutschOhneGruppen().toString(wert, 'g', 15);
}

QString LangesDatum(const QDate& datum) {
    return datum.isValid() ? deutsch().toString(datum, QStringLiteral("dddd, d. MMMM yyyy"))
                           : QString();
}

QString KurzesDatum(const QDate& datum) {
    return datum.isValid() ? datum.toString(QStringLiteral("dd.MM.yyyy")) : QString();
}

QString MonatName(int monat) {
    // 0 gives "Noch Offen"; values outside 0 to 12 give an empty string.
    if (monat == 0)
        return QStringLiteral("Noch Offen");
    if (monat < 1 || monat > 12)
        return QString();
    return deutsch().standaloneMonthName(monat, QLocale::LongFormat);
}

QString FormatWert(const QVariant& wert, const QString& format) {
    if (IstLeer(wert))
        return QString();
    if (format.isEmpty())
        return alsGeliefert(wert);

    // Dates and times are checked before any numeric format, so a date under a date format never
    // reaches AlsZahl.
    if (format == QLatin1String("dd.MM.yyyy") || format == QLatin1String("dd.MM.yy")) {
        const auto d = AlsDatum(wert);
        return d ? d->toString(format) : wert.toString();
    }
    if (format == QLatin1String("HH:mm")) {
        const auto t = AlsUhrzeit(wert);
        return t ? t->toString(format) : wert.toString();
    }

    // An identifier stored as text (a transaction number "012345") keeps its leading zeros.
    if (format == QLatin1String("0") && wert.typeId() == QMetaType::QString) {
        const QString text = wert.toString();
        // Empty text cannot get here because of IstLeer; "-5" contains a non-digit and goes on to
        // be rounded.
        if (std::all_of(text.begin(), text.end(), [](QChar c) { return c.isDigit(); }))
            return text;
    }
    const auto zahl = AlsZahl(wert);
    if (!zahl)
        return wert.toString();
    // Both spellings give grouped money formatting, for example 1234,5 prints as "1.234,50".
    if (format == QLatin1String("#.##0,00") || format == QLatin1String("##,##0.00"))
        return zweiStellen(*zahl, true);
    if (format == QStringLiteral("#.##0,00 \"€\""))
        return zweiStellen(*zahl, true) + QStringLiteral(" €");
    if (format == QLatin1String("0,00") || format == QLatin1String("0.00"))
        return zweiStellen(*zahl, false);
    if (format == QLatin1String("0"))
        return QString::number(static_cast<qint64>(std::round(*zahl)));
    if (format == QLatin1String("#,###.00"))
        return ohneFuehrendeNull(*zahl, true);
    // The same output as "#,###.00", without group separators.
    if (format == QLatin1String("#.00"))
        return ohneFuehrendeNull(*zahl, false);
    // An unknown format falls back to the value's own rendering, as if no format had been given.
    return alsGeliefert(wert);
}

} // namespace kalvento::berichte

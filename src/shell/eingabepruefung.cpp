/*
 * Turns the text of an input field into a whole or decimal number and checks it against a range.
 * The two …Lesen functions fetch the text through FeldText and trim it. They return the caller's
 * default for an empty field, and parse with the …AusText functions otherwise. A value that does
 * not parse or lies outside the range shows an error message naming the field and the bounds, then
 * moves the focus to the field with its text selected and returns nullopt.
 */
#include "eingabepruefung.h"

#include "meldungsdienst.h"
#include "modfunktionen.h"

#include <QComboBox>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTextEdit>
#include <cmath>

namespace kalvento::shell {

namespace {

// Selecting the text lets the user's next keystroke replace the refused input. A combo box is
// selected only when it is editable, that is when it has a line edit. A null field does nothing.
void Hervorheben(QWidget* feld) {
    if (!feld)
        return;
    feld->setFocus(Qt::OtherFocusReason);
    if (auto* zeile = qobject_cast<QLineEdit*>(feld))
        zeile->selectAll();
    else if (auto* liste = qobject_cast<QComboBox*>(feld); liste && liste->lineEdit())
        liste->lineEdit()->selectAll();
}

QString Zahl(qint64 wert) {
    return QString::number(wert);
}

} // namespace

std::optional<qint64> GanzzahlAusText(const QString& text) {
    // Only an optional sign followed by digits passes, so "1.0", "1e3", "0x10" and inner spaces
    // are refused before conversion.
    static const QRegularExpression ganzzahl(QStringLiteral("^[+-]?[0-9]+$"));
    const QString t = text.trimmed();
    if (!ganzzahl.match(t).hasMatch())
        return std::nullopt;
    bool ok = false;
    // A digit string beyond the qint64 range, such as "9223372036854775808", passes the pattern
    // but fails here with ok false.
    const qint64 wert = t.toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return wert;
}

std::optional<double> DezimalzahlAusText(const QString& text) {
    static const QRegularExpression dezimal(
        QStringLiteral("^[+-]?([0-9]+([.,][0-9]*)?|[.,][0-9]+)$"));
    QString t = text.trimmed();
    if (!dezimal.match(t).hasMatch())
        return std::nullopt;
    // The C locale knows only the point, so "7,5" becomes "7.5" and converts to 7.5 whatever the
    // system locale is.
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double wert = QLocale::c().toDouble(t, &ok);
    // A result that is not finite is refused like one that failed to convert.
    if (!ok || !std::isfinite(wert))
        return std::nullopt;
    return wert;
}

// An editable combo box yields its typed text. Any other widget, or null, gives an empty string,
// which the …Lesen functions read as an empty field.
QString FeldText(const QWidget* feld) {
    if (auto* zeile = qobject_cast<const QLineEdit*>(feld))
        return zeile->text();
    if (auto* liste = qobject_cast<const QComboBox*>(feld))
        return liste->currentText();
    if (auto* text = qobject_cast<const QPlainTextEdit*>(feld))
        return text->toPlainText();
    if (auto* text = qobject_cast<const QTextEdit*>(feld))
        return text->toPlainText();
    return QString();
}

std::optional<qint64> GanzzahlLesen(QWidget* feld, const QString& bezeichnung, qint64 minimum,
                                    qint64 maximum, qint64 leer) {
    const QString text = FeldText(feld).trimmed();
    // A text of only spaces counts as empty. The default is returned unchecked, so leer 0 with
    // minimum 1 still yields 0.
    if (text.isEmpty())
        return leer;
    const std::optional<qint64> wert = GanzzahlAusText(text);
    // Both bounds are inclusive: with 0 and 32767, "32767" is accepted while "32768" and "-1" are
    // refused.
    if (wert && *wert >= minimum && *wert <= maximum)
        return wert;
    shell::Meldung(QStringLiteral("Die Eingabe \"%1\" im Feld \"%2\" ist ungültig.\n"
                                  "Bitte geben Sie eine ganze Zahl von %3 bis %4 ein.")
                       .arg(text, bezeichnung, Zahl(minimum), Zahl(maximum)),
                   shell::Symbol::Fehler);
    Hervorheben(feld);
    return std::nullopt;
}

std::optional<double> DezimalzahlLesen(QWidget* feld, const QString& bezeichnung, double minimum,
                                       double maximum, double leer) {
    const QString text = FeldText(feld).trimmed();
    if (text.isEmpty())
        return leer;
    const std::optional<double> wert = DezimalzahlAusText(text);
    if (wert && *wert >= minimum && *wert <= maximum)
        return wert;
    // The bounds are formatted through ZahlAnzeigen, so they read as the windows show numbers.
    shell::Meldung(QStringLiteral("Die Eingabe \"%1\" im Feld \"%2\" ist ungültig.\n"
                                  "Bitte geben Sie eine Zahl von %3 bis %4 ein.")
                       .arg(text, bezeichnung, ZahlAnzeigen(minimum), ZahlAnzeigen(maximum)),
                   shell::Symbol::Fehler);
    Hervorheben(feld);
    return std::nullopt;
}

QString ZahlAnzeigen(double wert) {
    return data::ZahlAlsText(wert);
}

} // namespace kalvento::shell

/*
 * Helps the catalogue windows with their input fields. Two setup functions attach a handler that
 * tidies the text when a field is left. Three readers turn field text into Geld, Dezimal or QDate
 * when a record is stored. A refused value brings a message and puts focus back on the field with
 * its text selected. An empty amount reads as the default Geld() and an empty date as a null
 * QDate, but empty days are refused. DatumText is the display side of DatumLesen.
 */
#include "katalogfelder.h"

#include "eingabehilfen.h"
#include "meldungsdienst.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <functional>

using namespace kalvento::data;
using namespace kalvento::shell;

namespace kalvento::catalogue {

namespace {

// Runs the tidying when the field is left; a refused text is taken away before the message,
// so leaving the field again for the message box finds it empty.
void BeimVerlassen(QLineEdit* feld, std::function<std::optional<QString>(const QString&)> ordnen) {
    QObject::connect(feld, &QLineEdit::editingFinished, feld, [feld, ordnen] {
        // Read-only and blank fields are skipped, so a field may be emptied without a message. For
        // a refused text the message says only numbers are allowed, for both amounts and days.
        if (feld->isReadOnly() || feld->text().trimmed().isEmpty())
            return;
        if (const auto text = ordnen(feld->text())) {
            feld->setText(*text);
            return;
        }
        feld->clear();
        Meldung(QStringLiteral("Es sind nur nummerische Werte zugelassen!"), Symbol::Fehler);
        feld->setFocus();
    });
}

void Verweigern(QLineEdit* feld, const QString& text) {
    Meldung(text, Symbol::Fehler);
    feld->setFocus();
    feld->selectAll();
}

} // namespace

// Valid text is rewritten in the zahl() form, the same form PositionAnzeigen writes into the
// field.
void BetragsfeldEinrichten(QLineEdit* feld) {
    feld->setAlignment(Qt::AlignRight);
    BeimVerlassen(feld, [](const QString& text) -> std::optional<QString> {
        if (const auto betrag = Geld::ausText(text))
            return betrag->zahl();
        return std::nullopt;
    });
}

// Valid text is rewritten through Dezimal's text() form.
void TagefeldEinrichten(QLineEdit* feld) {
    feld->setAlignment(Qt::AlignRight);
    BeimVerlassen(feld, [](const QString& text) -> std::optional<QString> {
        if (const auto tage = Dezimal::ausText(text))
            return tage->text();
        return std::nullopt;
    });
}

// An empty field is read as the default Geld(). Text Geld::ausText cannot parse is refused with an
// example of the expected form.
std::optional<Geld> BetragLesen(QLineEdit* feld, const QString& bezeichnung, bool negativErlaubt) {
    const QString text = feld->text().trimmed();
    if (text.isEmpty())
        return Geld();
    const auto betrag = Geld::ausText(text);
    if (!betrag) {
        Verweigern(feld, QStringLiteral("%1: \"%2\" ist kein gültiger Betrag.\nBitte geben Sie "
                                        "einen Betrag wie 1.234,56 ein.")
                             .arg(bezeichnung, text));
        return std::nullopt;
    }
    // "Negative" means below the default Geld(). For example, "-5,00" is refused for module costs
    // but accepted for a margin read with negativErlaubt set.
    if (!negativErlaubt && *betrag < Geld()) {
        Verweigern(feld,
                   QStringLiteral("%1: Der Betrag darf nicht negativ sein.").arg(bezeichnung));
        return std::nullopt;
    }
    return betrag;
}

// Unlike amounts, an empty field is refused here. Zero is accepted, but anything below the default
// Dezimal() is not.
std::optional<Dezimal> TageLesen(QLineEdit* feld, const QString& bezeichnung) {
    const QString text = feld->text().trimmed();
    if (text.isEmpty()) {
        Verweigern(feld, QStringLiteral("%1: Bitte geben Sie die Anzahl Tage ein (eine Zahl ab 0 "
                                        "wie 2,5).")
                             .arg(bezeichnung));
        return std::nullopt;
    }
    const auto tage = Dezimal::ausText(text);
    if (!tage || *tage < Dezimal()) {
        Verweigern(feld, QStringLiteral("%1: \"%2\" ist keine gültige Anzahl Tage.\nBitte geben "
                                        "Sie eine Zahl ab 0 wie 2,5 ein.")
                             .arg(bezeichnung, text));
        return std::nullopt;
    }
    return tage;
}

// An empty field gives a null QDate, meaning no date. Text that DatumAusText rejects is reported
// as a date that does not exist.
std::optional<QDate> DatumLesen(QLineEdit* feld, const QString& bezeichnung) {
    const QString text = feld->text().trimmed();
    if (text.isEmpty())
        return QDate();
    if (const auto datum = workreports::DatumAusText(text))
        return *datum;
    Verweigern(feld, QStringLiteral("%1: Das Datum \"%2\" gibt es nicht.\nBitte geben Sie ein "
                                    "gültiges Datum in der Form TT.MM.JJJJ ein.")
                         .arg(bezeichnung, text));
    return std::nullopt;
}

QString DatumText(const QDate& datum) {
    // A null or invalid date becomes an empty string, which DatumLesen reads back as a null QDate.
    return datum.isValid() ? datum.toString(QStringLiteral("dd.MM.yyyy")) : QString();
}

} // namespace kalvento::catalogue

/*
 * Number fields of the invoice editor get typing help from an event filter, and their text is read
 * back as an exact Dezimal. ZahlenfeldEinrichten attaches a Zahlenfilter that is parented to the
 * field, so the filter lives and dies with it. Later, DezimalLesen reads the text on saving,
 * checks bounds and decimals, and itself tells the user about a refusal. FeldZahl goes the other
 * way and turns a stored value into field text through the same Zahlformat that the filter uses on
 * focus-out.
 */
#include "zahlfelder.h"

#include "eingabepruefung.h"
#include "meldungsdienst.h"
#include "rechnungspositionen.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpression>

using kalvento::data::Dezimal;

namespace kalvento::invoicing {

namespace {

// What may stand in a number field while it is typed.
bool Zahlenzeichen(const QString& text) {
    // Digits and points, then at most one comma with digits after it; "" and "12," match so a
    // comma can be typed before its decimals, "1,2,3" and "a" do not.
    static const QRegularExpression muster(QStringLiteral("^[0-9.]*(,[0-9]*)?$"));
    return muster.match(text).hasMatch();
}

class Zahlenfilter : public QObject {
public:
    Zahlenfilter(QLineEdit* feld, QWidget* naechstes) : QObject(feld), m_naechstes(naechstes) {}

protected:
    bool eventFilter(QObject* objekt, QEvent* ereignis) override {
        // The static_cast holds only because ZahlenfeldEinrichten installs this filter on
        // QLineEdit objects alone.
        auto* feld = static_cast<QLineEdit*>(objekt);
        // Read-only fields get no help: every event passes on untouched.
        if (feld->isReadOnly())
            return false;
        if (ereignis->type() == QEvent::KeyPress) {
            const auto* taste = static_cast<QKeyEvent*>(ereignis);
            if (taste->key() == Qt::Key_Escape) {
                feld->clear();
                return true;
            }
            if (taste->key() == Qt::Key_Return || taste->key() == Qt::Key_Enter) {
                if (feld->text().trimmed().isEmpty())
                    QApplication::beep();
                else if (m_naechstes)
                    m_naechstes->setFocus(Qt::TabFocusReason);
                // Enter is consumed in both cases, so the line edit itself never reacts to it.
                return true;
            }
        } else if (ereignis->type() == QEvent::KeyRelease) {
            QString text = feld->text();
            // The check runs after the key has changed the text, and chop drops the final
            // character, e.g. "12a" becomes "12" with a beep.
            if (!text.isEmpty() && !Zahlenzeichen(text)) {
                text.chop(1);
                feld->setText(text);
                feld->setCursorPosition(int(text.size()));
                QApplication::beep();
            }
        } else if (ereignis->type() == QEvent::FocusOut) {
            // Only values with at most four decimals are reformatted; returning false afterwards
            // lets the field finish its own focus-out handling.
            if (const auto zahl = Dezimal::ausText(feld->text()); zahl && zahl->stellen() <= 4)
                feld->setText(Zahlformat(*zahl));
        }
        return false;
    }

private:
    QWidget* m_naechstes;
};

} // namespace

std::optional<Dezimal> DezimalLesen(QWidget* feld, const QString& bezeichnung,
                                    const Dezimal& minimum, const Dezimal& maximum,
                                    const Dezimal& leer, int maxStellen) {
    const QString text = shell::FeldText(feld).trimmed();
    if (text.isEmpty())
        return leer;
    const std::optional<Dezimal> wert = Dezimal::ausText(text);
    // Both bounds are inclusive: with minimum 0, maximum 99999 and maxStellen 4, "99.999" passes
    // while "100.000" and "1,23456" are refused.
    if (wert && *wert >= minimum && *wert <= maximum && wert->stellen() <= maxStellen)
        return wert;
    // The bounds without decimals of their own: "von 0 bis 99.999".
    const auto grenze = [](const Dezimal& zahl) {
        const QString gezeigt = Zahlformat(zahl);
        // E.g. 99999 shown as "99.999,00" becomes "99.999", while "0,50" keeps its decimals.
        return gezeigt.endsWith(QStringLiteral(",00")) ? gezeigt.chopped(3) : gezeigt;
    };
    const QString art =
        maxStellen == 0
            ? QStringLiteral("eine ganze Zahl")
            : QStringLiteral("eine Zahl mit höchstens %1 Nachkommastellen").arg(maxStellen);
    shell::Meldung(QStringLiteral("Die Eingabe \"%1\" im Feld \"%2\" ist ungültig.\n"
                                  "Bitte geben Sie %3 von %4 bis %5 ein. Es wurde nichts "
                                  "gespeichert.")
                       .arg(text, bezeichnung, art, grenze(minimum), grenze(maximum)),
                   shell::Symbol::Fehler);
    // Focusing and selecting the whole text lets the user type the correction over the refused
    // input at once.
    feld->setFocus(Qt::OtherFocusReason);
    if (auto* zeile = qobject_cast<QLineEdit*>(feld))
        zeile->selectAll();
    return std::nullopt;
}

void ZahlenfeldEinrichten(QLineEdit* feld, QWidget* naechstes) {
    feld->installEventFilter(new Zahlenfilter(feld, naechstes));
}

QString FeldZahl(const Dezimal& zahl, bool leerBeiNull) {
    // The text is empty only with leerBeiNull set and a value equal to a default Dezimal;
    // everything else goes through Zahlformat.
    if (leerBeiNull && zahl == Dezimal())
        return QString();
    return Zahlformat(zahl);
}

} // namespace kalvento::invoicing

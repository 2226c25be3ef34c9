/*
 * Installs one event filter per line edit, parented to that edit so it is deleted with it. The
 * filter forwards key releases and some focus losses to lambdas chosen by the three set-up
 * functions. Date and time fields hand completion to DatumEingabe and UhrzeitEingabe, and date and
 * number fields take back or clear bad input with a beep. The filter leaves read-only fields
 * alone.
 */
#include "eingabehilfen.h"

#include "eingabepruefung.h"
#include "modzeiten.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTime>

namespace kalvento::workreports {

namespace {

bool IstZiffer(const QKeyEvent* e) {
    return e->key() >= Qt::Key_0 && e->key() <= Qt::Key_9; // main row and number pad alike
}

// Only keys that produce a printable character count, so Shift, arrows or Delete never trigger the
// date field's take-back.
bool Zeichentaste(const QKeyEvent* e) {
    const QString t = e->text();
    return !t.isEmpty() && t.at(0).isPrint();
}

class Tastenfilter : public QObject {
public:
    Tastenfilter(QLineEdit* feld, std::function<bool(QLineEdit*, QKeyEvent*)> taste,
                 std::function<void(QLineEdit*)> verlassen)
        : QObject(feld), m_taste(std::move(taste)), m_verlassen(std::move(verlassen)) {}

protected:
    // Reacting on key release means the typed character is already in the field when a lambda
    // inspects its text.
    bool eventFilter(QObject* objekt, QEvent* ereignis) override {
        auto* feld = static_cast<QLineEdit*>(objekt);
        if (ereignis->type() == QEvent::KeyRelease && m_taste && !feld->isReadOnly())
            return m_taste(feld, static_cast<QKeyEvent*>(ereignis));
        // Focus lost to a popup, a window switch or a programmatic change does not run the leave
        // check.
        if (ereignis->type() == QEvent::FocusOut && m_verlassen && !feld->isReadOnly()) {
            const Qt::FocusReason grund = static_cast<QFocusEvent*>(ereignis)->reason();
            if (grund == Qt::TabFocusReason || grund == Qt::BacktabFocusReason ||
                grund == Qt::MouseFocusReason || grund == Qt::ShortcutFocusReason)
                m_verlassen(feld);
        }
        // Focus events always continue to the edit. Key events continue as well, because each key
        // lambda installed here returns false.
        return false;
    }

private:
    std::function<bool(QLineEdit*, QKeyEvent*)> m_taste;
    std::function<void(QLineEdit*)> m_verlassen;
};

} // namespace

std::optional<QDate> DatumAusText(const QString& text) {
    const QString t = text.trimmed();
    // The strict pattern is tried first; "4.5.2010" fails it and matches the second pattern.
    for (const char* muster : {"dd.MM.yyyy", "d.M.yyyy"}) {
        const QDate datum = QDate::fromString(t, QString::fromLatin1(muster));
        if (datum.isValid())
            return datum;
    }
    return std::nullopt;
}

bool UhrzeitGueltig(const QString& text) {
    const QString t = text.trimmed();
    return QTime::fromString(t, QStringLiteral("HH:mm")).isValid() ||
           QTime::fromString(t, QStringLiteral("H:mm")).isValid();
}

QString UhrzeitNormal(const QString& text) {
    QTime zeit = QTime::fromString(text.trimmed(), QStringLiteral("HH:mm"));
    if (!zeit.isValid())
        zeit = QTime::fromString(text.trimmed(), QStringLiteral("H:mm"));
    // Text that is no time comes back trimmed but otherwise unchanged, while "8:30" becomes
    // "08:30".
    return zeit.isValid() ? zeit.toString(QStringLiteral("HH:mm")) : text.trimmed();
}

void DatumsfeldEinrichten(QLineEdit* feld, std::function<void()> nachZiffer) {
    feld->installEventFilter(new Tastenfilter(
        feld,
        [nachZiffer = std::move(nachZiffer)](QLineEdit* f, QKeyEvent* e) {
            if (e->key() == Qt::Key_Backspace || e->key() == Qt::Key_Left || IstZiffer(e)) {
                DatumEingabe(e->key(), f);
                if (nachZiffer)
                    nachZiffer();
            } else if (e->key() == Qt::Key_Escape) {
                f->clear();
            } else if (Zeichentaste(e) && !DatumAusText(f->text())) {
                QString text = f->text();
                text.chop(1);
                f->setText(text);
                f->setCursorPosition(int(text.size()));
                QApplication::beep();
            }
            return false;
        },
        {}));
}

void UhrzeitfeldEinrichten(QLineEdit* feld, std::function<void(QLineEdit*)> beimVerlassen) {
    feld->installEventFilter(new Tastenfilter(
        feld,
        [](QLineEdit* f, QKeyEvent* e) {
            // UhrzeitEingabe runs on every released key, but only while the field holds text.
            if (!f->text().isEmpty())
                UhrzeitEingabe(e->key(), f);
            return false;
        },
        std::move(beimVerlassen)));
}

void ZahlenfeldEinrichten(QLineEdit* feld) {
    feld->installEventFilter(new Tastenfilter(feld,
                                              [](QLineEdit* f, QKeyEvent*) {
                                                  // When DezimalzahlAusText rejects the text after a
                                                  // key release, the whole field is cleared, not just
                                                  // the last character.
                                                  if (!f->text().isEmpty() &&
                                                      !shell::DezimalzahlAusText(f->text())) {
                                                      QApplication::beep();
                                                      f->clear();
                                                  }
                                                  return false;
                                              },
                                              {}));
}

} // namespace kalvento::workreports

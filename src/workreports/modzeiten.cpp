/*
 * Provides the fixed German weekday and month names and fills combo boxes with years, weekdays or
 * months, preselecting today's entry. It also provides typing aids that add the date and time
 * separators once the text reaches a given length. The name lists are function-local statics built
 * on first use and shared by every caller.
 */
#include "modzeiten.h"

#include <QComboBox>
#include <QLineEdit>

namespace kalvento::workreports {
namespace {
constexpr int ErstesJahr = 2003;
constexpr int LetztesJahr = 2099;

// Both key code 8 and Qt::Key_Backspace count as Backspace.
bool istRuecktaste(int taste) {
    return taste == 8 || taste == Qt::Key_Backspace;
}

// Text that is not in the list leaves the current selection as it is, for example a current year
// outside 2003 to 2099.
void vorwaehlen(QComboBox* liste, const QString& text) {
    const int index = liste->findText(text);
    if (index >= 0)
        liste->setCurrentIndex(index);
}
} // namespace

const QStringList& Wochentage() {
    static const QStringList namen = {"Sonntag",    "Montag",  "Dienstag", "Mittwoch",
                                      "Donnerstag", "Freitag", "Samstag"};
    return namen;
}

const QStringList& Monate() {
    static const QStringList namen = {"Januar",    "Februar", "März",     "April",
                                      "Mai",       "Juni",    "Juli",     "August",
                                      "September", "Oktober", "November", "Dezember"};
    return namen;
}

QString MonatName(int monat) {
    if (monat == 0)
        return "Noch Offen";
    if (monat >= 1 && monat <= 12)
        return Monate().at(monat - 1);
    return QString();
}

// indexOf needs an exact match, so "märz" gives 0, the same result as an unknown name.
int MonatNummer(const QString& name) {
    const int index = int(Monate().indexOf(name));
    return index < 0 ? 0 : index + 1;
}

// For example, Monday gives 1 % 7 = 1, "Montag", and Sunday gives 7 % 7 = 0, "Sonntag".
QString WochentagName(const QDate& datum) {
    // Qt counts Monday as 1 and Sunday as 7; the list starts with Sunday.
    return datum.isValid() ? Wochentage().at(datum.dayOfWeek() % 7) : QString();
}

void DatumHeuteSetzen(QLineEdit* feld) {
    feld->setText(QDate::currentDate().toString("dd.MM.yyyy"));
}

// Appends without clearing, so a second call on the same list adds every year twice.
void JahreAnzeigen(QComboBox* liste) {
    for (int jahr = ErstesJahr; jahr <= LetztesJahr; ++jahr)
        liste->addItem(QString::number(jahr));
    vorwaehlen(liste, QString::number(QDate::currentDate().year()));
}

void WochentageAnzeigen(QComboBox* liste) {
    liste->addItems(Wochentage());
    vorwaehlen(liste, WochentagName(QDate::currentDate()));
}

void MonateAnzeigen(QComboBox* liste) {
    liste->addItems(Monate());
    vorwaehlen(liste, MonatName(QDate::currentDate().month()));
}

// Reacts only at exactly 2 or 5 characters. Longer or pasted text stays untouched, and the cursor
// is put after the added text, at 3 or 10.
void DatumEingabe(int taste, QLineEdit* feld) {
    if (istRuecktaste(taste))
        return;
    const QString text = feld->text();
    if (text.size() == 2) {
        feld->setText(text + ".");
        feld->setCursorPosition(3);
    } else if (text.size() == 5) {
        feld->setText(text + "." + QString::number(QDate::currentDate().year()));
        feld->setCursorPosition(10);
    }
}

// Adds the colon only when the text is exactly two characters long, then puts the cursor after it.
void UhrzeitEingabe(int taste, QLineEdit* feld) {
    if (istRuecktaste(taste))
        return;
    const QString text = feld->text();
    if (text.size() == 2) {
        feld->setText(text + ":");
        feld->setCursorPosition(3);
    }
}

} // namespace kalvento::workreports

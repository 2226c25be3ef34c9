#pragma once
// German weekday and month names and the typing aids for dates and times used by every
// editor. The names are fixed German texts and do not follow the system language.

#include <QDate>
#include <QString>
#include <QStringList>

class QComboBox;
class QLineEdit;

namespace kalvento::workreports {

const QStringList& Wochentage(); // "Sonntag" … "Samstag"
const QStringList& Monate();     // "Januar" … "Dezember"

QString MonatName(int monat);         // 0 "Noch Offen", 1–12 the name, else ""
int MonatNummer(const QString& name); // exact name → 1–12, else 0
QString WochentagName(const QDate& datum);

void DatumHeuteSetzen(QLineEdit* feld);    // today as dd.MM.yyyy
void JahreAnzeigen(QComboBox* liste);      // appends 2003 … 2099, presets the current year
void WochentageAnzeigen(QComboBox* liste); // appends the weekdays, presets today's
void MonateAnzeigen(QComboBox* liste);     // appends the months, presets the current one

// Typing aids, called after a key was released in the field; Backspace (key code 8 or
// Qt::Key_Backspace) does nothing, so the user can delete an added separator.
void DatumEingabe(int taste, QLineEdit* feld);   // "24" → "24.", "24.05" → "24.05.<year>"
void UhrzeitEingabe(int taste, QLineEdit* feld); // "13" → "13:"

} // namespace kalvento::workreports

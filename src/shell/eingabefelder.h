#pragma once
// The input fields of a window and what the record windows do with them: read what a field
// says (to notice unsaved changes), and switch fields between editable and read-only so
// that a read-only field also looks like one.
//
//     QList<QWidget*> felder = Eingabefelder(this);   // line edits, text fields, lists, ...
//     FelderBearbeitbar(felder, false);                // browsing: read-only, grey
//     Feldstand stand;  stand.merken(felder);  ...  stand.geaendert();
//
// Fields inside a part marked with KeineEingabefelder (navigation, function list) are not
// fields of the record; neither are fields that are read-only or disabled when first seen
// (display fields stay as their window made them).

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

namespace kalvento::shell {

// Every input control below fenster: line edits, text fields, spin and date boxes, combo
// boxes, check boxes and option buttons.
QList<QWidget*> Eingabefelder(const QWidget* fenster);

// Marks a part of a window (the navigation, the function list) whose controls are no fields.
void KeineEingabefelder(QWidget* teil);

// A field its window made read-only or disabled itself (a display field).
bool FeldGesperrt(const QWidget* feld);

// What a field shows, as text (a check box "1"/"0").
QString Feldwert(const QWidget* feld);

// Editable fields look as usual; read-only fields get the window colour as background,
// check boxes, option buttons and lists are disabled. Also takes back the yellow of a
// mandatory-field check.
void FeldBearbeitbar(QWidget* feld, bool bearbeitbar);

// The values of a set of fields at one moment.
class Feldstand {
public:
    void merken(const QList<QWidget*>& felder);
    void vergessen() { m_werte.clear(); }
    bool geaendert() const; // a field shows something else than when remembered

private:
    QList<QPair<QPointer<QWidget>, QString>> m_werte;
};

} // namespace kalvento::shell

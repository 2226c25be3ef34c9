#pragma once
// A text field that gains the focus selects its whole text, so typing replaces it, also
// when the field is clicked with the mouse.
//
//     TextBeiFokusMarkieren(this);     // every line edit of a window, combo boxes included
//     TextBeiFokusMarkieren(txtName);  // one field added later

class QLineEdit;
class QWidget;

namespace kalvento::shell {

void TextBeiFokusMarkieren(QWidget* fenster);
void TextBeiFokusMarkieren(QLineEdit* feld);

} // namespace kalvento::shell

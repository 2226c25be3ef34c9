#pragma once
// The tab order of a window follows its layout row by row: the controls of a grid row from
// left to right before the next row, a row of a form as label then field, a box layout in
// its direction, a frame or tab page as a whole at its place, the pages of a tab control one
// after the other. Controls no layout places follow in the order they were made.
//
// Every child window and the program's own dialogs set it when they are first shown, so a
// control added to a layout gets its place by construction.

class QWidget;

namespace kalvento::shell {

void TabreihenfolgeNachLayout(QWidget* fenster);

} // namespace kalvento::shell

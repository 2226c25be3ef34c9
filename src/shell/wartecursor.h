#pragma once
// The wait cursor for work the user waits on; taken back when the scope ends, also when
// the work throws.
//
//     Wartecursor warten;
//     ListeOeffnen();

#include <QApplication>

namespace kalvento::shell {

class Wartecursor {
public:
    Wartecursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Wartecursor() {
        if (QApplication::overrideCursor())
            QApplication::restoreOverrideCursor();
    }
    Wartecursor(const Wartecursor&) = delete;
    Wartecursor& operator=(const Wartecursor&) = delete;
};

} // namespace kalvento::shell

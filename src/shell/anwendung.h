#pragma once
// The program's QApplication: the last resort behind the command boundary. An exception
// that escapes an event handler outside any command (a timer, a paint) is logged and shown
// instead of ending the program.

#include <QApplication>

namespace kalvento::shell {

class Anwendung : public QApplication {
public:
    Anwendung(int& argc, char** argv);
    bool notify(QObject* empfaenger, QEvent* ereignis) override;
};

} // namespace kalvento::shell

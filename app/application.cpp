#include "application.h"

#include "caretblink.h"
#include "errorbox.h"

TApplication::TApplication(int &argc, char **argv) : QApplication(argc, argv)
{
    // An idle program wakes up for nothing: the caret rests after 10 s without input.
    new CaretBlink(std::chrono::seconds(10), this);
}

bool TApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        ErrorBox::report(std::current_exception());
        return false;
    }
}

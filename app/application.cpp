#include "application.h"

#include "caretblink.h"
#include "errorbox.h"
#include "typeface.h"

namespace {
// Run before the application object is made: the font configuration is read on a thread
// of its own meanwhile.
int &withFontsLoading(int &argc)
{
    Typeface::loadSystemConfigurationEarly();
    return argc;
}
} // namespace

TApplication::TApplication(int &argc, char **argv) : QApplication(withFontsLoading(argc), argv)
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

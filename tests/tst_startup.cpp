// A logo picture that cannot be read is a start-up error: the error box says so,
// no window is shown, and the program still exits with status 0.
//
// The test's own resources put a file that is no picture under the logo's name.
// Built-in resources are found in the order they were registered, so the built-in
// ones are taken out and come back behind it when start-up registers them.
#include "U_Admin.h"
#include "U_Tablo.h"
#include "errorbox.h"
#include "startup.h"
#include "testmain.h"

#include <QApplication>
#include <QWidget>

#include <cstdio>

static int runTests(int argc, char **argv)
{
    Q_CLEANUP_RESOURCE(resources);

    QStringList boxes;
    bool windowShown = false;
    ErrorBox::setPresenter([&](const QString &, const QString &text) {
        boxes << text;
        for (QWidget *w : QApplication::topLevelWidgets())
            windowShown = windowShown || w->isVisible();
    });
    const int status = runProgram(argc, argv);

    int failures = 0;
    auto expect = [&failures](bool ok, const char *what) {
        std::printf("%s: %s\n", ok ? "PASS" : "FAIL", what);
        failures += ok ? 0 : 1;
    };
    expect(status == 0, "the exit status is 0");
    expect(boxes.size() == 1, "one error box");
    expect(!boxes.isEmpty() && boxes.first().contains(QStringLiteral(":/images/logo.png")),
           "the box names the logo picture");
    expect(!boxes.isEmpty() && boxes.first().endsWith(u'.'), "the box's text ends in a full stop");
    expect(!windowShown, "no window was shown");
    expect(!F_Admin && !F_Tablo, "neither window is left behind");
    if (!boxes.isEmpty()) std::printf("The box said: %s\n", qPrintable(boxes.first()));
    return failures == 0 ? 0 : 1;
}

int main(int argc, char **argv)
{
    return runTests(argc, argv);
}

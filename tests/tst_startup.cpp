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
#include <QtTest>

class TestStartup : public QObject
{
    Q_OBJECT
public:
    // The program makes its own application object.
    using Application = void;
    static void initMain() { Q_CLEANUP_RESOURCE(resources); }

private slots:
    void unreadableLogo();
};

void TestStartup::unreadableLogo()
{
    QStringList boxes;
    bool windowShown = false;
    ErrorBox::setPresenter([&](const QString &, const QString &text) {
        boxes << text;
        for (QWidget *w : QApplication::topLevelWidgets())
            windowShown = windowShown || w->isVisible();
    });
    auto restore = qScopeGuard([] { ErrorBox::setPresenter({}); });
    int argc = TestMain::commandLine.argc;
    const int status = runProgram(argc, TestMain::commandLine.argv);

    QVERIFY2(status == 0, "the exit status is 0");
    QVERIFY2(boxes.size() == 1, "one error box");
    QVERIFY2(boxes.first().contains(QStringLiteral(":/images/logo.png")),
             "the box names the logo picture");
    QVERIFY2(boxes.first().endsWith(u'.'), "the box's text ends in a full stop");
    QVERIFY2(!windowShown, "no window was shown");
    QVERIFY2(!F_Admin && !F_Tablo, "neither window is left behind");
    qInfo("The box said: %s", qPrintable(boxes.first()));
}

SCOREBOARD_TEST_MAIN(TestStartup)
#include "tst_startup.moc"

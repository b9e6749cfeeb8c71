// Expand under a real X server and window manager: every time, the board ends up
// covering exactly its display, as the window manager reports it, with no second
// press, and it stays the active window. Run by under-openbox.sh at several
// desktop scales. (That a real F12 then reaches the board is tst_x11windows'.)
#include "consolefixture.h"
#include "testmain.h"

#include <QApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QtTest>

namespace {

struct Reported
{
    QRect geometry;
    bool maximised = false;
    bool operator==(const Reported &) const = default;
};

// What the window manager says of a window: its rectangle on the root window in
// device pixels, and whether it holds the maximised state.
Reported reported(WId window)
{
    const QString id = QString::number(window);
    QProcess info;
    info.start(QStringLiteral("xwininfo"), {QStringLiteral("-id"), id});
    info.waitForFinished();
    const QString text = QString::fromLocal8Bit(info.readAllStandardOutput());
    const auto field = [&text](const char *name) {
        const QRegularExpression re(QStringLiteral("%1:\\s*(-?\\d+)").arg(QLatin1String(name)));
        return re.match(text).captured(1).toInt();
    };
    QProcess prop;
    prop.start(QStringLiteral("xprop"),
               {QStringLiteral("-id"), id, QStringLiteral("_NET_WM_STATE")});
    prop.waitForFinished();
    const QString state = QString::fromLocal8Bit(prop.readAllStandardOutput());
    return {QRect(field("Absolute upper-left X"), field("Absolute upper-left Y"), field("Width"),
                  field("Height")),
            state.contains(QLatin1String("_NET_WM_STATE_MAXIMIZED_VERT")) &&
                state.contains(QLatin1String("_NET_WM_STATE_MAXIMIZED_HORZ"))};
}

} // namespace

class TestExpand : public QObject, ConsoleFixture
{
    Q_OBJECT
private slots:
    void initTestCase();
    void expandsInARow();
};

void TestExpand::initTestCase()
{
    if (QGuiApplication::platformName() != u"xcb")
        QSKIP("Needs an X server with a window manager: run through under-openbox.sh");
}

// 20 in the suite; EXPAND_RUNS=100 for a longer run, which a fault that shows once in a
// few dozen expands needs.
void TestExpand::expandsInARow()
{
    const int runs = qEnvironmentVariableIntValue("EXPAND_RUNS")
                         ? qEnvironmentVariableIntValue("EXPAND_RUNS")
                         : 20;
    int failed = 0;
    for (int i = 0; i < runs; ++i) {
        setUpWindows();
        F_Admin->show();
        QVERIFY(QTest::qWaitForWindowExposed(F_Admin));
        startBout();
        QVERIFY(QTest::qWaitForWindowExposed(F_Tablo));
        QScreen *screen = F_Tablo->screen();
        const Reported want{QRect(screen->geometry().topLeft() * screen->devicePixelRatio(),
                                  screen->size() * screen->devicePixelRatio()),
                            true};

        F_Admin->SB_Open_Tablo->click();
        Reported got;
        // Wait for the window manager, then give a late answer of its time to undo it:
        // one more reading, the round trips of two programs to the X server, which a
        // loaded machine lengthens rather than cuts short.
        (void)QTest::qWaitFor([&] { return (got = reported(F_Tablo->winId())) == want; }, 10000);
        if (got == want) {
            QCoreApplication::processEvents();
            got = reported(F_Tablo->winId());
        }
        if (!(got == want)) {
            ++failed;
            qWarning("expand %d: %d,%d %dx%d%s", i + 1, got.geometry.x(), got.geometry.y(),
                     got.geometry.width(), got.geometry.height(),
                     got.maximised ? ", maximised" : ", not maximised");
        }
        // The board was the active window before the expand and still is, where the
        // operator's keys go; its corner button (what F12 clicks) hides it.
        QTRY_VERIFY(F_Tablo->isActiveWindow());
        F_Tablo->SpeedButton1->click();
        QTRY_VERIFY(!F_Tablo->isVisible());
        tearDownWindows();
    }
    qInfo("%d of %d expands covered the display", runs - failed, runs);
    QCOMPARE(failed, 0);
}

SCOREBOARD_TEST_MAIN(TestExpand)
#include "tst_expand.moc"

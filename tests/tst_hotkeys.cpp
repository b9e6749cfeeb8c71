// The operator's keys: each clicks its button in whichever window is active, and
// does nothing while that button is disabled.
#include "consolefixture.h"
#include "testmain.h"

#include <QApplication>
#include <QtTest>
#include <functional>
#include <qpa/qwindowsysteminterface.h>

class TestHotkeys : public QObject, ConsoleFixture
{
    Q_OBJECT
private slots:
    void init();
    void cleanup() { tearDownWindows(); }

    void keyActsAsItsButton_data();
    void keyActsAsItsButton();
    void heldKeyActsOnce_data();
    void heldKeyActsOnce();
    void keysLeaveTypingAlone();

private:
    static void activate(QWidget *window)
    {
        // A transient window counts as active while its owner is: ask for the window itself.
        window->activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), window);
    }
    static QWidget *keyTarget()
    {
        QWidget *focus = QApplication::focusWidget();
        return focus ? focus : QApplication::activeWindow();
    }
};

void TestHotkeys::init()
{
    setUpWindows();
    F_Admin->show();
    QVERIFY(QTest::qWaitForWindowExposed(F_Admin));
    // The bout start shows the board and enables the two board buttons.
    startBout();
    QTRY_COMPARE(QApplication::activeWindow(), F_Tablo);
}

// What each key stands for, and how to see that its button acted.
struct Action
{
    QAbstractButton *button;
    std::function<void()> prepare;
    std::function<bool()> acted;
};

static Action actionFor(Qt::Key key)
{
    switch (key) {
    case Qt::Key_F5:
        return {F_Admin->SB_Begin, [] {}, [] { return F_Admin->Timer_round->enabled(); }};
    case Qt::Key_F6:
        return {F_Admin->SB_Pause, [] { F_Admin->Timer_round->setEnabled(true); },
                [] { return !F_Admin->Timer_round->enabled(); }};
    case Qt::Key_F7:
        return {
            F_Admin->SB_Stop, [] { F_Admin->Timer_round->setEnabled(true); },
            [] { return F_Admin->L_Round->caption() == u"2" && !F_Admin->Timer_round->enabled(); }};
    case Qt::Key_F11:
        return {F_Admin->SB_Open_Tablo, [] {}, [] { return F_Tablo->isExpanded(); }};
    default:
        return {F_Tablo->SpeedButton1, [] {}, [] { return !F_Tablo->isVisible(); }};
    }
}

void TestHotkeys::keyActsAsItsButton_data()
{
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<QString>("active");
    QTest::addColumn<bool>("disabled");
    QTest::addColumn<bool>("acts");

    const std::pair<Qt::Key, const char *> keys[] = {{Qt::Key_F5, "F5 start"},
                                                     {Qt::Key_F6, "F6 pause"},
                                                     {Qt::Key_F7, "F7 stop"},
                                                     {Qt::Key_F11, "F11 expand"}};
    for (const auto &[key, name] : keys) {
        for (const char *active : {"console", "board"}) {
            QTest::addRow("%s, %s active", name, active) << key << active << false << true;
            QTest::addRow("%s, %s active, button disabled", name, active)
                << key << active << true << false;
        }
    }
    QTest::newRow("Escape on the board hides it") << Qt::Key_Escape << "board" << false << true;
    QTest::newRow("Escape on the board, corner button disabled")
        << Qt::Key_Escape << "board" << true << false;
    QTest::newRow("Escape on the console leaves the board")
        << Qt::Key_Escape << "console" << false << false;
}

void TestHotkeys::keyActsAsItsButton()
{
    QFETCH(Qt::Key, key);
    QFETCH(QString, active);
    QFETCH(bool, disabled);
    QFETCH(bool, acts);

    const Action a = actionFor(key);
    a.prepare();
    a.button->setEnabled(!disabled);
    QSignalSpy clicks(a.button, &QAbstractButton::clicked);
    activate(active == u"console" ? static_cast<QWidget *>(F_Admin) : F_Tablo);

    QTest::keyClick(keyTarget(), key);
    QCOMPARE(clicks.count(), acts ? 1 : 0);
    // The platform reports the maximised state of the expanded board later.
    if (acts) QTRY_VERIFY(a.acted());
    QCoreApplication::processEvents();
    QCOMPARE(a.acted(), acts);
}

// A key held down repeats, and a repeated stop would skip rounds. However the window
// system reports it, a held key acts once; fresh presses act each time.
// Each step: milliseconds on the window system's clock, 'p' press, 'r' release,
// 'a' press flagged as auto-repeat.
void TestHotkeys::heldKeyActsOnce_data()
{
    QTest::addColumn<QString>("steps");
    QTest::addColumn<int>("acts");
    QTest::newRow("X auto-repeat: release and press pairs at one time")
        << "1000p 1660r 1660p 1700r 1700p 1740r 1740p 1780r 1780p 2000r" << 1;
    QTest::newRow("repeats flagged as such") << "1000p 1660a 1700a 1740a 2000r" << 1;
    QTest::newRow("repeated presses without releases") << "1000p 1660p 1700p 1740p 2000r" << 1;
    QTest::newRow("a 0.2 s tap") << "1000p 1200r" << 1;
    QTest::newRow("two taps") << "1000p 1150r 1400p 1550r" << 2;
    QTest::newRow("pressed again after its release went elsewhere") << "1000p 3000p 3100r" << 2;
}

void TestHotkeys::heldKeyActsOnce()
{
    QFETCH(QString, steps);
    QFETCH(int, acts);
    F_Admin->Timer_round->setEnabled(true);
    activate(F_Tablo);
    QWindow *window = F_Tablo->windowHandle();
    for (const QString &step : steps.split(u' ')) {
        const ulong time = step.chopped(1).toULong();
        const QChar kind = step.back();
        QWindowSystemInterface::handleKeyEvent<QWindowSystemInterface::SynchronousDelivery>(
            window, time, kind == u'r' ? QEvent::KeyRelease : QEvent::KeyPress, Qt::Key_F7,
            Qt::NoModifier, QString(), kind == u'a');
    }
    QCOMPARE(F_Admin->L_Round->caption(), QString::number(1 + acts));
}

// Function keys carry no text: an edit with the focus takes none, and Space still
// toggles the box that has the focus.
void TestHotkeys::keysLeaveTypingAlone()
{
    activate(F_Admin);
    F_Admin->E_Name_turnir->setFocus();
    const QString title = F_Admin->E_Name_turnir->text();
    QTest::keyClick(keyTarget(), Qt::Key_F5);
    QVERIFY(F_Admin->Timer_round->enabled());
    QCOMPARE(F_Admin->E_Name_turnir->text(), title);
    QCOMPARE(QApplication::focusWidget(), F_Admin->E_Name_turnir);
    QTest::keyClicks(keyTarget(), QStringLiteral("ab"));
    QVERIFY(F_Admin->E_Name_turnir->text().endsWith(QStringLiteral("AB")));

    F_Admin->ChBox_aka_chui->setFocus();
    QTest::keyClick(keyTarget(), Qt::Key_Space);
    QVERIFY(F_Admin->ChBox_aka_chui->isChecked());
}

SCOREBOARD_TEST_MAIN(TestHotkeys)
#include "tst_hotkeys.moc"

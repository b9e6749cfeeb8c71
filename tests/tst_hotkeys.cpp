// The operator's keys: each clicks its button in whichever window is active, and
// does nothing while that button is disabled. The one table of keys makes the bindings,
// the tooltips and the help's table of keys. What a key's command does is tested with
// the command, in its layer's tests; here, that the key reaches it.
#include "helpwindow.h"
#include "hotkeys.h"
#include "keepawake.h"
#include "programfixture.h"
#include "testmain.h"

#include <QAction>
#include <QApplication>
#include <QRegularExpression>
#include <QTime>
#include <QtTest>
#include <functional>
#include <qpa/qwindowsysteminterface.h>

class TestHotkeys : public QObject, ProgramFixture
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
    void pressesInARowEachAct();
    void tableDrivesKeysTipsAndHelp_data();
    void tableDrivesKeysTipsAndHelp();
    void gongCheckNamedOnTheClockButtons();
    void expandKeepsBoardActive();
    void boardBuiltAfterTheFirstFrame_data();
    void boardBuiltAfterTheFirstFrame();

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
    // A kumite bout, whose board shows the clock. The bout start shows the board and enables
    // the two board buttons.
    F_Admin->CB_kumite->click();
    startBout();
    QTRY_COMPARE(QApplication::activeWindow(), F_Tablo);
}

// What a key stands for, and how to see that its button acted.
struct Action
{
    QAbstractButton *button;
    std::function<void()> prepare;
    std::function<bool()> acted;
};

static Action actionFor(const QString &name)
{
    const auto running = [] { F_Admin->Timer_round->setEnabled(true); };
    if (name == u"start")
        return {F_Admin->SB_Begin, [] {}, [] { return F_Admin->Timer_round->enabled(); }};
    if (name == u"pause")
        return {F_Admin->SB_Pause, running, [] { return !F_Admin->Timer_round->enabled(); }};
    if (name == u"stop")
        return {F_Admin->SB_Stop, running, [] {
                    return F_Admin->L_Round->caption() == u"2" && !F_Admin->Timer_round->enabled();
                }};
    if (name == u"expand")
        return {F_Admin->SB_Open_Tablo, [] {}, [] { return F_Tablo->isExpanded(); }};
    return {F_Tablo->SpeedButton1, [] {}, [] { return !F_Tablo->isVisible(); }};
}

void TestHotkeys::keyActsAsItsButton_data()
{
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("active");
    QTest::addColumn<bool>("disabled");
    QTest::addColumn<bool>("acts");

    const Qt::KeyboardModifiers none = Qt::NoModifier;
    const struct
    {
        Qt::Key key;
        const char *name;
        const char *action;
    } keys[] = {{Qt::Key_F5, "F5", "start"},
                {Qt::Key_F6, "F6", "pause"},
                {Qt::Key_F7, "F7", "stop"},
                {Qt::Key_F11, "F11", "expand"},
                {Qt::Key_F12, "F12", "hide"},
                {Qt::Key_PageDown, "PageDown (clock stopped)", "start"},
                {Qt::Key_PageDown, "PageDown (clock running)", "pause"},
                {Qt::Key_PageUp, "PageUp", "pause"}};
    for (const auto &k : keys) {
        for (const char *active : {"console", "board"}) {
            QTest::addRow("%s %s, %s active", k.name, k.action, active)
                << k.key << none << k.action << active << false << true;
            QTest::addRow("%s %s, %s active, button disabled", k.name, k.action, active)
                << k.key << none << k.action << active << true << false;
        }
    }
    // A presenter sends Escape: it must not hide the board.
    for (const char *active : {"console", "board"})
        QTest::addRow("Escape leaves the board, %s active", active)
            << Qt::Key_Escape << none << "hide" << active << false << false;
    // A key with other modifiers is another key.
    QTest::newRow("Ctrl+F5 is not F5")
        << Qt::Key_F5 << Qt::KeyboardModifiers(Qt::ControlModifier) << "start"
        << "board" << false << false;
    QTest::newRow("Shift+PageDown is not PageDown")
        << Qt::Key_PageDown << Qt::KeyboardModifiers(Qt::ShiftModifier) << "start"
        << "console" << false << false;
    QTest::newRow("Alt+F12 is not F12")
        << Qt::Key_F12 << Qt::KeyboardModifiers(Qt::AltModifier) << "hide"
        << "board" << false << false;
}

void TestHotkeys::keyActsAsItsButton()
{
    QFETCH(Qt::Key, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(QString, action);
    QFETCH(QString, active);
    QFETCH(bool, disabled);
    QFETCH(bool, acts);

    const Action a = actionFor(action);
    a.prepare();
    a.button->setEnabled(!disabled);
    QSignalSpy clicks(a.button, &QAbstractButton::clicked);
    activate(active == u"console" ? static_cast<QWidget *>(F_Admin) : F_Tablo);

    QTest::keyClick(keyTarget(), key, modifiers);
    // The stop key acts at its second press.
    if (action == u"stop") QTest::keyClick(keyTarget(), key, modifiers);
    QCOMPARE(clicks.count(), acts ? 1 : 0);
    // The platform reports the maximised state of the expanded board later.
    if (acts) QTRY_VERIFY(a.acted());
    QCoreApplication::processEvents();
    QCOMPARE(a.acted(), acts);
}

// A key held down repeats, and a repeated stop would skip rounds. However the window
// system reports it, a held key acts once; fresh presses act each time, also when the
// modifier held with the key is let go before the key. F7 acts at its second press, or
// held down on purpose (0.8 s) after its first: once, however long it is held.
// Each step: milliseconds on the window system's clock, 'p' press, 'r' release,
// 'a' press flagged as auto-repeat. Ctrl+Up's presses carry Ctrl, its releases nothing.
// F7's acts are its stops; a press left down with no repeats is held by the clock.
void TestHotkeys::heldKeyActsOnce_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("steps");
    QTest::addColumn<int>("acts");
    QTest::newRow("F7 tapped once: asks") << "F7"
                                          << "1000p 1200r" << 0;
    QTest::newRow("F7 tapped twice") << "F7"
                                     << "1000p 1150r 1400p 1550r" << 1;
    QTest::newRow("F7 held 0.7 s: a tap") << "F7"
                                          << "1000p 1660r 1660p 1700r" << 0;
    QTest::newRow("F7 held 1 s, X auto-repeat: release and press pairs at one time")
        << "F7"
        << "1000p 1660r 1660p 1700r 1700p 1740r 1740p 1780r 1780p 1820r 1820p 2000r" << 1;
    QTest::newRow("F7 held 1 s, repeats flagged as such")
        << "F7"
        << "1000p 1660a 1700a 1740a 1780a 1820a 2000r" << 1;
    QTest::newRow("F7 held 1 s, repeated presses without releases")
        << "F7"
        << "1000p 1660p 1700p 1740p 1780p 1820p 2000r" << 1;
    QTest::newRow("F7 held 3 s: one stop") << "F7"
                                           << "1000p 1660a 1820a 2400a 3000a 3500a 4000r" << 1;
    QTest::newRow("F7 held, then tapped: asks again") << "F7"
                                                      << "1000p 1660a 1820a 2000r 2300p 2400r" << 1;
    QTest::newRow("F7 pressed again after its release went elsewhere") << "F7"
                                                                       << "1000p 3000p 3100r" << 1;
    QTest::newRow("F7 held with no repeats") << "F7"
                                             << "1000p" << 1;
    QTest::newRow("Ctrl+Up held") << "Ctrl+Up"
                                  << "1000p 1660r 1660p 1700r 1700p 2000r" << 1;
    QTest::newRow("Ctrl+Up twice, Ctrl let go first each time") << "Ctrl+Up"
                                                                << "1000p 1150r 1400p 1550r" << 2;
}

void TestHotkeys::heldKeyActsOnce()
{
    QFETCH(QString, key);
    QFETCH(QString, steps);
    QFETCH(int, acts);
    activate(F_Tablo);
    const bool stop = key == u"F7";
    if (stop) F_Admin->SB_Begin->click();
    QWindow *window = F_Tablo->windowHandle();
    for (const QString &step : steps.split(u' ')) {
        const ulong time = step.chopped(1).toULong();
        const QChar kind = step.back();
        const bool press = kind != u'r';
        QWindowSystemInterface::handleKeyEvent<QWindowSystemInterface::SynchronousDelivery>(
            window, time, press ? QEvent::KeyPress : QEvent::KeyRelease,
            stop ? Qt::Key_F7 : Qt::Key_Up, press && !stop ? Qt::ControlModifier : Qt::NoModifier,
            QString(), kind == u'a');
    }
    if (stop) {
        // A press still down is held once the time for a slip has passed.
        if (!steps.endsWith(u'r')) QTRY_COMPARE(F_Admin->L_Round->caption(), QStringLiteral("2"));
        QCOMPARE(F_Admin->L_Round->caption(), QString::number(1 + acts));
        QCOMPARE(F_Admin->Timer_round->enabled(), acts == 0);
    } else {
        // The bout started at 02:00; a second more each time.
        QCOMPARE(F_Admin->L_Sec_1->caption(), QString::number(acts));
    }
}

// Function keys carry no text: an edit with the focus takes none, nor loses the focus
// to the gong check, and Space still toggles the box that has the focus.
void TestHotkeys::keysLeaveTypingAlone()
{
    activate(F_Admin);
    F_Admin->E_Name_turnir->setFocus();
    const QString title = F_Admin->E_Name_turnir->text();
    F_Admin->showStatus(QString());
    QTest::keyClick(keyTarget(), Qt::Key_F9);
    QTRY_VERIFY(!F_Admin->L_Status->caption().isEmpty());
    QCOMPARE(QApplication::focusWidget(), F_Admin->E_Name_turnir);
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

static int clockSeconds()
{
    const QTime t = QTime::fromString(F_Admin->L_Time->caption(), QStringLiteral("mm:ss"));
    return t.minute() * 60 + t.second();
}

// Presses the program sends itself carry no time stamp: each is a fresh press, however
// close together. F8 with other modifiers than its own (none, Shift) is neither.
void TestHotkeys::pressesInARowEachAct()
{
    activate(F_Admin);
    const int start = clockSeconds();
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(keyTarget(), Qt::Key_Up, Qt::ControlModifier);
    QCOMPARE(clockSeconds(), start + 3);
    for (const Qt::KeyboardModifiers other :
         {Qt::KeyboardModifiers(Qt::ControlModifier), Qt::KeyboardModifiers(Qt::AltModifier),
          Qt::ControlModifier | Qt::ShiftModifier}) {
        QTest::keyClick(keyTarget(), Qt::Key_F8, other);
        QCOMPARE(clockSeconds(), start + 3);
    }
    for (int i = 0; i < 2; ++i)
        QTest::keyClick(keyTarget(), Qt::Key_F8);
    QCOMPARE(clockSeconds(), start + 1);
    QTest::keyClick(keyTarget(), Qt::Key_F8, Qt::ShiftModifier);
    QTest::keyClick(keyTarget(), Qt::Key_F8, Qt::ShiftModifier);
    QCOMPARE(clockSeconds(), start + 3);
}

void TestHotkeys::tableDrivesKeysTipsAndHelp_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("onBoard");
    const auto keys = Hotkeys::keys();
    for (int i = 0; i < int(keys.size()); ++i) {
        const Hotkeys::Key &k = keys[size_t(i)];
        QTest::addRow("%s, console active", qPrintable(Hotkeys::name(k))) << i << false;
        // The key that brings back a hidden board is pressed where the board is not.
        if (k.command != Hotkeys::Command::ShowExpanded)
            QTest::addRow("%s, board active", qPrintable(Hotkeys::name(k))) << i << true;
    }
}

// Each key of the table does what its row says from either window, is named in the
// tooltips where it acts and has its row in the help; nothing else is told as a key.
void TestHotkeys::tableDrivesKeysTipsAndHelp()
{
    QFETCH(int, row);
    QFETCH(bool, onBoard);
    const Hotkeys::Key &k = Hotkeys::keys()[size_t(row)];
    using C = Hotkeys::Command;
    const auto seconds = clockSeconds;

    // Where the key acts, and what shows that it did.
    const int before = seconds();
    switch (k.command) {
    case C::Pause:
    case C::Stop:
        F_Admin->SB_Begin->click();
        break;
    case C::Undo:
        F_Admin->correctTime(1);
        break;
    case C::Redo:
        F_Admin->correctTime(1);
        F_Admin->undo();
        break;
    // A hidden board: the key brings it back.
    case C::ShowExpanded:
        F_Tablo->close();
        break;
    case C::CheckGong:
        F_Admin->showStatus(QString());
        break;
    default:
        break;
    }
    QVERIFY(!F_Tablo->isExpanded());
    activate(onBoard ? static_cast<QWidget *>(F_Tablo) : F_Admin);
    QTest::keyClick(keyTarget(), k.key, k.modifiers);
    // The stop key acts at its second press.
    if (k.command == C::Stop) QTest::keyClick(keyTarget(), k.key, k.modifiers);
    switch (k.command) {
    case C::Help:
        QVERIFY(HelpWindow::of(F_Admin) && HelpWindow::of(F_Admin)->isVisible());
        break;
    case C::Start:
    case C::StartOrPause:
        QVERIFY(F_Admin->Timer_round->enabled());
        break;
    case C::Pause:
        QVERIFY(!F_Admin->Timer_round->enabled());
        break;
    case C::Stop:
        QCOMPARE(F_Admin->L_Round->caption(), QStringLiteral("2"));
        break;
    case C::Undo:
        QCOMPARE(seconds(), before);
        break;
    case C::Redo:
        QCOMPARE(seconds(), before + 1);
        break;
    case C::CheckGong:
        QTRY_VERIFY(!F_Admin->L_Status->caption().isEmpty());
        break;
    case C::ShowExpanded:
        QTRY_VERIFY(F_Tablo->isVisible() && F_Tablo->isExpanded());
        break;
    case C::Hide:
        QVERIFY(!F_Tablo->isVisible());
        break;
    case C::Correct:
        QCOMPARE(seconds(), before + k.seconds);
        break;
    }

    // Its line, in Russian, in the tooltip of each control it acts as or beside.
    QVERIFY(Hotkeys::does(k) != QString::fromUtf8(k.does));
    const QWidgetList holders = Hotkeys::toolTipHolders(k, F_Admin, F_Tablo);
    QCOMPARE(holders.isEmpty(), k.command == C::Help);
    for (QWidget *holder : holders)
        QVERIFY2(holder->toolTip().split(u'\n').contains(Hotkeys::toolTipLine(k)),
                 qPrintable(holder->toolTip()));

    // Its row in the help's table, and no row for a key not in the table: the table's
    // rows are the keys, Esc and the mouse wheel.
    const QString help = HelpWindow::manual();
    QVERIFY(help.contains(QStringLiteral("<tr><td><b>%1</b></td><td>%2</td></tr>")
                              .arg(Hotkeys::name(k), Hotkeys::does(k))));
    QCOMPARE(help.count(QStringLiteral("<tr>")), int(Hotkeys::keys().size()) + 2);
    // Every line of a tooltip naming a key is a row of the table.
    static const QRegularExpression keyLine(
        QStringLiteral("^(Ctrl\\+|Shift\\+)*(F\\d+|↑|↓|Page\\w+)\u00A0— "));
    for (QWidget *w : F_Admin->findChildren<QWidget *>() + F_Tablo->findChildren<QWidget *>()) {
        for (const QString &line : w->toolTip().split(u'\n')) {
            if (!keyLine.match(line).hasMatch()) continue;
            bool found = false;
            for (const Hotkeys::Key &other : Hotkeys::keys())
                found = found || line == Hotkeys::toolTipLine(other);
            QVERIFY2(found, qPrintable(line));
        }
    }
}

// The gong check has no button of its own: F9 triggers its action, once a press, and the
// clock buttons' tooltips name it.
void TestHotkeys::gongCheckNamedOnTheClockButtons()
{
    QSignalSpy triggered(F_Admin->gongCheckAction, &QAction::triggered);
    QTest::keyClick(keyTarget(), Qt::Key_F9);
    QCOMPARE(triggered.count(), 1);
    for (QWidget *b :
         {static_cast<QWidget *>(F_Admin->SB_Begin), static_cast<QWidget *>(F_Admin->SB_Pause),
          static_cast<QWidget *>(F_Admin->SB_Stop)})
        QVERIFY2(b->toolTip().contains(QStringLiteral("F9\u00A0— проверка гонга")),
                 qPrintable(b->toolTip()));
}

// The board expanded by its button stays the window that has the focus: the keys go to it.
void TestHotkeys::expandKeepsBoardActive()
{
    QTRY_COMPARE(QApplication::activeWindow(), F_Tablo);
    F_Admin->SB_Open_Tablo->click();
    QTRY_VERIFY(F_Tablo->isVisible());
    QCoreApplication::processEvents();
    // The keyboard's keys go to the window that has the focus: the board's.
    QCOMPARE(QGuiApplication::focusWindow(), F_Tablo->windowHandle());
    QTest::keyClick(QGuiApplication::focusWindow(), Qt::Key_F12);
    QVERIFY(!F_Tablo->isVisible());
}

void TestHotkeys::boardBuiltAfterTheFirstFrame_data()
{
    QTest::addColumn<bool>("keyFirst");
    QTest::newRow("no input") << false;
    QTest::newRow("F12 before the first frame is drawn") << true;
}

// Started as the program starts, the console comes first and the hidden board once the
// console's first frame is out, or at the first key that needs it; the board's keys,
// tooltips and keep-awake come with it.
void TestHotkeys::boardBuiltAfterTheFirstFrame()
{
    QFETCH(bool, keyFirst);
    tearDownWindows();
    const std::unique_ptr<TF_Admin> console = openConsole();
    QVERIFY(!console->hasBoard());
    QCOMPARE(F_Tablo, nullptr);
    if (keyFirst) {
        QTest::keyClick(console.get(), Qt::Key_F12);
        QVERIFY(console->hasBoard());
    }
    QVERIFY(QTest::qWaitForWindowExposed(console.get()));
    QTRY_VERIFY(console->hasBoard());
    QCOMPARE(F_Tablo, console->board());

    using C = Hotkeys::Command;
    const auto keys = Hotkeys::keys();
    const auto hide = std::find_if(keys.begin(), keys.end(),
                                   [](const Hotkeys::Key &k) { return k.command == C::Hide; });
    QVERIFY(F_Tablo->SpeedButton1->toolTip().split(u'\n').contains(Hotkeys::toolTipLine(*hide)));
    QVERIFY(console->findChild<KeepAwake *>());
    console->SB_Begin_Poedinok->click();
    QTRY_COMPARE(QApplication::activeWindow(), F_Tablo);
    QTest::keyClick(keyTarget(), Qt::Key_F12);
    QVERIFY(!F_Tablo->isVisible());
}

SCOREBOARD_TEST_MAIN(TestHotkeys)
#include "tst_hotkeys.moc"

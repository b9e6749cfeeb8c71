// Windows keeps the displays awake through the thread's execution state: held from the
// board's show to its hide. The system call is replaced by one that records what is asked.
#include "consolefixture.h"
#include "keepawake.h"
#include "testmain.h"

#include <QtTest>

namespace {

constexpr quint32 kContinuous = 0x80000000; // ES_CONTINUOUS
constexpr quint32 kSystem = 0x00000001;     // ES_SYSTEM_REQUIRED
constexpr quint32 kDisplay = 0x00000002;    // ES_DISPLAY_REQUIRED
constexpr quint32 kHold = kContinuous | kDisplay | kSystem;

QList<quint32> calls;
bool systemRefuses = false;

quint32 record(quint32 flags)
{
    calls << flags;
    // The previous state, or 0 when the call fails.
    return systemRefuses ? 0 : kContinuous;
}

} // namespace

class TestKeepAwakeWindows : public QObject, ConsoleFixture
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void heldWhileTheBoardIsShown();
    void releasedOnExit();
    void refusedSaidOnce();

private:
    static KeepAwake *awake() { return F_Admin->findChild<KeepAwake *>(); }
    KeepAwake::ExecutionStateCall m_system = nullptr;
};

void TestKeepAwakeWindows::initTestCase()
{
    m_system = KeepAwake::executionState;
    QVERIFY2(m_system, "no execution state call on this system");
    KeepAwake::executionState = record;
}

void TestKeepAwakeWindows::init()
{
    calls.clear();
    systemRefuses = false;
    setUpWindows();
    F_Admin->show();
    QVERIFY(QTest::qWaitForWindowExposed(F_Admin));
    QVERIFY(awake());
}

void TestKeepAwakeWindows::cleanup()
{
    tearDownWindows();
}

void TestKeepAwakeWindows::heldWhileTheBoardIsShown()
{
    QVERIFY(calls.isEmpty());
    startBout();
    QCOMPARE(calls, QList<quint32>{kHold});
    QVERIFY(awake()->isHeld());
    // A score click shows the board while it is visible: nothing more is asked.
    F_Admin->ChBox_aka_chui->click();
    QCOMPARE(calls.size(), 1);

    F_Tablo->SpeedButton1->click();
    QCOMPARE(calls, (QList<quint32>{kHold, kContinuous}));
    QVERIFY(!awake()->isHeld());

    F_Tablo->Show();
    QCOMPARE(calls, (QList<quint32>{kHold, kContinuous, kHold}));
    QVERIFY(F_Admin->L_Status->caption().isEmpty());
}

void TestKeepAwakeWindows::releasedOnExit()
{
    startBout();
    tearDownWindows();
    QCOMPARE(calls, (QList<quint32>{kHold, kContinuous}));
}

void TestKeepAwakeWindows::refusedSaidOnce()
{
    systemRefuses = true;
    QSignalSpy said(awake(), &KeepAwake::unavailable);
    startBout();
    QCOMPARE(said.count(), 1);
    QVERIFY(!awake()->isHeld());
    QVERIFY(F_Admin->L_Status->caption().contains(QStringLiteral("заставку не отключить")));
    QVERIFY(F_Tablo->isVisible());

    // Nothing held, so nothing to give back; asked again at the next show, not said again.
    F_Tablo->close();
    F_Tablo->Show();
    QCOMPARE(calls, (QList<quint32>{kHold, kHold}));
    QCOMPARE(said.count(), 1);
}

SCOREBOARD_TEST_MAIN(TestKeepAwakeWindows)
#include "tst_keepawake_windows.moc"

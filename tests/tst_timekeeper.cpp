// The timekeeper's table on the console, on a clock the test moves: the warning before
// time-up as the running clock comes down to it, the second countdown on its own timer
// and on both windows, the sounds' level and mute, and the status strip that tells of
// them. Which sounds are asked for, and when, is read from the console's soundAsked().
#include "clocktext.h"
#include "consolefixture.h"
#include "testmain.h"
#include "testsupport.h"
#include "tmediaplayer.h"

#include <QSignalSpy>
#include <QtTest>

using namespace std::chrono_literals;
using Sound = TF_Admin::Sound;
using State = Timekeeper::Countdown::State;

class TestTimekeeper : public QObject, ConsoleFixture
{
    Q_OBJECT
private slots:
    void init();
    void cleanup() { tearDownWindows(); }

    void warning_data();
    void warning();
    void countdown();
    void countdownKeepsItsSecond();
    void clocksApart();
    void mute();
    void level();
    void statusStrip_data();
    void statusStrip();

private:
    // Runs the round clock for that long on the test's clock, in steps of 50 ms, so that
    // a sound is seen asked for within 50 ms of its tick.
    void run(std::chrono::milliseconds length);
    void runCountdown(std::chrono::milliseconds length);
    void setWarning(int before);
    QString countdownText(int m, int s) const;

    // Outlives the windows, whose timers may still read it.
    ManualClock m_clock;
    // Running time of the round clock in this test, in ms, and the sounds asked for:
    // when, and at what loudness.
    qint64 m_ran = 0;
    QList<qint64> m_warnings, m_gongs;
    QList<std::pair<Sound, int>> m_asked;
};

void TestTimekeeper::init()
{
    setUpWindows();
    m_ran = 0;
    m_warnings.clear();
    m_gongs.clear();
    m_asked.clear();
    for (TTimer *timer : {F_Admin->Timer_round, F_Admin->Timer_countdown}) {
        timer->setClock(m_clock.reader());
        timer->setInterval(1000);
    }
    // Asked for, and never played: no file of these names is anywhere.
    F_Tablo->MediaPlayer1->setFileName(QStringLiteral("no-such-gong.mp3"));
    connect(F_Admin, &TF_Admin::soundAsked, this, [this](Sound sound, int loudness) {
        m_asked.append({sound, loudness});
        if (sound == Sound::Warning) m_warnings << m_ran;
        if (sound == Sound::Gong) m_gongs << m_ran;
    });
}

void TestTimekeeper::run(std::chrono::milliseconds length)
{
    F_Admin->SB_BeginClick(F_Admin->SB_Begin);
    for (auto ran = 0ms; ran < length; ran += 50ms) {
        m_clock.advance(50ms);
        m_ran += 50;
        F_Admin->Timer_round->deliverDue();
        F_Admin->Timer_countdown->deliverDue();
    }
    F_Admin->SB_PauseClick(F_Admin->SB_Pause);
}

void TestTimekeeper::runCountdown(std::chrono::milliseconds length)
{
    for (auto ran = 0ms; ran < length; ran += 50ms) {
        m_clock.advance(50ms);
        F_Admin->Timer_countdown->deliverDue();
    }
}

void TestTimekeeper::setWarning(int before)
{
    TF_Admin::Hall h = F_Admin->hall();
    h.warningBefore = before;
    F_Admin->setHall(h);
}

QString TestTimekeeper::countdownText(int m, int s) const
{
    return F_Admin->hall().countdownName + u' ' + clockText(m, s);
}

// Each line of `steps` acts on the clock: "from M:SS" sets round 1's time on both clocks,
// "run MS" runs it, "correct S" corrects it (the clock paused), "continue M:SS" starts a
// bout that goes on in the main time at M:SS. The warning is asked for at the running
// times given, in ms; the gong as given too.
void TestTimekeeper::warning_data()
{
    QTest::addColumn<int>("before");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QList<qint64>>("warnings");
    QTest::addColumn<QList<qint64>>("gongs");
    const QStringList round20{"from 0:20", "run 21000"};
    QTest::newRow("none, the default: the gong only")
        << 0 << round20 << QList<qint64>{} << QList<qint64>{20000};
    QTest::newRow("10 s") << 10 << round20 << QList<qint64>{10000} << QList<qint64>{20000};
    QTest::newRow("15 s") << 15 << round20 << QList<qint64>{5000} << QList<qint64>{20000};
    QTest::newRow("30 s") << 30 << QStringList{"from 1:05", "run 66000"} << QList<qint64>{35000}
                          << QList<qint64>{65000};
    QTest::newRow("a round that starts at it")
        << 15 << QStringList{"from 0:15", "run 16000"} << QList<qint64>{} << QList<qint64>{15000};
    QTest::newRow("a round that starts below it")
        << 15 << QStringList{"from 0:12", "run 13000"} << QList<qint64>{} << QList<qint64>{12000};
    QTest::newRow("a correction past it")
        << 15 << QStringList{"from 0:20", "run 3000", "correct -5", "run 13000"} << QList<qint64>{}
        << QList<qint64>{15000};
    QTest::newRow("a correction onto it")
        << 15 << QStringList{"from 0:20", "run 3000", "correct -2", "run 16000"} << QList<qint64>{}
        << QList<qint64>{18000};
    QTest::newRow("a correction above it: it comes down again")
        << 15 << QStringList{"from 0:14", "correct 3", "run 18000"} << QList<qint64>{2000}
        << QList<qint64>{17000};
    QTest::newRow("a continued bout at it") << 15 << QStringList{"continue 0:15", "run 16000"}
                                            << QList<qint64>{} << QList<qint64>{15000};
    QTest::newRow("a continued bout below it") << 15 << QStringList{"continue 0:09", "run 10000"}
                                               << QList<qint64>{} << QList<qint64>{9000};
    QTest::newRow("a continued bout above it") << 15 << QStringList{"continue 0:16", "run 17000"}
                                               << QList<qint64>{1000} << QList<qint64>{16000};
    QTest::newRow("pauses across it")
        << 15 << QStringList{"from 0:17", "run 1700", "run 200", "run 200", "run 16000"}
        << QList<qint64>{2000} << QList<qint64>{17000};
    QTest::newRow("paused at it, and run on")
        << 15 << QStringList{"from 0:16", "run 1000", "run 300", "run 15000"} << QList<qint64>{1000}
        << QList<qint64>{16000};
}

void TestTimekeeper::warning()
{
    QFETCH(int, before);
    QFETCH(QStringList, steps);
    QFETCH(QList<qint64>, warnings);
    QFETCH(QList<qint64>, gongs);
    setWarning(before);
    F_Admin->CB_kumite->setChecked(true);
    for (const QString &step : steps) {
        const QString what = step.section(u' ', 0, 0);
        const QString arg = step.section(u' ', 1);
        if (what == u"from") {
            setRound(1, arg.section(u':', 0, 0), QString::number(arg.section(u':', 1).toInt()));
        } else if (what == u"run") {
            run(std::chrono::milliseconds(arg.toInt()));
        } else if (what == u"correct") {
            F_Admin->correctTime(arg.toInt());
        } else if (what == u"continue") {
            F_Admin->RB_Proceed_round->setChecked(true);
            F_Admin->E_Proceed_min->setText(arg.section(u':', 0, 0));
            F_Admin->E_Proceed_sec->setText(arg.section(u':', 1));
            startBout();
        } else {
            QFAIL(qPrintable(step));
        }
    }
    // Seen within 50 ms of the tick that asked.
    const auto rounded = [](QList<qint64> times) {
        for (qint64 &t : times)
            t = t / 50 * 50;
        return times;
    };
    QCOMPARE(rounded(m_warnings), warnings);
    QCOMPARE(rounded(m_gongs), gongs);
}

// Started, run to 00:00 on both windows, where it sounds its signal once and turns red;
// its key then changes nothing, and its other key takes it off, the board's title back.
void TestTimekeeper::countdown()
{
    TF_Admin::Hall h = F_Admin->hall();
    h.countdownTime = {0, 12};
    F_Admin->setHall(h);
    QVERIFY(!F_Tablo->L_Countdown->isVisibleTo(F_Tablo));
    F_Admin->countdownStartOrPause();
    QCOMPARE(F_Admin->countdown().state, State::Running);
    for (TLabel *label : {F_Admin->L_Countdown, F_Tablo->L_Countdown}) {
        QCOMPARE(label->caption(), countdownText(0, 12));
        QVERIFY(label->isVisibleTo(label->window()));
    }
    QCOMPARE(F_Tablo->L_Countdown->fontColor(), clWhite);
    QVERIFY(!F_Tablo->L_Name_turnir->isVisibleTo(F_Tablo));
    QVERIFY(!F_Tablo->L_Date_turnir->isVisibleTo(F_Tablo));

    runCountdown(1950ms);
    QCOMPARE(F_Tablo->L_Countdown->caption(), countdownText(0, 11));
    QCOMPARE(F_Tablo->MediaPlayer1->soundProcessId(), 0);
    runCountdown(100ms);
    QCOMPARE(F_Tablo->L_Countdown->caption(), countdownText(0, 10));
    // Ten seconds before its signal, the sound system is readied.
    QVERIFY(F_Tablo->MediaPlayer1->soundProcessId() != 0);
    runCountdown(9900ms);
    QCOMPARE(F_Admin->L_Countdown->caption(), countdownText(0, 1));
    QVERIFY(m_asked.isEmpty());
    runCountdown(100ms);
    QCOMPARE(m_asked, (QList<std::pair<Sound, int>>{{Sound::CountdownEnd, 100}}));
    for (TLabel *label : {F_Admin->L_Countdown, F_Tablo->L_Countdown}) {
        QCOMPARE(label->caption(), countdownText(0, 0));
        QCOMPARE(label->fontColor(), SignalRed);
    }
    QVERIFY(!F_Admin->Timer_countdown->enabled());
    F_Admin->countdownStartOrPause();
    runCountdown(5000ms);
    QCOMPARE(F_Admin->countdown().state, State::Ended);
    QCOMPARE(F_Tablo->L_Countdown->caption(), countdownText(0, 0));
    QCOMPARE(m_asked.size(), 1);

    F_Admin->countdownEnd();
    QCOMPARE(F_Admin->countdown().state, State::Hidden);
    QVERIFY(!F_Admin->L_Countdown->isVisibleTo(F_Admin));
    QVERIFY(!F_Tablo->L_Countdown->isVisibleTo(F_Tablo));
    QVERIFY(F_Tablo->L_Name_turnir->isVisibleTo(F_Tablo));
    QVERIFY(F_Tablo->L_Date_turnir->isVisibleTo(F_Tablo));
}

// A pause keeps the part of a second already run, as the round clock's does; the name
// set while it runs shows at once, a time set shows at the next start.
void TestTimekeeper::countdownKeepsItsSecond()
{
    F_Admin->countdownStartOrPause();
    runCountdown(600ms);
    F_Admin->countdownStartOrPause();
    QCOMPARE(F_Admin->countdown().state, State::Paused);
    runCountdown(5000ms);
    QCOMPARE(F_Admin->countdown().left, (RoundClock::Time{3, 0}));
    F_Admin->countdownStartOrPause();
    runCountdown(350ms);
    QCOMPARE(F_Admin->countdown().left, (RoundClock::Time{3, 0}));
    runCountdown(100ms);
    QCOMPARE(F_Admin->countdown().left, (RoundClock::Time{2, 59}));

    TF_Admin::Hall h = F_Admin->hall();
    h.countdownName = QStringLiteral("отдых");
    h.countdownTime = {1, 0};
    F_Admin->setHall(h);
    QCOMPARE(F_Tablo->L_Countdown->caption(), QStringLiteral("ОТДЫХ ") + clockText(2, 59));
    F_Admin->countdownEnd();
    F_Admin->countdownStartOrPause();
    QCOMPARE(F_Tablo->L_Countdown->caption(), QStringLiteral("ОТДЫХ ") + clockText(1, 0));
}

// Neither clock's keys touch the other, and undo leaves the countdown alone.
void TestTimekeeper::clocksApart()
{
    F_Admin->CB_kumite->setChecked(true);
    startBout();
    F_Admin->SB_BeginClick(F_Admin->SB_Begin);
    const int roundTimer = F_Admin->Timer_round->timerId();
    F_Admin->countdownStartOrPause();
    QCOMPARE(F_Admin->Timer_round->timerId(), roundTimer);
    QCOMPARE(F_Admin->L_Time->caption(), clockText(2, 0));

    const Timekeeper::Countdown running = F_Admin->countdown();
    F_Admin->SB_PauseClick(F_Admin->SB_Pause);
    F_Admin->SB_StopClick(F_Admin->SB_Stop);
    F_Admin->correctTime(5);
    startBout();
    QCOMPARE(F_Admin->countdown(), running);
    QVERIFY(F_Admin->Timer_countdown->enabled());
    F_Admin->undo();
    F_Admin->undo();
    QCOMPARE(F_Admin->countdown(), running);
    QVERIFY(F_Admin->Timer_countdown->enabled());
    F_Admin->redo();
    QCOMPARE(F_Admin->countdown(), running);

    F_Admin->SB_BeginClick(F_Admin->SB_Begin);
    const int again = F_Admin->Timer_round->timerId();
    F_Admin->countdownStartOrPause();
    F_Admin->countdownStartOrPause();
    F_Admin->countdownEnd();
    QCOMPARE(F_Admin->Timer_round->timerId(), again);
}

// Muted, nothing is asked of the sound system, not even readied; the clock goes on as
// before, F9 says the sound is off, and the status strip says so in red throughout.
void TestTimekeeper::mute()
{
    setWarning(10);
    TF_Admin::Hall h = F_Admin->hall();
    h.muted = true;
    F_Admin->setHall(h);
    QVERIFY(F_Admin->L_Mute->isVisibleTo(F_Admin));
    QCOMPARE(F_Admin->L_Mute->caption(), QStringLiteral("Звук выключен"));
    QCOMPARE(F_Admin->L_Mute->fontColor(), SignalRed);

    setRound(1, QStringLiteral("0"), QStringLiteral("12"));
    run(12000ms);
    QCOMPARE(F_Admin->L_Time->caption(), clockText(0, 0));
    QCOMPARE(F_Tablo->L_Time->fontColor(), SignalRed);
    F_Admin->countdownStartOrPause();
    runCountdown(181s);
    QCOMPARE(F_Admin->countdown().state, State::Ended);
    F_Admin->checkGong();
    QCOMPARE(F_Admin->L_Status->caption().section(u' ', 2),
             QStringLiteral("Проверка гонга: звук выключен (окно «Зал», F2)"));
    QVERIFY(m_asked.isEmpty());
    QCOMPARE(F_Tablo->MediaPlayer1->soundProcessId(), 0);
    // Said in red however many notes come after it.
    F_Admin->showStatus(QStringLiteral("a note"));
    QVERIFY(F_Admin->L_Mute->isVisibleTo(F_Admin));

    h.muted = false;
    F_Admin->setHall(h);
    QVERIFY(!F_Admin->L_Mute->isVisibleTo(F_Admin));
    F_Admin->checkGong();
    QCOMPARE(m_asked, (QList<std::pair<Sound, int>>{{Sound::Gong, 100}}));
}

// Every sound is asked for at the level set, in steps of 10 from 10 % to 100 %.
void TestTimekeeper::level()
{
    TF_Admin::Hall h = F_Admin->hall();
    QCOMPARE(h.level, 100);
    h.level = 50;
    h.warningBefore = 15;
    F_Admin->setHall(h);
    setRound(1, QStringLiteral("0"), QStringLiteral("16"));
    run(17000ms);
    F_Admin->checkGong();
    h.level = 3;
    F_Admin->setHall(h);
    QCOMPARE(F_Admin->hall().level, 10);
    F_Admin->checkGong();
    QCOMPARE(m_asked,
             (QList<std::pair<Sound, int>>{
                 {Sound::Warning, 50}, {Sound::Gong, 50}, {Sound::Gong, 50}, {Sound::Gong, 10}}));
}

// The status strip's note, the mute's word and the countdown side by side, none over
// another, at the console's own size, wider, and drawn smaller on a small display.
void TestTimekeeper::statusStrip_data()
{
    QTest::addColumn<QSize>("console");
    QTest::newRow("as stored") << QSize();
    QTest::newRow("wider") << QSize(1600, 900);
    QTest::newRow("drawn smaller") << QSize(800, 500);
}

void TestTimekeeper::statusStrip()
{
    QFETCH(QSize, console);
    F_Admin->show();
    QVERIFY(QTest::qWaitForWindowExposed(F_Admin));
    if (console.isValid()) F_Admin->resize(console);
    TF_Admin::Hall h = F_Admin->hall();
    h.muted = true;
    h.countdownName = QStringLiteral("ОЖИДАНИЕ СПО");
    h.countdownTime = {59, 59};
    F_Admin->setHall(h);
    F_Admin->countdownStartOrPause();
    F_Admin->showStatus(QString(200, u'ж'));
    const QRect strip = F_Admin->P_Status->rect();
    const QRect note = F_Admin->L_Status->geometry();
    const QRect mute = F_Admin->L_Mute->geometry();
    const QRect countdown = F_Admin->L_Countdown->geometry();
    for (const QRect &r : {note, mute, countdown})
        QVERIFY2(strip.contains(r), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                   .arg(r.x())
                                                   .arg(r.y())
                                                   .arg(r.width())
                                                   .arg(r.height())));
    QVERIFY(note.right() < mute.left());
    QVERIFY(mute.right() < countdown.left());
    // Whole: neither is cut.
    for (TLabel *label : {F_Admin->L_Mute, F_Admin->L_Countdown})
        QVERIFY(label->width() + 1 >= label->textExtent().width());
    if (console == QSize(800, 500)) QVERIFY(F_Admin->layoutScale() < 1);
}

SCOREBOARD_TEST_MAIN(TestTimekeeper)
#include "tst_timekeeper.moc"

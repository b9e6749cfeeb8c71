// The round clock: ticks, the last seconds, the gong, start, pause, stop and the
// extra-time switches. Ticks are driven by calling the tick handler.
#include "clocktext.h"
#include "programfixture.h"
#include "testmain.h"
#include "testsupport.h"
#include "tmediaplayer.h"

#include <QSignalSpy>
#include <QtTest>

class TestClock : public QObject, ProgramFixture
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void lastSeconds_data();
    void lastSeconds();
    void minuteRollsOver();
    void startPauseStart();
    void stop_data();
    void stop();
    void stopAfterTheRoundRanOut();
    void extraTimeSwitch_data();
    void extraTimeSwitch();
    void untickingTheCurrentRound();
    void gongOnEveryRoundEnd();
    void separatorOfTheRegion();
    void stallIsMadeUp_data();
    void stallIsMadeUp();
    void correction_data();
    void correction();
    void correctedToZeroEndsWithoutGong();

private:
    void runRoundOut();

    // Outlives the windows, whose round timer may still read it.
    ManualClock m_clock;
};

void TestClock::init()
{
    setUpWindows();
    F_Admin->SB_BeginClick(F_Admin->SB_Begin);
}

void TestClock::cleanup()
{
    QLocale::setDefault(QLocale::system());
    tearDownWindows();
}

void TestClock::lastSeconds_data()
{
    QTest::addColumn<int>("round");
    QTest::addColumn<QString>("round4Minutes");
    QTest::addColumn<int>("nextRound");
    QTest::addColumn<TColor>("endColour");
    QTest::newRow("main time") << 1 << "1" << 2 << clWhite;
    QTest::newRow("extra time 1") << 2 << "1" << 3 << clWhite;
    QTest::newRow("extra time 2, a third follows") << 3 << "1" << 4 << clWhite;
    QTest::newRow("extra time 2, no third: stays red") << 3 << "0" << 3 << SignalRed;
    QTest::newRow("extra time 3") << 4 << "1" << 4 << clWhite;
}

void TestClock::lastSeconds()
{
    QFETCH(int, round);
    QFETCH(QString, round4Minutes);
    QFETCH(int, nextRound);
    QFETCH(TColor, endColour);
    F_Tablo->MediaPlayer1->setFileName(QStringLiteral("no-such-gong.mp3"));
    QSignalSpy gong(F_Admin, &TF_Admin::warning);
    QSignalSpy opened(F_Tablo->MediaPlayer1, &TMediaPlayer::opened);
    F_Admin->L_Min_4->setCaption(round4Minutes);
    setRound(round, QStringLiteral("0"), QStringLiteral("12"));

    // Each tick: clock text after it, colour, whether the gong was tried.
    for (int readS = 12; readS >= 1; --readS) {
        tick();
        const TColor colour = readS <= 11 ? SignalRed : clWhite;
        QCOMPARE(F_Admin->L_Time->caption(), clockText(0, readS - 1));
        QCOMPARE(F_Tablo->L_Time->caption(), clockText(0, readS - 1));
        QCOMPARE(F_Admin->L_Time->fontColor(), colour);
        QCOMPARE(F_Tablo->L_Time->fontColor(), colour);
        QCOMPARE(gong.count(), readS == 1 ? 1 : 0);
        // From 0:11 the sound system is readied; the file is touched only at 0:01.
        QCOMPARE(F_Tablo->MediaPlayer1->soundProcessId() != 0, readS <= 11);
        QCOMPARE(opened.count(), 0);
        QCOMPARE(secLabel(round)->caption(), QString::number(readS - 1));
        QCOMPARE(minLabel(round)->caption(), QStringLiteral("0"));
        QVERIFY(F_Admin->Timer_round->enabled());
        QCOMPARE(F_Admin->L_Round->caption(), QString::number(round));
    }
    tick(); // reads 0:00: the round is over
    QCOMPARE(F_Admin->L_Time->caption(), clockText(0, 0));
    QCOMPARE(F_Tablo->L_Time->fontColor(), endColour);
    QCOMPARE(F_Admin->L_Time->fontColor(), endColour);
    QVERIFY(!F_Admin->Timer_round->enabled());
    QCOMPARE(F_Admin->L_Round->caption(), QString::number(nextRound));
    QCOMPARE(gong.count(), 1);
}

void TestClock::minuteRollsOver()
{
    setRound(1, QStringLiteral("2"), QStringLiteral("0"));
    tick();
    QCOMPARE(F_Admin->L_Min_1->caption(), QStringLiteral("1"));
    QCOMPARE(F_Admin->L_Sec_1->caption(), QStringLiteral("59"));
    QCOMPARE(F_Tablo->L_Time->caption(), clockText(1, 59));
    setRound(1, QStringLiteral("0"), QStringLiteral("10"));
    tick(); // a round that starts below 0:11 does not turn red
    QCOMPARE(F_Tablo->L_Time->fontColor(), clWhite);
    QCOMPARE(F_Admin->L_Sec_1->caption(), QStringLiteral("9"));
}

void TestClock::startPauseStart()
{
    TTimer *timer = F_Admin->Timer_round;
    QVERIFY(timer->enabled());
    const int id = timer->timerId();
    F_Admin->SB_BeginClick(F_Admin->SB_Begin); // while running: nothing, not even a restart
    QCOMPARE(timer->timerId(), id);
    tick();
    F_Admin->SB_PauseClick(F_Admin->SB_Pause);
    QVERIFY(!timer->enabled());
    const QString shown = F_Admin->L_Time->caption();
    F_Admin->SB_BeginClick(F_Admin->SB_Begin);
    QVERIFY(timer->enabled());
    QCOMPARE(F_Admin->L_Time->caption(), shown);
    tick();
    // Before any bout start round 1 holds the stored 1:00, whatever the clock said.
    QCOMPARE(F_Admin->L_Time->caption(), clockText(0, 58));
}

void TestClock::stop_data()
{
    QTest::addColumn<int>("round");
    QTest::addColumn<int>("after");
    QTest::newRow("main time") << 1 << 2;
    QTest::newRow("extra time 1") << 2 << 3;
    QTest::newRow("extra time 2") << 3 << 4;
    QTest::newRow("extra time 3 stays") << 4 << 4;
}

void TestClock::stop()
{
    QFETCH(int, round);
    QFETCH(int, after);
    setRound(round, QStringLiteral("0"), QStringLiteral("11"));
    tick(); // 00:10 in red
    F_Admin->SB_StopClick(F_Admin->SB_Stop);
    QVERIFY(!F_Admin->Timer_round->enabled());
    QCOMPARE(F_Admin->L_Round->caption(), QString::number(after));
    QCOMPARE(F_Tablo->L_Time->caption(), clockText(0, 10));
    QCOMPARE(F_Tablo->L_Time->fontColor(), SignalRed);
    QCOMPARE(secLabel(round)->caption(), QStringLiteral("10"));
}

void TestClock::runRoundOut()
{
    F_Tablo->MediaPlayer1->setFileName(QStringLiteral("no-such-gong.mp3"));
    while (F_Admin->Timer_round->enabled())
        tick();
}

void TestClock::stopAfterTheRoundRanOut()
{
    setRound(1, QStringLiteral("0"), QStringLiteral("2"));
    runRoundOut();
    QCOMPARE(F_Admin->L_Round->caption(), QStringLiteral("2"));
    F_Admin->SB_StopClick(F_Admin->SB_Stop);
    QCOMPARE(F_Admin->L_Round->caption(), QStringLiteral("3"));
    // A round already at 0:00 ends on its first tick, without gong or red.
    setRound(3, QStringLiteral("0"), QStringLiteral("0"));
    F_Admin->L_Min_4->setCaption(QStringLiteral("0"));
    F_Admin->SB_BeginClick(F_Admin->SB_Begin);
    QSignalSpy gong(F_Admin, &TF_Admin::warning);
    tick();
    QVERIFY(!F_Admin->Timer_round->enabled());
    QCOMPARE(gong.count(), 0);
    QCOMPARE(F_Admin->L_Round->caption(), QStringLiteral("3"));
}

void TestClock::extraTimeSwitch_data()
{
    QTest::addColumn<int>("box");
    QTest::addColumn<int>("round");
    QTest::addColumn<bool>("lights");
    QTest::newRow("extra time 1 in round 2") << 2 << 2 << true;
    QTest::newRow("extra time 2 in round 3") << 3 << 3 << true;
    QTest::newRow("extra time 3 in round 4") << 4 << 4 << true;
    QTest::newRow("extra time 1 in round 1 springs back") << 2 << 1 << false;
    QTest::newRow("extra time 3 in round 2 springs back") << 4 << 2 << false;
}

void TestClock::extraTimeSwitch()
{
    QFETCH(int, box);
    QFETCH(int, round);
    QFETCH(bool, lights);
    startBout(); // all extra-time cells unlit, presets 2:00
    F_Admin->SB_PauseClick(F_Admin->SB_Pause);
    F_Admin->L_Round->setCaption(QString::number(round));
    minLabel(box)->setCaption(QStringLiteral("1"));
    secLabel(box)->setCaption(QStringLiteral("30"));
    const QString clockBefore = F_Admin->L_Time->caption();
    TCheckBox *check = std::array{F_Admin->ChBox_Round_2, F_Admin->ChBox_Round_3,
                                  F_Admin->ChBox_Round_4}[size_t(box - 2)];
    QSignalSpy runs(check, &QAbstractButton::toggled);
    check->setChecked(true);

    const std::array<TShape *, 4> four{F_Tablo->Shape_round_4_1, F_Tablo->Shape_round_4_2,
                                       F_Tablo->Shape_round_4_3, F_Tablo->Shape_round_4_4};
    const std::array<TShape *, 3> three{F_Tablo->Shape_round_3_1, F_Tablo->Shape_round_3_2,
                                        F_Tablo->Shape_round_3_3};
    const TColor fill = lights ? clWhite : BoardNavy;
    QCOMPARE(four[size_t(box - 1)]->brushColor(), fill);
    if (box <= 3) QCOMPARE(three[size_t(box - 1)]->brushColor(), fill);
    QCOMPARE(check->isChecked(), lights);
    QCOMPARE(minLabel(box)->fontColor(), lights ? clWhite : clGray);
    QCOMPARE(F_Admin->L_Time->caption(), lights ? clockText(1, 30) : clockBefore);
    QCOMPARE(F_Tablo->L_Time->caption(), lights ? clockText(1, 30) : clockBefore);
    // Springing back runs the switch once more, and that is all.
    QCOMPARE(runs.count(), lights ? 1 : 2);
    QVERIFY(!F_Admin->Timer_round->enabled());
    // The other extra-time cells stay as they were.
    for (int n = 2; n <= 4; ++n)
        if (n != box) QCOMPARE(four[size_t(n - 1)]->brushColor(), BoardNavy);
}

void TestClock::untickingTheCurrentRound()
{
    startBout();
    F_Admin->L_Round->setCaption(QStringLiteral("2"));
    F_Admin->ChBox_Round_2->setChecked(true);
    tick(); // 01:59 of round 2
    F_Admin->ChBox_Round_2->setChecked(false);
    QVERIFY(!F_Admin->ChBox_Round_2->isChecked());
    QCOMPARE(F_Tablo->Shape_round_3_2->brushColor(), clWhite);
    QCOMPARE(F_Tablo->L_round_4_2->fontColor(), BoardNavy);
    QCOMPARE(F_Tablo->L_Time->caption(), clockText(1, 59));
    QVERIFY(F_Admin->Timer_round->enabled());
}

void TestClock::gongOnEveryRoundEnd()
{
    // gong.mp3 lies beside the test program.
    QSignalSpy opened(F_Tablo->MediaPlayer1, &TMediaPlayer::opened);
    for (int round = 1; round <= 2; ++round) {
        setRound(round, QStringLiteral("0"), QStringLiteral("1"));
        F_Admin->SB_BeginClick(F_Admin->SB_Begin);
        tick();
        QCOMPARE(opened.count(), round);
        QVERIFY(F_Tablo->MediaPlayer1->isOpen());
        tick();
    }
    QVERIFY(opened.at(1).at(0).toString().endsWith(QStringLiteral("gong.mp3")));
}

void TestClock::separatorOfTheRegion()
{
    QLocale::setDefault(QLocale(QLocale::Finnish, QLocale::Finland));
    setRound(1, QStringLiteral("2"), QStringLiteral("0"));
    tick();
    QCOMPARE(F_Admin->L_Time->caption(), QStringLiteral("01.59"));
    QCOMPARE(F_Tablo->L_Time->caption(), QStringLiteral("01.59"));
}

void TestClock::stallIsMadeUp_data()
{
    QTest::addColumn<QString>("seconds"); // round 1's time when the clock starts: 0:ss
    QTest::addColumn<QString>("afterStall");
    QTest::addColumn<int>("roundAfter");
    QTest::addColumn<int>("gongs");
    QTest::newRow("mid-round") << "50"
                               << "44" << 1 << 0;
    QTest::newRow("across the gong and the round end") << "3"
                                                       << "0" << 2 << 1;
}

// The thread is stalled for 5 s after the first tick, on a clock the test moves: every
// second that passed is still counted, each with its own work, and the gong is asked
// for once.
void TestClock::stallIsMadeUp()
{
    QFETCH(QString, seconds);
    QFETCH(QString, afterStall);
    QFETCH(int, roundAfter);
    QFETCH(int, gongs);
    F_Tablo->MediaPlayer1->setFileName(QStringLiteral("no-such-gong.mp3"));
    QSignalSpy gong(F_Admin, &TF_Admin::warning);
    F_Admin->SB_PauseClick(F_Admin->SB_Pause);
    // This one runs on the round timer, against the test's clock.
    F_Admin->Timer_round->setClock(m_clock.reader());
    F_Admin->Timer_round->setInterval(1000);
    setRound(1, QStringLiteral("0"), seconds);
    F_Admin->SB_BeginClick(F_Admin->SB_Begin);
    m_clock.advance(std::chrono::seconds(1));
    const QString first = QString::number(seconds.toInt() - 1);
    QTRY_COMPARE(F_Admin->L_Sec_1->caption(), first);

    m_clock.advance(std::chrono::seconds(5));
    QTRY_COMPARE(F_Admin->L_Sec_1->caption(), afterStall);
    QCOMPARE(F_Admin->L_Round->caption(), QString::number(roundAfter));
    QCOMPARE(F_Admin->Timer_round->enabled(), roundAfter == 1);
    QCOMPARE(gong.count(), gongs);
    QCOMPARE(F_Tablo->L_Time->caption(), clockText(0, afterStall.toInt()));
}

// A referee's correction with the clock stopped: keys and the mouse wheel over the
// console's clock, the current round's time only, carried across minutes, kept within
// 00:00 to 59:59, red for 00:10 to 00:01 only, never a gong; refused while the clock runs.
void TestClock::correction_data()
{
    QTest::addColumn<QString>("input"); // a key with its modifiers, or "wheel N"
    QTest::addColumn<int>("round");
    QTest::addColumn<QString>("before"); // the round's time, m:s
    QTest::addColumn<bool>("running");
    QTest::addColumn<QString>("after");
    QTest::addColumn<TColor>("colour");
    QTest::addColumn<QString>("note");

    QTest::newRow("Ctrl+Up") << "Ctrl+Up" << 1 << "1:23" << false << "1:24" << clWhite
                             << "Время поправлено: 01:23 → 01:24";
    QTest::newRow("Ctrl+Down carries a minute") << "Ctrl+Down" << 1 << "1:0" << false << "0:59"
                                                << clWhite << "Время поправлено: 01:00 → 00:59";
    QTest::newRow("Ctrl+Shift+Up carries a minute")
        << "Ctrl+Shift+Up" << 1 << "0:55" << false << "1:5" << clWhite
        << "Время поправлено: 00:55 → 01:05";
    QTest::newRow("Ctrl+Shift+Down into the last ten seconds")
        << "Ctrl+Shift+Down" << 1 << "0:15" << false << "0:5" << SignalRed
        << "Время поправлено: 00:15 → 00:05";
    QTest::newRow("00:11 - 1 s is red") << "Ctrl+Down" << 1 << "0:11" << false << "0:10"
                                        << SignalRed << "Время поправлено: 00:11 → 00:10";
    QTest::newRow("00:10 + 1 s is white") << "Ctrl+Up" << 1 << "0:10" << false << "0:11" << clWhite
                                          << "Время поправлено: 00:10 → 00:11";
    QTest::newRow("00:01 is red") << "Ctrl+Down" << 1 << "0:2" << false << "0:1" << SignalRed
                                  << "Время поправлено: 00:02 → 00:01";
    QTest::newRow("00:00 is white") << "Ctrl+Down" << 1 << "0:1" << false << "0:0" << clWhite
                                    << "Время поправлено: 00:01 → 00:00";
    QTest::newRow("stops at 00:00") << "Ctrl+Shift+Down" << 1 << "0:4" << false << "0:0" << clWhite
                                    << "Время поправлено: 00:04 → 00:00";
    QTest::newRow("at 00:00 nothing lower")
        << "Ctrl+Down" << 1 << "0:0" << false << "0:0" << clWhite
        << "Время не поправлено: допустимо от 00:00 до 59:59";
    QTest::newRow("stops at 59:59") << "Ctrl+Shift+Up" << 1 << "59:55" << false << "59:59"
                                    << clWhite << "Время поправлено: 59:55 → 59:59";
    QTest::newRow("at 59:59 nothing higher")
        << "Ctrl+Up" << 1 << "59:59" << false << "59:59" << clWhite
        << "Время не поправлено: допустимо от 00:00 до 59:59";
    QTest::newRow("the round that the round number names")
        << "Ctrl+Up" << 3 << "2:0" << false << "2:1" << clWhite
        << "Время поправлено: 02:00 → 02:01";
    QTest::newRow("wheel, two notches up") << "wheel 2" << 1 << "1:23" << false << "1:25" << clWhite
                                           << "Время поправлено: 01:23 → 01:25";
    QTest::newRow("wheel, a notch down") << "wheel -1" << 2 << "1:0" << false << "0:59" << clWhite
                                         << "Время поправлено: 01:00 → 00:59";
    QTest::newRow("refused while the clock runs")
        << "Ctrl+Up" << 1 << "1:23" << true << "1:23" << clWhite
        << "Часы идут: сначала поставьте их на паузу (F6), чтобы поправить время";
    QTest::newRow("wheel refused while the clock runs")
        << "wheel 1" << 1 << "1:23" << true << "1:23" << clWhite
        << "Часы идут: сначала поставьте их на паузу (F6), чтобы поправить время";
}

void TestClock::correction()
{
    QFETCH(QString, input);
    QFETCH(int, round);
    QFETCH(QString, before);
    QFETCH(bool, running);
    QFETCH(QString, after);
    QFETCH(TColor, colour);
    QFETCH(QString, note);
    F_Tablo->MediaPlayer1->setFileName(QStringLiteral("no-such-gong.mp3"));
    QSignalSpy gong(F_Admin, &TF_Admin::warning);
    F_Admin->Timer_round->setEnabled(running);
    setRound(round, before.section(u':', 0, 0), before.section(u':', 1, 1));
    // Another round's time, which no correction touches.
    const int other = round == 1 ? 2 : 1;
    minLabel(other)->setCaption(QStringLiteral("3"));
    secLabel(other)->setCaption(QStringLiteral("0"));
    const QString clockBefore = F_Admin->L_Time->caption();

    if (input.startsWith(u"wheel")) {
        TLabel *clock = F_Admin->L_Time;
        const QPointF at = QRectF(clock->rect()).center();
        QWheelEvent turn(at, clock->mapToGlobal(at), QPoint(),
                         QPoint(0, input.section(u' ', 1).toInt() * 120), Qt::NoButton,
                         Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(clock, &turn);
    } else {
        const QKeySequence keys(input);
        QTest::keyClick(F_Admin, Qt::Key(keys[0].key()), keys[0].keyboardModifiers());
    }

    const QString minutes = after.section(u':', 0, 0), seconds = after.section(u':', 1, 1);
    QCOMPARE(F_Admin->L_Round->caption(), QString::number(round));
    QCOMPARE(minLabel(round)->caption(), minutes);
    QCOMPARE(secLabel(round)->caption(), seconds);
    QCOMPARE(minLabel(other)->caption(), QStringLiteral("3"));
    QCOMPARE(secLabel(other)->caption(), QStringLiteral("0"));
    const bool changed = after != before;
    const QString clock = changed ? clockText(minutes.toInt(), seconds.toInt()) : clockBefore;
    QCOMPARE(F_Admin->L_Time->caption(), clock);
    QCOMPARE(F_Tablo->L_Time->caption(), clock);
    QCOMPARE(F_Admin->L_Time->fontColor(), colour);
    QCOMPARE(F_Tablo->L_Time->fontColor(), colour);
    QCOMPARE(F_Admin->Timer_round->enabled(), running);
    QVERIFY2(F_Admin->L_Status->caption().endsWith(note), qPrintable(F_Admin->L_Status->caption()));
    QCOMPARE(gong.count(), 0);
    QCOMPARE(F_Tablo->MediaPlayer1->soundProcessId(), 0);
}

// A round corrected to 00:00 ends on its next tick, as one that starts at 00:00 does.
void TestClock::correctedToZeroEndsWithoutGong()
{
    F_Tablo->MediaPlayer1->setFileName(QStringLiteral("no-such-gong.mp3"));
    QSignalSpy gong(F_Admin, &TF_Admin::warning);
    F_Admin->SB_PauseClick(F_Admin->SB_Pause);
    setRound(1, QStringLiteral("0"), QStringLiteral("3"));
    QTest::keyClick(F_Admin, Qt::Key_Down, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(F_Admin->L_Time->caption(), clockText(0, 0));
    F_Admin->SB_BeginClick(F_Admin->SB_Begin);
    tick();
    QVERIFY(!F_Admin->Timer_round->enabled());
    QCOMPARE(F_Admin->L_Round->caption(), QStringLiteral("2"));
    QCOMPARE(F_Admin->L_Time->caption(), clockText(0, 0));
    QCOMPARE(gong.count(), 0);
}

SCOREBOARD_TEST_MAIN(TestClock)
#include "tst_clock.moc"

// The round clock: ticks, the last seconds, the gong, start, pause, stop and the
// extra-time switches. Ticks are driven by calling the tick handler.
#include "clocktext.h"
#include "consolefixture.h"
#include "testmain.h"
#include "testsupport.h"
#include "tmediaplayer.h"

#include <QSignalSpy>
#include <QtTest>

class TestClock : public QObject, ConsoleFixture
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
    void correctionAfterTheRoundEnded_data();
    void correctionAfterTheRoundEnded();
    void runsAndPauses_data();
    void runsAndPauses();
    void freshSecond_data();
    void freshSecond();
    void startSwitchesOnTheRoundItRuns_data();
    void startSwitchesOnTheRoundItRuns();
    void stopKey_data();
    void stopKey();
    void kataHasNoClock_data();
    void kataHasNoClock();

private:
    void runRoundOut();
    // The round timer on the test's clock, stopped; Start and Pause as the buttons do.
    void onTestClock();
    // Runs the clock for that long on the test's clock, delivering the ticks that fall.
    void run(std::chrono::milliseconds length);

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
    QTest::addColumn<QString>("note"); // what Start will do
    QTest::newRow("main time") << 1 << 2
                               << "«Осн. время» закончено досрочно; F5 запустит «1 доп. время»";
    QTest::newRow("extra time 1")
        << 2 << 3 << "«1 доп. время» закончено досрочно; F5 запустит «2 доп. время»";
    QTest::newRow("extra time 2")
        << 3 << 4 << "«2 доп. время» закончено досрочно; F5 запустит «3 доп. время»";
    QTest::newRow("extra time 3 stays") << 4 << 4 << "«3 доп. время» закончено досрочно";
}

void TestClock::stop()
{
    QFETCH(int, round);
    QFETCH(int, after);
    QFETCH(QString, note);
    setRound(round, QStringLiteral("0"), QStringLiteral("11"));
    tick(); // 00:10 in red
    F_Admin->SB_StopClick(F_Admin->SB_Stop);
    QVERIFY(!F_Admin->Timer_round->enabled());
    QCOMPARE(F_Admin->L_Round->caption(), QString::number(after));
    QCOMPARE(F_Tablo->L_Time->caption(), clockText(0, 10));
    QCOMPARE(F_Tablo->L_Time->fontColor(), SignalRed);
    QCOMPARE(secLabel(round)->caption(), QStringLiteral("10"));
    QVERIFY2(F_Admin->L_Status->caption().endsWith(note), qPrintable(F_Admin->L_Status->caption()));
}

void TestClock::runRoundOut()
{
    F_Tablo->MediaPlayer1->setFileName(QStringLiteral("no-such-gong.mp3"));
    // No round holds more than 59:59, and one tick more ends it.
    for (int i = 0; i <= 59 * 60 + 59 && F_Admin->Timer_round->enabled(); ++i)
        tick();
    QVERIFY2(!F_Admin->Timer_round->enabled(), "the round did not run out");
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
    // A box that springs back says why.
    QCOMPARE(F_Admin->L_Status->caption().contains(QStringLiteral("сейчас не отмечается")),
             !lights);
    // The other extra-time cells stay as they were.
    for (int n = 2; n <= 4; ++n)
        if (n != box) QCOMPARE(four[size_t(n - 1)]->brushColor(), BoardNavy);
}

void TestClock::untickingTheCurrentRound()
{
    F_Admin->CB_kumite->click();
    startBout();
    F_Admin->L_Round->setCaption(QStringLiteral("2"));
    F_Admin->ChBox_Round_2->setChecked(true);
    F_Admin->SB_BeginClick(F_Admin->SB_Begin);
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

// A referee's correction with the clock stopped, as its keys make it (which keys, in
// tst_hotkeys) and by the mouse wheel over the console's clock: the current round's time only,
// carried across minutes, kept within 00:00 to 59:59, red for 00:10 to 00:01 only, never a gong;
// refused while the clock runs.
void TestClock::correction_data()
{
    QTest::addColumn<QString>("input"); // seconds the correction adds, or "wheel N"
    QTest::addColumn<int>("round");
    QTest::addColumn<QString>("before"); // the round's time, m:s
    QTest::addColumn<bool>("running");
    QTest::addColumn<QString>("after");
    QTest::addColumn<TColor>("colour");
    QTest::addColumn<QString>("note");

    QTest::newRow("a second more")
        << "+1" << 1 << "1:23" << false << "1:24" << clWhite << "Время поправлено: 01:23 → 01:24";
    QTest::newRow("a second less carries a minute")
        << "-1" << 1 << "1:0" << false << "0:59" << clWhite << "Время поправлено: 01:00 → 00:59";
    QTest::newRow("ten seconds more carry a minute")
        << "+10" << 1 << "0:55" << false << "1:5" << clWhite << "Время поправлено: 00:55 → 01:05";
    QTest::newRow("ten seconds less, into the last ten seconds")
        << "-10" << 1 << "0:15" << false << "0:5" << SignalRed << "Время поправлено: 00:15 → 00:05";
    QTest::newRow("00:11 - 1 s is red")
        << "-1" << 1 << "0:11" << false << "0:10" << SignalRed << "Время поправлено: 00:11 → 00:10";
    QTest::newRow("00:10 + 1 s is white")
        << "+1" << 1 << "0:10" << false << "0:11" << clWhite << "Время поправлено: 00:10 → 00:11";
    QTest::newRow("00:01 is red") << "-1" << 1 << "0:2" << false << "0:1" << SignalRed
                                  << "Время поправлено: 00:02 → 00:01";
    QTest::newRow("00:00 is white")
        << "-1" << 1 << "0:1" << false << "0:0" << clWhite << "Время поправлено: 00:01 → 00:00";
    QTest::newRow("stops at 00:00")
        << "-10" << 1 << "0:4" << false << "0:0" << clWhite << "Время поправлено: 00:04 → 00:00";
    QTest::newRow("at 00:00 nothing lower") << "-1" << 1 << "0:0" << false << "0:0" << clWhite
                                            << "Время не поправлено: допустимо от 00:00 до 59:59";
    QTest::newRow("stops at 59:59") << "+10" << 1 << "59:55" << false << "59:59" << clWhite
                                    << "Время поправлено: 59:55 → 59:59";
    QTest::newRow("at 59:59 nothing higher") << "+1" << 1 << "59:59" << false << "59:59" << clWhite
                                             << "Время не поправлено: допустимо от 00:00 до 59:59";
    QTest::newRow("the round that the round number names")
        << "+1" << 3 << "2:0" << false << "2:1" << clWhite << "Время поправлено: 02:00 → 02:01";
    QTest::newRow("wheel, two notches up") << "wheel 2" << 1 << "1:23" << false << "1:25" << clWhite
                                           << "Время поправлено: 01:23 → 01:25";
    QTest::newRow("wheel, a notch down") << "wheel -1" << 2 << "1:0" << false << "0:59" << clWhite
                                         << "Время поправлено: 01:00 → 00:59";
    QTest::newRow("refused while the clock runs")
        << "+1" << 1 << "1:23" << true << "1:23" << clWhite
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
        F_Admin->correctTime(input.toInt());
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
    F_Admin->correctTime(-10);
    QCOMPARE(F_Admin->L_Time->caption(), clockText(0, 0));
    F_Admin->SB_BeginClick(F_Admin->SB_Begin);
    tick();
    QVERIFY(!F_Admin->Timer_round->enabled());
    QCOMPARE(F_Admin->L_Round->caption(), QStringLiteral("2"));
    QCOMPARE(F_Admin->L_Time->caption(), clockText(0, 0));
    QCOMPARE(gong.count(), 0);
}

// After a round ran out or was stopped, the clocks still show it: a correction takes that
// round back (the round number returns to it) and corrects its time, its cells as they
// were; F5 then runs it out with its gong. Another round's time is never touched.
void TestClock::correctionAfterTheRoundEnded_data()
{
    QTest::addColumn<bool>("stopped"); // Stop at 00:05; otherwise the round ran out
    QTest::addColumn<int>("round");
    QTest::addColumn<int>("seconds");   // the correction
    QTest::addColumn<QString>("after"); // of the ended round, m:s
    QTest::newRow("after the gong, main time") << false << 1 << +1 << "0:1";
    QTest::newRow("after the gong, extra time 2") << false << 3 << +1 << "0:1";
    QTest::newRow("after the gong, ten seconds") << false << 2 << +10 << "0:10";
    QTest::newRow("after Stop, main time") << true << 1 << +1 << "0:6";
    QTest::newRow("after Stop, down") << true << 2 << -1 << "0:4";
    QTest::newRow("after Stop, extra time 3 stays") << true << 4 << +1 << "0:6";
}

void TestClock::correctionAfterTheRoundEnded()
{
    QFETCH(bool, stopped);
    QFETCH(int, round);
    QFETCH(int, seconds);
    QFETCH(QString, after);
    F_Tablo->MediaPlayer1->setFileName(QStringLiteral("no-such-gong.mp3"));
    QSignalSpy gong(F_Admin, &TF_Admin::warning);
    for (int n = 1; n <= 4; ++n) {
        minLabel(n)->setCaption(QStringLiteral("2"));
        secLabel(n)->setCaption(QStringLiteral("0"));
    }
    setRound(round, QStringLiteral("0"), stopped ? QStringLiteral("6") : QStringLiteral("2"));
    if (stopped) {
        tick(); // 00:05
        F_Admin->SB_StopClick(F_Admin->SB_Stop);
    } else {
        runRoundOut();
    }
    QCOMPARE(gong.count(), stopped ? 0 : 1);
    const int next = std::min(round + 1, 4);
    QCOMPARE(F_Admin->L_Round->caption(), QString::number(next));
    QCOMPARE(F_Admin->shownRound(), round);
    const TColor cellBefore = F_Tablo->Shape_round_4_2->brushColor();

    F_Admin->correctTime(seconds);
    const int m = after.section(u':', 0, 0).toInt(), s = after.section(u':', 1, 1).toInt();
    QCOMPARE(F_Admin->L_Round->caption(), QString::number(round));
    QCOMPARE(minLabel(round)->caption(), QString::number(m));
    QCOMPARE(secLabel(round)->caption(), QString::number(s));
    for (int n = 1; n <= 4; ++n) {
        if (n == round) continue;
        QCOMPARE(minLabel(n)->caption(), QStringLiteral("2"));
        QCOMPARE(secLabel(n)->caption(), QStringLiteral("0"));
    }
    for (TLabel *clock : {F_Admin->L_Time, F_Tablo->L_Time}) {
        QCOMPARE(clock->caption(), clockText(m, s));
        QCOMPARE(clock->fontColor(), m == 0 && s <= 10 ? SignalRed : clWhite);
    }
    QCOMPARE(F_Tablo->Shape_round_4_2->brushColor(), cellBefore);

    // F5 runs the corrected time out, with its gong, and the round ends as before.
    const int gongs = gong.count();
    F_Admin->SB_BeginClick(F_Admin->SB_Begin);
    runRoundOut();
    QCOMPARE(gong.count(), gongs + 1);
    QCOMPARE(F_Admin->L_Round->caption(), QString::number(next));
}

void TestClock::onTestClock()
{
    F_Admin->SB_PauseClick(F_Admin->SB_Pause);
    F_Admin->Timer_round->setClock(m_clock.reader());
    F_Admin->Timer_round->setInterval(1000);
    F_Tablo->MediaPlayer1->setFileName(QStringLiteral("no-such-gong.mp3"));
}

void TestClock::run(std::chrono::milliseconds length)
{
    F_Admin->SB_BeginClick(F_Admin->SB_Begin);
    m_clock.advance(length);
    F_Admin->Timer_round->deliverDue();
    F_Admin->SB_PauseClick(F_Admin->SB_Pause);
}

// Runs with a pause after each, on a clock the test moves: the clock counts the time
// that ran, each pause keeping the part of a second already run.
void TestClock::runsAndPauses_data()
{
    QTest::addColumn<QList<int>>("runs"); // ms
    QTest::addColumn<QString>("after");   // from 01:00
    QTest::newRow("ten runs of 0.6 s take 6 s off") << QList<int>(10, 600) << "0:54";
    QTest::newRow("thirty runs of 0.5 s take 15 s off") << QList<int>(30, 500) << "0:45";
    QTest::newRow("0.4 s, then 0.6 s: a second") << QList<int>{400, 600} << "0:59";
    QTest::newRow("0.4 s, then 0.5 s: not yet") << QList<int>{400, 500} << "1:0";
    QTest::newRow("2.5 s, then 0.5 s: three seconds") << QList<int>{2500, 500} << "0:57";
    QTest::newRow("a run of 61 s ends the round") << QList<int>{61000} << "0:0";
}

void TestClock::runsAndPauses()
{
    QFETCH(QList<int>, runs);
    QFETCH(QString, after);
    onTestClock();
    setRound(1, QStringLiteral("1"), QStringLiteral("0"));
    for (TLabel *clock : {F_Admin->L_Time, F_Tablo->L_Time})
        clock->setCaption(clockText(1, 0));
    for (const int ms : runs)
        run(std::chrono::milliseconds(ms));
    QCOMPARE(F_Admin->L_Min_1->caption(), after.section(u':', 0, 0));
    QCOMPARE(F_Admin->L_Sec_1->caption(), after.section(u':', 1, 1));
    const int m = after.section(u':', 0, 0).toInt(), s = after.section(u':', 1, 1).toInt();
    QCOMPARE(F_Tablo->L_Time->caption(), clockText(m, s));
}

// A round's end, Stop and the bout start begin a fresh second: 0.6 s run before them is
// dropped, and the next Start ticks a whole second later.
void TestClock::freshSecond_data()
{
    QTest::addColumn<QString>("event");
    QTest::newRow("Stop") << "stop";
    QTest::newRow("the bout start") << "bout start";
    QTest::newRow("a round's end") << "end";
    QTest::newRow("a pause keeps it") << "pause";
}

void TestClock::freshSecond()
{
    using namespace std::chrono_literals;
    QFETCH(QString, event);
    onTestClock();
    F_Admin->Time_Round_2->setText(QStringLiteral("2"));
    setRound(1, QStringLiteral("1"), QStringLiteral("0"));
    if (event == u"end") {
        setRound(1, QStringLiteral("0"), QStringLiteral("1"));
        run(1600ms); // the gong at 1 s; 0.6 s of the round's last second
        run(400ms);  // the round ends
        QCOMPARE(F_Admin->L_Round->caption(), QStringLiteral("2"));
    } else {
        run(600ms);
    }
    if (event == u"stop") F_Admin->SB_StopClick(F_Admin->SB_Stop);
    if (event == u"bout start") {
        F_Admin->CB_kumite->click();
        startBout();
    }
    const int round = F_Admin->L_Round->caption().toInt();
    setRound(round, QStringLiteral("1"), QStringLiteral("0"));
    run(400ms);
    QCOMPARE(secLabel(round)->caption(),
             event == u"pause" ? QStringLiteral("59") : QStringLiteral("0"));
    run(600ms);
    QCOMPARE(secLabel(round)->caption(), QStringLiteral("59"));
}

// Start after a round's end or a stop runs the next round, and the round that runs is the
// round the board lights: its box is ticked first if it is not, as the operator's tick
// would, in an operation of its own.
void TestClock::startSwitchesOnTheRoundItRuns_data()
{
    QTest::addColumn<bool>("stopped");   // by Stop, else run out
    QTest::addColumn<bool>("boxTicked"); // by the operator before Start
    QTest::newRow("after the round's end") << false << false;
    QTest::newRow("after the round's end, its box ticked") << false << true;
    QTest::newRow("after Stop") << true << false;
    QTest::newRow("after Stop, its box ticked") << true << true;
}

void TestClock::startSwitchesOnTheRoundItRuns()
{
    QFETCH(bool, stopped);
    QFETCH(bool, boxTicked);
    F_Admin->CB_kumite->click();
    F_Admin->Time_Round_2->setText(QStringLiteral("1"));
    startBout();
    F_Admin->SB_BeginClick(F_Admin->SB_Begin);
    tick(); // 01:59
    if (stopped) {
        F_Admin->SB_StopClick(F_Admin->SB_Stop);
    } else {
        setRound(1, QStringLiteral("0"), QStringLiteral("1"));
        runRoundOut();
    }
    QCOMPARE(F_Admin->L_Round->caption(), QStringLiteral("2"));
    if (boxTicked) F_Admin->ChBox_Round_2->setChecked(true);
    QSignalSpy switched(F_Admin->ChBox_Round_2, &QAbstractButton::toggled);
    F_Admin->SB_BeginClick(F_Admin->SB_Begin);
    QVERIFY(F_Admin->Timer_round->enabled());
    QCOMPARE(switched.count(), boxTicked ? 0 : 1);
    QVERIFY(F_Admin->ChBox_Round_2->isChecked());
    for (TShape *cell : {F_Tablo->Shape_round_3_2, F_Tablo->Shape_round_4_2})
        QCOMPARE(cell->brushColor(), clWhite);
    QCOMPARE(F_Admin->L_Round_2->fontColor(), clWhite);
    for (TLabel *clock : {F_Admin->L_Time, F_Tablo->L_Time})
        QCOMPARE(clock->caption(), clockText(1, 0));
    tick();
    QCOMPARE(F_Tablo->L_Time->caption(), clockText(0, 59));
    F_Admin->SB_PauseClick(F_Admin->SB_Pause);
    if (!boxTicked) {
        // Taken back as the switch it is, once the clock is where the switch left it.
        F_Admin->correctTime(1);
        F_Admin->undo();
        F_Admin->undo();
        QVERIFY2(F_Admin->L_Status->caption().endsWith(
                     QStringLiteral("Не отменено: включение «1 доп. время»\u00A0— с тех пор часы "
                                    "шли. Вместо этого поправьте время клавишами Ctrl+↑ / Ctrl+↓")),
                 qPrintable(F_Admin->L_Status->caption()));
    }
}

// The stop key asks first; a second press within 2 s on the timer's clock stops, as does
// the key held down after it asked. The button stops at once, and a press after a stop
// asks anew. Steps: "key", "held", "button", or milliseconds that pass.
void TestClock::stopKey_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<int>("round"); // after them, from 1
    QTest::addColumn<bool>("asks"); // the last note is the question
    QTest::newRow("once") << QStringList{"key"} << 1 << true;
    QTest::newRow("twice") << QStringList{"key", "300", "key"} << 2 << false;
    QTest::newRow("twice, 2 s apart") << QStringList{"key", "2000", "key"} << 2 << false;
    QTest::newRow("twice, 2.1 s apart: asks again")
        << QStringList{"key", "2100", "key"} << 1 << true;
    QTest::newRow("three times: one stop, then asks")
        << QStringList{"key", "key", "key"} << 2 << true;
    QTest::newRow("held after it asked") << QStringList{"key", "800", "held"} << 2 << false;
    QTest::newRow("held, then pressed again: asks")
        << QStringList{"key", "held", "100", "key"} << 2 << true;
    QTest::newRow("held without a press before") << QStringList{"held"} << 1 << false;
    QTest::newRow("the button stops at once") << QStringList{"button"} << 2 << false;
    QTest::newRow("asked, the button, then a press asks anew")
        << QStringList{"key", "button", "key"} << 2 << true;
}

void TestClock::stopKey()
{
    QFETCH(QStringList, steps);
    QFETCH(int, round);
    QFETCH(bool, asks);
    onTestClock();
    F_Admin->showStatus(QString());
    F_Admin->SB_BeginClick(F_Admin->SB_Begin);
    for (const QString &step : steps) {
        if (step == u"key")
            F_Admin->stopKey();
        else if (step == u"held")
            F_Admin->stopKeyHeld();
        else if (step == u"button")
            F_Admin->SB_Stop->click();
        else
            m_clock.advance(std::chrono::milliseconds(step.toInt()));
    }
    QCOMPARE(F_Admin->L_Round->caption(), QString::number(round));
    QCOMPARE(F_Admin->Timer_round->enabled(), round == 1);
    QCOMPARE(F_Admin->L_Status->caption().endsWith(
                 QStringLiteral("Ещё раз F7\u00A0— закончить раунд досрочно")),
             asks);
}

// In a kata bout the board shows no clock: the clock's buttons and keys change nothing
// and say why. A kumite bout after it has its clock again.
void TestClock::kataHasNoClock_data()
{
    QTest::addColumn<QString>("control");
    for (const char *c : {"start", "pause", "stop", "stop key", "correction"})
        QTest::newRow(c) << c;
}

void TestClock::kataHasNoClock()
{
    QFETCH(QString, control);
    startBout(); // the console starts in kata mode
    QVERIFY(F_Admin->kataBout());
    const auto press = [&control] {
        if (control == u"start") F_Admin->SB_Begin->click();
        if (control == u"pause") F_Admin->SB_Pause->click();
        if (control == u"stop") F_Admin->SB_Stop->click();
        if (control == u"stop key") {
            F_Admin->stopKey();
            F_Admin->stopKey();
        }
        if (control == u"correction") F_Admin->correctTime(1);
    };
    F_Admin->showStatus(QString());
    press();
    QVERIFY(!F_Admin->Timer_round->enabled());
    QCOMPARE(F_Admin->L_Round->caption(), QStringLiteral("1"));
    QCOMPARE(F_Admin->L_Time->caption(), clockText(2, 0));
    QVERIFY2(F_Admin->L_Status->caption().endsWith(
                 QStringLiteral("Ката: на табло нет часов, поэтому клавиши и кнопки часов не "
                                "действуют")),
             qPrintable(F_Admin->L_Status->caption()));

    F_Admin->CB_kumite->click();
    startBout();
    QVERIFY(!F_Admin->kataBout());
    F_Admin->SB_Begin->click();
    QVERIFY(F_Admin->Timer_round->enabled());
}

SCOREBOARD_TEST_MAIN(TestClock)
#include "tst_clock.moc"

// The rules of the bout without windows: the clock's arithmetic, what a pause keeps of a
// second, the duration codes, the continue inputs and the undo history.
#include "bouthistory.h"
#include "roundclock.h"

#include <QtTest>
#include <chrono>
#include <optional>
#include <vector>

using namespace std::chrono_literals;
using RoundClock::Time;

Q_DECLARE_METATYPE(Time)

class TestCore : public QObject
{
    Q_OBJECT
private slots:
    void countDown_data();
    void countDown();
    void lastTenSeconds_data();
    void lastTenSeconds();
    void correction_data();
    void correction();
    void durationCodes_data();
    void durationCodes();
    void continueInput_data();
    void continueInput();
    void runsAndPauses_data();
    void runsAndPauses();
    void pauseAfterAStall();
    void historyUndoRedo();
    void historyRefusesWhenTheClockMoved();
    void historyByDifference();
};

void TestCore::countDown_data()
{
    QTest::addColumn<Time>("read");
    QTest::addColumn<Time>("written");
    QTest::newRow("a second") << Time{1, 23} << Time{1, 22};
    QTest::newRow("a minute carried") << Time{2, 0} << Time{1, 59};
    QTest::newRow("to 00:00") << Time{0, 1} << Time{0, 0};
}

void TestCore::countDown()
{
    QFETCH(Time, read);
    QFETCH(Time, written);
    QCOMPARE(RoundClock::countDown(read), written);
}

// One rule: red from 00:10 to 00:01. The tick turns red as it counts into them and sounds
// the gong as it counts to 00:00.
void TestCore::lastTenSeconds_data()
{
    QTest::addColumn<Time>("time");
    QTest::addColumn<bool>("red");
    QTest::addColumn<bool>("tickTurnsRed"); // a tick reading this time
    QTest::addColumn<bool>("tickGongs");
    QTest::newRow("01:00") << Time{1, 0} << false << false << false;
    QTest::newRow("00:11") << Time{0, 11} << false << true << false;
    QTest::newRow("00:10") << Time{0, 10} << true << false << false;
    QTest::newRow("00:02") << Time{0, 2} << true << false << false;
    QTest::newRow("00:01") << Time{0, 1} << true << false << true;
    QTest::newRow("00:00") << Time{0, 0} << false << false << false;
    QTest::newRow("01:10") << Time{1, 10} << false << false << false;
}

void TestCore::lastTenSeconds()
{
    QFETCH(Time, time);
    QFETCH(bool, red);
    QFETCH(bool, tickTurnsRed);
    QFETCH(bool, tickGongs);
    QCOMPARE(RoundClock::inLastTenSeconds(time), red);
    if (time == Time{0, 0}) return; // no tick counts 00:00 down
    QCOMPARE(RoundClock::turnsRed(time), tickTurnsRed);
    QCOMPARE(RoundClock::soundsGong(time), tickGongs);
}

void TestCore::correction_data()
{
    QTest::addColumn<Time>("before");
    QTest::addColumn<int>("seconds");
    QTest::addColumn<Time>("after");
    QTest::newRow("+1") << Time{1, 23} << 1 << Time{1, 24};
    QTest::newRow("-1 carries a minute") << Time{1, 0} << -1 << Time{0, 59};
    QTest::newRow("+10 carries a minute") << Time{0, 55} << 10 << Time{1, 5};
    QTest::newRow("stops at 00:00") << Time{0, 4} << -10 << Time{0, 0};
    QTest::newRow("nothing below 00:00") << Time{0, 0} << -1 << Time{0, 0};
    QTest::newRow("stops at 59:59") << Time{59, 55} << 10 << Time{59, 59};
    QTest::newRow("nothing above 59:59") << Time{59, 59} << 1 << Time{59, 59};
}

void TestCore::correction()
{
    QFETCH(Time, before);
    QFETCH(int, seconds);
    QFETCH(Time, after);
    QCOMPARE(RoundClock::corrected(before, seconds), after);
}

void TestCore::durationCodes_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("round");
    QTest::addColumn<bool>("known");
    QTest::addColumn<Time>("preset");
    QTest::newRow("3") << "3" << 1 << true << Time{3, 0};
    QTest::newRow("2") << "2" << 2 << true << Time{2, 0};
    QTest::newRow("1,5") << "1,5" << 3 << true << Time{1, 30};
    QTest::newRow("1") << "1" << 4 << true << Time{1, 0};
    QTest::newRow("0 is no main time") << "0" << 1 << false << Time{};
    QTest::newRow("0 in extra time 1") << "0" << 2 << true << Time{1, 0};
    QTest::newRow("0 in extra time 3") << "0" << 4 << true << Time{0, 0};
    QTest::newRow("1.5") << "1.5" << 1 << false << Time{};
    QTest::newRow("blank before") << " 2" << 1 << false << Time{};
    QTest::newRow("blank after") << "2 " << 1 << false << Time{};
    QTest::newRow("empty") << "" << 1 << false << Time{};
}

void TestCore::durationCodes()
{
    QFETCH(QString, code);
    QFETCH(int, round);
    QFETCH(bool, known);
    QFETCH(Time, preset);
    const auto got = RoundClock::presetFor(code, round);
    QCOMPARE(got.has_value(), known);
    if (known) QCOMPARE(*got, preset);
}

void TestCore::continueInput_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("value"); // -1: refused
    QTest::newRow("0") << "0" << 0;
    QTest::newRow("00") << "00" << 0;
    QTest::newRow("05") << "05" << 5;
    QTest::newRow("7") << "7" << 7;
    QTest::newRow("59") << "59" << 59;
    QTest::newRow("60") << "60" << -1;
    QTest::newRow("99") << "99" << -1;
    QTest::newRow("three digits") << "005" << -1;
    QTest::newRow("empty") << "" << -1;
    QTest::newRow("blank") << " 5" << -1;
    QTest::newRow("sign") << "-1" << -1;
    QTest::newRow("plus") << "+5" << -1;
    QTest::newRow("letter") << "1a" << -1;
    QTest::newRow("Arabic-Indic digit") << QStringLiteral("\u0665") << -1;
}

void TestCore::continueInput()
{
    QFETCH(QString, text);
    QFETCH(int, value);
    const auto got = RoundClock::minutesOrSeconds(text);
    QCOMPARE(got.value_or(-1), value);
}

// Runs and pauses on a clock the test moves: each row is a list of run lengths in ms with
// a pause after each, and the times, from the first start and counting the running time
// only, at which ticks fall.
void TestCore::runsAndPauses_data()
{
    QTest::addColumn<QList<int>>("runs");
    QTest::addColumn<QList<int>>("ticksAt"); // running time at each tick, ms
    QTest::newRow("one run of 2.5 s") << QList<int>{2500} << QList<int>{1000, 2000};
    QTest::newRow("ten runs of 0.6 s: six seconds")
        << QList<int>{600, 600, 600, 600, 600, 600, 600, 600, 600, 600}
        << QList<int>{1000, 2000, 3000, 4000, 5000, 6000};
    QTest::newRow("0.4 + 0.6: a tick at the resume's end")
        << QList<int>{400, 600} << QList<int>{1000};
    QTest::newRow("1.3 + 0.9: the second tick 0.7 s into the second run")
        << QList<int>{1300, 900} << QList<int>{1000, 2000};
    QTest::newRow("thirty runs of 0.5 s: fifteen seconds")
        << QList<int>(30, 500) << QList<int>{1000, 2000,  3000,  4000,  5000,  6000,  7000, 8000,
                                             9000, 10000, 11000, 12000, 13000, 14000, 15000};
    QTest::newRow("short runs") << QList<int>{1, 998, 1} << QList<int>{1000};
}

void TestCore::runsAndPauses()
{
    QFETCH(QList<int>, runs);
    QFETCH(QList<int>, ticksAt);
    using namespace std::chrono;
    const nanoseconds second = 1s;
    RoundClock::RunningSecond kept;
    QList<int> ticks;
    nanoseconds ran{0}; // running time before this run
    for (const int run : runs) {
        // The timer's first interval is what is left of the second; then whole ones.
        nanoseconds due = kept.firstInterval(second);
        const nanoseconds length = milliseconds(run);
        while (due <= length) {
            ticks << int(duration_cast<milliseconds>(ran + due).count());
            due += second;
        }
        kept.pause(second, due - length); // left of the interval at the pause
        ran += length;
    }
    QCOMPARE(ticks, ticksAt);
    kept.discard();
    QCOMPARE(kept.firstInterval(second), second);
}

// Ticks due but not delivered when the pause came: the second is complete, the next run
// ticks at once; nothing more is kept than a second.
void TestCore::pauseAfterAStall()
{
    using namespace std::chrono;
    RoundClock::RunningSecond kept;
    kept.pause(1s, -300ms);
    QCOMPARE(kept.ran(), nanoseconds(1s));
    QCOMPARE(kept.firstInterval(1s), nanoseconds(0));
    kept.pause(1s, 2s); // a longer interval than a second: nothing ran of it
    QCOMPARE(kept.firstInterval(1s), nanoseconds(1s));
}

namespace {

// Two properties: a text and, as the clock's value, an integer.
struct Store
{
    QString text = QStringLiteral("a");
    qint64 clock = 100;

    std::vector<BoutHistory::Property> properties()
    {
        return {{[this] { return BoutHistory::Value(text); },
                 [this](const BoutHistory::Value &v) { text = std::get<QString>(v); }},
                {[this] { return BoutHistory::Value(clock); },
                 [this](const BoutHistory::Value &v) { clock = std::get<qint64>(v); }, nullptr,
                 true}};
    }
};

} // namespace

void TestCore::historyUndoRedo()
{
    Store s;
    BoutHistory h(s.properties());
    {
        const BoutHistory::Operation op(h, [] { return QStringLiteral("write b"); });
        s.text = QStringLiteral("b");
        s.clock = 90;
    }
    {
        const BoutHistory::Operation op(h, [] { return QStringLiteral("nothing"); });
    }
    QVERIFY(h.canUndo());
    const auto undone = h.undo();
    QCOMPARE(undone.outcome, BoutHistory::Outcome::Done);
    QCOMPARE(undone.name, QStringLiteral("write b"));
    QCOMPARE(s.text, QStringLiteral("a"));
    QCOMPARE(s.clock, 100);
    QCOMPARE(h.undo().outcome, BoutHistory::Outcome::Nothing);
    QCOMPARE(h.redo().outcome, BoutHistory::Outcome::Done);
    QCOMPARE(s.text, QStringLiteral("b"));
    QCOMPARE(s.clock, 90);
    QCOMPARE(h.redo().outcome, BoutHistory::Outcome::Nothing);
}

// Time that ran (the clock's value changed outside any operation) is never put back: an
// operation that changed the clock is refused and the history stays as it was. One that
// left the clock alone puts nothing of it back, and is taken back whatever ran.
void TestCore::historyRefusesWhenTheClockMoved()
{
    Store s;
    BoutHistory h(s.properties());
    {
        const BoutHistory::Operation op(h, [] { return QStringLiteral("write b"); });
        s.text = QStringLiteral("b");
        s.clock = 99;
    }
    s.clock = 95; // the clock ran
    const auto refused = h.undo();
    QCOMPARE(refused.outcome, BoutHistory::Outcome::ClockMoved);
    QCOMPARE(refused.name, QStringLiteral("write b"));
    QCOMPARE(s.text, QStringLiteral("b"));
    QVERIFY(h.canUndo());
    QVERIFY(!h.canRedo());
    s.clock = 99; // a correction back to where it stood
    QCOMPARE(h.undo().outcome, BoutHistory::Outcome::Done);
    QCOMPARE(s.text, QStringLiteral("a"));
    QCOMPARE(s.clock, 100);
    s.clock = 80;
    QCOMPARE(h.redo().outcome, BoutHistory::Outcome::ClockMoved);
    QCOMPARE(s.text, QStringLiteral("a"));
    QVERIFY(h.canRedo());

    {
        const BoutHistory::Operation op(h, [] { return QStringLiteral("text only"); });
        s.text = QStringLiteral("c");
    }
    s.clock = 70;
    QCOMPARE(h.undo().outcome, BoutHistory::Outcome::Done);
    QCOMPARE(s.text, QStringLiteral("a"));
    s.clock = 60;
    QCOMPARE(h.redo().outcome, BoutHistory::Outcome::Done);
    QCOMPARE(s.text, QStringLiteral("c"));
    QCOMPARE(s.clock, 60);
}

// A correction is taken back and done again as its difference from what stands then.
void TestCore::historyByDifference()
{
    Store s;
    BoutHistory h(s.properties());
    {
        BoutHistory::Operation op(h, [] { return QStringLiteral("+2"); });
        op.byDifference([&s](int sign) -> std::optional<QString> {
            s.clock += 2 * sign;
            return QString::number(s.clock);
        });
        s.clock += 2;
    }
    s.clock -= 6; // ran
    // Named as it applied.
    QCOMPARE(h.undo().name, QStringLiteral("94"));
    QCOMPARE(s.clock, 94);
    QCOMPARE(h.redo().name, QStringLiteral("96"));
    QCOMPARE(s.clock, 96);
    // A difference that cannot apply is refused, the history as it was.
    {
        BoutHistory::Operation op(h, [] { return QStringLiteral("refuses"); });
        op.byDifference([](int) { return std::optional<QString>(); });
        s.text = QStringLiteral("c");
    }
    QCOMPARE(h.undo().outcome, BoutHistory::Outcome::ClockMoved);
    QCOMPARE(s.text, QStringLiteral("c"));
    QVERIFY(h.canUndo());
    QVERIFY(!h.canRedo());
}

QTEST_GUILESS_MAIN(TestCore)
#include "tst_core.moc"

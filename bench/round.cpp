// The length of a real round, driven by the program's own round timer, while the UI
// thread is stalled for 200 ms every 10 s; timed on the monotonic clock from the
// Start click. The program only counts ticks, so what keeps the round right is that
// each tick is scheduled from the previous deadline, not from when the last one
// ran. Each stall starts 100 ms before a tick's deadline, so that tick comes late,
// and the ticks after it show whether the lateness carries over.
// The reference is a plain QTimer (PreciseTimer, 1 s) run the same way, with the
// same stalls, right after in the same process.
//
// With --stall MSxK the stalls are K of MS milliseconds instead, spread evenly over
// the round: a thread stalled past whole seconds. The round must still last its
// length, the missed seconds made up at once.
//
//   QT_QPA_PLATFORM=offscreen bench_round [--seconds N] [--stall MSxK]    (N = 180 is a real round)
#include "benchutil.h"

#include "U_Admin.h"
#include "U_Tablo.h"
#include "application.h"
#include "clocktext.h"
#include "resources.h"
#include "startup.h"
#include "tcheckbox.h"
#include "tedit.h"
#include "tlabel.h"
#include "tspeedbutton.h"
#include "ttimer.h"

#include <QEventLoop>
#include <QTest>
#include <QTimer>
#include <QTimerEvent>

using namespace Bench;
using namespace std::chrono_literals;

namespace {

using App = HookedApp<TApplication>;

constexpr auto kStall = 200ms;
constexpr auto kStallEvery = 10s;
constexpr auto kStallTick = 5s;    // the first tick a stall makes late
constexpr auto kStallLead = 100ms; // a stall starts this long before that tick's deadline

struct Run
{
    Clock::time_point start;
    std::vector<Clock::time_point> ticks; // when each tick's timer event was delivered
    std::vector<Clock::time_point> stalls;
    size_t zeroTick = 0; // 1-based: the tick that showed 00:00
    bool finished = false;
};

void busyWait(std::chrono::nanoseconds d)
{
    const auto until = Clock::now() + d;
    while (Clock::now() < until) {
    }
}

// Stalls the UI thread inside a handler every kStallEvery, each starting kStallLead
// before the deadline of tick kStallEvery * k + kStallTick, so that tick comes late.
// None falls on the tick that ends the round: that one would be late by the stall
// itself, whatever the timer does. All are scheduled from the start, so they keep
// their phase.
struct Stall
{
    std::chrono::milliseconds at, length;
};

std::vector<Stall> defaultStalls(int seconds)
{
    std::vector<Stall> v;
    for (auto due = kStallTick; due < std::chrono::seconds(seconds); due += kStallEvery)
        v.push_back({due - kStallLead, kStall});
    return v;
}

// K stalls of the given length, evenly spread, each starting kStallLead before a deadline.
std::vector<Stall> spreadStalls(int seconds, std::chrono::milliseconds length, int k)
{
    std::vector<Stall> v;
    for (int i = 1; i <= k; ++i)
        v.push_back({std::chrono::seconds(seconds * i / (k + 1)) - kStallLead, length});
    return v;
}

class Staller
{
public:
    Staller(Run &run, std::vector<Stall> stalls, QObject *context)
        : m_run(run), m_stalls(std::move(stalls)), m_context(context)
    {
    }
    void start()
    {
        for (const Stall &s : m_stalls) {
            QTimer::singleShot(s.at, Qt::PreciseTimer, m_context, [this, length = s.length] {
                m_run.stalls.push_back(Clock::now());
                busyWait(length);
            });
        }
    }

private:
    Run &m_run;
    std::vector<Stall> m_stalls;
    QObject *m_context;
};

bool stalledTick(size_t k)
{
    return std::chrono::seconds(k) % kStallEvery == kStallTick;
}

std::vector<double> tickErrors(const Run &r, bool stalledOnes, bool others)
{
    std::vector<double> v;
    for (size_t k = 1; k <= r.ticks.size(); ++k) {
        const bool stalled = stalledTick(k);
        if ((stalled && stalledOnes) || (!stalled && others))
            v.push_back(msBetween(r.start + std::chrono::seconds(k), r.ticks[k - 1]));
    }
    return v;
}

} // namespace

int main(int argc, char **argv)
{
    quietOffscreenNotes();
    int seconds = 30;
    QByteArray spread;
    for (int i = 1; i + 1 < argc; ++i) {
        if (QByteArray(argv[i]) == "--seconds")
            seconds = std::max(11, QByteArray(argv[i + 1]).toInt());
        else if (QByteArray(argv[i]) == "--stall")
            spread = argv[i + 1];
    }
    std::vector<Stall> stalls = defaultStalls(seconds);
    std::string stallName = std::to_string(kStall.count()) + " ms stalls every " +
                            std::to_string(kStallEvery.count()) + " s";
    if (!spread.isEmpty()) {
        const QList<QByteArray> parts = spread.split('x');
        const auto length = std::chrono::milliseconds(parts.value(0).toInt());
        const int k = std::max(1, parts.value(1).toInt());
        stalls = spreadStalls(seconds, length, k);
        stallName = std::to_string(k) + " stall" + (k > 1 ? "s" : "") + " of " +
                    std::to_string(length.count()) + " ms";
    }

    App app(argc, argv);
    int watchedTimer = -1;
    Run *current = nullptr;
    app.before = [&](QObject *, QEvent *e) {
        if (current && e->type() == QEvent::Timer &&
            static_cast<QTimerEvent *>(e)->timerId() == watchedTimer)
            current->ticks.push_back(Clock::now());
    };

    Resources::init();
    auto console = createWindows();
    F_Admin->show();
    // A kumite bout's 3-minute round by its duration code, shorter ones set on the round's
    // clock.
    F_Admin->CB_kumite->click();
    F_Admin->Time_Round_1->setText(QStringLiteral("3"));
    F_Admin->SB_Begin_Poedinok->click();
    if (seconds != 180) {
        F_Admin->L_Min_1->setCaption(QString::number(seconds / 60));
        F_Admin->L_Sec_1->setCaption(QString::number(seconds % 60));
    }
    if (!QTest::qWaitForWindowExposed(F_Admin) || !QTest::qWaitForWindowExposed(F_Tablo)) return 1;
    QTest::qWait(1000);

    // The program's round.
    Run program;
    {
        QEventLoop loop;
        const QString zero = clockText(0, 0);
        QObject::connect(F_Admin->Timer_round, &TTimer::timer, &loop, [&] {
            // Runs right after the console's own handler of the same tick; made-up
            // ticks after a stall each come here on their own.
            program.ticks.push_back(Clock::now());
            if (!program.zeroTick && F_Admin->L_Time->caption() == zero)
                program.zeroTick = program.ticks.size();
            if (!F_Admin->Timer_round->enabled()) {
                program.finished = true;
                loop.quit();
            }
        });
        Staller staller(program, stalls, &loop);
        QTimer::singleShot(std::chrono::seconds(seconds + 10), &loop, &QEventLoop::quit);
        program.start = Clock::now();
        F_Admin->SB_Begin->click();
        staller.start();
        loop.exec();
    }

    // The reference: a bare precise timer, as many ticks, the same stalls.
    Run reference;
    {
        QEventLoop loop;
        QTimer timer;
        timer.setTimerType(Qt::PreciseTimer);
        timer.setInterval(1000);
        QObject::connect(&timer, &QTimer::timeout, &loop, [&] {
            if (reference.ticks.size() == size_t(seconds)) reference.zeroTick = size_t(seconds);
            if (reference.ticks.size() == program.ticks.size()) {
                timer.stop();
                reference.finished = true;
                loop.quit();
            }
        });
        Staller staller(reference, stalls, &loop);
        QTimer::singleShot(std::chrono::seconds(seconds + 20), &loop, &QEventLoop::quit);
        current = &reference;
        reference.start = Clock::now();
        timer.start();
        watchedTimer = timer.timerId();
        staller.start();
        loop.exec();
        current = nullptr;
    }

    std::printf("Round of %d s, real timer, %s, platform %s\n", seconds, stallName.c_str(),
                platformName().c_str());
    if (!program.finished || !program.zeroTick) {
        std::printf("The round never ended (%zu ticks)\n", program.ticks.size());
        return 1;
    }
    const auto at = [](const Run &r, size_t k) { return r.ticks.at(k - 1); };
    const double length = msBetween(program.start, at(program, program.zeroTick));
    const double refLength = msBetween(reference.start, at(reference, size_t(seconds)));
    const double ideal = seconds * 1000.0;
    std::string name = std::to_string(seconds) + " s round";
    if (!spread.isEmpty()) {
        name += " with " + stallName;
        const double refOff = msBetween(reference.start, reference.ticks.back());
        print({name + ": Start click to the tick showing 00:00 (" + platformName() + ")",
               num(length / 1000.0, 4) + " s (one run)", "-",
               "plain QTimer " + num(refLength / 1000.0, 4) + " s (error " +
                   num(refLength - ideal, 1) + " ms)",
               "error " + num(length - ideal, 2) + " ms", "error under 10 ms",
               verdict(std::abs(length - ideal) < 10.0)});
        detail(std::to_string(program.ticks.size()) + " ticks, " +
               std::to_string(program.stalls.size()) + " stalls; plain QTimer's last tick at " +
               num(refOff / 1000.0, 4) + " s");
        return 0;
    }
    print({name + ": Start click to the tick showing 00:00 (" + platformName() + ")",
           num(length / 1000.0, 4) + " s (one run)", "-",
           "plain QTimer " + num(refLength / 1000.0, 4) + " s",
           ratio(length, ideal, 6) + " of " + std::to_string(seconds) + " s",
           std::to_string(seconds) + " s +- 2 ms", verdict(std::abs(length - ideal) <= 2.0)});
    const double off = msBetween(program.start, program.ticks.back());
    print({name + ": Start click to the tick that switches the timer off",
           num(off / 1000.0, 4) + " s (one run)", "-", "-", "-", "-",
           "tick " + std::to_string(program.ticks.size()) + ", see the notes"});

    const Stats all = stats(tickErrors(program, true, true)),
                refAll = stats(tickErrors(reference, true, true));
    const Stats free = stats(tickErrors(program, false, true)),
                refFree = stats(tickErrors(reference, false, true));
    const Stats hit = stats(tickErrors(program, true, false)),
                refHit = stats(tickErrors(reference, true, false));
    print({name + ": tick error against start + k s, every tick", num(all.median, 3) + " ms",
           num(all.p99, 3) + " ms (max " + num(all.max, 3) + ")",
           "plain QTimer " + num(refAll.median, 3) + " / " + num(refAll.p99, 3) + " ms",
           ratio(all.median, refAll.median), "-", "-"});
    print({name + ": tick error, ticks not hit by a stall", num(free.median, 3) + " ms",
           num(free.p99, 3) + " ms (max " + num(free.max, 3) + ")",
           "plain QTimer " + num(refFree.median, 3) + " / " + num(refFree.p99, 3) + " ms",
           ratio(free.median, refFree.median), "-", "-"});
    print({name + ": tick error, ticks due during a stall", num(hit.median, 3) + " ms",
           num(hit.p99, 3) + " ms (max " + num(hit.max, 3) + ")",
           "plain QTimer " + num(refHit.median, 3) + " / " + num(refHit.p99, 3) + " ms",
           ratio(hit.median, refHit.median), "about the stall's 100 ms overlap", "-"});

    // Each tick after a late one: had Qt rescheduled from when the late tick ran, the
    // lateness (about 100 ms) would carry over to it and to every tick after.
    std::string after;
    std::vector<double> next, refNext;
    for (size_t k = 1; k + 1 <= program.ticks.size(); ++k) {
        if (!stalledTick(k)) continue;
        const double e = msBetween(program.start + std::chrono::seconds(k + 1), at(program, k + 1));
        next.push_back(e);
        if (k + 1 <= reference.ticks.size())
            refNext.push_back(
                msBetween(reference.start + std::chrono::seconds(k + 1), at(reference, k + 1)));
        after += " " + std::to_string(k) + ":" +
                 num(msBetween(program.start + std::chrono::seconds(k), at(program, k)), 1) + "->" +
                 num(e, 2);
    }
    const Stats n = stats(next), rn = stats(refNext);
    print({name + ": tick error, the tick after each late one", num(n.median, 3) + " ms",
           num(n.p99, 3) + " ms (max " + num(n.max, 3) + ")",
           "plain QTimer " + num(rn.median, 3) + " / " + num(rn.p99, 3) + " ms",
           ratio(n.median, rn.median), "back on its deadline (not ~100 ms late)",
           verdict(n.n > 0 && n.max < 50.0)});
    detail("ticks due during a stall -> the tick after it, error in ms:" + after);
    detail(std::to_string(program.ticks.size()) + " ticks, " +
           std::to_string(program.stalls.size()) + " stalls; 00:00 shown by tick " +
           std::to_string(program.zeroTick) + ", the timer switched off by tick " +
           std::to_string(program.ticks.size()));
    return 0;
}

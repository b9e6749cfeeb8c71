// How long a score click, a clock tick and a bout start take until the board shows
// them, each against a full repaint of the board measured in the same run.
//
// Every action is timed from the call to the end of the repaint it causes: the
// updates go through the event loop as in the program (update() posts an
// UpdateRequest, its handling paints the dirty widgets and flushes the backing
// store), and the time ends when that handling has returned for each window that
// must show the change (see FrameWatch). A direct repaint() would skip the event
// loop and the flush, so it would not be what the audience waits for. The
// reference is update() of the whole board, taken through the same path.
//
//   QT_QPA_PLATFORM=offscreen bench_repaint [--iterations N]
#include "benchutil.h"
#include "framewatch.h"

#include "U_Admin.h"
#include "U_Tablo.h"
#include "application.h"
#include "resources.h"
#include "startup.h"
#include "tcheckbox.h"
#include "tedit.h"
#include "tlabel.h"
#include "tshape.h"
#include "tspeedbutton.h"
#include "ttimer.h"

#include <QScreen>
#include <QTest>

#include <functional>

using namespace Bench;

namespace {

using App = HookedApp<TApplication>;

struct Sample
{
    double ms;
    QRegion boardRegion;
};

class Runner
{
public:
    explicit Runner(App &app)
    {
        app.before = [this](QObject *r, QEvent *e) {
            m_console->before(r, e);
            m_board->before(r, e);
        };
        app.after = [this](QObject *r, QEvent::Type t) {
            m_console->after(r, t);
            m_board->after(r, t);
        };
    }

    void attach()
    {
        m_consoleWatch = std::make_unique<FrameWatch>(F_Admin);
        m_boardWatch = std::make_unique<FrameWatch>(F_Tablo);
        m_console = m_consoleWatch.get();
        m_board = m_boardWatch.get();
    }

    // Lets every pending event and update run, so that a measurement starts clean.
    static void settle()
    {
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }

    // Times one action until the listed windows have shown its result.
    Sample measure(const std::function<void()> &action, bool console, bool board)
    {
        settle();
        m_console->arm();
        m_board->arm();
        const Clock::time_point t0 = Clock::now();
        action();
        const Clock::time_point deadline = t0 + std::chrono::seconds(2);
        while ((console && !m_console->done()) || (board && !m_board->done())) {
            if (Clock::now() > deadline) {
                ++m_timeouts;
                break;
            }
            QCoreApplication::processEvents(QEventLoop::AllEvents);
        }
        Clock::time_point end = t0;
        if (console && m_console->done()) end = std::max(end, m_console->doneAt());
        if (board && m_board->done()) end = std::max(end, m_board->doneAt());
        Sample s{msBetween(t0, end), m_board->region()};
        m_console->disarm();
        m_board->disarm();
        return s;
    }

    int timeouts() const { return m_timeouts; }

private:
    // The hooks run from the first event on; dummies until both windows exist.
    FrameWatch m_dummy{nullptr};
    FrameWatch *m_console = &m_dummy;
    FrameWatch *m_board = &m_dummy;
    std::unique_ptr<FrameWatch> m_consoleWatch, m_boardWatch;
    int m_timeouts = 0;
};

qint64 area(const QRegion &r)
{
    qint64 a = 0;
    for (const QRect &rect : r)
        a += qint64(rect.width()) * rect.height();
    return a;
}

std::vector<double> times(const std::vector<Sample> &samples)
{
    std::vector<double> v;
    for (const Sample &s : samples)
        v.push_back(s.ms);
    return v;
}

void report(const std::string &figure, const std::vector<Sample> &samples, const Stats &ref)
{
    const Stats s = stats(times(samples));
    print({figure + " (" + platformName() + ")", num(s.median, 3) + " ms", num(s.p99, 3) + " ms",
           "full board " + num(ref.median, 3) + " / " + num(ref.p99, 3) + " ms",
           ratio(s.median, ref.median) + " (p99 " + ratio(s.p99, ref.p99) + ")", "below 1x",
           verdict(s.median < ref.median && s.p99 < ref.p99)});
}

} // namespace

int main(int argc, char **argv)
{
    quietOffscreenNotes();
    int iterations = 200;
    for (int i = 1; i + 1 < argc; ++i) {
        if (QByteArray(argv[i]) == "--iterations")
            iterations = std::max(1, QByteArray(argv[i + 1]).toInt());
    }

    App app(argc, argv);
    Runner runner(app);
    Resources::init();
    auto console = createWindows();
    runner.attach();
    F_Admin->show();
    // The first bout start shows the board, as at a tournament.
    F_Admin->SB_Begin_Poedinok->click();
    if (!QTest::qWaitForWindowExposed(F_Admin) || !QTest::qWaitForWindowExposed(F_Tablo)) {
        std::fprintf(stderr, "The windows were not exposed\n");
        return 1;
    }
    Runner::settle();

    TCheckBox *box = F_Admin->ChBox_aka_chui;
    const QRect cell = F_Tablo->S_aka_Chui->geometry().translated(
        F_Tablo->S_aka_Chui->parentWidget()->mapTo(F_Tablo, QPoint()));
    const qint64 boardArea = qint64(F_Tablo->width()) * F_Tablo->height();

    std::vector<Sample> reference, clicks, ticks, starts;
    const auto fullBoard = [&] {
        reference.push_back(runner.measure([] { F_Tablo->update(); }, false, true));
    };
    const QStringList names{QStringLiteral("ПЕТРОВ"), QStringLiteral("СИДОРОВ-ГАЙНУЛЛИН")};
    // A few of each first, unmeasured: glyph caches and the like fill up.
    for (int i = 0; i < 10; ++i) {
        runner.measure([box] { box->click(); }, false, true);
        runner.measure([] { F_Tablo->update(); }, false, true);
        runner.measure([] { F_Admin->Timer_roundTimer(F_Admin->Timer_round); }, true, true);
        runner.measure([] { F_Admin->SB_Begin_Poedinok->click(); }, true, true);
    }

    for (int i = 0; i < iterations; ++i) {
        // The next bout differs from the last one: other names and number, a score lit,
        // the clock moved, so that the start has as much to redraw as at a tournament.
        F_Admin->E_aka_Lastname->setText(names[i % 2]);
        F_Admin->E_siro_Lastname->setText(names[(i + 1) % 2]);
        F_Admin->E_Number->setText(QString::number(i % 500 + 1));
        F_Admin->ChBox_siro_vadza_ari_1->setChecked(true);
        starts.push_back(runner.measure([] { F_Admin->SB_Begin_Poedinok->click(); }, true, true));
        fullBoard();
        // Lights the cell, then unlights it: both are clicks the operator makes.
        clicks.push_back(runner.measure([box] { box->click(); }, false, true));
        fullBoard();
        clicks.push_back(runner.measure([box] { box->click(); }, false, true));
        fullBoard();
        ticks.push_back(
            runner.measure([] { F_Admin->Timer_roundTimer(F_Admin->Timer_round); }, true, true));
        fullBoard();
    }

    const Stats ref = stats(times(reference));
    std::printf("Repaints, %d iterations, board %dx%d, console %dx%d, platform %s\n", iterations,
                F_Tablo->width(), F_Tablo->height(), F_Admin->width(), F_Admin->height(),
                platformName().c_str());
    report("Score click to the board's repaint of the cell", clicks, ref);
    report("Clock tick with the repaint of both clocks", ticks, ref);
    report("Bout start with its repaints", starts, ref);

    // The click must repaint its cell and nothing else of the board.
    qint64 largest = 0;
    bool inside = true;
    for (const Sample &s : clicks) {
        largest = std::max(largest, area(s.boardRegion));
        inside = inside && cell.adjusted(-1, -1, 1, 1).contains(s.boardRegion.boundingRect());
    }
    print({"Board area repainted by a score click (" + platformName() + ")",
           num(100.0 * double(largest) / double(boardArea), 2) + " % (largest)", "-",
           "the cell: " + num(100.0 * double(cell.width()) * cell.height() / double(boardArea), 2) +
               " % of the board",
           "-", "the cell only", verdict(inside && largest > 0)});

    std::vector<double> tickArea, startArea;
    for (const Sample &s : ticks)
        tickArea.push_back(100.0 * double(area(s.boardRegion)) / double(boardArea));
    for (const Sample &s : starts)
        startArea.push_back(100.0 * double(area(s.boardRegion)) / double(boardArea));
    detail("board area repainted by a tick: median " + num(stats(tickArea).median, 2) +
           " %, by a bout start: median " + num(stats(startArea).median, 2) + " %");
    detail("full board repaint: median " + num(ref.median, 3) + " ms, p99 " + num(ref.p99, 3) +
           " ms, max " + num(ref.max, 3) + " ms over " + std::to_string(ref.n) + " runs");
    if (runner.timeouts() > 0) {
        std::printf("%d measurements never saw their repaint\n", runner.timeouts());
        return 1;
    }
    return 0;
}

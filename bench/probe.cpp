// A child process of bench_startup, built four times: as the program (its own
// start-up, PROBE_PROGRAM), as a bare Qt Widgets program with one window of the
// console's size, as the same with one label in it (PROBE_LABEL), and with a label and
// a focused edit (PROBE_EDIT, the smallest window that draws text and takes input).
//
//   probe startup      prints the monotonic time at the end of the window's first
//                      frame and VmRSS then, and exits
//   probe idle SECONDS [QUIET]
//                      after the first frame and a pause to settle, activates the
//                      window, focuses its first edit and presses Shift in it (the last
//                      input); QUIET seconds later (10 by default) counts what wakes the
//                      process during SECONDS and prints it
#include "benchutil.h"
#include "framewatch.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QDir>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QMetaEnum>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QWidget>

#include <memory>

#ifdef PROBE_PROGRAM
#include "U_Admin.h"
#include "U_Tablo.h"
#include "application.h"
#include "startup.h"
#include "tspeedbutton.h"
using AppBase = TApplication;
#else
using AppBase = QApplication;
#endif

using namespace Bench;

namespace {

// Voluntary context switches of the main thread, and of all threads together.
std::pair<long long, long long> contextSwitches()
{
    const long long main = statusField("voluntary_ctxt_switches");
    long long all = 0;
    const QDir tasks(QStringLiteral("/proc/self/task"));
    for (const QString &tid : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        all += std::max(0LL, statusField("voluntary_ctxt_switches",
                                         tasks.filePath(tid) + QStringLiteral("/status")));
    return {main, all};
}

QString describe(QObject *o)
{
    QString s = QString::fromLatin1(o->metaObject()->className());
    if (!o->objectName().isEmpty()) s += u'(' + o->objectName() + u')';
    if (QObject *p = o->parent(); p && !p->objectName().isEmpty())
        s += QStringLiteral(" in ") + p->objectName();
    return s.replace(u' ', u'_');
}

// What reaches the application while nothing happens.
struct IdleCount
{
    bool on = false;
    Clock::time_point start;
    std::vector<double> awakeAt; // seconds from the start
    QMap<QString, int> timers;   // receiver of each timer event
    QMap<QString, int> others;   // event type of everything else
    std::pair<long long, long long> ctx0;
};

} // namespace

int main(int argc, char **argv)
{
    quietOffscreenNotes();
    const QByteArray mode = argc > 1 ? QByteArray(argv[1]) : QByteArray("startup");
    const int idleSeconds = argc > 2 ? std::max(1, QByteArray(argv[2]).toInt()) : 10;
    const int quietSeconds = argc > 3 ? std::max(0, QByteArray(argv[3]).toInt()) : 10;

    HookedApp<AppBase> app(argc, argv);
    std::unique_ptr<FrameWatch> watch;
    IdleCount idle;
    QTimer settle, quiet, end; // the bench's own
    settle.setSingleShot(true);
    quiet.setSingleShot(true);
    end.setSingleShot(true);
    end.setTimerType(Qt::PreciseTimer);
    bool reported = false;
    QWidget *focusWindow = nullptr;

    app.before = [&](QObject *r, QEvent *e) {
        if (watch) watch->before(r, e);
        if (!idle.on || r == &end) return;
        if (e->type() == QEvent::Timer)
            ++idle.timers[describe(r)];
        else
            ++idle.others[QString::fromLatin1(
                QMetaEnum::fromType<QEvent::Type>().valueToKey(e->type()))];
    };
    const auto firstFrame = [&] {
        if (mode == "startup") {
            // steady_clock is CLOCK_MONOTONIC, the clock the parent started its timing on.
            const auto at = std::chrono::duration_cast<std::chrono::nanoseconds>(
                watch->doneAt().time_since_epoch());
            std::printf("paint_ns %lld\nrss_kb %lld\n", (long long)at.count(), residentKiB());
            std::fflush(stdout);
            QCoreApplication::exit(0);
            return;
        }
        // Idle: the board too is shown, the clock stands; wait for things to settle.
        settle.start(2000);
    };
    // The operator's last input: the first edit of the window is focused and gets a key.
    QObject::connect(&settle, &QTimer::timeout, [&] {
        QWidget *window = focusWindow;
        QWidget *edit = window->nextInFocusChain();
        const auto takesInput = [](QWidget *w) {
            return qobject_cast<QLineEdit *>(w) && w->isVisible() && w->isEnabled();
        };
        while (edit != window && !takesInput(edit))
            edit = edit->nextInFocusChain();
        // Only a window with an edit asks for the keyboard: on a shared X display the
        // last to ask gets it.
        if (edit != window) {
            window->activateWindow();
            edit->setFocus(Qt::OtherFocusReason);
        }
        QTimer::singleShot(200, [&] {
            if (QWidget *w = QApplication::focusWidget()) {
                QKeyEvent press(QEvent::KeyPress, Qt::Key_Shift, Qt::ShiftModifier);
                QKeyEvent release(QEvent::KeyRelease, Qt::Key_Shift, Qt::NoModifier);
                QApplication::sendEvent(w, &press);
                QApplication::sendEvent(w, &release);
            }
            quiet.start(quietSeconds * 1000 + 500);
        });
    });
    // The count runs from the first time the thread is about to block after the
    // quiet period, and ends at a timer of the bench's own, left out of the counts.
    auto *dispatcher = QAbstractEventDispatcher::instance();
    QObject::connect(&quiet, &QTimer::timeout, [&] {
        end.start(idleSeconds * 1000 + 5);
        QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, [&] {
            if (idle.on || !end.isActive()) return;
            idle.ctx0 = contextSwitches();
            idle.start = Clock::now();
            idle.on = true;
        });
        QObject::connect(dispatcher, &QAbstractEventDispatcher::awake, [&] {
            if (idle.on) idle.awakeAt.push_back(msBetween(idle.start, Clock::now()) / 1000.0);
        });
    });
    QObject::connect(&end, &QTimer::timeout, [&] {
        idle.on = false;
        const auto ctx1 = contextSwitches();
        std::vector<int> perSecond(size_t(idleSeconds), 0);
        for (double t : idle.awakeAt) {
            if (t < idleSeconds) // the wake-up for the end of the count comes later
                ++perSecond[size_t(t)];
        }
        std::printf("awake_per_s");
        for (int n : perSecond)
            std::printf(" %d", n);
        // Less the one wait that the end of the count itself ends.
        std::printf("\nctx_main %lld\nctx_all %lld\n", ctx1.first - idle.ctx0.first - 1,
                    ctx1.second - idle.ctx0.second - 1);
        const bool focused = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        std::printf("edit_focused %d\n", focused ? 1 : 0);
        for (auto it = idle.timers.cbegin(); it != idle.timers.cend(); ++it)
            std::printf("timer %s %d\n", qPrintable(it.key()), it.value());
        for (auto it = idle.others.cbegin(); it != idle.others.cend(); ++it)
            std::printf("event %s %d\n", qPrintable(it.key()), it.value());
        std::fflush(stdout);
        QCoreApplication::exit(0);
    });
    app.after = [&](QObject *r, QEvent::Type t) {
        if (!watch) return;
        watch->after(r, t);
        if (watch->done() && !reported) {
            reported = true;
            watch->disarm();
            firstFrame();
        }
    };

#ifdef PROBE_PROGRAM
    // At start-up only the console is shown, so the first window to paint is the console.
    watch = std::make_unique<FrameWatch>();
    watch->arm();
    std::unique_ptr<TF_Admin> console;
    try {
        console = openConsole();
    } catch (const std::exception &e) {
        std::fprintf(stderr, "start-up failed: %s\n", e.what());
        return 1;
    }
    if (mode == "idle")
        F_Admin->SB_Begin_Poedinok->click(); // shows the board; the clock stays stopped
    focusWindow = F_Admin;
#else
    QWidget window;
    window.setWindowTitle(QStringLiteral("bare"));
    window.resize(1120, 678);
    window.setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, window.size(),
                                           QGuiApplication::primaryScreen()->availableGeometry()));
#if defined(PROBE_LABEL) || defined(PROBE_EDIT)
    // Any window with text: the font database gets loaded, as for every caption.
    QLabel label(QStringLiteral("Label"), &window);
    label.move(20, 20);
#endif
#ifdef PROBE_EDIT
    // Focused before the window is shown, as the console's first edit is.
    QLineEdit edit(&window);
    edit.move(20, 50);
    edit.setFocus();
#endif
    focusWindow = &window;
    watch = std::make_unique<FrameWatch>(&window);
    watch->arm();
    window.show();
#endif
    return QApplication::exec();
}

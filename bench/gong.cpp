// The gong: from the frame that shows 00:00 (the tick that reads 0:01 shows it, then
// closes, opens and plays the gong) to the start of the sound, taken twice:
//
//  inside   when the sound process hands the gong's first sample to the output (it
//           stamps it on the same clock), and when the program hears that the sound
//           flows (the server has played past that sample);
//  outside  when the gong's first non-silent sample comes out of the sound server:
//           the hall's monitor (testsupport/soundserver.h) records the null sink
//           from a thread of this process, each read stamped on the same clock.
//
// Two ways to a gong: prepared, as in a round (the tick that reads 0:11 readies the
// output, ten seconds of ticks follow), and not prepared (F9's check, a round
// shorter than 11 s). The first gong of a process is taken in fresh processes.
// The reference is a plain QMediaPlayer with a QAudioOutput playing the same file in
// the same run, timed from its play(): inside from its position reports (first report
// above 0 ms minus that position; Qt reports about every 100 ms), outside the same way.
//
// It starts the tests' private sound server (a null sink, testsupport/soundserver.h) and
// plays to it; the first-gong processes play to the same server.
//
//   QT_QPA_PLATFORM=offscreen bench_gong [--samples N] [--cold N]
//   bench_gong --cold-prepared | --cold-unprepared | --cold-reference   one first gong
#include "benchutil.h"
#include "framewatch.h"
#include "soundserver.h"

#include "U_Admin.h"
#include "U_Tablo.h"
#include "application.h"
#include "resources.h"
#include "startup.h"
#include "tlabel.h"
#include "tmediaplayer.h"
#include "tspeedbutton.h"
#include "ttimer.h"

#include <QAudioDevice>
#include <QAudioOutput>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <QThread>
#include <QUrl>

#include <optional>

using namespace Bench;

namespace {

using App = HookedApp<TApplication>;

struct Onset
{
    double inside = NAN;  // ms to the first sample handed to the output (program), or the
                          // position's start (reference)
    double started = NAN; // ms to the program's report that the sound flows
    double outside = NAN; // ms to the first sound in the monitor
    QString error;
};

HallMonitor *g_monitor = nullptr;

void waitOutside(Onset &o, Clock::time_point t0)
{
    if (!g_monitor) return;
    std::optional<Clock::time_point> at;
    (void)QTest::qWaitFor([&] { return (at = g_monitor->onset()).has_value(); }, 3000);
    // A few more reads tighten the bound.
    QTest::qWait(100);
    if ((at = g_monitor->onset())) o.outside = msBetween(t0, *at);
}

void setClock(const char *sec)
{
    F_Admin->L_Round->setCaption(QStringLiteral("1"));
    F_Admin->L_Min_1->setCaption(QStringLiteral("0"));
    F_Admin->L_Sec_1->setCaption(QString::fromLatin1(sec));
}

void tick()
{
    F_Admin->Timer_roundTimer(F_Admin->Timer_round);
}

struct Program
{
    App &app;
    std::unique_ptr<TF_Admin> console;
    FrameWatch frame;
    int opened = 0;
    Clock::time_point openedAt;
    bool earlyOpen = false; // the file opened before the 0:01 tick
    bool startedSeen = false;
    Clock::time_point startedAt;
    QString failure;

    explicit Program(App &a) : app(a)
    {
        console = createWindows();
        F_Admin->show();
        F_Admin->SB_Begin_Poedinok->click();
        frame = FrameWatch(F_Tablo);
        app.before = [this](QObject *r, QEvent *e) { frame.before(r, e); };
        app.after = [this](QObject *r, QEvent::Type t) { frame.after(r, t); };
        QObject::connect(F_Tablo->MediaPlayer1, &TMediaPlayer::opened, [this] {
            ++opened;
            openedAt = Clock::now();
        });
        QObject::connect(F_Tablo->MediaPlayer1, &TMediaPlayer::playbackStarted, [this] {
            if (!startedSeen) startedAt = Clock::now();
            startedSeen = true;
        });
        QObject::connect(F_Tablo->MediaPlayer1, &TMediaPlayer::playbackFailed,
                         [this](const QString &why) { failure = why; });
        if (!QTest::qWaitForWindowExposed(F_Tablo))
            throw std::runtime_error("The board was not exposed");
        QTest::qWait(300);
    }
    ~Program()
    {
        app.before = nullptr;
        app.after = nullptr;
    }

    // One gong by the tick that reads 0:01; prepared: the ticks from 0:11 on come
    // first, a second apart, as in a round.
    Onset gong(bool prepared)
    {
        if (prepared) {
            setClock("11");
            for (int i = 0; i < 10; ++i) {
                tick();
                QTest::qWait(1000);
            }
        } else {
            setClock("1");
        }
        const int before = opened;
        startedSeen = false;
        failure.clear();
        if (g_monitor) g_monitor->arm();
        frame.arm();
        const Clock::time_point tickAt = Clock::now();
        tick();
        const Clock::time_point returned = Clock::now();
        (void)QTest::qWaitFor([this] { return frame.done(); }, 1000);
        // The frame that shows 00:00 ends after the tick; without one, the tick counts.
        const Clock::time_point t0 = frame.done() ? frame.doneAt() : tickAt;
        frame.disarm();
        Onset o;
        (void)QTest::qWaitFor([this] { return startedSeen || !failure.isEmpty(); }, 3000);
        if (startedSeen) o.started = msBetween(t0, startedAt);
        if (!failure.isEmpty())
            o.error = failure;
        else if (!startedSeen)
            o.error = QStringLiteral("no sound within 3 s");
        if (startedSeen && F_Tablo->MediaPlayer1->firstSampleAt() != 0)
            o.inside = msBetween(t0, Clock::time_point(std::chrono::nanoseconds(
                                         F_Tablo->MediaPlayer1->firstSampleAt())));
        waitOutside(o, t0);
        if (opened != before + 1 || openedAt < tickAt || openedAt > returned) earlyOpen = true;
        return o;
    }
};

// Made on its first gong, as a player made at the tick would be.
struct Reference
{
    std::unique_ptr<QMediaPlayer> player;
    std::unique_ptr<QAudioOutput> output;
    QUrl file = QUrl::fromLocalFile(TMediaPlayer::resolve(QStringLiteral("gong.mp3")));
    QObject context;
    bool armed = false;
    Clock::time_point t0;
    Onset onset;

    Onset gong()
    {
        if (g_monitor) g_monitor->arm();
        t0 = Clock::now();
        onset = {};
        armed = true;
        if (!player) {
            player = std::make_unique<QMediaPlayer>();
            output = std::make_unique<QAudioOutput>();
            player->setAudioOutput(output.get());
            QObject::connect(player.get(), &QMediaPlayer::positionChanged, &context,
                             [this](qint64 pos) {
                                 if (armed && pos > 0 && std::isnan(onset.inside))
                                     onset.inside = msBetween(t0, Clock::now()) - double(pos);
                             });
            QObject::connect(
                player.get(), &QMediaPlayer::errorOccurred, &context,
                [this](QMediaPlayer::Error, const QString &why) { onset.error = why; });
        }
        player->stop();
        player->setSource(QUrl());
        player->setSource(file);
        player->setPosition(0);
        player->play();
        (void)QTest::qWaitFor(
            [this] { return !std::isnan(onset.inside) || !onset.error.isEmpty(); }, 3000);
        Onset o = onset;
        armed = false;
        if (std::isnan(o.inside) && o.error.isEmpty())
            o.error = QStringLiteral("no sound within 3 s");
        waitOutside(o, t0);
        return o;
    }
};

void printOnset(const Onset &o)
{
    std::printf("inside %s\nstarted %s\noutside %s\nerror %s\n", num(o.inside, 3).c_str(),
                num(o.started, 3).c_str(), num(o.outside, 3).c_str(),
                o.error.isEmpty() ? "-" : qPrintable(o.error));
}

// The samples of one kind of gong.
struct Series
{
    std::vector<double> inside, started, outside;
    int tried = 0;

    void add(const Onset &o, QStringList &errors)
    {
        ++tried;
        if (!std::isnan(o.inside)) inside.push_back(o.inside);
        if (!std::isnan(o.started)) started.push_back(o.started);
        if (!std::isnan(o.outside)) outside.push_back(o.outside);
        if (!o.error.isEmpty()) errors << o.error;
    }
};

// First gongs, each in a fresh process.
Series coldRuns(const QString &mode, int n, QStringList &errors, bool &early)
{
    Series s;
    for (int i = 0; i < n; ++i) {
        QProcess p;
        p.start(QCoreApplication::applicationFilePath(), {mode});
        if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit ||
            p.exitCode() != 0) {
            errors << QStringLiteral("a first-gong process failed (exit %1): %2")
                          .arg(p.exitCode())
                          .arg(QString::fromLocal8Bit(p.readAllStandardError().right(300)));
            continue;
        }
        Onset o;
        for (const QByteArray &line : p.readAllStandardOutput().split('\n')) {
            const qsizetype space = line.indexOf(' ');
            if (space < 0) continue;
            const QByteArray key = line.left(space), value = line.mid(space + 1);
            if (key == "inside" && value != "n/a")
                o.inside = value.toDouble();
            else if (key == "started" && value != "n/a")
                o.started = value.toDouble();
            else if (key == "outside" && value != "n/a")
                o.outside = value.toDouble();
            else if (key == "error" && value != "-")
                o.error = QString::fromUtf8(value);
            else if (key == "early" && value == "1")
                early = true;
        }
        s.add(o, errors);
    }
    return s;
}

// The gong (3.8 s) has died away and the output has stopped again, as between
// rounds; a F9 check comes to a stopped output.
void restBetweenGongs()
{
    QTest::qWait(7000);
}

std::string msPair(const Stats &s)
{
    return num(s.median, 1) + " / " + num(s.p99, 1) + " ms";
}

void report(const std::string &figure, const std::vector<double> &program,
            const std::vector<double> &reference, const Series &series, const std::string &goal,
            bool checked)
{
    const Stats s = stats(program), r = stats(reference);
    std::string met = checked ? verdict(s.n > 0 && s.median <= 50.0) : "-";
    if (int(s.n) < series.tried)
        met = "**no**: measured " + std::to_string(s.n) + " of " + std::to_string(series.tried) +
              " times";
    print({figure, num(s.median, 1) + " ms", num(s.p99, 1) + " ms",
           "plain QMediaPlayer " + msPair(r),
           ratio(s.median, r.median) + " (p99 " + ratio(s.p99, r.p99) + ")", goal, met});
}

} // namespace

int main(int argc, char **argv)
{
    quietOffscreenNotes();
    int samples = 6, cold = 4;
    QByteArray mode;
    for (int i = 1; i < argc; ++i) {
        const QByteArray a(argv[i]);
        if (a == "--samples" && i + 1 < argc)
            samples = std::max(1, QByteArray(argv[++i]).toInt());
        else if (a == "--cold" && i + 1 < argc)
            cold = std::max(0, QByteArray(argv[++i]).toInt());
        else if (a.startsWith("--cold-"))
            mode = a;
    }

    // The first-gong processes play to the server of the run that started them.
    SoundServer server;
    if (mode.isEmpty()) {
        if (!server.startForThisProcess()) {
            std::fprintf(stderr, "No private sound server (pulseaudio, parec) could be started\n");
            return 1;
        }
    }
    App app(argc, argv);
    Resources::init();
    HallMonitor monitor;
    if (monitor.start(qgetenv("PULSE_SERVER")))
        g_monitor = &monitor;
    else
        std::fprintf(stderr, "parec did not record the hall\n");

    if (mode == "--cold-prepared" || mode == "--cold-unprepared") {
        Program p(app);
        printOnset(p.gong(mode == "--cold-prepared"));
        std::printf("early %d\n", p.earlyOpen ? 1 : 0);
        return 0;
    }
    if (mode == "--cold-reference") {
        Program p(app); // the same windows, so that only the player differs
        Reference r;
        printOnset(r.gong());
        return 0;
    }

    const QList<QAudioDevice> outputs = QMediaDevices::audioOutputs();
    std::string devices;
    for (const QAudioDevice &d : outputs)
        devices += " \"" + d.description().toStdString() + "\"";
    std::printf("Gong onset, platform %s; audio outputs:%s; monitor %s\n", platformName().c_str(),
                devices.empty() ? " none" : devices.c_str(), g_monitor ? "hall.monitor" : "none");

    QStringList errors;
    bool early = false;
    const Series cp = coldRuns(QStringLiteral("--cold-prepared"), cold, errors, early);
    const Series cu = coldRuns(QStringLiteral("--cold-unprepared"), cold, errors, early);
    const Series cr = coldRuns(QStringLiteral("--cold-reference"), cold, errors, early);

    Series wp, wu, wr;
    long long soundKiB = -1, referenceKiB = -1;
    {
        Program program(app);
        // The first gong is set-up, counted in the first-gong runs instead.
        program.gong(false);
        for (int i = 0; i < samples; ++i) {
            restBetweenGongs();
            wp.add(program.gong(true), errors);
        }
        for (int i = 0; i < samples; ++i) {
            restBetweenGongs();
            wu.add(program.gong(false), errors);
        }
        early = early || program.earlyOpen;
        // The sound process after its gongs, its output stopped again.
        soundKiB = statusField(
            "VmRSS",
            QStringLiteral("/proc/%1/status").arg(F_Tablo->MediaPlayer1->soundProcessId()));
        restBetweenGongs();
        // What a player in the program's own process would add to it.
        const long long before = residentKiB();
        Reference reference;
        reference.gong();
        for (int i = 0; i < samples; ++i) {
            restBetweenGongs();
            wr.add(reference.gong(), errors);
        }
        referenceKiB = residentKiB() - before;
    }

    const std::string where = " (" + platformName() + ", PulseAudio null sink)";
    const std::string goal = "at most 50 ms";
    report("Gong prepared at 0:11: 00:00 frame to the first sample leaving the program" + where,
           wp.inside, wr.inside, wp, goal, true);
    report("Gong prepared at 0:11: 00:00 frame to the sound in the sink's monitor" + where,
           wp.outside, wr.outside, wp, goal, true);
    report("Gong prepared at 0:11: 00:00 frame to the program's \"sound flows\"" + where,
           wp.started, wr.inside, wp, "-", false);
    report("First gong of a process, prepared at 0:11: to the first sample leaving the program" +
               where,
           cp.inside, cr.inside, cp, goal, true);
    report("First gong of a process, prepared at 0:11: to the sound in the sink's monitor" + where,
           cp.outside, cr.outside, cp, goal, true);
    report("Gong not prepared (F9, round under 11 s): to the first sample leaving the program" +
               where,
           wu.inside, wr.inside, wu, "works, later", false);
    report("Gong not prepared (F9, round under 11 s): to the sound in the sink's monitor" + where,
           wu.outside, wr.outside, wu, "works, later", false);
    report("First gong of a process, not prepared: to the first sample leaving the program" + where,
           cu.inside, cr.inside, cu, "works, later", false);
    report("First gong of a process, not prepared: to the sound in the sink's monitor" + where,
           cu.outside, cr.outside, cu, "works, later", false);
    print({"The sound process's resident memory after its gongs, output stopped" + where,
           num(double(soundKiB) / 1024, 1) + " MiB", "-",
           "plain QMediaPlayer in the program's process adds " +
               num(double(referenceKiB) / 1024, 1) + " MiB",
           ratio(double(soundKiB), double(referenceKiB)), "-", "-"});
    print({"Gong file opened before the 0:01 tick", early ? "yes" : "no", "-", "-", "-", "never",
           verdict(!early)});
    detail(
        "reference: timed from its play(), which makes its player on the first gong of a process");
    errors.removeDuplicates();
    for (const QString &e : errors)
        detail("player error: " + e.toStdString());
    return 0;
}

// The sound process's resident memory over a day of gongs, its output stopping between
// them as it does between rounds. The RSS of the process that played each gong is read
// as the gong ends (a process may retire once its output has stopped, so later it may
// be gone): the 5th gong's is the reference (every library loaded, the sound decoded),
// and the figure is the most any later gong's process held above it (growth), in the same
// run; the widest spread, lows included, is printed beside it.
//
//   bench_soundmemory [--gongs N]     N gongs (30; a tournament day: 300)
#include "benchutil.h"
#include "soundserver.h"
#include "tmediaplayer.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QProcess>
#include <QSet>
#include <QThread>
#include <cstdlib>

using namespace Bench;

namespace {

bool waitFor(const std::function<bool()> &condition, int ms)
{
    const QDeadlineTimer deadline(ms);
    while (!condition()) {
        if (deadline.hasExpired()) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(20);
    }
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    int gongs = 30;
    const QStringList args = app.arguments();
    if (const qsizetype i = args.indexOf(QStringLiteral("--gongs")); i > 0 && i + 1 < args.size())
        gongs = std::max(6, args.at(i + 1).toInt());
    SoundServer server;
    if (!server.startForThisProcess()) {
        std::fprintf(stderr, "no private sound server (pulseaudio, parec)\n");
        return 1;
    }
    TMediaPlayer gong;
    gong.setFileName(QStringLiteral("gong.mp3"));
    // Started and ready before the first gong, as the program has it soon after start-up.
    bool ready = false;
    QObject::connect(&gong, &TMediaPlayer::soundProcessReady, [&] { ready = true; });
    gong.warmUp();
    waitFor([&] { return ready; }, 10000);
    long long atFive = -1, atLast = -1, least = -1, most = -1;
    QSet<qint64> processes;
    for (int i = 1; i <= gongs; ++i) {
        // As in a round: the output readied ten seconds ahead, the gong at 00:00.
        gong.prepare();
        const bool readied =
            waitFor([&] { return gong.state() == TMediaPlayer::State::Idle; }, 10000);
        gong.close();
        gong.open();
        gong.play();
        qint64 pid = 0;
        long long kib = -1;
        const bool played =
            readied &&
            waitFor([&] { return gong.state() == TMediaPlayer::State::Sounding; }, 5000) &&
            (pid = gong.soundProcessId()) > 0 &&
            waitFor([&] { return gong.state() == TMediaPlayer::State::Idle; }, 15000) &&
            (kib = statusField("VmRSS", QStringLiteral("/proc/%1/status").arg(pid))) > 0 &&
            waitFor([&] { return server.streams() == 0; }, 15000);
        if (!played) {
            std::fprintf(stderr, "gong %d did not play through (state %d, %d streams)\n", i,
                         int(gong.state()), server.streams());
            return 1;
        }
        processes.insert(pid);
        if (i == 5) atFive = least = most = kib;
        if (i == gongs) atLast = kib;
        if (i >= 5) {
            least = std::min(least, kib);
            most = std::max(most, kib);
        }
        if (i % 10 == 0 || i == 5)
            detail("gong " + std::to_string(i) + ": " + num(kib / 1024.0, 1) + " MiB");
    }
    detail(std::to_string(processes.size()) + " sound processes played the " +
           std::to_string(gongs) + " gongs; gongs 5 to " + std::to_string(gongs) + ": " +
           num(least / 1024.0, 1) + " to " + num(most / 1024.0, 1) + " MiB");
    const double spread = (most - least) / 1024.0;
    const double growth = (most - atFive) / 1024.0;
    print({"Sound process's memory, gong 5 to " + std::to_string(gongs) +
               ", output stopped between (at the last gong; at most " + num(growth, 2) +
               " MiB above gong 5; widest spread " + num(spread, 2) + " MiB)",
           num(atLast / 1024.0, 1) + " MiB", "-", num(atFive / 1024.0, 1) + " MiB at gong 5",
           ratio(double(atLast), double(atFive), 3), "at most 1 MiB above gong 5",
           verdict(growth <= 1.0 && std::abs(atLast - atFive) <= 1024)});
    return 0;
}

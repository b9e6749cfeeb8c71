// How long the tick that sounds the gong holds the user-interface thread, with the
// sound server healthy and with it hung (stopped with SIGSTOP), against an ordinary
// tick measured in the same run. The gong's work happens on the sound thread, so
// both should cost about what an ordinary tick does. The server is the tests' private
// one (a null sink, testsupport/soundserver.h).
//
//   QT_QPA_PLATFORM=offscreen bench_gongtick [--samples N]
#include "benchutil.h"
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

#include <QSignalSpy>
#include <QTest>

using namespace Bench;

namespace {

void setClock(const char *sec)
{
    F_Admin->L_Round->setCaption(QStringLiteral("1"));
    F_Admin->L_Min_1->setCaption(QStringLiteral("0"));
    F_Admin->L_Sec_1->setCaption(QString::fromLatin1(sec));
}

double timedTick()
{
    const auto t0 = Clock::now();
    F_Admin->Timer_roundTimer(F_Admin->Timer_round);
    return msBetween(t0, Clock::now());
}

} // namespace

int main(int argc, char **argv)
{
    quietOffscreenNotes();
    int samples = 10;
    for (int i = 1; i + 1 < argc; ++i) {
        if (QByteArray(argv[i]) == "--samples")
            samples = std::max(1, QByteArray(argv[i + 1]).toInt());
    }
    SoundServer server;
    if (!server.startForThisProcess()) {
        std::fprintf(stderr, "No private sound server (pulseaudio, parec) could be started\n");
        return 1;
    }

    TApplication app(argc, argv);
    Resources::init();
    auto console = createWindows();
    F_Admin->show();
    F_Admin->SB_Begin_Poedinok->click();
    QTest::qWait(300);
    QSignalSpy started(F_Tablo->MediaPlayer1, &TMediaPlayer::playbackStarted);
    QSignalSpy failed(F_Tablo->MediaPlayer1, &TMediaPlayer::playbackFailed);

    std::vector<double> ordinary, healthy, hung;
    for (int i = 0; i < samples; ++i) {
        setClock("30");
        ordinary.push_back(timedTick());
        QTest::qWait(50);
    }
    // The first gong of the run sets up the sound thread's player; it counts too.
    for (int i = 0; i < samples; ++i) {
        setClock("1");
        healthy.push_back(timedTick());
        const int answers = int(started.count() + failed.count());
        (void)QTest::qWaitFor([&] { return started.count() + failed.count() > answers; }, 3000);
        QTest::qWait(300);
    }
    const int playedHealthy = int(started.count());
    server.hang();
    for (int i = 0; i < samples; ++i) {
        setClock("1");
        hung.push_back(timedTick());
        QTest::qWait(300);
    }
    server.resume();

    const Stats o = stats(ordinary), h = stats(healthy), g = stats(hung);
    const std::string ref = "ordinary tick " + num(o.median, 3) + " / " + num(o.p99, 3) + " ms";
    print({"Gong tick on the UI thread, healthy sound server (" + platformName() + ")",
           num(h.median, 3) + " ms", num(h.p99, 3) + " ms", ref, ratio(h.median, o.median),
           "under 5 ms median", verdict(h.median < 5.0)});
    print({"Gong tick on the UI thread, sound server hung (SIGSTOP)", num(g.median, 3) + " ms",
           num(g.p99, 3) + " ms", ref, ratio(g.median, o.median), "under 5 ms median",
           verdict(g.median < 5.0)});
    detail("gongs that played with the server healthy: " + std::to_string(playedHealthy) + " of " +
           std::to_string(samples) + "; longest gong tick healthy " + num(h.max, 3) + " ms, hung " +
           num(g.max, 3) + " ms");
    console.reset();
    // The thread may still wait on the server it asked while it hung.
    return 0;
}

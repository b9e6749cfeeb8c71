// The gong: from the tick that reads 0:01 (it shows 00:00, then closes, opens and
// plays the gong) to the start of playback; and whether the file is opened, or the
// sound system touched at all, before that tick.
//
// Two moments count as the start. Qt's PlayingState (TMediaPlayer::playbackStarted)
// says the player was told to play. When the sound really flows is read from the
// player's position: its first report above 0 ms, minus that position, is when the
// audio clock started. Qt reports the position only every 100 ms or so, so that
// figure holds to within the accuracy of the position, not of the report.
// The reference is a plain QMediaPlayer with a QAudioOutput playing the same file
// in the same process. The first gong of a session is slower (the player and the
// sound system are set up on first use): it is taken in fresh processes.
//
//   QT_QPA_PLATFORM=offscreen bench_gong [--samples N] [--cold N]
// Each gong is started once the one before it on the same player has ended, so a
// sample takes the gong's length (about 4 s) and a second.
//   bench_gong --cold-child | --cold-reference    one first gong in this process
#include "benchutil.h"

#include "U_Admin.h"
#include "U_Tablo.h"
#include "application.h"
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
#include <QTest>
#include <QUrl>

using namespace Bench;

namespace {

struct Onset
{
    double playing = NAN;     // ms from the tick to PlayingState
    double flowing = NAN;     // ms from the tick to the start of the audio clock
    bool endedAtOnce = false; // the player reached the end without its clock moving
    QString error;
};

// Watches one QMediaPlayer for the two moments, from t0 on.
class OnsetWatch
{
public:
    void watch(QMediaPlayer *player)
    {
        if (m_player == player) return;
        m_player = player;
        // The program's player lives on its sound thread: its reports are taken here,
        // on this thread, as the program's own would be.
        QObject::connect(player, &QMediaPlayer::playbackStateChanged, &m_context,
                         [this](QMediaPlayer::PlaybackState s) {
                             if (m_armed && s == QMediaPlayer::PlayingState &&
                                 std::isnan(m_onset.playing))
                                 m_onset.playing = msBetween(m_t0, Clock::now());
                         });
        QObject::connect(player, &QMediaPlayer::positionChanged, &m_context, [this](qint64 pos) {
            if (m_armed && pos > 0 && std::isnan(m_onset.flowing))
                m_onset.flowing = msBetween(m_t0, Clock::now()) - double(pos);
        });
        QObject::connect(player, &QMediaPlayer::mediaStatusChanged, &m_context,
                         [this](QMediaPlayer::MediaStatus s) {
                             if (m_armed && s == QMediaPlayer::EndOfMedia &&
                                 std::isnan(m_onset.flowing))
                                 m_onset.endedAtOnce = true;
                         });
        QObject::connect(player, &QMediaPlayer::errorOccurred, &m_context,
                         [this](QMediaPlayer::Error, const QString &why) {
                             if (m_armed) m_onset.error = why;
                         });
    }
    void arm(Clock::time_point t0)
    {
        m_t0 = t0;
        m_onset = {};
        m_armed = true;
    }
    Onset wait()
    {
        // Gives up after 3 s; the figure then stays unset and counts as not started.
        const bool settled = QTest::qWaitFor(
            [this] {
                return !std::isnan(m_onset.flowing) || m_onset.endedAtOnce ||
                       !m_onset.error.isEmpty();
            },
            3000);
        m_armed = false;
        if (!settled && m_onset.error.isEmpty())
            m_onset.error = QStringLiteral("no sound within 3 s");
        return m_onset;
    }

private:
    QObject m_context;
    QMediaPlayer *m_player = nullptr;
    Clock::time_point m_t0;
    Onset m_onset;
    bool m_armed = false;
};

// The program's player, made on its sound thread at the first gong.
QMediaPlayer *programPlayer()
{
    QObject *sound = F_Tablo->MediaPlayer1->soundObject();
    return sound ? sound->findChild<QMediaPlayer *>() : nullptr;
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
    std::unique_ptr<TF_Admin> console;
    OnsetWatch watch;
    int opened = 0;
    Clock::time_point openedAt;
    bool earlyOpen = false; // opened, or a player existing, before the 0:01 tick

    Program()
    {
        console = createWindows();
        F_Admin->show();
        F_Admin->SB_Begin_Poedinok->click();
        QObject::connect(F_Tablo->MediaPlayer1, &TMediaPlayer::opened, [this] {
            ++opened;
            openedAt = Clock::now();
        });
        if (!QTest::qWaitForWindowExposed(F_Tablo))
            throw std::runtime_error("The board was not exposed");
        QTest::qWait(300);
    }

    // One gong, by the tick that reads 0:01, after the two ticks before it.
    Onset gong(bool checkEarlier)
    {
        const int before = opened;
        if (checkEarlier) {
            setClock("3");
            tick();
            tick();
            // Before the first gong of a session not even the player may exist yet.
            earlyOpen = earlyOpen || opened != before || (before == 0 && programPlayer());
        } else {
            setClock("1");
        }
        const Clock::time_point t0 = Clock::now();
        watch.arm(t0);
        tick();
        const Clock::time_point returned = Clock::now();
        // On the first gong the sound thread makes the player a moment later.
        (void)QTest::qWaitFor([] { return programPlayer() != nullptr; }, 3000);
        if (auto *player = programPlayer()) watch.watch(player);
        Onset o = watch.wait();
        if (opened != before + 1 || openedAt < t0 || openedAt > returned) earlyOpen = true;
        // PlayingState may come inside play(), before the watch was connected on the first gong.
        if (std::isnan(o.playing) && programPlayer() &&
            programPlayer()->playbackState() == QMediaPlayer::PlayingState)
            o.playing = msBetween(t0, returned);
        return o;
    }
};

// Made on its first gong, as the program's player is, so that a first gong costs
// both the same set-up.
struct Reference
{
    std::unique_ptr<QMediaPlayer> player;
    std::unique_ptr<QAudioOutput> output;
    OnsetWatch watch;
    QUrl file = QUrl::fromLocalFile(TMediaPlayer::resolve(QStringLiteral("gong.mp3")));

    Onset gong()
    {
        const Clock::time_point t0 = Clock::now();
        watch.arm(t0);
        if (!player) {
            player = std::make_unique<QMediaPlayer>();
            output = std::make_unique<QAudioOutput>();
            player->setAudioOutput(output.get());
            watch.watch(player.get());
        }
        player->stop();
        player->setSource(QUrl());
        player->setSource(file);
        player->setPosition(0);
        player->play();
        const Clock::time_point returned = Clock::now();
        Onset o = watch.wait();
        if (std::isnan(o.playing) && player->playbackState() == QMediaPlayer::PlayingState)
            o.playing = msBetween(t0, returned);
        return o;
    }
};

void printOnset(const Onset &o)
{
    std::printf("playing %s\nflowing %s\nended %d\nerror %s\n", num(o.playing, 3).c_str(),
                num(o.flowing, 3).c_str(), o.endedAtOnce ? 1 : 0,
                o.error.isEmpty() ? "-" : qPrintable(o.error));
}

// The samples of one kind of gong.
struct Series
{
    std::vector<double> playing, flowing;
    int tried = 0, endedAtOnce = 0;

    void add(const Onset &o, QStringList &errors)
    {
        ++tried;
        if (!std::isnan(o.playing)) playing.push_back(o.playing);
        if (!std::isnan(o.flowing)) flowing.push_back(o.flowing);
        if (o.endedAtOnce) ++endedAtOnce;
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
        if (!p.waitForFinished(30000) || p.exitCode() != 0) {
            errors << QStringLiteral("a first-gong process failed");
            continue;
        }
        Onset o;
        for (const QByteArray &line : p.readAllStandardOutput().split('\n')) {
            const qsizetype space = line.indexOf(' ');
            if (space < 0) continue;
            const QByteArray key = line.left(space), value = line.mid(space + 1);
            if (key == "playing" && value != "n/a")
                o.playing = value.toDouble();
            else if (key == "flowing" && value != "n/a")
                o.flowing = value.toDouble();
            else if (key == "ended")
                o.endedAtOnce = value == "1";
            else if (key == "error" && value != "-")
                o.error = QString::fromUtf8(value);
            else if (key == "early" && value == "1")
                early = true;
        }
        s.add(o, errors);
    }
    return s;
}

// At a tournament the last gong has long died away when the next one comes; a
// player restarted sooner may end at once, without a sound.
void waitForEnd(QMediaPlayer *player)
{
    if (player &&
        !QTest::qWaitFor([player] { return player->playbackState() != QMediaPlayer::PlayingState; },
                         8000))
        std::printf("  a gong was still playing after 8 s\n");
    QTest::qWait(1000);
}

std::string msPair(const Stats &s)
{
    return num(s.median, 1) + " / " + num(s.p99, 1) + " ms";
}

void report(const std::string &figure, const std::vector<double> &program,
            const std::vector<double> &reference, const Series &series, bool needsSound)
{
    const Stats s = stats(program), r = stats(reference);
    std::string met = verdict(s.n > 0 && s.p99 <= 50.0);
    if (needsSound && int(s.n) < series.tried)
        met = "**no**: sounded " + std::to_string(s.n) + " of " + std::to_string(series.tried) +
              " times";
    print({figure, num(s.median, 1) + " ms", num(s.p99, 1) + " ms",
           "plain QMediaPlayer " + msPair(r),
           ratio(s.median, r.median) + " (p99 " + ratio(s.p99, r.p99) + ")", "at most 50 ms", met});
}

} // namespace

int main(int argc, char **argv)
{
    quietOffscreenNotes();
    int samples = 8, cold = 5;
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

    TApplication app(argc, argv);
    initResources();

    if (mode == "--cold-child") {
        Program p;
        printOnset(p.gong(true));
        std::printf("early %d\n", p.earlyOpen ? 1 : 0);
        return 0;
    }
    if (mode == "--cold-reference") {
        Program p; // the same windows, so that only the player differs
        Reference r;
        printOnset(r.gong());
        return 0;
    }

    const QList<QAudioDevice> outputs = QMediaDevices::audioOutputs();
    std::string devices;
    for (const QAudioDevice &d : outputs)
        devices += " \"" + d.description().toStdString() + "\"";
    const std::string output = devices.empty() ? "no audio device" : "audio output" + devices;
    std::printf("Gong onset, platform %s; audio outputs:%s\n", platformName().c_str(),
                devices.empty() ? " none" : devices.c_str());

    QStringList errors;
    bool early = false;
    const Series cp = coldRuns(QStringLiteral("--cold-child"), cold, errors, early);
    const Series cr = coldRuns(QStringLiteral("--cold-reference"), cold, errors, early);

    Program program;
    Series wp, wr;
    // The first gong is set-up, counted in the first-gong runs instead. One player
    // at a time: the program's gongs, then the plain player's.
    program.gong(true);
    for (int i = 0; i < samples; ++i) {
        waitForEnd(programPlayer());
        wp.add(program.gong(i == 0), errors);
    }
    waitForEnd(programPlayer());
    Reference reference;
    reference.gong();
    for (int i = 0; i < samples; ++i) {
        waitForEnd(reference.player.get());
        wr.add(reference.gong(), errors);
    }
    early = early || program.earlyOpen;
    program.console.reset();

    const std::string where = " (" + platformName() + ", " + output + ")";
    report("Gong: 0:01 tick to the sound flowing" + where, wp.flowing, wr.flowing, wp, true);
    report("Gong: 0:01 tick to Qt's PlayingState" + where, wp.playing, wr.playing, wp, false);
    report("First gong of a session: tick to the sound flowing" + where, cp.flowing, cr.flowing, cp,
           true);
    report("First gong of a session: tick to Qt's PlayingState" + where, cp.playing, cr.playing, cp,
           false);
    print({"Gong file opened, or player made, before the 0:01 tick", early ? "yes" : "no", "-", "-",
           "-", "never", verdict(!early)});
    detail("gongs that reached the end at once, their clock never moving: program " +
           std::to_string(wp.endedAtOnce) + " of " + std::to_string(wp.tried) + ", plain player " +
           std::to_string(wr.endedAtOnce) + " of " + std::to_string(wr.tried) +
           "; first gongs: program " + std::to_string(cp.endedAtOnce) + " of " +
           std::to_string(cp.tried) + ", plain player " + std::to_string(cr.endedAtOnce) + " of " +
           std::to_string(cr.tried));
    errors.removeDuplicates();
    for (const QString &e : errors)
        detail("player error: " + e.toStdString());
    return 0;
}

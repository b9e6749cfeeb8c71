// The gong against a real sound server (PulseAudio with a null sink on a socket of its
// own) that hangs, dies, comes back or is not there yet, and against a sound process
// that is killed or stopped. The clock never notices: every tick returns at once, clicks
// are answered, the operator is told, and the next gong plays by itself once the server
// is back. No gong is heard more than 1 s after its request; one cut short is heard
// whole once, or reported. The sound process ends with the program, however that ends.
// Many gongs in one run sound alike.
#include "clocktext.h"
#include "consolefixture.h"
#include "soundprotocol.h"
#include "soundserver.h"
#include "testmain.h"
#include "tmediaplayer.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QProcess>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <csignal>

class TestSoundServer : public QObject, ConsoleFixture
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void hungServer_data();
    void hungServer();
    void serverRestarted();
    void serverAppearsLater();
    void soundProcessKilled_data();
    void soundProcessKilled();
    void cutGong_data();
    void cutGong();
    void stoppedProcessAndGongChecks();
    void programKilledWhileServerHangs();
    void outputOnlyAroundTheGong();
    void retires_data();
    void retires();
    void gongsAlike_data();
    void gongsAlike();
    void quitDuringHungGong();
    void heldReads_data();
    void heldReads();
    void hallDay();
    void freshProcessSlowDecoder();
    void keepFolderOfKilledProgram_data();
    void keepFolderOfKilledProgram();

private:
    // Ticks the reading 0:01 away and returns the longest tick, in ms.
    static qint64 runGong(const std::function<void()> &betweenTicks = {});
    // The streams the server is playing now.
    int streams() const { return m_server.streams(); }
    // Waits until the gong under way has been played whole.
    static bool rungOut(TMediaPlayer *gong);
    // Runs a round to its gong; true once it has flowed, as the count-th sound that
    // `started` saw, and has been played whole.
    static bool gongPlayedWhole(const QSignalSpy &started, int count);

    // The read shim's orders.
    QString order() const { return m_shim.filePath(QStringLiteral("order")); }

    SoundServer m_server;
    QTemporaryDir m_shim;
};

void TestSoundServer::initTestCase()
{
    if (!SoundServer::available())
        QSKIP("pulseaudio or parec is not installed (scripts/install-deps.sh installs them)");
    QVERIFY(m_server.startForThisProcess());
    // The gong's reads can be held or failed (heldReads, hallDay).
    QVERIFY(m_shim.isValid());
    preloadReadShim("gong.mp3", order());
}

void TestSoundServer::init()
{
    if (!m_server.running()) QVERIFY(m_server.start());
    m_server.resume();
    setUpWindows();
    // The sound process started, as the program starts it soon after it opens, so that
    // no tick waits for a process to start (which takes long on a loaded machine). It
    // has not met the sound server yet.
    F_Tablo->MediaPlayer1->warmUp();
    QTRY_COMPARE_WITH_TIMEOUT(F_Tablo->MediaPlayer1->state(), TMediaPlayer::State::Idle, 10000);
}

void TestSoundServer::cleanup()
{
    readOrder(order(), "");
    m_server.resume();
    tearDownWindows();
}

// The real program (tests/harness.cpp), offscreen, in `mode`; its errors go to ours.
static bool startProgram(QProcess &program, const char *mode)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    program.setProcessEnvironment(env);
    program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    program.start(QStringLiteral(HARNESS), {QString::fromLatin1(mode)});
    return program.waitForStarted();
}

// The sound process's id from what the program said ("sound <pid>"); 0 if not said.
static qint64 soundProcessOf(const QByteArray &said)
{
    const qsizetype at = said.indexOf("sound ");
    return at < 0 ? 0 : said.mid(at + 6).split('\n').first().toLongLong();
}

// A process that has ended may be left unreaped by an orphan's new parent: it has
// ended all the same.
static bool running(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly)) return false;
    const QByteArray line = stat.readAll();
    return line.mid(line.lastIndexOf(')') + 2, 1) != "Z";
}

qint64 TestSoundServer::runGong(const std::function<void()> &betweenTicks)
{
    setRound(1, QStringLiteral("0"), QStringLiteral("2"));
    F_Admin->SB_BeginClick(F_Admin->SB_Begin);
    qint64 longest = 0;
    for (int i = 0; i < 3; ++i) {
        QElapsedTimer t;
        t.start();
        tick();
        longest = std::max(longest, t.elapsed());
        QCoreApplication::processEvents();
        if (i == 1) {
            // The tick that read 0:01 has shown 00:00.
            [&] { QCOMPARE(F_Tablo->L_Time->caption(), clockText(0, 0)); }();
            if (betweenTicks) betweenTicks();
        }
    }
    return longest;
}

bool TestSoundServer::rungOut(TMediaPlayer *gong)
{
    return QTest::qWaitFor([gong] { return gong->state() == TMediaPlayer::State::Idle; }, 15000);
}

bool TestSoundServer::gongPlayedWhole(const QSignalSpy &started, int count)
{
    runGong();
    return QTest::qWaitFor([&] { return started.count() >= count; }, 10000) &&
           started.count() == count && rungOut(F_Tablo->MediaPlayer1);
}

void TestSoundServer::hungServer_data()
{
    QTest::addColumn<bool>("playedBefore");
    QTest::newRow("first gong of a player") << false;
    QTest::newRow("a later gong") << true;
}

// The server stops 0.5 s before 00:00 and goes on 2 s after it: no gong can be out
// within 1 s, so the hall hears none, and the operator is told why.
void TestSoundServer::hungServer()
{
    QFETCH(bool, playedBefore);
    TMediaPlayer *gong = F_Tablo->MediaPlayer1;
    QSignalSpy started(gong, &TMediaPlayer::playbackStarted);
    QSignalSpy warnings(F_Admin, &TF_Admin::warning);
    HallRecorder hall;
    QVERIFY(hall.start(m_server));
    if (playedBefore) {
        QVERIFY(gongPlayedWhole(started, 1));
        started.clear();
    }

    // Real time: the stall's length against the 1 s rule is what is tested.
    QElapsedTimer stalled;
    m_server.hang();
    stalled.start();
    QTRY_VERIFY_WITH_TIMEOUT(stalled.elapsed() >= 500, 5000);
    const qint64 longest = runGong([] {
        // A click during the hang is answered at once.
        F_Admin->ChBox_aka_chui->click();
        QCOMPARE(F_Tablo->S_aka_Chui->brushColor(), SignalRed);
    });
    QVERIFY2(longest < 50, qPrintable(QStringLiteral("a tick took %1 ms").arg(longest)));
    QCOMPARE(F_Admin->L_Round->caption(), QStringLiteral("2"));
    QVERIFY(!F_Admin->Timer_round->enabled());
    // The operator hears nothing and is told why.
    QTRY_COMPARE_WITH_TIMEOUT(warnings.count(), 1, 10000);
    const QString late = QStringLiteral(
        "Гонг пропущен, чтобы не прозвучать с опозданием: звуковой сервер не отвечает");
    QVERIFY2(warnings.at(0).at(0).toString().contains(late),
             qPrintable(warnings.at(0).at(0).toString()));
    // A second gong while the server still hangs is told too, and never plays late.
    const qint64 again = runGong();
    QVERIFY2(again < 50, qPrintable(QStringLiteral("a tick took %1 ms").arg(again)));
    QTRY_COMPARE_WITH_TIMEOUT(warnings.count(), 2, 10000);
    QVERIFY(warnings.at(1).at(0).toString().contains(late));
    QTRY_VERIFY_WITH_TIMEOUT(stalled.elapsed() >= 2500, 10000);
    m_server.resume();

    // Back again: the next gong plays, and it is the first the hall hears since the
    // stall (what the server held would have come out before it). Readied first, as a
    // round's 0:11 readies it: a null sink that has just woken takes up to 2 s to begin a
    // stream, which a sound card does not.
    warnings.clear();
    gong->prepare();
    QTRY_COMPARE_WITH_TIMEOUT(gong->state(), TMediaPlayer::State::Idle, 10000);
    QVERIFY(gongPlayedWhole(started, 1));
    const int expected = playedBefore ? 2 : 1;
    QTRY_COMPARE_WITH_TIMEOUT(findGongs(hall.samples()).size(), expected, 5000);
    QCOMPARE(warnings.count(), 0);
    // With no silence in it, although its process is a fresh one.
    const HeardGong last = findGongs(hall.samples()).last();
    QVERIFY2(last.gaps == 0, qPrintable(QStringLiteral("%1 s of silence %2 s after its onset")
                                            .arg(last.longestGap)
                                            .arg(last.firstGapAt)));
}

// The server dies and a new one starts on the same socket, as after a crash or a
// desktop's restart of its sound service: the next gong reaches it, unasked.
void TestSoundServer::serverRestarted()
{
    TMediaPlayer *gong = F_Tablo->MediaPlayer1;
    QSignalSpy started(gong, &TMediaPlayer::playbackStarted);
    QSignalSpy warnings(F_Admin, &TF_Admin::warning);
    runGong();
    QTRY_COMPARE_WITH_TIMEOUT(started.count(), 1, 10000);

    m_server.kill();
    QVERIFY(m_server.start());
    // The gong the server's end cut short is heard again whole, or told as cut (a fresh
    // null sink may take too long to begin), as the round goes on to its next.
    QTRY_VERIFY_WITH_TIMEOUT(gong->state() != TMediaPlayer::State::Playing &&
                                 gong->state() != TMediaPlayer::State::Sounding,
                             15000);
    const qsizetype told = warnings.count();
    if (told > 0)
        QVERIFY2(warnings.first().first().toString().contains(QStringLiteral("Гонг прерван")),
                 qPrintable(warnings.first().first().toString()));
    // Readied as a round's 0:11 readies it: a fresh null sink begins its first stream
    // only when it wakes, up to 2 s later, which a sound card does not.
    gong->prepare();
    QTRY_COMPARE_WITH_TIMEOUT(gong->state(), TMediaPlayer::State::Idle, 10000);
    QElapsedTimer sinceGong;
    qint64 flowedAfter = -1;
    connect(gong, &TMediaPlayer::playbackStarted, this, [&] { flowedAfter = sinceGong.elapsed(); });
    const qsizetype before = started.count();
    sinceGong.start();
    runGong();
    // Within 3 s of the gong's tick, as a gong must.
    QTRY_COMPARE_WITH_TIMEOUT(started.count(), before + 1, 3000);
    qInfo("the first gong after the restart flowed %lld ms after its tick", flowedAfter);
    QVERIFY2(flowedAfter < 3000, qPrintable(QString::number(flowedAfter)));
    QCOMPARE(warnings.count(), told);
    disconnect(gong, nullptr, this, nullptr);
}

// The program started before the sound server: the first gong after it appears plays.
void TestSoundServer::serverAppearsLater()
{
    TMediaPlayer *gong = F_Tablo->MediaPlayer1;
    QSignalSpy started(gong, &TMediaPlayer::playbackStarted);
    QSignalSpy warnings(F_Admin, &TF_Admin::warning);
    m_server.kill();
    runGong();
    QTRY_COMPARE_WITH_TIMEOUT(warnings.count(), 1, 10000);
    QVERIFY2(warnings.at(0).at(0).toString().contains(QStringLiteral("нет звукового устройства")),
             qPrintable(warnings.at(0).at(0).toString()));

    QVERIFY(m_server.start());
    // Readied as a round's 0:11 readies it (see serverRestarted).
    gong->prepare();
    QTRY_COMPARE_WITH_TIMEOUT(gong->state(), TMediaPlayer::State::Idle, 10000);
    runGong();
    QTRY_COMPARE_WITH_TIMEOUT(started.count(), 1, 5000);
    QCOMPARE(warnings.count(), 1);
}

void TestSoundServer::soundProcessKilled_data()
{
    QTest::addColumn<bool>("whileSounding");
    QTest::newRow("while the gong sounds") << true;
    QTest::newRow("between gongs") << false;
}

// Its death costs at most the gong under way; the next one plays, and this process
// never loads the sound system itself.
void TestSoundServer::soundProcessKilled()
{
    QFETCH(bool, whileSounding);
    TMediaPlayer *gong = F_Tablo->MediaPlayer1;
    QSignalSpy started(gong, &TMediaPlayer::playbackStarted);
    runGong();
    QTRY_COMPARE_WITH_TIMEOUT(started.count(), 1, 10000);
    // Between gongs: the output has stopped again.
    if (!whileSounding) QTRY_COMPARE_WITH_TIMEOUT(streams(), 0, 15000);
    const qint64 pid = gong->soundProcessId();
    QVERIFY(pid > 0);
    QCOMPARE(::kill(pid_t(pid), SIGKILL), 0);
    QTRY_VERIFY(gong->soundProcessId() != pid);
    // A gong cut by the death within its 1 s is played again by the fresh process: rung
    // out first, or the next gong would replace it in the recording, its first samples
    // heard before it.
    if (whileSounding) QVERIFY(rungOut(gong));
    const qsizetype before = started.count();

    // The next gong alone in the recording.
    HallRecorder hall;
    QVERIFY(hall.start(m_server));
    QTRY_VERIFY_WITH_TIMEOUT(!hall.samples().isEmpty(), 5000);
    runGong();
    QTRY_COMPARE_WITH_TIMEOUT(started.count(), before + 1, 10000);
    // The next round's gong, from a fresh process, with no silence in it.
    QVERIFY(rungOut(gong));
    QTRY_VERIFY_WITH_TIMEOUT(!findGongs(hall.samples()).isEmpty(), 5000);
    const HeardGong last = findGongs(hall.samples()).last();
    QVERIFY2(last.gaps == 0, qPrintable(QStringLiteral("%1 s of silence %2 s after its onset")
                                            .arg(last.longestGap)
                                            .arg(last.firstGapAt)));

    QFile maps(QStringLiteral("/proc/self/maps"));
    QVERIFY(maps.open(QIODevice::ReadOnly));
    const QByteArray mapped = maps.readAll();
    for (const char *library : {"libQt6Multimedia", "libpulse", "libgst"})
        QVERIFY2(!mapped.contains(library), library);
}

void TestSoundServer::outputOnlyAroundTheGong()
{
    TMediaPlayer *gong = F_Tablo->MediaPlayer1;
    QSignalSpy opened(gong, &TMediaPlayer::opened);
    QSignalSpy started(gong, &TMediaPlayer::playbackStarted);
    QTRY_COMPARE_WITH_TIMEOUT(streams(), 0, 5000);

    // The tick that reads 0:11 readies the output, and opens nothing.
    setRound(1, QStringLiteral("0"), QStringLiteral("11"));
    F_Admin->SB_BeginClick(F_Admin->SB_Begin);
    tick();
    QTRY_COMPARE_WITH_TIMEOUT(streams(), 1, 5000);
    QCOMPARE(opened.count(), 0);
    // Flowing, as the ten seconds to 0:01 leave it (a fresh null sink may take 2 s).
    QTRY_COMPARE_WITH_TIMEOUT(gong->state(), TMediaPlayer::State::Idle, 10000);

    // The gong flows at 00:00; once it has ended the output stops again.
    setRound(1, QStringLiteral("0"), QStringLiteral("1"));
    tick();
    QCOMPARE(opened.count(), 1);
    QTRY_COMPARE_WITH_TIMEOUT(started.count(), 1, 5000);
    QCOMPARE(streams(), 1);
    QTRY_COMPARE_WITH_TIMEOUT(streams(), 0, 15000);
}

void TestSoundServer::retires_data()
{
    QTest::addColumn<bool>("gongAsItRetires");
    QTest::newRow("the next round's gong") << false;
    QTest::newRow("a gong sent after it said it retires") << true;
}

// A sound process whose output has started kOutputStartsPerProcess times retires once
// its output has stopped; the program starts a fresh one, and the operator hears of
// neither. A gong sent to it after it said so, before the program read it, is played
// whole by the fresh one.
void TestSoundServer::retires()
{
    QFETCH(bool, gongAsItRetires);
    TMediaPlayer *gong = F_Tablo->MediaPlayer1;
    QSignalSpy started(gong, &TMediaPlayer::playbackStarted);
    QSignalSpy processes(gong, &TMediaPlayer::soundProcessStarted);
    QSignalSpy warnings(F_Admin, &TF_Admin::warning);
    int told = 0;
    for (auto signal :
         {&TMediaPlayer::playbackFailed, &TMediaPlayer::playbackLate, &TMediaPlayer::playbackCut})
        connect(gong, signal, this, [&] { ++told; });
    QList<HeardGong> whole;
    {
        HallRecorder hall;
        QVERIFY(hall.start(m_server));
        // Readied as a round's 0:11 readies it (see serverRestarted): the first start.
        gong->prepare();
        QTRY_COMPARE_WITH_TIMEOUT(gong->state(), TMediaPlayer::State::Idle, 10000);
        QVERIFY(gongPlayedWhole(started, 1));
        QTRY_COMPARE_WITH_TIMEOUT(findGongs(hall.samples()).size(), 1, 5000);
        whole = findGongs(hall.samples());
    }
    // The output stopped: one start. The others, quickly: a gong on a stopped output
    // starts it, and one cut while it flows restarts it (what is queued would play on).
    QTRY_COMPARE_WITH_TIMEOUT(streams(), 0, 15000);
    const qint64 pid = gong->soundProcessId();
    processes.clear();
    for (int starts = 2; starts <= SoundProtocol::kOutputStartsPerProcess; ++starts) {
        gong->close();
        gong->open();
        gong->play();
        QTRY_COMPARE_WITH_TIMEOUT(started.count(), starts, 5000);
    }
    QVERIFY(rungOut(gong));
    QCOMPARE(gong->soundProcessId(), pid);
    QCOMPARE(processes.count(), 0);
    started.clear();

    if (gongAsItRetires) {
        // Without the event loop, so that the program has not read its last words when
        // the gong is sent. Real time: it retires kIdleAfterSound after the sound ended.
        QDeadlineTimer deadline(10000);
        while (running(pid) && !deadline.hasExpired())
            QThread::msleep(10);
        QVERIFY2(!running(pid), qPrintable(QString::number(pid)));
        QCOMPARE(processes.count(), 0);
    } else {
        QTRY_COMPARE_WITH_TIMEOUT(processes.count(), 1, 10000);
        QTRY_VERIFY(!running(pid));
        QCOMPARE(streams(), 0);
    }
    HallRecorder hall;
    QVERIFY(hall.start(m_server));
    if (gongAsItRetires) {
        gong->close();
        gong->open();
        gong->play();
    } else {
        runGong();
    }
    QTRY_COMPARE_WITH_TIMEOUT(started.count(), 1, 10000);
    QVERIFY(rungOut(gong));
    QCOMPARE(processes.count(), 1);
    QVERIFY(gong->soundProcessId() != pid);
    QTRY_COMPARE_WITH_TIMEOUT(findGongs(hall.samples()).size(), 1, 5000);
    const HeardGong heard = findGongs(hall.samples()).first();
    QVERIFY2(std::abs(heard.span - whole.first().span) < 0.1 && heard.gaps == 0,
             qPrintable(QStringLiteral("%1 s against %2 s, %3 gaps")
                            .arg(heard.span)
                            .arg(whole.first().span)
                            .arg(heard.gaps)));
    QCOMPARE(told, 0);
    QCOMPARE(warnings.count(), 0);
    QCOMPARE(started.count(), 1);
    disconnect(gong, nullptr, this, nullptr);
}

void TestSoundServer::gongsAlike_data()
{
    QTest::addColumn<bool>("readied");
    // A round's gong: its output readied at 0:11 and flowing silence till 0:01.
    QTest::newRow("rounds") << true;
    // A round shorter than 11 s, as a continued bout's, or a gong check (F9): the gong
    // starts the stopped output itself.
    QTest::newRow("unreadied") << false;
}

// Gong after gong as in a tournament day, the output stopped between them. Every one is
// heard as the first was: as long, and with no silence inside it. Each row is 15 in a
// row, past three sound processes' retirements; GONG_SOAK sets how many (a day: 300).
void TestSoundServer::gongsAlike()
{
    QFETCH(bool, readied);
    constexpr int kInARow = 15;
    const int count = qEnvironmentVariableIsSet("GONG_SOAK")
                          ? qEnvironmentVariableIntValue("GONG_SOAK")
                          : kInARow;
    TMediaPlayer *gong = F_Tablo->MediaPlayer1;
    QSignalSpy started(gong, &TMediaPlayer::playbackStarted);
    QSignalSpy warnings(F_Admin, &TF_Admin::warning);
    HallRecorder hall;
    QVERIFY(hall.start(m_server));
    if (!readied) {
        // The null sink woken once, as a sound card is awake: its first stream may take
        // two seconds to begin.
        gong->prepare();
        QTRY_COMPARE_WITH_TIMEOUT(gong->state(), TMediaPlayer::State::Idle, 10000);
    }
    for (int i = 0; i < count; ++i) {
        if (readied) {
            setRound(1, QStringLiteral("0"), QStringLiteral("11"));
            F_Admin->SB_BeginClick(F_Admin->SB_Begin);
            tick();
            // Between 0:11 and 0:01 the output is readied and flows silence: a round
            // gives it ten seconds, and a null sink's first stream may take two of them.
            QTRY_COMPARE_WITH_TIMEOUT(gong->state(), TMediaPlayer::State::Idle, 10000);
            setRound(1, QStringLiteral("0"), QStringLiteral("1"));
        } else {
            setRound(1, QStringLiteral("0"), QStringLiteral("1"));
            F_Admin->SB_BeginClick(F_Admin->SB_Begin);
        }
        tick();
        tick();
        QTRY_COMPARE_WITH_TIMEOUT(started.count(), i + 1, 5000);
        // Rung out (3.8 s), and the output stopped again (2 s after the sound).
        QVERIFY(rungOut(gong));
        QTRY_COMPARE_WITH_TIMEOUT(streams(), 0, 15000);
        (void)hall.samples();
    }
    QTRY_COMPARE_WITH_TIMEOUT(findGongs(hall.samples()).size(), count, 5000);
    const QList<HeardGong> gongs = findGongs(hall.samples());
    QCOMPARE(warnings.count(), 0);
    QCOMPARE(gongs.size(), count);
    // All of them judged, so that a soak's report says how many went wrong, and where.
    QStringList wrong;
    double longest = 0, shortest = 1e9;
    for (int i = 0; i < gongs.size(); ++i) {
        const HeardGong &g = gongs.at(i);
        longest = std::max(longest, g.span);
        shortest = std::min(shortest, g.span);
        const QString what = QStringLiteral("gong %1: %2 s long, %3 gaps (the longest %4 s, the "
                                            "first %5 s after its onset)")
                                 .arg(i + 1)
                                 .arg(g.span, 0, 'f', 3)
                                 .arg(g.gaps)
                                 .arg(g.longestGap, 0, 'f', 3)
                                 .arg(g.firstGapAt, 0, 'f', 3);
        if (i == 0 || i + 1 == std::min(kInARow, count) || i == count - 1)
            qInfo("%s", qPrintable(what));
        if (std::abs(g.span - gongs.first().span) > 0.1 || g.gaps != 0) wrong << what;
    }
    qInfo("%d gongs from %.3f to %.3f s long; %lld with a gap or off by more than 0.1 s", count,
          shortest, longest, qsizetype(wrong.size()));
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QStringLiteral("; "))));
}

void TestSoundServer::cutGong_data()
{
    QTest::addColumn<int>("killAfterMs");
    QTest::addColumn<bool>("playedAgain");
    QTest::newRow("0.3 s into it: heard whole once") << 300 << true;
    QTest::newRow("1.5 s into it: said to be cut") << 1500 << false;
}

// The sound process dies while the gong sounds.
void TestSoundServer::cutGong()
{
    QFETCH(int, killAfterMs);
    QFETCH(bool, playedAgain);
    TMediaPlayer *gong = F_Tablo->MediaPlayer1;
    QSignalSpy started(gong, &TMediaPlayer::playbackStarted);
    QSignalSpy warnings(F_Admin, &TF_Admin::warning);
    HallRecorder hall;
    QVERIFY(hall.start(m_server));
    // A whole gong as the hall hears it, in pieces apart by 50 ms of quiet.
    QVERIFY(gongPlayedWhole(started, 1));
    QTRY_COMPARE_WITH_TIMEOUT(findGongs(hall.samples()).size(), 1, 5000);
    const QList<HeardGong> whole = findGongs(hall.samples(), 3000, 0.05);

    runGong();
    QTRY_COMPARE_WITH_TIMEOUT(started.count(), 2, 10000);
    QElapsedTimer sounding;
    sounding.start();
    const qint64 pid = gong->soundProcessId();
    const qint64 firstOut = gong->firstSampleAt();
    // Real time: how far into the gong it is cut is what is tested.
    QTRY_VERIFY_WITH_TIMEOUT(sounding.elapsed() >= killAfterMs, 5000);
    QCOMPARE(::kill(pid_t(pid), SIGKILL), 0);
    if (playedAgain) {
        // Played again when a fresh process gets it out within 1 s of its request; a
        // machine too loaded for that says it was cut instead. Never heard whole twice.
        QTRY_VERIFY_WITH_TIMEOUT(started.count() == 3 || !warnings.isEmpty(), 5000);
        if (started.count() == 2) {
            qInfo("not played again within 1 s of its request: said to be cut");
            QVERIFY2(warnings.at(0).at(0).toString().contains(QStringLiteral("Гонг прерван")),
                     qPrintable(warnings.at(0).at(0).toString()));
            QTRY_COMPARE_WITH_TIMEOUT(findGongs(hall.samples()).size(), 2, 5000);
            QCOMPARE(started.count(), 2);
            return;
        }
        qInfo("played again %lld ms after its first sample first went out",
              (gong->firstSampleAt() - firstOut) / 1000000);
        QVERIFY(rungOut(gong));
        QTRY_COMPARE_WITH_TIMEOUT(findGongs(hall.samples()).size(), 2, 5000);
        // The piece heard before the cut, then the whole gong, once.
        const QList<HeardGong> heard = findGongs(hall.samples(), 3000, 0.05);
        QCOMPARE(heard.size(), 2 * whole.size() + 1);
        QVERIFY2(std::abs(heard.last().span - whole.last().span) < 0.1 && heard.last().gaps == 0,
                 qPrintable(QStringLiteral("%1 s against %2 s, %3 gaps")
                                .arg(heard.last().span)
                                .arg(whole.last().span)
                                .arg(heard.last().gaps)));
        QCOMPARE(warnings.count(), 0);
    } else {
        QTRY_COMPARE_WITH_TIMEOUT(warnings.count(), 1, 5000);
        QVERIFY2(warnings.at(0).at(0).toString().contains(
                     QStringLiteral("Гонг прерван: звуковой процесс завершился")),
                 qPrintable(warnings.at(0).at(0).toString()));
        QCOMPARE(started.count(), 2);
    }
}

// F9 every second on a sound process that is stopped (SIGSTOP): it is replaced within
// the answer time of the first press, the later presses do not put that off, and each
// press is told what became of it.
void TestSoundServer::stoppedProcessAndGongChecks()
{
    TMediaPlayer *gong = F_Tablo->MediaPlayer1;
    QSignalSpy processes(gong, &TMediaPlayer::soundProcessStarted);
    // Started and taking requests (init()).
    QCOMPARE(gong->state(), TMediaPlayer::State::Idle);
    const qint64 pid = gong->soundProcessId();
    QCOMPARE(::kill(pid_t(pid), SIGSTOP), 0);
    processes.clear();
    QTimer presses;
    presses.setInterval(1000);
    connect(&presses, &QTimer::timeout, F_Admin, &TF_Admin::checkGong);
    QElapsedTimer sinceFirst;
    sinceFirst.start();
    F_Admin->checkGong();
    presses.start();
    QTRY_VERIFY_WITH_TIMEOUT(!processes.isEmpty(), 10000);
    const qint64 replacedAfter = sinceFirst.elapsed();
    qInfo("replaced %lld ms after the first press", replacedAfter);
    // The bound is the answer time; a loaded machine may add a little to it.
    QVERIFY2(replacedAfter < SoundProtocol::kAnswerTime.count() + 500,
             qPrintable(QString::number(replacedAfter)));
    QTRY_VERIFY_WITH_TIMEOUT(
        F_Admin->L_Status->caption().contains(QStringLiteral("Проверка гонга: гонг запущен")),
        10000);
    presses.stop();
    ::kill(pid_t(pid), SIGCONT);
    QTRY_VERIFY(!running(pid));
}

// The program dies (SIGKILL) while its sound process waits on a hung server: the sound
// process goes within a second.
void TestSoundServer::programKilledWhileServerHangs()
{
    m_server.hang();
    QProcess program;
    QVERIFY(startProgram(program, "gongs"));
    QByteArray said;
    QTRY_VERIFY_WITH_TIMEOUT((said += program.readAllStandardOutput()).contains("sound "), 10000);
    const qint64 pid = soundProcessOf(said);
    QVERIFY2(pid > 0, said.constData());
    // Real time: long enough for the gong's request to have reached it and held it in
    // the server, short of the program letting it go as late.
    QElapsedTimer t;
    t.start();
    QTRY_VERIFY_WITH_TIMEOUT(t.elapsed() >= 300, 5000);
    program.kill();
    QVERIFY(program.waitForFinished(5000));
    QElapsedTimer sinceDeath;
    sinceDeath.start();
    QTRY_VERIFY_WITH_TIMEOUT(!running(pid), 5000);
    QVERIFY2(sinceDeath.elapsed() < 1000, qPrintable(QString::number(sinceDeath.elapsed())));
}

void TestSoundServer::quitDuringHungGong()
{
    m_server.hang();
    QProcess program;
    QVERIFY(startProgram(program, "gong-then-quit"));
    QElapsedTimer sinceClose;
    QByteArray said;
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
            said += program.readAllStandardOutput();
            if (said.contains("closing") && !sinceClose.isValid()) sinceClose.start();
            return sinceClose.isValid();
        }(),
        10000);
    QVERIFY2(said.contains("gong"), said.constData());
    // It may have ended already, while its last words were read.
    const bool ended = program.state() == QProcess::NotRunning || program.waitForFinished(3000);
    const qint64 took = sinceClose.elapsed();
    if (!ended) program.kill();
    QVERIFY2(ended, "the program waited for the hung sound server");
    QVERIFY2(took < 1000, qPrintable(QStringLiteral("ended %1 ms after closing").arg(took)));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 0);
    // Its sound process went with it.
    const QByteArray pid = said.mid(said.indexOf("sound ") + 6).split('\n').first();
    QVERIFY2(pid.toLongLong() > 0, said.constData());
    QTRY_VERIFY_WITH_TIMEOUT(!running(pid.toLongLong()), 5000);
}

// A gong's span down to its last sound that is not silence is as long as it rings, two
// seconds and more past its loud strike: a gong cut after its strike is told apart.
constexpr int kRingingOut = 0;

void TestSoundServer::heldReads_data()
{
    QTest::addColumn<QByteArray>("read"); // what the gong's file read does
    QTest::newRow("held 3 s from its start") << QByteArray("hold 3000");
    QTest::newRow("held 3 s at its end") << QByteArray("hold 3000 45000");
    QTest::newRow("held 0.4 s from its start") << QByteArray("hold 400");
    QTest::newRow("failing from its start") << QByteArray("fail");
    QTest::newRow("failing at its end") << QByteArray("fail 45000");
}

// The gong file's read held for seconds, or failing, as a failing stick or a slow
// network folder does, as it is first decoded: the gong is heard whole, or the operator
// is told; and the gong after it, read well, is heard whole and told nothing.
void TestSoundServer::heldReads()
{
    QFETCH(QByteArray, read);
    TMediaPlayer *gong = F_Tablo->MediaPlayer1;
    // A file no sound process has decoded yet.
    QTemporaryDir fresh;
    const QString copy = fresh.filePath(QStringLiteral("gong.mp3"));
    QVERIFY(QFile::copy(TMediaPlayer::resolve(QStringLiteral("gong.mp3")), copy));
    QSignalSpy started(gong, &TMediaPlayer::playbackStarted);
    QSignalSpy warnings(F_Admin, &TF_Admin::warning);
    HallRecorder hall;
    QVERIFY(hall.start(m_server));
    // Readied as a round's 0:11 readies it (see serverRestarted).
    gong->prepare();
    QTRY_COMPARE_WITH_TIMEOUT(gong->state(), TMediaPlayer::State::Idle, 10000);
    QVERIFY(gongPlayedWhole(started, 1));
    QTRY_COMPARE_WITH_TIMEOUT(findGongs(hall.samples(), kRingingOut, 0.5).size(), 1, 5000);
    const double whole = findGongs(hall.samples(), kRingingOut, 0.5).first().span;
    // The output stopped between gongs, as between rounds: each heard apart.
    QTRY_COMPARE_WITH_TIMEOUT(streams(), 0, 15000);

    gong->setFileName(copy);
    QVERIFY(readOrder(order(), read));
    runGong();
    // Played as far as it goes, or told.
    QTRY_VERIFY_WITH_TIMEOUT(gong->state() == TMediaPlayer::State::Idle ||
                                 gong->state() == TMediaPlayer::State::NoProcess,
                             15000);
    QTest::qWait(500); // what the hall heard last reaches the recording
    const bool told = !warnings.isEmpty();
    const QList<HeardGong> first = findGongs(hall.samples(), kRingingOut, 0.5);
    QVERIFY(readOrder(order(), ""));
    QTRY_COMPARE_WITH_TIMEOUT(streams(), 0, 15000);

    gong->prepare();
    QTRY_COMPARE_WITH_TIMEOUT(gong->state(), TMediaPlayer::State::Idle, 10000);
    const int before = int(started.count());
    QVERIFY(gongPlayedWhole(started, before + 1));
    QTRY_COMPARE_WITH_TIMEOUT(findGongs(hall.samples(), kRingingOut, 0.5).size(), first.size() + 1,
                              5000);
    const QList<HeardGong> heard = findGongs(hall.samples(), kRingingOut, 0.5);
    const auto wholeOrTold = [&](const HeardGong &g) {
        return std::abs(g.span - whole) < 0.1 && g.gaps == 0;
    };
    qInfo("%s: %s", read.constData(),
          told ? qPrintable(warnings.first().first().toString())
               : qPrintable(
                     QStringLiteral("heard %1 s").arg(first.size() > 1 ? first.last().span : 0.0)));
    // Heard whole, or told; never short and silent.
    if (!told) {
        QCOMPARE(first.size(), 2);
        QVERIFY2(wholeOrTold(first.last()),
                 qPrintable(QStringLiteral("%1 s against %2 s").arg(first.last().span).arg(whole)));
    }
    // The next is whole, and nothing is told of it.
    QVERIFY2(wholeOrTold(heard.last()),
             qPrintable(QStringLiteral("%1 s against %2 s").arg(heard.last().span).arg(whole)));
    QCOMPARE(warnings.count(), told ? 1 : 0);
}

// A hall day's gongs, rounds' and checks', the gong file's read held or failing now and
// then: every gong is heard whole or told, and none is heard late. HALL_DAY sets how
// many (the suite: 10).
void TestSoundServer::hallDay()
{
    const int count =
        qEnvironmentVariableIsSet("HALL_DAY") ? qEnvironmentVariableIntValue("HALL_DAY") : 10;
    TMediaPlayer *gong = F_Tablo->MediaPlayer1;
    QSignalSpy warnings(F_Admin, &TF_Admin::warning);
    QSignalSpy started(gong, &TMediaPlayer::playbackStarted);
    HallRecorder hall;
    QVERIFY(hall.start(m_server));
    // Each gong's order and what became of it.
    QStringList wrong;
    int heardWhole = 0, told = 0;
    double whole = 0;
    for (int i = 0; i < count; ++i) {
        const QByteArray read = i % 5 == 2   ? "hold 1500"
                                : i % 5 == 4 ? "fail"
                                : i % 7 == 3 ? "hold 300"
                                             : "";
        const qsizetype saidBefore = warnings.count();
        const qsizetype heardBefore = findGongs(hall.samples(), kRingingOut, 0.5).size();
        QVERIFY(readOrder(order(), read));
        // A round's gong readied at 0:11, or a check's not readied.
        if (i % 2 == 0) {
            gong->prepare();
            QTRY_COMPARE_WITH_TIMEOUT(gong->state(), TMediaPlayer::State::Idle, 10000);
        }
        runGong();
        QTRY_VERIFY_WITH_TIMEOUT(gong->state() == TMediaPlayer::State::Idle ||
                                     gong->state() == TMediaPlayer::State::NoProcess,
                                 15000);
        QTest::qWait(500);
        QVERIFY(readOrder(order(), ""));
        const QList<HeardGong> heard = findGongs(hall.samples(), kRingingOut, 0.5);
        const bool said = warnings.count() > saidBefore;
        const bool heardOne = heard.size() == heardBefore + 1;
        if (heardOne && whole == 0 && !said) whole = heard.last().span;
        const bool isWhole =
            heardOne && std::abs(heard.last().span - whole) < 0.1 && heard.last().gaps == 0;
        if (said) {
            ++told;
            qInfo("gong %d (%s): %s", i + 1, read.constData(),
                  qPrintable(warnings.last().first().toString()));
        } else if (isWhole) {
            ++heardWhole;
        } else {
            wrong << QStringLiteral("gong %1 (%2): %3 heard, not told")
                         .arg(i + 1)
                         .arg(QString::fromLatin1(read))
                         .arg(heardOne ? QStringLiteral("%1 s").arg(heard.last().span)
                                       : QStringLiteral("none"));
        }
        // The output stops between gongs, as between rounds.
        QTRY_COMPARE_WITH_TIMEOUT(streams(), 0, 15000);
    }
    qInfo("%d gongs: %d heard whole, %d told, %lld neither", count, heardWhole, told,
          qsizetype(wrong.size()));
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QStringLiteral("; "))));
}

// A gong sent to a fresh sound process at once, as a round's gong after its process
// was killed: its decoder loads slowly (GStreamer scanning its plugins again, as on a
// loaded machine), and the gong, kept decoded by the process before, is heard in time
// and with no silence in it: the loading waits until the gong is over.
void TestSoundServer::freshProcessSlowDecoder()
{
    TMediaPlayer *gong = F_Tablo->MediaPlayer1;
    QSignalSpy started(gong, &TMediaPlayer::playbackStarted);
    QSignalSpy warnings(F_Admin, &TF_Admin::warning);
    gong->prepare();
    QTRY_COMPARE_WITH_TIMEOUT(gong->state(), TMediaPlayer::State::Idle, 10000);
    QVERIFY(gongPlayedWhole(started, 1));
    QTemporaryDir registry;
    qputenv("GST_REGISTRY", registry.filePath(QStringLiteral("none.bin")).toLocal8Bit());
    const auto back = qScopeGuard([] { qunsetenv("GST_REGISTRY"); });
    const qint64 pid = gong->soundProcessId();
    QCOMPARE(::kill(pid_t(pid), SIGKILL), 0);
    QTRY_COMPARE(gong->state(), TMediaPlayer::State::NoProcess);
    HallRecorder hall;
    QVERIFY(hall.start(m_server));
    QTRY_VERIFY_WITH_TIMEOUT(!hall.samples().isEmpty(), 5000);
    runGong();
    QTRY_COMPARE_WITH_TIMEOUT(started.count(), 2, 10000);
    QVERIFY(rungOut(gong));
    QTRY_VERIFY_WITH_TIMEOUT(!findGongs(hall.samples()).isEmpty(), 5000);
    const HeardGong heard = findGongs(hall.samples()).last();
    QVERIFY2(heard.gaps == 0, qPrintable(QStringLiteral("%1 s of silence %2 s after its onset")
                                             .arg(heard.longestGap)
                                             .arg(heard.firstGapAt)));
    QCOMPARE(warnings.count(), 0);
}

void TestSoundServer::keepFolderOfKilledProgram_data()
{
    QTest::addColumn<int>("signal");
    QTest::newRow("SIGTERM (a logout)") << int(SIGTERM);
    QTest::newRow("SIGKILL") << int(SIGKILL);
}

// The folder where a program's sound processes keep their decoded sounds goes with it,
// however it ends: one left by a program killed goes at the next start of a program.
void TestSoundServer::keepFolderOfKilledProgram()
{
    QFETCH(int, signal);
    // A temporary folder of this case's own: a program that another test starts meanwhile
    // would sweep the folder left here as well.
    QTemporaryDir temp;
    QVERIFY(temp.isValid());
    const QByteArray tmpdir = qgetenv("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(temp.path()));
    const auto restore = qScopeGuard([&] {
        if (tmpdir.isNull())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", tmpdir);
    });
    QProcess program;
    QVERIFY(startProgram(program, "gongs"));
    QByteArray said;
    QTRY_VERIFY_WITH_TIMEOUT((said += program.readAllStandardOutput()).contains("flowing"), 15000);
    const qint64 pid = soundProcessOf(said);
    QFile cmdline(QStringLiteral("/proc/%1/cmdline").arg(pid));
    QVERIFY(cmdline.open(QIODevice::ReadOnly));
    const QByteArrayList args = cmdline.readAll().split('\0');
    const qsizetype keep = args.indexOf("--keep");
    QVERIFY2(keep > 0, qPrintable(QString::number(pid)));
    const QString folder = QString::fromLocal8Bit(args.at(keep + 1));
    QVERIFY(QFileInfo(folder).isDir());
    QVERIFY2(folder.startsWith(temp.path()), qPrintable(folder));
    QCOMPARE(::kill(pid_t(program.processId()), signal), 0);
    QVERIFY(program.waitForFinished(5000));
    QTRY_VERIFY_WITH_TIMEOUT(!running(pid), 5000);
    QVERIFY2(QFileInfo(folder).isDir(), "removed by the program itself");
    // The next program to start a sound process.
    TMediaPlayer next;
    next.warmUp();
    QTRY_VERIFY_WITH_TIMEOUT(next.soundProcessId() != 0, 5000);
    QVERIFY2(!QFileInfo::exists(folder), qPrintable(folder));
}

SCOREBOARD_TEST_MAIN(TestSoundServer)

#include "tst_soundserver.moc"

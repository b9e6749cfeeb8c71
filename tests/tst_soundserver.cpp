// A real sound server that hangs: PulseAudio with a null sink on a socket of its own,
// stopped with SIGSTOP around a gong. The clock must not notice: every tick returns at
// once, clicks are answered, the operator is told, and once the server is back the
// next gong plays. Quitting during the hang ends the process at once.
#include "clocktext.h"
#include "consolefixture.h"
#include "testmain.h"
#include "tmediaplayer.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>
#include <csignal>

class TestSoundServer : public QObject, ConsoleFixture
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init() { setUpWindows(); }
    void cleanup();
    void cleanupTestCase();

    void hungServer_data();
    void hungServer();
    void outputOnlyAroundTheGong();
    void quitDuringHungGong();

private:
    void hang() { QCOMPARE(::kill(pid_t(m_server.processId()), SIGSTOP), 0); }
    void resume() { ::kill(pid_t(m_server.processId()), SIGCONT); }
    // Ticks the reading 0:01 away and returns the longest tick, in ms.
    static qint64 runGong(const std::function<void()> &betweenTicks = {});
    // The streams the server is playing now.
    static int streams();

    QTemporaryDir m_runtime;
    QProcess m_server;
};

void TestSoundServer::initTestCase()
{
    const QString pulseaudio = QStandardPaths::findExecutable(QStringLiteral("pulseaudio"));
    if (pulseaudio.isEmpty())
        QSKIP("pulseaudio is not installed (scripts/install-deps.sh installs it)");
    QVERIFY(m_runtime.isValid());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_runtime.path());
    env.insert(QStringLiteral("HOME"), m_runtime.path());
    m_server.setProcessEnvironment(env);
    m_server.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_server.start(pulseaudio,
                   {QStringLiteral("-n"), QStringLiteral("--daemonize=no"),
                    QStringLiteral("--exit-idle-time=-1"), QStringLiteral("--use-pid-file=no"),
                    QStringLiteral("--log-target=stderr"), QStringLiteral("--log-level=error"),
                    QStringLiteral("--load=module-null-sink sink_name=hall"),
                    QStringLiteral("--load=module-native-protocol-unix auth-anonymous=1")});
    QVERIFY(m_server.waitForStarted());
    const QString socket = m_runtime.filePath(QStringLiteral("pulse/native"));
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(socket), 10000);
    // Read when the sound system first connects, which nothing has done yet.
    qputenv("PULSE_SERVER", "unix:" + socket.toLocal8Bit());
}

void TestSoundServer::cleanup()
{
    resume();
    tearDownWindows();
}

void TestSoundServer::cleanupTestCase()
{
    if (m_server.state() == QProcess::NotRunning) return;
    resume();
    m_server.terminate();
    m_server.waitForFinished(3000);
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

void TestSoundServer::hungServer_data()
{
    QTest::addColumn<bool>("playedBefore");
    // In this order: the first row is the first gong this process ever sounds.
    QTest::newRow("first gong of a run") << false;
    QTest::newRow("a later gong") << true;
}

void TestSoundServer::hungServer()
{
    QFETCH(bool, playedBefore);
    TMediaPlayer *gong = F_Tablo->MediaPlayer1;
    QSignalSpy started(gong, &TMediaPlayer::playbackStarted);
    QSignalSpy warnings(F_Admin, &TF_Admin::warning);
    if (playedBefore) {
        runGong();
        QTRY_COMPARE_WITH_TIMEOUT(started.count(), 1, 10000);
        started.clear();
    }

    hang();
    const qint64 longest = runGong([] {
        // A click during the hang is answered at once.
        F_Admin->ChBox_aka_chui->click();
        QCOMPARE(F_Tablo->S_aka_Chui->brushColor(), SignalRed);
    });
    QVERIFY2(longest < 50, qPrintable(QStringLiteral("a tick took %1 ms").arg(longest)));
    QCOMPARE(F_Admin->L_Round->caption(), QStringLiteral("2"));
    QVERIFY(!F_Admin->Timer_round->enabled());
    // The operator hears nothing and is told why.
    QTRY_COMPARE_WITH_TIMEOUT(warnings.count(), 1, 5000);
    QVERIFY2(
        warnings.at(0).at(0).toString().contains(QStringLiteral("звуковая система не отвечает")),
        qPrintable(warnings.at(0).at(0).toString()));
    // A second gong while the server still hangs is dropped, not queued behind it.
    QTest::qWait(int(TMediaPlayer::kLate.count()) + 200);
    const qint64 again = runGong();
    QVERIFY2(again < 50, qPrintable(QStringLiteral("a tick took %1 ms").arg(again)));
    QTRY_COMPARE_WITH_TIMEOUT(warnings.count(), 2, 5000);
    QCOMPARE(started.count(), 0);

    // Back again: the next gong plays, and nothing of the hang plays late.
    resume();
    QTest::qWait(1000);
    QCOMPARE(started.count(), 0);
    warnings.clear();
    runGong();
    QTRY_COMPARE_WITH_TIMEOUT(started.count(), 1, 10000);
    QCOMPARE(warnings.count(), 0);
}

int TestSoundServer::streams()
{
    QProcess pactl;
    pactl.start(QStringLiteral("pactl"),
                {QStringLiteral("list"), QStringLiteral("short"), QStringLiteral("sink-inputs")});
    if (!pactl.waitForFinished(5000) || pactl.exitCode() != 0) return -1;
    return int(pactl.readAllStandardOutput().count('\n'));
}

void TestSoundServer::outputOnlyAroundTheGong()
{
    if (QStandardPaths::findExecutable(QStringLiteral("pactl")).isEmpty())
        QSKIP("pactl is not installed (scripts/install-deps.sh installs it)");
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

    // The gong flows at 00:00; once it has ended the output stops again.
    setRound(1, QStringLiteral("0"), QStringLiteral("1"));
    tick();
    QCOMPARE(opened.count(), 1);
    QTRY_COMPARE_WITH_TIMEOUT(started.count(), 1, 5000);
    QCOMPARE(streams(), 1);
    QTRY_COMPARE_WITH_TIMEOUT(streams(), 0, 10000);
}

void TestSoundServer::quitDuringHungGong()
{
    hang();
    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    program.setProcessEnvironment(env);
    program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    program.start(QStringLiteral(HARNESS), {QStringLiteral("gong-then-quit")});
    QVERIFY(program.waitForStarted());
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
    const bool ended = program.waitForFinished(3000);
    const qint64 took = sinceClose.elapsed();
    if (!ended) program.kill();
    QVERIFY2(ended, "the program waited for the hung sound server");
    QVERIFY2(took < 1000, qPrintable(QStringLiteral("ended %1 ms after closing").arg(took)));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 0);
}

static int runTests(int argc, char **argv)
{
    QApplication app(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("qt.multimedia.*=false"));
    TestSoundServer test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_soundserver.moc"

int main(int argc, char **argv)
{
    return endOfMain(runTests(argc, argv));
}

// The sound client without a sound server: the program's supervisor of its sound
// process, through the gong (TMediaPlayer) and a signal (SoundSignal), against a fake
// sound process (fakesound) that a row scripts, on a clock the test moves; where the gong
// is looked for; and the keep folders that programs killed leave behind.
#include "keepfolder.h"
#include "soundsignal.h"
#include "soundsupervisor.h"
#include "testsupport.h"
#include "tmediaplayer.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>
#include <filesystem>
#include <stdexcept>

using namespace std::chrono_literals;

namespace {

QString text(const char *source)
{
    return QCoreApplication::translate("TMediaPlayer", source);
}

// The fake sound process, beside this test program.
QString fakeSound()
{
#ifdef Q_OS_WIN
    return QCoreApplication::applicationDirPath() + QStringLiteral("/fakesound.exe");
#else
    return QCoreApplication::applicationDirPath() + QStringLiteral("/fakesound");
#endif
}

// A fake sound process for a player, its log in a folder of its own.
class FakeSound
{
public:
    void drive(SoundSupervisor *supervisor, const QString &script, const ManualClock &clock)
    {
        supervisor->setProgram(fakeSound(), {log(), script});
        supervisor->setClock(clock.reader());
    }
    QString log() const { return m_dir.filePath(QStringLiteral("log")); }
    // What the processes read and said, and how many were started.
    // Whether a process has read a line that begins so.
    bool read(const QByteArray &begin) const
    {
        for (const QByteArray &line : lines())
            if (line.startsWith("< " + begin)) return true;
        return false;
    }
    QByteArrayList lines() const
    {
        QFile f(log());
        return f.open(QIODevice::ReadOnly) ? f.readAll().split('\n') : QByteArrayList();
    }
    int processes() const
    {
        int n = 0;
        for (const QByteArray &line : lines())
            n += line.startsWith("start ");
        return n;
    }
    // The play requests read, as "<loudness> <kind>".
    QStringList plays() const
    {
        QStringList out;
        for (const QByteArray &line : lines()) {
            if (!line.startsWith("< play ")) continue;
            const QByteArrayList w = line.split(' ');
            out << QString::fromLatin1(w.at(4) + ' ' + w.at(5));
        }
        return out;
    }

private:
    QTemporaryDir m_dir;
};

} // namespace

class TestSoundClient : public QObject
{
    Q_OBJECT
private slots:
    void gong_data();
    void gong();
    void hungProcessReplaced();
    void signalsAndTheGong();
    void keepFoldersSwept_data();
    void keepFoldersSwept();
    void soundFileLookup_data();
    void soundFileLookup();
    void soundFoldersNamedOnce();
};

// A gong through a sound process that behaves as the row's script says: what the hall
// hears of it, what the operator is told, and how many processes it took.
void TestSoundClient::gong_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<int>("silentFor"); // ms the clock moves with no answer, then due
    QTest::addColumn<int>("flowedFor"); // ms the clock moves as the gong flows
    QTest::addColumn<bool>("prepareAsItFlows");
    QTest::addColumn<int>("started");  // times the gong flowed
    QTest::addColumn<QString>("told"); // "" when nothing
    QTest::addColumn<int>("processes");
    QTest::newRow("played") << "normal" << 0 << 0 << false << 1 << "" << 1;
    QTest::newRow("no answer within its 1 s: killed, told late")
        << "silent" << 1250 << 0 << false << 0
        << "late: " + text("the sound server does not answer") << 2;
    QTest::newRow("server gone: replaced, played by the next")
        << "gone,normal" << 0 << 0 << false << 1 << "" << 2;
    QTest::newRow("retiring: sent again, played by the next")
        << "retiring,normal" << 0 << 0 << false << 1 << "" << 2;
    QTest::newRow("cut 0.3 s after its request: played again, once")
        << "dying:300,normal" << 0 << 300 << false << 2 << "" << 2;
    QTest::newRow("cut 1.5 s after its request: told as cut")
        << "dying:300,normal" << 0 << 1500 << false << 1
        << "cut: " + text("the sound process ended") << 1;
    QTest::newRow("failing once it flowed: told as cut")
        << "failing" << 0 << 0 << false << 1
        << "cut: " + text("the sound could not be decoded to its end") << 1;
    QTest::newRow("prepared as it flows: it still ends")
        << "normal:500" << 0 << 0 << true << 1 << "" << 1;
    QTest::newRow("prepared as it flows, then cut: the gong is played again")
        << "dying:300,normal" << 0 << 300 << true << 2 << "" << 2;
}

void TestSoundClient::gong()
{
    QFETCH(QString, script);
    QFETCH(int, silentFor);
    QFETCH(int, flowedFor);
    QFETCH(bool, prepareAsItFlows);
    QFETCH(int, started);
    QFETCH(QString, told);
    QFETCH(int, processes);
    ManualClock clock;
    FakeSound fake;
    TMediaPlayer gong;
    fake.drive(gong.supervisor(), script, clock);
    gong.setFileName(QFINDTESTDATA("../resources/gong.mp3"));
    QStringList said;
    connect(&gong, &TMediaPlayer::playbackFailed, this,
            [&](const QString &w) { said << "failed: " + w; });
    connect(&gong, &TMediaPlayer::playbackLate, this,
            [&](const QString &w) { said << "late: " + w; });
    connect(&gong, &TMediaPlayer::playbackCut, this,
            [&](const QString &w) { said << "cut: " + w; });
    int flowed = 0;
    connect(&gong, &TMediaPlayer::playbackStarted, this, [&] {
        // The clock moves at once, before the process can end.
        if (++flowed == 1) clock.advance(std::chrono::milliseconds(flowedFor));
        if (prepareAsItFlows && flowed == 1) gong.prepare();
    });
    gong.open();
    gong.play();
    if (silentFor > 0) {
        QTRY_VERIFY(fake.read("play "));
        clock.advance(std::chrono::milliseconds(silentFor));
        gong.supervisor()->deliverDue();
    }
    // Done: played whole, or told, and nothing owed to the gong.
    QTRY_VERIFY_WITH_TIMEOUT(gong.state() == TMediaPlayer::State::Idle ||
                                 gong.state() == TMediaPlayer::State::NoProcess,
                             10000);
    QCOMPARE(flowed, started);
    QCOMPARE(said, told.isEmpty() ? QStringList() : QStringList{told});
    QTRY_COMPARE(fake.processes(), processes);
    // Every play it was sent was the gong, at the level of every sound.
    for (const QString &play : fake.plays())
        QCOMPARE(play, QStringLiteral("100 gong"));
}

// A process that does not answer a prepare within the answer time is replaced at once,
// and later requests do not put that off.
void TestSoundClient::hungProcessReplaced()
{
    ManualClock clock;
    FakeSound fake;
    TMediaPlayer gong;
    fake.drive(gong.supervisor(), QStringLiteral("silent,normal"), clock);
    QSignalSpy processes(&gong, &TMediaPlayer::soundProcessStarted);
    gong.prepare();
    QTRY_VERIFY(fake.lines().contains("> hello"));
    clock.advance(2000ms);
    gong.prepare(); // later, and unanswered too
    gong.supervisor()->deliverDue();
    QCOMPARE(processes.count(), 1);
    clock.advance(1000ms);
    gong.supervisor()->deliverDue();
    QCOMPARE(processes.count(), 2);
    QTRY_COMPARE(gong.state(), TMediaPlayer::State::Idle);
    QCOMPARE(fake.processes(), 2);
}

// A signal through the gong's process: dropped while the gong sounds, replaced by a gong
// asked for while it sounds, played at its own loudness or at the level of every sound.
void TestSoundClient::signalsAndTheGong()
{
    ManualClock clock;
    FakeSound fake;
    TMediaPlayer gong;
    fake.drive(gong.supervisor(), QStringLiteral("normal:1000"), clock);
    gong.setFileName(QFINDTESTDATA("../resources/gong.mp3"));
    SoundSignal chime(gong.supervisor());
    chime.setFileName(QFINDTESTDATA("../resources/gong.mp3"));
    QSignalSpy gongStarted(&gong, &TMediaPlayer::playbackStarted);
    QSignalSpy chimeStarted(&chime, &SoundSignal::started);
    QSignalSpy chimeEnded(&chime, &SoundSignal::ended);
    QSignalSpy chimeDropped(&chime, &SoundSignal::dropped);
    QSignalSpy gongCut(&gong, &TMediaPlayer::playbackCut);

    gong.setLoudness(50);
    gong.open();
    gong.play();
    QTRY_COMPARE(gongStarted.count(), 1);
    chime.play(80);
    QTRY_COMPARE(chimeDropped.count(), 1);
    QTRY_COMPARE(gong.state(), TMediaPlayer::State::Idle);

    chime.play();
    QTRY_COMPARE(chimeStarted.count(), 1);
    gong.close();
    gong.open();
    gong.play();
    QTRY_COMPARE(chimeDropped.count(), 2);
    QTRY_COMPARE(gongStarted.count(), 2);
    QTRY_COMPARE(gong.state(), TMediaPlayer::State::Idle);
    QVERIFY(!chime.isPlaying());

    chime.play();
    QTRY_COMPARE(chimeEnded.count(), 1);
    QCOMPARE(gongCut.count(), 0);
    QCOMPARE(fake.plays(),
             QStringList({"50 gong", "80 signal", "50 signal", "50 gong", "50 signal"}));
    QCOMPARE(fake.processes(), 1);
}

// The keep folders in a temporary folder: one whose program ended without removing it
// goes at the next start of a program; one whose program runs stays.
void TestSoundClient::keepFoldersSwept_data()
{
    QTest::addColumn<QString>("owner");
    QTest::addColumn<bool>("stays");
    QTest::newRow("its program killed") << "killed" << false;
    QTest::newRow("its program running") << "running" << true;
    QTest::newRow("no lock, long made") << "none, old" << false;
    QTest::newRow("no lock, just made") << "none, new" << true;
}

void TestSoundClient::keepFoldersSwept()
{
    QFETCH(QString, owner);
    QFETCH(bool, stays);
    QTemporaryDir temp;
    QVERIFY(temp.isValid());
    const QString left = QDir(temp.path()).filePath(QLatin1String(KeepFolder::kPrefix) + "left");
    QVERIFY(QDir().mkpath(left));
    QFile sound(QDir(left).filePath(QStringLiteral("sound.pcm")));
    QVERIFY(sound.open(QIODevice::WriteOnly));
    sound.write(QByteArray(1024, '\x11'));
    sound.close();
    QProcess program;
    if (owner == u"killed" || owner == u"running") {
        program.start(fakeSound(), {QStringLiteral("--lock"), left});
        QVERIFY(program.waitForReadyRead(10000));
        QCOMPARE(program.readAll().trimmed(), QByteArray("locked"));
        if (owner == u"killed") {
            program.kill();
            QVERIFY(program.waitForFinished(10000));
        }
    }
    if (owner == u"none, old") {
#ifdef Q_OS_WIN
        QSKIP("A folder's time cannot be set here (MinGW's std::filesystem opens no folder)");
#endif
        std::error_code error;
        std::filesystem::last_write_time(
            left.toStdString(), std::filesystem::file_time_type::clock::now() - 2min, error);
        QVERIFY(!error);
    }
    {
        const KeepFolder mine(temp.path());
        QVERIFY(mine.isValid());
        QCOMPARE(QFileInfo::exists(left), stays);
        QVERIFY(QFileInfo::exists(mine.path()));
        // Another program's start leaves this one's alone.
        KeepFolder::sweep(temp.path());
        QVERIFY(QFileInfo::exists(mine.path()));
    }
    if (program.state() != QProcess::NotRunning) {
        program.kill();
        program.waitForFinished(10000);
    }
}

void TestSoundClient::soundFileLookup_data()
{
    QTest::addColumn<QStringList>("present");
    QTest::addColumn<QString>("found");
    QTest::newRow("installed data folder") << QStringList{"installed"} << "installed";
    QTest::newRow("beside the program before the installed copy")
        << QStringList{"beside", "installed"} << "beside";
    QTest::newRow("current folder first")
        << QStringList{"current", "beside", "installed"} << "current";
    QTest::newRow("nowhere") << QStringList{} << "";
}

void TestSoundClient::soundFileLookup()
{
    QFETCH(QStringList, present);
    QFETCH(QString, found);
    const QString name = QStringLiteral("lookup-probe.mp3");
    QTemporaryDir current;
    QVERIFY(current.isValid());
    const QString program = QCoreApplication::applicationDirPath();
    const QHash<QString, QString> folders{
        {"current", current.path()},
        {"beside", program},
#ifdef Q_OS_WIN
        // Installed on Windows, the data lies beside the program: no share folder.
        {"installed", program},
#else
        {"installed", program + QStringLiteral("/../share/") + QCoreApplication::applicationName()},
#endif
    };
    const QString previous = QDir::currentPath();
    QVERIFY(QDir::setCurrent(current.path()));
    auto restore = qScopeGuard([&] {
        QDir::setCurrent(previous);
        for (const QString &folder : folders)
            QFile::remove(folder + u'/' + name);
    });
    for (const QString &where : present) {
        QVERIFY(QDir().mkpath(folders[where]));
        QFile f(folders[where] + u'/' + name);
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    const QString path = TMediaPlayer::resolve(name);
    if (found.isEmpty())
        QVERIFY(path.isEmpty());
    else
        QCOMPARE(QFileInfo(path).canonicalPath(), QFileInfo(folders[found]).canonicalFilePath());
}

// Started from a shortcut, the current folder is the program's: the missing gong's note
// names it once, and the data folder of an installation only where there is one.
void TestSoundClient::soundFoldersNamedOnce()
{
    const QString previous = QDir::currentPath();
    const QString program = QCoreApplication::applicationDirPath();
    QVERIFY(QDir::setCurrent(program));
    auto restore = qScopeGuard([&] { QDir::setCurrent(previous); });
    const QStringList folders = TMediaPlayer::searchFolders();
    QCOMPARE(folders.front(), QDir::currentPath());
    QCOMPARE(folders.count(QDir::currentPath()), 1);
#ifdef Q_OS_WIN
    QCOMPARE(folders.size(), 1);
#else
    QCOMPARE(folders, QStringList({QDir::currentPath(), TMediaPlayer::installedDataPath()}));
#endif
    TMediaPlayer player;
    player.setFileName(QStringLiteral("missing-probe.mp3"));
    try {
        player.open();
        QFAIL("opened a file that is nowhere");
    } catch (const std::runtime_error &e) {
        const QString note = QString::fromStdString(e.what());
        QCOMPARE(note.count(QDir::toNativeSeparators(QDir::currentPath())), 1);
    }
}

QTEST_GUILESS_MAIN(TestSoundClient)
#include "tst_soundclient.moc"

// The sound process's player in this test's own process, against a private sound server
// whose only output plays into nothing, what comes out of it recorded: a sound asked for
// while the decoder was still busy with what came before; the gong first among sounds;
// the loudness a sound is asked for at.
#include "gongplayer.h"
#include "soundserver.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

using namespace std::chrono_literals;

namespace {

// Fails the test at once, rather than letting it hang, if this thread does not come back
// within the limit: a player blocked in its decoder blocks the thread that runs it.
class Watchdog
{
public:
    explicit Watchdog(std::chrono::seconds limit)
        : m_thread([this, limit] {
              std::unique_lock lock(m_mutex);
              if (!m_released.wait_for(lock, limit, [this] { return m_done; }))
                  qFatal("The player's thread has been blocked for %lld s", qint64(limit.count()));
          })
    {
    }
    ~Watchdog()
    {
        {
            const std::lock_guard lock(m_mutex);
            m_done = true;
        }
        m_released.notify_one();
        m_thread.join();
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_released;
    bool m_done = false;
    std::thread m_thread; // last: it uses the others
};

} // namespace

class TestGongPlayer : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void soundAfterCutDecoding_data();
    void soundAfterCutDecoding();
    void gongFirst();
    void loudness_data();
    void loudness();

private:
    // Plays the file at `loudness` as sound `id` and waits until it has been played
    // whole; false if it was not.
    static bool playedWhole(GongPlayer &player, quint64 id, const QString &path, int loudness,
                            bool gong = true);

    SoundServer m_server;
    QTemporaryDir m_dir;
};

void TestGongPlayer::initTestCase()
{
    if (!m_server.startForThisProcess())
        QSKIP("No private sound server (pulseaudio) could be started");
    // A fresh null sink begins its first stream only when it wakes, up to 2 s later,
    // which a sound card does not: woken once, before any sound is timed.
    {
        GongPlayer waker;
        QSignalSpy readied(&waker, &SoundPlayer::readied);
        QVERIFY(waker.prepare());
        QVERIFY(readied.wait(10000));
    }
    QVERIFY(m_dir.isValid());
    QFile damaged(m_dir.filePath(QStringLiteral("gong-damaged.mp3")));
    QVERIFY(damaged.open(QIODevice::WriteOnly));
    damaged.write(damagedMp3());
}

// The decoder's threads go on while the player's thread is held, as a loaded machine
// holds it: what they decode is queued for that thread, not yet taken, when the next
// sound stops the decoding. The next sound is answered all the same, and in its own
// words: played whole, or refused as a damaged file.
void TestGongPlayer::soundAfterCutDecoding_data()
{
    QTest::addColumn<bool>("warming"); // the built-in silence is cut, not a first sound
    QTest::addColumn<bool>("damaged"); // the next sound is a damaged file, not the gong
    QTest::newRow("warming, then the gong") << true << false;
    QTest::newRow("warming, then a damaged file") << true << true;
    QTest::newRow("the gong, then the gong") << false << false;
    QTest::newRow("the gong, then a damaged file") << false << true;
}

void TestGongPlayer::soundAfterCutDecoding()
{
    QFETCH(bool, warming);
    QFETCH(bool, damaged);
    const QString gong = QFINDTESTDATA("../resources/gong.mp3");
    QVERIFY(!gong.isEmpty());
    GongPlayer player;
    // The output started, as before a round's end; the warming begins with it.
    QVERIFY(player.prepare());
    if (!warming) {
        player.play(1, {gong, SoundProtocol::monotonicMs()});
        // Read, and handed to the decoder.
        QTRY_VERIFY(player.decoderState() == SoundDecoder::State::Reading ||
                    player.decoderState() == SoundDecoder::State::Finished);
    }
    QThread::msleep(300);

    QSignalSpy failed(&player, &SoundPlayer::failed);
    QSignalSpy flowing(&player, &SoundPlayer::flowing);
    QSignalSpy ended(&player, &SoundPlayer::ended);
    // Longer than any wait below, with Qt Test's second look at a failed one.
    const Watchdog watchdog(45s);
    if (damaged) {
        player.play(
            2, {m_dir.filePath(QStringLiteral("gong-damaged.mp3")), SoundProtocol::monotonicMs()});
        // The gong it replaced is answered too.
        QTRY_VERIFY_WITH_TIMEOUT(!failed.isEmpty() && failed.last().first().toULongLong() == 2,
                                 5000);
        QCOMPARE(failed.last().at(1).value<SoundProtocol::Cause>(),
                 SoundProtocol::Cause::Undecodable);
    } else {
        player.play(2, {gong, SoundProtocol::monotonicMs()});
        QTRY_COMPARE_WITH_TIMEOUT(ended.count(), 1, 15000);
        QCOMPARE(ended.first().first().toULongLong(), 2ULL);
        QCOMPARE(flowing.count(), 1);
        QCOMPARE(failed.count(), warming ? 0 : 1); // the gong it replaced
    }
}

bool TestGongPlayer::playedWhole(GongPlayer &player, quint64 id, const QString &path, int loudness,
                                 bool gong)
{
    QSignalSpy ended(&player, &SoundPlayer::ended);
    QSignalSpy failed(&player, &SoundPlayer::failed);
    player.play(id, {path, SoundProtocol::monotonicMs(), loudness, gong});
    return QTest::qWaitFor([&] { return !ended.isEmpty() || !failed.isEmpty(); }, 15000) &&
           failed.isEmpty() && ended.first().first().toULongLong() == id;
}

// A signal asked for while the gong sounds is dropped, and the gong is heard whole; the
// gong asked for while a signal sounds replaces it, and is heard whole.
void TestGongPlayer::gongFirst()
{
    const QString gong = QFINDTESTDATA("../resources/gong.mp3");
    GongPlayer player;
    QVERIFY(player.prepare());
    HallRecorder hall;
    QVERIFY(hall.start(m_server));
    QVERIFY(playedWhole(player, 1, gong, 100));
    QTRY_COMPARE_WITH_TIMEOUT(findGongs(hall.samples()).size(), 1, 5000);
    const double whole = findGongs(hall.samples()).first().span;

    QSignalSpy flowing(&player, &SoundPlayer::flowing);
    QSignalSpy failed(&player, &SoundPlayer::failed);
    QSignalSpy ended(&player, &SoundPlayer::ended);
    player.play(2, {gong, SoundProtocol::monotonicMs()});
    QTRY_COMPARE_WITH_TIMEOUT(flowing.count(), 1, 5000);
    player.play(3, {gong, SoundProtocol::monotonicMs(), 100, false});
    QCOMPARE(failed.count(), 1);
    QCOMPARE(failed.first().first().toULongLong(), 3ULL);
    QCOMPARE(failed.first().at(1).value<SoundProtocol::Cause>(), SoundProtocol::Cause::Busy);
    QTRY_COMPARE_WITH_TIMEOUT(ended.count(), 1, 15000);
    QCOMPARE(ended.first().first().toULongLong(), 2ULL);

    // Quiet enough to be told apart from the gong in the recording.
    player.play(4, {gong, SoundProtocol::monotonicMs(), 5, false});
    QTRY_COMPARE_WITH_TIMEOUT(flowing.count(), 2, 5000);
    player.play(5, {gong, SoundProtocol::monotonicMs()});
    QCOMPARE(failed.count(), 2);
    QCOMPARE(failed.last().first().toULongLong(), 4ULL);
    QCOMPARE(failed.last().at(1).value<SoundProtocol::Cause>(), SoundProtocol::Cause::Replaced);
    QTRY_COMPARE_WITH_TIMEOUT(ended.count(), 2, 15000);
    QCOMPARE(ended.last().first().toULongLong(), 5ULL);

    // Each gong heard whole.
    QTRY_COMPARE_WITH_TIMEOUT(findGongs(hall.samples()).size(), 3, 5000);
    for (const HeardGong &heard : findGongs(hall.samples())) {
        QVERIFY2(std::abs(heard.span - whole) < 0.1 && heard.gaps == 0,
                 qPrintable(QStringLiteral("%1 s against %2 s, %3 gaps")
                                .arg(heard.span)
                                .arg(whole)
                                .arg(heard.gaps)));
    }
}

void TestGongPlayer::loudness_data()
{
    QTest::addColumn<int>("loudness");
    QTest::addColumn<double>("ratio"); // of the peak at full loudness
    QTest::newRow("half: 6 dB below") << 50 << 0.5;
    QTest::newRow("a tenth: 20 dB below") << 10 << 0.1;
    QTest::newRow("none: silence") << 0 << 0.0;
}

// A sound played at a loudness comes out that much below its file's own level.
void TestGongPlayer::loudness()
{
    QFETCH(int, loudness);
    QFETCH(double, ratio);
    const QString gong = QFINDTESTDATA("../resources/gong.mp3");
    GongPlayer player;
    QVERIFY(player.prepare());
    const auto peak = [&](int level) {
        HallRecorder hall;
        // Recording before the strike, the loudest of the gong, comes out.
        if (!hall.start(m_server) ||
            !QTest::qWaitFor([&] { return !hall.samples().isEmpty(); }, 5000) ||
            !playedWhole(player, quint64(level + 1), gong, level))
            return -1;
        QTest::qWait(300); // what the server mixed last reaches the recorder
        int most = 0;
        for (qint16 v : hall.samples())
            most = std::max(most, std::abs(int(v)));
        return most;
    };
    const int full = peak(100);
    QVERIFY2(full > 10000, qPrintable(QString::number(full)));
    const int at = peak(loudness);
    QVERIFY2(at >= 0 && std::abs(double(at) / full - ratio) < 0.02,
             qPrintable(QStringLiteral("%1 against %2").arg(at).arg(full)));
}

QTEST_GUILESS_MAIN(TestGongPlayer)
#include "tst_gongplayer.moc"

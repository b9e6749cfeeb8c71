// The sound process's player in this test's own process, against a private sound server
// whose only output plays into nothing: a sound asked for while the decoder was still
// busy with what came before.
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

private:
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
        QSignalSpy readied(&waker, &GongPlayer::readied);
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
    if (!warming) player.play(gong, SoundProtocol::monotonicMs());
    QThread::msleep(300);

    QSignalSpy failed(&player, &GongPlayer::failed);
    QSignalSpy flowing(&player, &GongPlayer::flowing);
    QSignalSpy ended(&player, &GongPlayer::ended);
    // Longer than any wait below, with Qt Test's second look at a failed one.
    const Watchdog watchdog(45s);
    if (damaged) {
        player.play(m_dir.filePath(QStringLiteral("gong-damaged.mp3")),
                    SoundProtocol::monotonicMs());
        QTRY_COMPARE_WITH_TIMEOUT(failed.count(), 1, 5000);
        QCOMPARE(failed.first().first().value<SoundProtocol::Cause>(),
                 SoundProtocol::Cause::Undecodable);
    } else {
        player.play(gong, SoundProtocol::monotonicMs());
        QTRY_COMPARE_WITH_TIMEOUT(ended.count(), 1, 15000);
        QCOMPARE(flowing.count(), 1);
        QCOMPARE(failed.count(), 0);
    }
}

QTEST_GUILESS_MAIN(TestGongPlayer)
#include "tst_gongplayer.moc"

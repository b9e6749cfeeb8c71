// The hall's sounds against a real sound server (pulseaudio with a null sink, recorded at
// its monitor), on the real clock: the warning before time-up and the gong of the same
// round, each whole and each when it is due; none but the gong by default; the level;
// the mute; the second countdown's signal, which is not the gong. HALL_ROUNDS=20 runs
// the warning's round that many times and prints its onset after its tick each time.
#include "consolefixture.h"
#include "soundserver.h"
#include "testmain.h"
#include "testsupport.h"
#include "tmediaplayer.h"

#include <QSignalSpy>
#include <QtTest>
#include <chrono>
#include <cmath>

using namespace std::chrono_literals;
using Sound = TF_Admin::Sound;
using Clock = std::chrono::steady_clock;

namespace {

// What a sound's first 3000 (of 32767) reach in the files, at 100 %: the warning's
// chime 0.53 s, the gong 1.05 s (sox on the decoded files); the countdown's pips are
// three bursts 150 ms apart.
constexpr double kWarningSpan = 0.53;
constexpr double kGongSpan = 1.05;

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif

// The loudest samples' root mean square over `seconds` from `from`, in dB of full scale.
double rmsDb(const QVector<qint16> &s, qsizetype from, double seconds)
{
    const qsizetype to = std::min(s.size(), from + qsizetype(seconds * HallRecorder::kRate));
    double sum = 0;
    for (qsizetype i = from; i < to; ++i)
        sum += double(s[i]) * s[i];
    return 10 * std::log10(sum / double(std::max<qsizetype>(1, to - from)) / (32768.0 * 32768.0));
}

// The loud bursts of a sound: onsets at least 40 ms of quiet apart.
int bursts(const QVector<qint16> &s, qsizetype from, qsizetype to, int loud)
{
    int n = 0;
    qsizetype last = -HallRecorder::kRate;
    for (qsizetype i = from; i < to && i < s.size(); ++i) {
        if (std::abs(int(s[i])) <= loud) continue;
        if (i - last > HallRecorder::kRate / 25) ++n;
        last = i;
    }
    return n;
}

qint64 msSince(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(to - from).count();
}

} // namespace

class TestHallSounds : public QObject, ConsoleFixture
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void warningThenGong_data();
    void warningThenGong();
    void level();
    void mute();
    void countdownSignal();

private:
    // The sound process up and its output flowing, as a sound card's does at once.
    void readyOutput();
    void setHall(int warning, int level, bool muted);
    // Runs the real round timer from 00:SS until the round has ended.
    void runRound(int seconds);

    SoundServer m_server;
    bool m_haveServer = false;
    std::unique_ptr<HallRecorder> m_hall;
    std::unique_ptr<HallMonitor> m_monitor;
    // When each sound was asked for.
    QList<std::pair<Sound, Clock::time_point>> m_asked;
};

void TestHallSounds::initTestCase()
{
    quietOffscreenNotes();
    // Read by each sound process as it starts.
    m_haveServer = m_server.startForThisProcess();
    if (!m_haveServer) QSKIP("No private sound server (pulseaudio) could be started");
}

void TestHallSounds::init()
{
    setUpWindows();
    F_Admin->Timer_round->setInterval(1000);
    F_Admin->Timer_countdown->setInterval(1000);
    m_asked.clear();
    connect(F_Admin, &TF_Admin::soundAsked, this, [this](Sound sound, int) {
        m_asked.append({sound, Clock::now()});
    });
    F_Admin->CB_kumite->setChecked(true);
    startBout();
    m_hall = std::make_unique<HallRecorder>();
    QVERIFY(m_hall->start(m_server));
    m_monitor = std::make_unique<HallMonitor>();
    QVERIFY(m_monitor->start(m_server.address()));
}

void TestHallSounds::cleanup()
{
    m_monitor.reset();
    m_hall.reset();
    tearDownWindows();
}

void TestHallSounds::readyOutput()
{
    TMediaPlayer *gong = F_Tablo->MediaPlayer1;
    gong->prepare();
    QTRY_COMPARE_WITH_TIMEOUT(gong->state(), TMediaPlayer::State::Idle, 30000);
}

void TestHallSounds::setHall(int warning, int level, bool muted)
{
    TF_Admin::Hall h = F_Admin->hall();
    h.warningBefore = warning;
    h.level = level;
    h.muted = muted;
    F_Admin->setHall(h);
}

void TestHallSounds::runRound(int seconds)
{
    setRound(1, QStringLiteral("0"), QString::number(seconds));
    F_Admin->SB_BeginClick(F_Admin->SB_Begin);
    QTRY_VERIFY_WITH_TIMEOUT(!F_Admin->Timer_round->enabled(), (seconds + 5) * 1000);
}

void TestHallSounds::warningThenGong_data()
{
    QTest::addColumn<int>("warning");
    QTest::newRow("at 15 s") << 15;
    QTest::newRow("none, the default") << 0;
}

// A round from 00:20: with the warning at 15 s, its chime 5 s after F5 and the gong at
// 00:00, 20 s after it, each whole and each within its tick's 1 s; without, the gong alone.
void TestHallSounds::warningThenGong()
{
    QFETCH(int, warning);
    setHall(warning, 100, false);
    readyOutput();
    const int rounds = warning ? std::max(1, qEnvironmentVariableIntValue("HALL_ROUNDS")) : 1;
    QList<qint64> onsets;
    for (int r = 0; r < rounds; ++r) {
        m_asked.clear();
        QSignalSpy told(F_Admin, &TF_Admin::warning);
        const qsizetype before = m_hall->samples().size();
        m_monitor->arm();
        const Clock::time_point started = Clock::now();
        setRound(1, QStringLiteral("0"), QStringLiteral("20"));
        F_Admin->SB_BeginClick(F_Admin->SB_Begin);
        if (warning) {
            QTRY_VERIFY_WITH_TIMEOUT(!m_asked.isEmpty(), 10000);
            QCOMPARE(m_asked.front().first, Sound::Warning);
            std::optional<Clock::time_point> onset;
            QTRY_VERIFY_WITH_TIMEOUT((onset = m_monitor->onset()).has_value(), 3000);
            const qint64 ms = msSince(m_asked.front().second, *onset);
            onsets << ms;
            QVERIFY2(ms < 1000, qPrintable(QString::number(ms)));
            QVERIFY(std::abs(msSince(started, m_asked.front().second) - 5000) < 300);
        }
        QTRY_VERIFY_WITH_TIMEOUT(!F_Admin->Timer_round->enabled(), 30000);
        QTest::qWait(4500); // the gong rings out
        const QList<HeardGong> heard = findGongs(m_hall->samples().mid(before));
        QStringList spans;
        for (const HeardGong &h : heard)
            spans << QStringLiteral("%1 s long at %2 s").arg(h.span).arg(h.at);
        QVERIFY2(
            heard.size() == (warning ? 2 : 1),
            qPrintable(QStringLiteral("round %1 of %2, heard: %3; told: %4")
                           .arg(r + 1)
                           .arg(rounds)
                           .arg(spans.join(QStringLiteral("; ")),
                                told.isEmpty() ? QString() : told.first().first().toString())));
        const HeardGong &gong = heard.back();
        QVERIFY2(std::abs(gong.span - kGongSpan) < 0.05, qPrintable(QString::number(gong.span)));
        QCOMPARE(gong.gaps, 0);
        if (warning) {
            const HeardGong &chime = heard.front();
            QVERIFY2(std::abs(chime.span - kWarningSpan) < 0.05,
                     qPrintable(QString::number(chime.span)));
            QCOMPARE(chime.gaps, 0);
            // 15 s apart, as the clock's 00:15 and 00:00 are.
            QVERIFY2(std::abs(gong.at - chime.at - 15.0) < 0.3,
                     qPrintable(QString::number(gong.at - chime.at)));
        }
        startBout();
    }
    if (warning) {
        QStringList ms;
        for (const qint64 o : onsets)
            ms << QString::number(o);
        qInfo("The warning's onset after its tick, ms: %s", qPrintable(ms.join(u' ')));
    }
}

// The gong check at 100 % and at 50 %: 6 dB apart, as a factor of a half is.
void TestHallSounds::level()
{
    double db[2] = {};
    for (const int level : {100, 50}) {
        setHall(0, level, false);
        readyOutput();
        const qsizetype before = m_hall->samples().size();
        F_Admin->checkGong();
        QTest::qWait(4500);
        const QVector<qint16> s = m_hall->samples().mid(before);
        const QList<HeardGong> heard = findGongs(s, 1000);
        QCOMPARE(heard.size(), 1);
        db[level == 100 ? 0 : 1] = rmsDb(s, qsizetype(heard.front().at * HallRecorder::kRate), 1.0);
    }
    const double difference = db[1] - db[0];
    qInfo("The gong's first second: %.2f dBFS at 100 %%, %.2f dBFS at 50 %%: %.2f dB", db[0], db[1],
          difference);
    QVERIFY2(std::abs(difference + 6.02) < 0.5, qPrintable(QString::number(difference)));
}

// Muted: a round with the warning, the gong check and the countdown's end give silence,
// and no stream: nothing is asked of the sound process, nor readied.
void TestHallSounds::mute()
{
    setHall(15, 100, true);
    const qsizetype before = m_hall->samples().size();
    TF_Admin::Hall h = F_Admin->hall();
    h.countdownTime = {0, 5};
    F_Admin->setHall(h);
    F_Admin->countdownStartOrPause();
    runRound(17);
    F_Admin->checkGong();
    QCOMPARE(F_Admin->countdown().state, Timekeeper::Countdown::State::Ended);
    QTest::qWait(2000);
    const QVector<qint16> s = m_hall->samples().mid(before);
    QVERIFY(s.size() > 15 * HallRecorder::kRate);
    int loudest = 0;
    for (const qint16 v : s)
        loudest = std::max(loudest, std::abs(int(v)));
    QCOMPARE(loudest, 0);
    QVERIFY(m_asked.isEmpty());
    QCOMPARE(m_server.streams(), 0);
    QCOMPARE(F_Tablo->MediaPlayer1->soundProcessId(), 0);
}

// The countdown's end: three short pips, not the gong.
void TestHallSounds::countdownSignal()
{
    TF_Admin::Hall h = F_Admin->hall();
    h.countdownTime = {0, 5};
    F_Admin->setHall(h);
    readyOutput();
    const qsizetype before = m_hall->samples().size();
    F_Admin->countdownStartOrPause();
    QTRY_COMPARE_WITH_TIMEOUT(F_Admin->countdown().state, Timekeeper::Countdown::State::Ended,
                              10000);
    QTest::qWait(2500);
    const QVector<qint16> s = m_hall->samples().mid(before);
    const QList<HeardGong> heard = findGongs(s, 3000, 0.5);
    QCOMPARE(heard.size(), 1);
    // Three pips in 0.38 s. A sanitized sound process, held up on a loaded machine just
    // as its output starts, can break a pip and stretch them: there, only "not the gong".
    const double span = heard.front().span;
    const qsizetype at = qsizetype(heard.front().at * HallRecorder::kRate);
    const int pips = bursts(s, at, at + HallRecorder::kRate, 1500);
    QVERIFY2(span < (kSanitized ? kGongSpan - 0.3 : 0.5), qPrintable(QString::number(span)));
    if (kSanitized)
        QVERIFY2(pips >= 3, qPrintable(QString::number(pips)));
    else
        QCOMPARE(pips, 3);
    QCOMPARE(m_asked.size(), 1);
    QCOMPARE(m_asked.front().first, Sound::CountdownEnd);
}

SCOREBOARD_TEST_MAIN(TestHallSounds)
#include "tst_hallsounds.moc"

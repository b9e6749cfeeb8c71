// A tournament day driven through the handlers, offscreen: hours of ticks,
// hundreds of bout starts, thousands of clicks and keys, the gong at every round
// end and the board shown, expanded and hidden. Resident memory is reported at
// the start, after the first stretch of the day and at the end; past the first
// stretch it must not grow with the day's length.
//
// CI runs a short day. The full one (8 hours of ticks, 300 bout starts):
//   SOAK_HOURS=8 build-test/tests/tst_soak
// SOAK_BOUTS sets the number of bout starts (default: 300 for 8 hours, pro rata).
#include "consolefixture.h"
#include "scoreboxes.h"
#include "testmain.h"
#include "testsupport.h"
#include "tmediaplayer.h"
#include "tupdown.h"

#include <QtTest>

#include <cmath>

namespace {

double envNumber(const char *name, double fallback)
{
    bool ok = false;
    const double v = qEnvironmentVariable(name).toDouble(&ok);
    return ok && v > 0 ? v : fallback;
}

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true; // freed memory sits in quarantine: the RSS says nothing
#else
constexpr bool kSanitized = false;
#endif

} // namespace

class TestSoak : public QObject, ConsoleFixture
{
    Q_OBJECT
public:
    static void initMain();

private slots:
    // Qt Test installs its own handler when it starts; this one goes in front of it.
    void initTestCase();
    void init() { setUpWindows(); }
    void cleanup() { tearDownWindows(); }

    void tournamentDay();

private:
    void prepareBout(int bout);
    void runClock(int ticks);
    int m_ticks = 0;
    int m_clicks = 0;
};

void TestSoak::prepareBout(int bout)
{
    static const QString surnames[] = {QStringLiteral("иванов"), QStringLiteral("petrov"),
                                       QStringLiteral("сидоров-гарипов"), QStringLiteral("ким")};
    static const QString regions[] = {QStringLiteral("Татарстан"), QStringLiteral("Пермский край"),
                                      QStringLiteral("Башкортостан")};
    typeInto(F_Admin->E_siro_Lastname, surnames[bout % 4] + QString::number(bout));
    typeInto(F_Admin->E_siro_Region, regions[bout % 3]);
    typeInto(F_Admin->E_aka_Lastname, surnames[(bout + 1) % 4] + QString::number(bout));
    typeInto(F_Admin->E_aka_Region, regions[(bout + 2) % 3]);
    typeInto(F_Admin->E_Litera, bout % 2 ? QStringLiteral("Б") : QStringLiteral("A"));
    F_Admin->UpDown_Number->stepBy(1);
    // Every fifth bout is kata; the rest kumite, mostly on 1:30.
    const bool kata = bout % 5 == 0;
    if (kata != F_Admin->CB_kata->isChecked()) {
        F_Admin->CB_kata->click();
        ++m_clicks;
    }
    if (kata) typeInto(F_Admin->E_kata, QStringLiteral("heian shodan ") + QString::number(bout));
    typeInto(F_Admin->Time_Round_1, bout % 3 ? QStringLiteral("1,5") : QStringLiteral("1"));
    typeInto(F_Admin->Time_Round_2, QStringLiteral("1"));
    if ((bout % 7 == 0) != F_Admin->CB_time_4->isChecked()) {
        F_Admin->CB_time_4->click();
        ++m_clicks;
    }
}

// The clock for this many ticks: a round that runs out is followed by its extra time. A
// kata has no clock: its seconds pass with the score clicks alone.
void TestSoak::runClock(int ticks)
{
    const std::array<TCheckBox *, 3> extraTimes = {F_Admin->ChBox_Round_2, F_Admin->ChBox_Round_3,
                                                   F_Admin->ChBox_Round_4};
    const bool clock = !F_Admin->kataBout();
    F_Admin->SB_Begin->click();
    ++m_clicks;
    for (int i = 0; i < ticks; ++i) {
        if (clock && !F_Admin->Timer_round->enabled()) {
            const int round = F_Admin->L_Round->caption().toInt();
            if (round >= 2) extraTimes[size_t(round - 2)]->click();
            F_Admin->SB_Begin->click();
            m_clicks += 2;
        }
        if (clock) tick();
        ++m_ticks;
        if (i % 7 == 3) {
            F_Admin
                ->findChild<TCheckBox *>(
                    QString::fromLatin1(ScoreBoxes::kAll[size_t((m_ticks / 7) % 12)].box))
                ->click();
            ++m_clicks;
        }
        // The event loop runs once a second, as between two real ticks.
        QCoreApplication::processEvents();
    }
    F_Admin->SB_Pause->click();
    ++m_clicks;
}

void TestSoak::tournamentDay()
{
    const double hours = envNumber("SOAK_HOURS", 0.1);
    const int bouts = int(std::lround(envNumber("SOAK_BOUTS", std::max(1.0, 300.0 * hours / 8))));
    const int totalTicks = int(std::lround(hours * 3600));
    // Ticks are driven by hand (the fixture's timer does not tick), one per simulated second.
    // A gong either opens the sound or says on the console why it cannot.
    QSignalSpy opened(F_Tablo->MediaPlayer1, &TMediaPlayer::opened);
    QSignalSpy warnings(F_Admin, &TF_Admin::warning);
    // Every gong is answered: played, failed, too late (a slow machine without a sound
    // server gets its answer past the 1 s rule) or cut.
    QSignalSpy played(F_Tablo->MediaPlayer1, &TMediaPlayer::playbackStarted);
    QSignalSpy failed(F_Tablo->MediaPlayer1, &TMediaPlayer::playbackFailed);
    QSignalSpy late(F_Tablo->MediaPlayer1, &TMediaPlayer::playbackLate);
    QSignalSpy cut(F_Tablo->MediaPlayer1, &TMediaPlayer::playbackCut);
    F_Admin->show();

    const long atStart = residentKiB();
    qInfo("RSS at start: %ld KiB (%g hours of ticks, %d bout starts)", atStart, hours, bouts);
    // The first eighth of the day fills the caches that a day needs once.
    const int warmUpBouts = std::max(1, bouts / 8);
    long afterWarmUp = atStart;
    for (int bout = 0; bout < bouts; ++bout) {
        prepareBout(bout);
        F_Admin->SB_Begin_Poedinok->click();
        ++m_clicks;
        QCOMPARE(F_Tablo->L_siro_Lastname->caption(), F_Admin->E_siro_Lastname->text());
        if (bout % 10 == 1) {
            F_Admin->SB_Open_Tablo->click();
            F_Admin->SB_Close_Tablo->click();
            F_Tablo->SpeedButton1->click();
            m_clicks += 3;
        }
        const int boutTicks = (totalTicks * (bout + 1)) / bouts - m_ticks;
        runClock(boutTicks);
        if ((bout + 1) % warmUpBouts == 0) {
            // The sound thread's share of the work is part of what is measured.
            QTRY_VERIFY(played.count() + failed.count() + late.count() + cut.count() >=
                        opened.count());
            const long now = residentKiB();
            qInfo("RSS after %d bouts, %d ticks: %ld KiB", bout + 1, m_ticks, now);
            if (bout + 1 == warmUpBouts) afterWarmUp = now;
        }
    }
    const long atEnd = residentKiB();
    qInfo("RSS at end: %ld KiB after %d ticks, %d bout starts, %d clicks, %d gongs", atEnd, m_ticks,
          bouts, m_clicks, int(opened.count() + warnings.count()));
    QCOMPARE(m_ticks, totalTicks);
    QVERIFY(opened.count() + warnings.count() >= bouts / 2);
    if (kSanitized) QSKIP("Under AddressSanitizer the RSS is reported, not judged");
    // Allocator noise, not a leak: a leak of one object per tick or per bout lies far beyond.
    const long slackKiB = 2048;
    QVERIFY2(atEnd - afterWarmUp <= slackKiB,
             qPrintable(
                 QStringLiteral("RSS grew by %1 KiB after the warm-up").arg(atEnd - afterWarmUp)));
}

void TestSoak::initMain()
{
    // A full day runs past Qt Test's five minutes for one test function.
    if (!qEnvironmentVariableIsSet("QTEST_FUNCTION_TIMEOUT"))
        qputenv("QTEST_FUNCTION_TIMEOUT", "86400000");
}

void TestSoak::initTestCase()
{
    quietOffscreenNotes();
    // Without a sound server every gong logs a line from the sound system; the console's warning
    // says it once.
    QLoggingCategory::setFilterRules(QStringLiteral("qt.multimedia.*=false"));
}

SCOREBOARD_TEST_MAIN(TestSoak)
#include "tst_soak.moc"

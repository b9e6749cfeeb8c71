// Both sides' state machines, every state against every event: the program's supervisor
// of the sound process (TMediaPlayer) and the sound process's player (GongPlayer).
#include "gongplayer.h"
#include "tmediaplayer.h"

#include <QtTest>

using P = TMediaPlayer::State;
using PE = TMediaPlayer::Event;
using G = GongPlayer::State;
using GE = GongPlayer::Event;

// Checks each machine through its static next() alone, so no process is started and no sound is
// played. Qt Test pairs each slot with its _data() twin by name and runs it once per row, so
// renaming one without the other breaks the link.
class TestSoundStates : public QObject
{
    Q_OBJECT
private slots:
    void supervisor_data();
    void supervisor();
    void player_data();
    void player();
};

// clang-format off
// Where each event leads from each state, in the order of the enums.
constexpr P kNoP = P::NoProcess, kSta = P::Starting, kIdl = P::Idle, kPre = P::Preparing,
            kPla = P::Playing, kSou = P::Sounding;
// The starting state for each column of to[] below. The two are matched by index only, so a
// reordering here must be made in every row too.
constexpr P kFrom[] = {kNoP, kSta, kIdl, kPre, kPla, kSou};
// Ready, Flowing and Ended each move just one state: Preparing to Idle, Playing to Sounding,
// Sounding to Idle. Play in Sounding goes back to Playing, so Flowing has to come again before
// Ended counts. A row with too few values still compiles, its remainder filled with the state
// numbered 0.
constexpr struct { PE event; const char *name; P to[6]; } kSupervisor[] = {
    //                              NoProcess Starting Idle  Preparing Playing Sounding
    {PE::Start,   "start",         {kSta,     kSta,    kIdl, kPre,     kPla,   kSou}},
    {PE::Hello,   "hello",         {kNoP,     kIdl,    kIdl, kPre,     kPla,   kSou}},
    {PE::Prepare, "prepare",       {kPre,     kPre,    kPre, kPre,     kPla,   kSou}},
    {PE::Play,    "play",          {kPla,     kPla,    kPla, kPla,     kPla,   kPla}},
    {PE::Close,   "close",         {kNoP,     kSta,    kIdl, kPre,     kIdl,   kIdl}},
    {PE::Ready,   "ready",         {kNoP,     kSta,    kIdl, kIdl,     kPla,   kSou}},
    {PE::Flowing, "flowing",       {kNoP,     kSta,    kIdl, kPre,     kSou,   kSou}},
    {PE::Ended,   "ended",         {kNoP,     kSta,    kIdl, kPre,     kPla,   kIdl}},
    {PE::Refused, "refused",       {kNoP,     kSta,    kIdl, kPre,     kIdl,   kIdl}},
    {PE::Broken,  "broken",        {kNoP,     kNoP,    kNoP, kNoP,     kNoP,   kNoP}},
    {PE::Retired, "retired",       {kNoP,     kNoP,    kNoP, kNoP,     kNoP,   kNoP}},
};
constexpr G kGIdl = G::Idle, kRdy = G::Ready, kSnd = G::Sounding, kFlo = G::Flowing,
            kRet = G::Retired;
constexpr G kGFrom[] = {kGIdl, kRdy, kSnd, kFlo, kRet};
// Retired is final, and Retire works only from Idle: a Ready player needs IdleTimeout first, then
// Retire. Ended counts only in Flowing, so Sounding must pass through FirstOut to finish that way.
constexpr struct { GE event; const char *name; G to[5]; } kPlayer[] = {
    //                                  Idle   Ready  Sounding Flowing Retired
    {GE::Prepare,     "prepare",      {kRdy,  kRdy,  kSnd,    kFlo,   kRet}},
    {GE::Play,        "play",         {kSnd,  kSnd,  kSnd,    kSnd,   kRet}},
    {GE::Stop,        "stop",         {kGIdl, kRdy,  kRdy,    kRdy,   kRet}},
    {GE::FirstOut,    "first out",    {kGIdl, kRdy,  kFlo,    kFlo,   kRet}},
    {GE::Failed,      "failed",       {kGIdl, kRdy,  kRdy,    kRdy,   kRet}},
    {GE::Ended,       "ended",        {kGIdl, kRdy,  kSnd,    kRdy,   kRet}},
    {GE::IdleTimeout, "idle timeout", {kGIdl, kGIdl, kSnd,    kFlo,   kRet}},
    {GE::NoOutput,    "no output",    {kGIdl, kGIdl, kGIdl,   kGIdl,  kRet}},
    {GE::Retire,      "retire",       {kRet,  kRdy,  kSnd,    kFlo,   kRet}},
};
// clang-format on

void TestSoundStates::supervisor_data()
{
    QTest::addColumn<P>("from");
    QTest::addColumn<PE>("event");
    QTest::addColumn<P>("to");
    for (const auto &row : kSupervisor) {
        // 11 events by 6 states give 66 rows. The bound comes from kFrom, so a state added there
        // needs to[] widened as well, or the read runs past its end.
        for (size_t i = 0; i < std::size(kFrom); ++i)
            QTest::addRow("%d, %s", int(kFrom[i]), row.name) << kFrom[i] << row.event << row.to[i];
    }
}

void TestSoundStates::supervisor()
{
    // QFETCH looks a column up by this variable's name and checks its type, so both must match
    // addColumn().
    QFETCH(P, from);
    QFETCH(PE, event);
    QFETCH(P, to);
    QCOMPARE(TMediaPlayer::next(from, event), to);
}

void TestSoundStates::player_data()
{
    QTest::addColumn<G>("from");
    QTest::addColumn<GE>("event");
    QTest::addColumn<G>("to");
    for (const auto &row : kPlayer) {
        // Row names carry the state's enum number: "1, stop" is Stop in the state numbered 1.
        for (size_t i = 0; i < std::size(kGFrom); ++i)
            QTest::addRow("%d, %s", int(kGFrom[i]), row.name)
                << kGFrom[i] << row.event << row.to[i];
    }
}

void TestSoundStates::player()
{
    QFETCH(G, from);
    QFETCH(GE, event);
    QFETCH(G, to);
    QCOMPARE(GongPlayer::next(from, event), to);
}

QTEST_APPLESS_MAIN(TestSoundStates)

#include "tst_soundstates.moc"

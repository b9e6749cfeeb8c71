// The sound process's units, without a sound server: what a sound file says it holds,
// the kept sounds, the decoder's and the player's states, and the answers to every
// request against a player of the test's own.
#include "answers.h"
#include "gongplayer.h"
#include "keptsounds.h"
#include "sounddecoder.h"
#include "soundfile.h"
#include "soundserver.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using SoundProtocol::Cause;
using SoundProtocol::Message;

namespace {

QByteArray gongBytes()
{
    // A file that is not found or cannot be opened gives empty bytes, which heldUs() checks for
    // before it judges a length.
    QFile f(QFINDTESTDATA("../resources/gong.mp3"));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// MPEG-1 Layer III frames, 128 kbit/s, 44.1 kHz, mono, that hold silence.
QByteArray silentFrames(int count)
{
    // A frame of 1152 samples takes 144 * 128000 / 44100 = 417.96 bytes, cut to 417 without
    // padding. The zeros after the header are what makes it silent.
    QByteArray frame(417, '\0');
    frame[0] = char(0xFF);
    frame[1] = char(0xFB);
    frame[2] = char(0x90);
    frame[3] = char(0xC0);
    return frame.repeated(count);
}

// Where the gong's n-th frame begins: its frames are 313 bytes, and one more where the
// header says it is padded.
qsizetype frameBoundary(const QByteArray &gong, int n)
{
    // The walk reads the padding bit from the third byte of each header it lands on, so the gong
    // must hold at least n whole frames. With the first frame padded and the second not, n = 2
    // gives 314 + 313 = 627; n = 0 gives 0.
    qsizetype at = 0;
    for (int i = 0; i < n; ++i)
        at += 313 + ((uchar(gong[at + 2]) >> 1) & 1);
    return at;
}

// A sound file as the player reads it.
SoundFile fileOf(const QByteArray &bytes, const QString &path = QStringLiteral("/hall/gong.mp3"),
                 qint64 msSinceEpoch = 1700000000000)
{
    // Path and time have fixed defaults, so two calls with the same bytes describe the same file,
    // and a test can change one property at a time. The digest follows the bytes.
    SoundFile f;
    f.path = path;
    f.size = bytes.size();
    f.modified = QDateTime::fromMSecsSinceEpoch(msSinceEpoch, Qt::UTC);
    f.digest = QCryptographicHash::hash(bytes, QCryptographicHash::Sha1);
    f.bytes = bytes;
    return f;
}

constexpr PcmFormat kStereo16{44100, 2, 2, 4};
constexpr PcmFormat kMono16{44100, 1, 2, 2};

// Samples in `format` as long as `us`, not silent.
QByteArray pcmFor(qint64 us, const PcmFormat &format = kStereo16)
{
    // The division comes before the multiplication by the frame size, so the result is whole
    // frames: 1 s of kStereo16 is 44100 * 4 = 176400 bytes.
    return QByteArray(qsizetype(us * format.sampleRate / 1000000) * format.bytesPerFrame, '\x11');
}

// A player that does what the test says, when it says.
class FakePlayer : public SoundPlayer
{
    Q_OBJECT
public:
    // With flows set, readied() is emitted before prepare() returns, so the receiver has to have
    // noted its request before it makes this call.
    bool prepare() override
    {
        calls << "prepare";
        if (flows) emit readied();
        return device;
    }
    // Nothing is emitted here; the script sends flowing, ended and failed itself. The gong flag is
    // written as 1 or 0, so a gong at full loudness reads "play 1 100 1".
    void play(quint64 sound, const SoundRequest &r) override
    {
        calls << QStringLiteral("play %1 %2 %3").arg(sound).arg(r.loudness).arg(r.gong);
    }
    void stop() override { calls << "stop"; }

    // What prepare() returns; false stands for a machine without an output device.
    bool device = true;
    bool flows = false;
    // The calls in the order they came, compared whole at the end of a script.
    QStringList calls;
};

} // namespace

Q_DECLARE_METATYPE(PcmFormat)

class TestSound : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs a test slot once for every row that the slot of the same name with _data adds.
    void heldUs_data();
    void heldUs();
    void kept_data();
    void kept();
    void keptFromTheFolder_data();
    void keptFromTheFolder();
    void decoderStates_data();
    void decoderStates();
    void playerStates_data();
    void playerStates();
    void answers_data();
    void answers();
};

void TestSound::heldUs_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<qint64>("us"); // -1: the file does not say; within 1 ms
    const QByteArray gong = gongBytes();
    // 146 frames of 1152 samples at 44.1 kHz.
    const qint64 whole = 146LL * 1152 * 1000000 / 44100;
    // 146 * 1152 = 168192 samples, which at 44.1 kHz last 3813877 us.
    QTest::newRow("the gong") << gong << whole;
    // The tag is 10 bytes of header, the last giving the body's length of 5, and then the body.
    // The literal is split because "abcde" are hex digits and would be read as part of \x05; the
    // explicit 15 keeps the zeros from ending the array early.
    QTest::newRow("the gong behind an ID3 tag") << QByteArray("ID3\x04\0\0\0\0\0\x05"
                                                              "abcde",
                                                              15) +
                                                       gong
                                                << whole;
    // An ID3v1 tag is 128 bytes at the end of the file: "TAG" and 125 more. It must add nothing to
    // the length.
    QTest::newRow("the gong with an ID3v1 tag") << gong + "TAG" + QByteArray(125, ' ') << whole;
    // A damaged half still stands for the time it should have played.
    QTest::newRow("its second half garbage")
        << gong.left(gong.size() / 2) + QByteArray(gong.size() - gong.size() / 2, '\x55') << whole;
    // A file cut short holds what is left of it.
    QTest::newRow("cut short at a frame")
        << gong.left(frameBoundary(gong, 73)) << 73LL * 1152 * 1000000 / 44100;
    // Three frames alone would last about 78 ms; the count written into the first one makes it
    // 1000 frames, about 26.1 s. The count sits behind the 4 bytes of header and 17 of side
    // information of a mono frame.
    QByteArray xing = silentFrames(3);
    xing.replace(4 + 17, 12, QByteArray("Xing\0\0\0\x01\0\0\x03\xE8", 12)); // 1000 frames
    QTest::newRow("an encoder's frame count") << xing << 1000LL * 1152 * 1000000 / 44100;
    // 44100 samples of 2 bytes make 88200 bytes for one second, which is both the byte rate and
    // the size in the data chunk. The RIFF size stays zero, so the length cannot be taken from
    // there.
    QByteArray wav("RIFF\0\0\0\0WAVEfmt ", 16);
    wav += QByteArray("\x10\0\0\0\x01\0\x01\0\x44\xAC\0\0\x88\x58\x01\0\x02\0\x10\0", 20);
    wav += QByteArray("data\x88\x58\x01\0", 8) + QByteArray(88200, '\0');
    QTest::newRow("WAV, 1 s") << wav << qint64(1000000);
    QTest::newRow("no frame at all") << damagedMp3() << qint64(-1);
    QTest::newRow("not a sound") << QByteArray("RIFF....AVI LIST") << qint64(-1);
}

void TestSound::heldUs()
{
    QFETCH(QByteArray, bytes);
    QFETCH(qint64, us);
    // Tells a gong that could not be read apart from a length that was read wrongly.
    QVERIFY(!gongBytes().isEmpty());
    const qint64 held = SoundFile::heldUs(bytes);
    // An unknown length must be exactly -1; a known one may be off by up to 1000 us, which leaves
    // room for rounding.
    QVERIFY2(us < 0 ? held == us : qAbs(held - us) <= 1000, qPrintable(QString::number(held)));
}

// What is kept, and what is found again, in one process.
void TestSound::kept_data()
{
    QTest::addColumn<QByteArray>("bytes");
    // The length of the samples handed to keep(), which may differ from what the file says it
    // holds.
    QTest::addColumn<qint64>("decodedUs");
    QTest::addColumn<QString>("change"); // what differs when it is looked for again
    QTest::addColumn<bool>("kept");
    QTest::addColumn<bool>("found");
    const QByteArray gong = gongBytes();
    // The yardstick is heldUs() itself, so these rows judge the decoded length against what the
    // file says; heldUs() has its own test above.
    const qint64 whole = SoundFile::heldUs(gong);
    QTest::newRow("whole") << gong << whole << "" << true << true;
    // 60 ms missing is a little over two frames of 26.1 ms, which still counts as whole.
    QTest::newRow("whole, within a decoder's frames")
        << gong << whole - 60000 << "" << true << true;
    // A read or decoder that stalled, a damaged half: heard short, never kept.
    QTest::newRow("short") << gong << whole * 2 / 5 << "" << false << false;
    // The file still stands for its whole time while only half of it was decoded, so the sound is
    // refused.
    QTest::newRow("its second half garbage")
        << gong.left(gong.size() / 2) + QByteArray(gong.size() - gong.size() / 2, '\x55')
        << whole / 2 << "" << false << false;
    // The check works in both directions: too much sound is refused like too little.
    QTest::newRow("longer than its file") << gong << whole * 2 << "" << false << false;
    // Never assumed whole where the file does not say how long it plays.
    QTest::newRow("no length in the file") << damagedMp3() << whole << "" << false << false;
    // In this row and those after it the sound is kept, and the miss comes from the one thing that
    // changed before it is looked for again.
    QTest::newRow("file changed: its size") << gong << whole << "size" << true << false;
    QTest::newRow("file changed: its time") << gong << whole << "time" << true << false;
    QTest::newRow("file changed: its content, same size and time")
        << gong << whole << "content" << true << false;
    QTest::newRow("another file") << gong << whole << "path" << true << false;
    QTest::newRow("another format") << gong << whole << "format" << true << false;
}

void TestSound::kept()
{
    QFETCH(QByteArray, bytes);
    QFETCH(qint64, decodedUs);
    QFETCH(QString, change);
    QFETCH(bool, kept);
    QFETCH(bool, found);
    KeptSounds sounds;
    const SoundFile file = fileOf(bytes);
    const QByteArray pcm = pcmFor(decodedUs);
    QCOMPARE(sounds.keep(file, kStereo16, pcm), kept);
    // An empty change leaves file and format as they were, so the lookup is for the very thing
    // that was handed to keep().
    SoundFile again = file;
    PcmFormat format = kStereo16;
    if (change == u"size") again = fileOf(bytes + QByteArray(417, '\0'));
    // One second later than the default time, with path and bytes the same.
    if (change == u"time") again = fileOf(bytes, file.path, 1700000001000);
    if (change == u"content") {
        QByteArray other = bytes;
        // One flipped bit leaves size, time and path equal, so only the digest and the bytes can
        // tell the two files apart.
        other[other.size() / 2] = char(other[other.size() / 2] ^ 0x01);
        again = fileOf(other);
    }
    if (change == u"path") again = fileOf(bytes, QStringLiteral("/hall/chime.mp3"));
    if (change == u"format") format = kMono16;
    // A miss is an empty array, not an error.
    QCOMPARE(sounds.find(again, format), found ? pcm : QByteArray());
}

// What a process finds that an earlier one kept in the folder handed on: only the same
// file's whole sound, as it was written.
void TestSound::keptFromTheFolder_data()
{
    QTest::addColumn<QString>("damage");
    QTest::addColumn<bool>("found");
    QTest::newRow("as written") << "" << true;
    QTest::newRow("cut short") << "truncated" << false;
    QTest::newRow("grown") << "grown" << false;
    QTest::newRow("its header changed") << "header" << false;
    QTest::newRow("removed") << "removed" << false;
}

void TestSound::keptFromTheFolder()
{
    QFETCH(QString, damage);
    QFETCH(bool, found);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const SoundFile gong = fileOf(gongBytes());
    // The second sound is never damaged, so it has to be found in every row, whatever happens to
    // the gong's file.
    const SoundFile chime = fileOf(silentFrames(20), QStringLiteral("/hall/chime.mp3"));
    const QByteArray gongPcm = pcmFor(SoundFile::heldUs(gong.bytes));
    const QByteArray chimePcm = pcmFor(SoundFile::heldUs(chime.bytes));
    {
        // The inner block ends this object's life before the damage is done, as the end of an
        // earlier process would.
        KeptSounds earlier(folder.path());
        QVERIFY(earlier.keep(gong, kStereo16, gongPcm));
        QVERIFY(earlier.keep(chime, kStereo16, chimePcm));
    }
    const QString kept = KeptSounds::keptFile(folder.path(), gong.path);
    QVERIFY(QFile::exists(kept));
    QFile file(kept);
    if (damage == u"truncated") {
        // Four bytes are one frame of kStereo16, so what is left still divides into whole frames
        // and only the length is wrong.
        QVERIFY(file.resize(file.size() - 4));
    } else if (damage == u"grown") {
        // Append keeps what is there; the file grows by one silent frame.
        QVERIFY(file.open(QIODevice::Append));
        file.write("\0\0\0\0", 4);
        file.close();
    } else if (damage == u"header") {
        // ReadWrite, because WriteOnly alone would empty the file on opening. One byte is
        // overwritten in place and the length stays the same.
        QVERIFY(file.open(QIODevice::ReadWrite));
        file.seek(27); // a digit of the file's size
        file.write("9");
        file.close();
    } else if (damage == u"removed") {
        QVERIFY(file.remove());
    }
    // A fresh object has kept nothing itself, so what it finds must come from the folder.
    KeptSounds later(folder.path());
    QCOMPARE(later.find(gong, kStereo16), found ? gongPcm : QByteArray());
    // Each sound in a file of its own.
    QCOMPARE(later.find(chime, kStereo16), chimePcm);
}

using D = SoundDecoder::State;
using DE = SoundDecoder::Event;
using G = GongPlayer::State;
using GE = GongPlayer::Event;

// clang-format off
constexpr D kDOff = D::Off, kWarm = D::Warming, kRead = D::Reading, kFin = D::Finished,
            kFail = D::Failed;
// The order of the columns: to[i] in a row below is where its event leads from kDFrom[i]. A state
// moved here must move in every row.
constexpr D kDFrom[] = {kDOff, kWarm, kRead, kFin, kFail};
// Finished and Failed are left by Read and Stop alone. An error while warming up leads back to
// Off, and only one while reading leads to Failed.
constexpr struct { DE event; const char *name; D to[5]; } kDecoder[] = {
    //                         Off    Warming Reading Finished Failed
    {DE::WarmUp, "warm up",   {kWarm, kWarm,  kRead,  kFin,    kFail}},
    {DE::Read,   "read",      {kRead, kRead,  kRead,  kRead,   kRead}},
    {DE::Finish, "finish",    {kDOff, kDOff,  kFin,   kFin,    kFail}},
    {DE::Error,  "error",     {kDOff, kDOff,  kFail,  kFin,    kFail}},
    {DE::Stop,   "stop",      {kDOff, kDOff,  kDOff,  kDOff,   kDOff}},
    {DE::Stuck,  "stuck",     {kDOff, kWarm,  kDOff,  kFin,    kFail}},
};
constexpr G kGIdl = G::Idle, kRdy = G::Ready, kSnd = G::Sounding, kFlo = G::Flowing,
            kRet = G::Retired;
// Pairs with the columns of kPlayer as kDFrom does with those of kDecoder.
constexpr G kGFrom[] = {kGIdl, kRdy, kSnd, kFlo, kRet};
// No event leads out of Retired, and Retire is obeyed only in Idle, so a player that is Ready must
// first go idle by a timeout or for want of an output. Ended changes nothing in Sounding; only a
// sound that flows can end.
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

void TestSound::decoderStates_data()
{
    QTest::addColumn<D>("from");
    QTest::addColumn<DE>("event");
    QTest::addColumn<D>("to");
    // Each event is crossed with each state, 6 * 5 = 30 rows, so a transition that should change
    // nothing is checked too.
    for (const auto &row : kDecoder) {
        for (size_t i = 0; i < std::size(kDFrom); ++i)
            QTest::addRow("%d, %s", int(kDFrom[i]), row.name)
                << kDFrom[i] << row.event << row.to[i];
    }
}

void TestSound::decoderStates()
{
    QFETCH(D, from);
    QFETCH(DE, event);
    QFETCH(D, to);
    // next() is called without a decoder, so the transitions are tested apart from any decoding.
    QCOMPARE(SoundDecoder::next(from, event), to);
}

void TestSound::playerStates_data()
{
    QTest::addColumn<G>("from");
    QTest::addColumn<GE>("event");
    QTest::addColumn<G>("to");
    // 9 events by 5 states give 45 rows.
    for (const auto &row : kPlayer) {
        for (size_t i = 0; i < std::size(kGFrom); ++i)
            QTest::addRow("%d, %s", int(kGFrom[i]), row.name)
                << kGFrom[i] << row.event << row.to[i];
    }
}

void TestSound::playerStates()
{
    QFETCH(G, from);
    QFETCH(GE, event);
    QFETCH(G, to);
    QCOMPARE(GongPlayer::next(from, event), to);
}

// Lines in, the player's events between them, and what is said. A script's steps:
//   "> <line>"       a request read (its <asked> time is now, or "old" for 2 s ago)
//   "flowing <n>", "ended <n>", "failed <n> <cause>", "readied", "lost", "retiring",
//   "no device"      what the player does (no device: prepare() fails from then on)
void TestSound::answers_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("said");
    QTest::addColumn<QStringList>("calls");
    // Braced lists cannot be streamed with <<; as arguments of this lambda they become string
    // lists.
    const auto rows = [](const char *name, QStringList steps, QStringList said, QStringList calls) {
        QTest::newRow(name) << steps << said << calls;
    };
    rows("flowing, then ended", {"> play 1", "flowing 1", "ended 1"}, {"flowing 1", "ended 1"},
         {"play 1 100 1"});
    rows("flowing, then failed: answered for the sound that flows",
         {"> play 1", "flowing 1", "failed 1 undecodable"}, {"flowing 1", "failed 1 undecodable"},
         {"play 1 100 1"});
    rows("late before flowing", {"> play 1", "failed 1 late"}, {"failed 1 late"}, {"play 1 100 1"});
    // Both requests are 2 s old and are refused before the player hears of them, hence no calls.
    rows("asked for too long ago", {"> play 1 old", "> prepare 2 old"},
         {"failed 1 late", "failed 2 late"}, {});
    rows("a signal, at its loudness", {"> play 1 signal 40", "flowing 1", "ended 1"},
         {"flowing 1", "ended 1"}, {"play 1 40 0"});
    rows("prepared", {"> prepare 1", "readied"}, {"ready 1"}, {"prepare"});
    // The earlier readied step leaves the player flowing, so its answer comes from inside
    // prepare() and must still be said exactly once.
    rows("prepared, the output flowing already", {"readied", "> prepare 1"}, {"ready 1"},
         {"prepare"});
    rows("prepared, no device", {"no device", "> prepare 1"}, {"failed 1 nodevice"}, {"prepare"});
    // No readied arrives here: the first sound that flows proves the output works, and the prepare
    // is answered ahead of it.
    rows("prepared, then a sound flows", {"> prepare 1", "> play 2", "flowing 2", "ended 2"},
         {"ready 1", "flowing 2", "ended 2"}, {"prepare", "play 2 100 1"});
    rows("lost while preparing", {"> prepare 1", "lost"}, {"failed 1 nodevice"}, {"prepare"});
    rows("lost while playing", {"> play 1", "lost"}, {"failed 1 nodevice"}, {"play 1 100 1"});
    rows("lost while it sounds", {"> play 1", "flowing 1", "lost"},
         {"flowing 1", "failed 1 nodevice"}, {"play 1 100 1"});
    // With no request open there is no number to answer, so the loss is said as "gone".
    rows("lost while idle", {"> play 1", "flowing 1", "ended 1", "lost"},
         {"flowing 1", "ended 1", "gone"}, {"play 1 100 1"});
    // The stop answers for the sound, and the end that the player reports afterwards is dropped.
    rows("stopped", {"> play 1", "flowing 1", "> stop 1", "ended 1"}, {"flowing 1", "stopped 1"},
         {"play 1 100 1", "stop"});
    // The stop is answered, yet no "stop" reaches the player, because that would cut off sound 2.
    rows("stopped once ended: only its own sound",
         {"> play 1", "flowing 1", "ended 1", "> play 2", "> stop 1"},
         {"flowing 1", "ended 1", "stopped 1"}, {"play 1 100 1", "play 2 100 1"});
    rows("failed twice", {"> play 1", "failed 1 undecodable", "failed 1 undecodable"},
         {"failed 1 undecodable"}, {"play 1 100 1"});
    // The failure of sound 1 arrives after sound 2 was asked for and must be put down to its own
    // number, leaving sound 2 open.
    rows("replaced, then the next ends",
         {"> play 1", "flowing 1", "> play 2", "failed 1 replaced", "flowing 2", "ended 2"},
         {"flowing 1", "failed 1 replaced", "flowing 2", "ended 2"},
         {"play 1 100 1", "play 2 100 1"});
    rows("a signal during the gong",
         {"> play 1", "flowing 1", "> play 2 signal 100", "failed 2 busy", "ended 1"},
         {"flowing 1", "failed 2 busy", "ended 1"}, {"play 1 100 1", "play 2 100 0"});
    // What it has not answered, the program sends again to a fresh process.
    rows("retiring with a request unanswered", {"> prepare 1", "retiring"}, {"retiring"},
         {"prepare"});
    rows("not a request", {"> ring 1"}, {}, {});
}

void TestSound::answers()
{
    QFETCH(QStringList, steps);
    QFETCH(QStringList, said);
    QFETCH(QStringList, calls);
    FakePlayer player;
    QList<Message> out;
    // A clock that stands still makes a request's age exact: 0 ms, or 2000 ms for "old".
    constexpr qint64 kNow = 5000000;
    Answers answers(
        &player, [&](const Message &m) { out << m; }, [] { return kNow; });
    bool retired = false;
    connect(&answers, &Answers::retired, this, [&] { retired = true; });
    for (const QString &step : steps) {
        QStringList w = step.split(u' ');
        // Reads the step's second word when called, and gives 0 where there is none.
        const auto id = [&] { return w.value(1).toULongLong(); };
        if (w.first() == u">") {
            // With the mark gone, the verb is word 0 and the number word 1.
            w.removeFirst();
            const qint64 asked = w.contains(QStringLiteral("old")) ? kNow - 2000 : kNow;
            QByteArray line = w.first().toLatin1() + ' ' + w.at(1).toLatin1();
            // "> prepare 2 old" becomes "prepare 2 4998000".
            if (w.first() == u"prepare") line += ' ' + QByteArray::number(asked);
            if (w.first() == u"play") {
                // "> play 1 signal 40" has its loudness in word 3 and becomes "play 1 5000000 40
                // signal %2Fhall%2Fgong.mp3"; without "signal" it is a gong at 100.
                const bool signal = w.contains(QStringLiteral("signal"));
                line += ' ' + QByteArray::number(asked) + ' ' +
                        (signal ? w.at(3).toLatin1() : QByteArray("100")) +
                        (signal ? " signal" : " gong") + " %2Fhall%2Fgong.mp3";
            }
            answers.handle(line);
        } else if (w.first() == u"flowing") {
            emit player.flowing(id(), 7);
        } else if (w.first() == u"ended") {
            emit player.ended(id());
        } else if (w.first() == u"failed") {
            // The step is already written as the protocol writes a failure, so the protocol's own
            // decoder yields number and cause.
            const std::optional<Message> m = SoundProtocol::decode(step.toLatin1());
            QVERIFY2(m, qPrintable(step));
            emit player.failed(m->id, m->cause);
        } else if (w.first() == u"readied") {
            // Set before the signal, so that later calls of prepare() find the output flowing.
            player.flows = true;
            emit player.readied();
        } else if (w.first() == u"lost") {
            emit player.lost();
        } else if (w.first() == u"retiring") {
            emit player.retiring();
        } else if (w.first() == u"no") {
            player.device = false;
        }
    }
    QStringList heard;
    for (const Message &m : out) {
        // The last character ends the line and is not part of the script's text.
        QByteArray line = SoundProtocol::encode(m).chopped(1);
        // The time sent is always 7, so the blank and one digit go: "flowing 1 7" is compared as
        // "flowing 1".
        if (m.kind == Message::Kind::Flowing) line.chop(2); // its time
        heard << QString::fromLatin1(line);
    }
    QCOMPARE(heard, said);
    QCOMPARE(player.calls, calls);
    QCOMPARE(retired, said.contains(QStringLiteral("retiring")));
    // A prepare or a play is answered finally once at most (a stop that calls a play off
    // answers both), and every stop once.
    QHash<quint64, int> finals;
    int stopped = 0;
    for (const Message &m : out) {
        if (m.kind == Message::Kind::Stopped) ++stopped;
        // Flowing is not counted, since an end or a failure may still follow it.
        if (m.kind == Message::Kind::Ready || m.kind == Message::Kind::Ended ||
            m.kind == Message::Kind::Failed)
            ++finals[m.id];
    }
    for (auto it = finals.cbegin(); it != finals.cend(); ++it)
        QVERIFY2(it.value() == 1, qPrintable(QString::number(it.key())));
    // Counted from the script, so a stop left unanswered or answered twice shows up here.
    QCOMPARE(stopped, int(steps.filter(QStringLiteral("> stop")).size()));
}

// No windows are used, so a core application without a display is enough.
QTEST_GUILESS_MAIN(TestSound)
#include "tst_sound.moc"

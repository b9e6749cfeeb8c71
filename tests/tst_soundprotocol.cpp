// What the program and its sound process say to each other survives the trip whole,
// whatever a file's name holds, and a line that is no message is refused.
#include "soundprotocol.h"

#include <QtTest>

using SoundProtocol::Cause;
using SoundProtocol::Message;

// Puts messages through SoundProtocol::encode and decode in two table-driven tests, with no
// process or pipe between them. One builds a message from each row, encodes it, checks the framing
// and compares what decode gives back; the other hands decode raw lines that it must turn down.
// The metatype declarations let the two enums serve as column types in the tables.
Q_DECLARE_METATYPE(Message::Kind)
Q_DECLARE_METATYPE(Cause)

class TestSoundProtocol : public QObject
{
    Q_OBJECT
private slots:
    void roundTrip_data();
    void roundTrip();
    void refused_data();
    void refused();
};

void TestSoundProtocol::roundTrip_data()
{
    QTest::addColumn<Message::Kind>("kind");
    QTest::addColumn<QString>("path");
    QTest::addColumn<Cause>("cause");
    QTest::addColumn<int>("loudness"); // of a play
    QTest::addColumn<bool>("gong");    // of a play
    using K = Message::Kind;
    // Fills all five columns in the order they were added, so a row names only what matters to its
    // kind. The defaults are harmless: roundTrip compares loudness and gong for a play alone, and
    // cause for a failed alone.
    const auto row = [](const char *name, K kind, const QString &path = {},
                        Cause cause = Cause::NoDevice, int loudness = 100, bool gong = true) {
        QTest::newRow(name) << kind << path << cause << loudness << gong;
    };
    row("prepare", K::Prepare);
    row("play", K::Play, "/usr/share/karate-scoreboard/gong.mp3");
    row("play, a signal at 40 %", K::Play, "/usr/share/karate-scoreboard/chime.mp3",
        Cause::NoDevice, 40, false);
    // 0 is the lowest loudness accepted and the default 100 the highest; refused_data tries -1 and
    // 101, just outside.
    row("play, muted", K::Play, "/usr/share/karate-scoreboard/gong.mp3", Cause::NoDevice, 0);
    // A name may hold whatever a folder's name may: no word or line of it may leak out.
    row("play, blanks", K::Play, "/home/op/Мои звуки/ gong .mp3");
    // Left unescaped, this name would end its line after "/tmp/a", and the rest would read as a
    // stop and a play of another file.
    row("play, a line break", K::Play, "/tmp/a\nstop 1\nplay 9 0 100 gong /etc/passwd");
    // The name itself holds "%25". Were its percent sign not escaped, decoding would shorten
    // "100%25 gong.mp3" to "100% gong.mp3".
    row("play, percent signs", K::Play, "C:\\Звук\\100%25 gong.mp3");
    row("stop", K::Stop);
    row("ready", K::Ready);
    row("flowing", K::Flowing);
    row("ended", K::Ended);
    row("stopped", K::Stopped);
    row("failed, no device", K::Failed, {}, Cause::NoDevice);
    row("failed, undecodable", K::Failed, {}, Cause::Undecodable);
    row("failed, not MP3", K::Failed, {}, Cause::NotMp3);
    row("failed, late", K::Failed, {}, Cause::Late);
    row("failed, unreadable", K::Failed, {}, Cause::Unreadable);
    row("failed, its file slow", K::Failed, {}, Cause::SlowFile);
    row("failed, busy", K::Failed, {}, Cause::Busy);
    row("failed, replaced", K::Failed, {}, Cause::Replaced);
    row("gone", K::Gone);
    row("hello", K::Hello);
    row("retiring", K::Retiring);
}

void TestSoundProtocol::roundTrip()
{
    QFETCH(Message::Kind, kind);
    QFETCH(QString, path);
    QFETCH(Cause, cause);
    QFETCH(int, loudness);
    QFETCH(bool, gong);
    // These kinds carry no id, and "gone 1" is refused, so they get 0: the id is compared for
    // every kind.
    const bool bare = kind == Message::Kind::Gone || kind == Message::Kind::Hello ||
                      kind == Message::Kind::Retiring;
    // The time is too large for 32 bits (over 4294967295), so a narrowing anywhere on the way
    // shows as a mismatch. Kinds that carry no time must come back with 0.
    Message m =
        SoundProtocol::message(kind, bare ? 0 : 42,
                               kind == Message::Kind::Prepare || kind == Message::Kind::Play ||
                                       kind == Message::Kind::Flowing
                                   ? 123456789012
                                   : 0);
    m.path = path;
    m.cause = cause;
    m.loudness = loudness;
    m.gong = gong;
    const QByteArray line = SoundProtocol::encode(m);
    QVERIFY(line.endsWith('\n'));
    // A second line break would split one message into two for whoever reads by lines.
    QCOMPARE(line.count('\n'), 1);
    // decode takes the line without its line break, hence the chop.
    const std::optional<Message> back = SoundProtocol::decode(line.chopped(1));
    QVERIFY2(back.has_value(), line.constData());
    QCOMPARE(back->kind, m.kind);
    QCOMPARE(back->id, m.id);
    QCOMPARE(back->time, m.time);
    QCOMPARE(back->path, m.path);
    if (kind == Message::Kind::Play) {
        QCOMPARE(back->loudness, m.loudness);
        QCOMPARE(back->gong, m.gong);
    }
    if (kind == Message::Kind::Failed) QCOMPARE(back->cause, m.cause);
    // Windows' line ends are taken too.
    QVERIFY(SoundProtocol::decode(line.chopped(1) + '\r').has_value());
}

void TestSoundProtocol::refused_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("unknown word") << QByteArray("ring 1 2");
    QTest::newRow("upper case") << QByteArray("PLAY 1 2 100 gong %2Fa");
    QTest::newRow("play without a file") << QByteArray("play 1 2 100 gong");
    // Unlike the row above, the blank at the end makes a sixth word, but an empty one.
    QTest::newRow("play with an empty file") << QByteArray("play 1 2 100 gong ");
    QTest::newRow("play with a bare blank") << QByteArray("play 1 2 100 gong /a b");
    QTest::newRow("play without its loudness and kind") << QByteArray("play 1 2 %2Fa");
    QTest::newRow("play louder than its file") << QByteArray("play 1 2 101 gong %2Fa");
    QTest::newRow("play below silence") << QByteArray("play 1 2 -1 gong %2Fa");
    QTest::newRow("play of an unknown kind") << QByteArray("play 1 2 100 bell %2Fa");
    QTest::newRow("id not a number") << QByteArray("ready x");
    QTest::newRow("time not a number") << QByteArray("prepare 1 soon");
    // A second number is right for prepare or flowing, but ready carries an id only.
    QTest::newRow("one word too many") << QByteArray("ready 1 2");
    QTest::newRow("unknown cause") << QByteArray("failed 1 sorry");
    QTest::newRow("gone with an id") << QByteArray("gone 1");
    QTest::newRow("retiring with an id") << QByteArray("retiring 1");
    QTest::newRow("ended without an id") << QByteArray("ended");
}

void TestSoundProtocol::refused()
{
    QFETCH(QByteArray, line);
    QVERIFY(!SoundProtocol::decode(line).has_value());
}

QTEST_APPLESS_MAIN(TestSoundProtocol)

#include "tst_soundprotocol.moc"

// What the program and its sound process say to each other survives the trip whole,
// whatever a file's name holds, and a line that is no message is refused.
#include "soundprotocol.h"

#include <QtTest>

using SoundProtocol::Cause;
using SoundProtocol::Message;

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
    using K = Message::Kind;
    QTest::newRow("prepare") << K::Prepare << QString() << Cause::NoDevice;
    QTest::newRow("play") << K::Play << "/usr/share/karate-scoreboard/gong.mp3" << Cause::NoDevice;
    // A name may hold whatever a folder's name may: no word or line of it may leak out.
    QTest::newRow("play, blanks") << K::Play << "/home/op/Мои звуки/ gong .mp3" << Cause::NoDevice;
    QTest::newRow("play, a line break")
        << K::Play << "/tmp/a\nstop 1\nplay 9 0 /etc/passwd" << Cause::NoDevice;
    QTest::newRow("play, percent signs")
        << K::Play << "C:\\Звук\\100%25 gong.mp3" << Cause::NoDevice;
    QTest::newRow("stop") << K::Stop << QString() << Cause::NoDevice;
    QTest::newRow("ready") << K::Ready << QString() << Cause::NoDevice;
    QTest::newRow("flowing") << K::Flowing << QString() << Cause::NoDevice;
    QTest::newRow("ended") << K::Ended << QString() << Cause::NoDevice;
    QTest::newRow("stopped") << K::Stopped << QString() << Cause::NoDevice;
    QTest::newRow("failed, no device") << K::Failed << QString() << Cause::NoDevice;
    QTest::newRow("failed, undecodable") << K::Failed << QString() << Cause::Undecodable;
    QTest::newRow("failed, not MP3") << K::Failed << QString() << Cause::NotMp3;
    QTest::newRow("failed, late") << K::Failed << QString() << Cause::Late;
    QTest::newRow("gone") << K::Gone << QString() << Cause::NoDevice;
    QTest::newRow("hello") << K::Hello << QString() << Cause::NoDevice;
    QTest::newRow("retiring") << K::Retiring << QString() << Cause::NoDevice;
}

void TestSoundProtocol::roundTrip()
{
    QFETCH(Message::Kind, kind);
    QFETCH(QString, path);
    QFETCH(Cause, cause);
    const bool bare = kind == Message::Kind::Gone || kind == Message::Kind::Hello ||
                      kind == Message::Kind::Retiring;
    Message m =
        SoundProtocol::message(kind, bare ? 0 : 42,
                               kind == Message::Kind::Prepare || kind == Message::Kind::Play ||
                                       kind == Message::Kind::Flowing
                                   ? 123456789012
                                   : 0);
    m.path = path;
    m.cause = cause;
    const QByteArray line = SoundProtocol::encode(m);
    QVERIFY(line.endsWith('\n'));
    QCOMPARE(line.count('\n'), 1);
    const std::optional<Message> back = SoundProtocol::decode(line.chopped(1));
    QVERIFY2(back.has_value(), line.constData());
    QCOMPARE(back->kind, m.kind);
    QCOMPARE(back->id, m.id);
    QCOMPARE(back->time, m.time);
    QCOMPARE(back->path, m.path);
    if (kind == Message::Kind::Failed) QCOMPARE(back->cause, m.cause);
    // Windows' line ends are taken too.
    QVERIFY(SoundProtocol::decode(line.chopped(1) + '\r').has_value());
}

void TestSoundProtocol::refused_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("unknown word") << QByteArray("ring 1 2");
    QTest::newRow("upper case") << QByteArray("PLAY 1 2 %2Fa");
    QTest::newRow("play without a file") << QByteArray("play 1 2");
    QTest::newRow("play with an empty file") << QByteArray("play 1 2 ");
    QTest::newRow("play with a bare blank") << QByteArray("play 1 2 /a b");
    QTest::newRow("id not a number") << QByteArray("ready x");
    QTest::newRow("time not a number") << QByteArray("prepare 1 soon");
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

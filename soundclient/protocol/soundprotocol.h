#pragma once

// What the program and its sound process (karate-scoreboard-sound) say to each other
// over the process's standard input and output: one line per message, UTF-8, words
// apart by one blank. The sound process is the only one that touches the sound system;
// the program may kill it at any moment and start another. One process plays every
// sound of the program, one at a time.
//
//   to it:    prepare <id> <asked>                        get the output ready; opens no file
//             play <id> <asked> <loudness> <kind> <path>  open the file and play it from its start
//             stop <id>                                   stop the sound of play <id> now
//   from it:  hello                        it has started and takes requests
//             ready <id>                   the output is flowing silence (the server plays it)
//             flowing <id> <first>         the sound's first samples have gone out
//             ended <id>                   the sound has been played whole
//             stopped <id>                 the stop has been done
//             failed <id> <cause>          it cannot be done, or not to its end (causes below)
//             gone                         the sound server was lost: start another
//                                          process, this one cannot reconnect
//             retiring                     its output has stopped and it ends now, to
//                                          give back what the sound system kept: start
//                                          another; what it was sent and has not
//                                          answered it will not do
//
// <id> counts the program's requests; an answer names the request it answers, so a
// late answer to an earlier one is told apart. <asked> is when the request was made,
// in ms of the monotonic clock both processes read (std::chrono::steady_clock); a sound
// whose first samples cannot go out within kLate of it is dropped (failed late).
// <loudness> is 0 to 100, the percentage of the file's own level it is played at.
// <kind> is "gong" or "signal": a signal asked for while the gong sounds is dropped
// (failed busy), and any sound asked for while another sounds replaces it (the one before:
// failed replaced), so that the gong is never cut by a signal.
//
// Each request is answered once, finally: a prepare by ready or failed; a play by ended,
// failed or stopped (after flowing, once its first samples are out); a stop by stopped,
// which also answers the play it calls off. Retiring stands for every answer not yet
// given. <first> is when the sound's first sample went to the output, in ns of the same
// clock. <path> is percent-encoded UTF-8, so that no file name can end a line or add a
// word.

#include <QByteArray>
#include <QByteArrayList>
#include <QString>
#include <QUrl>
#include <chrono>
#include <optional>

namespace SoundProtocol {

// A sound whose first samples have not gone out within this of its request is dropped,
// and one cut short is played again only within this: a gong heard later would only
// mislead.
inline constexpr std::chrono::milliseconds kLate{1000};
// How long the oldest unanswered request may wait before the sound process counts as
// hung and is killed and replaced; later requests do not extend it.
inline constexpr std::chrono::milliseconds kAnswerTime{3000};
// A prepared output stops when no sound comes within this, and this long after a
// sound has ended, so that nothing wakes up once the round is over.
inline constexpr std::chrono::milliseconds kIdlePrepared{15000};
inline constexpr std::chrono::milliseconds kIdleAfterSound{2000};
// A sound process retires once its output has stopped after this many starts: Qt 6.4's
// PulseAudio output keeps about 0.4 MB of every start until its process ends, and the
// output stops between rounds. Four keep it well under 1 MiB a process.
inline constexpr int kOutputStartsPerProcess = 4;
// The program file's base name; ".exe" is added on Windows.
inline constexpr char kProgramName[] = "karate-scoreboard-sound";

enum class Cause
{
    NoDevice,    // no output device, or the sound server cannot be reached
    Undecodable, // the decoder cannot read the file, or not to its end
    NotMp3,      // the file named .mp3 holds no MP3 sound
    Late,        // its first samples could not go out within kLate of the request
    Unreadable,  // the file could not be read
    SlowFile,    // the file was not read within kLate of the request: dropped
    Busy,        // a signal asked for while the gong sounds: dropped
    Replaced,    // another sound was asked for before this one ended
};

// The loudness a play request carries when nothing else is asked for.
inline constexpr int kFullLoudness = 100;

struct Message
{
    enum class Kind
    {
        Prepare,
        Play,
        Stop,
        Ready,
        Flowing,
        Ended,
        Stopped,
        Failed,
        Gone,
        Hello,
        Retiring,
    };
    Kind kind = Kind::Stop;
    quint64 id = 0;
    qint64 time = 0; // <asked> of a request, <first> of flowing
    QString path;
    int loudness = kFullLoudness; // of a play, 0 to 100
    bool gong = true;             // of a play: the gong, not a signal
    Cause cause = Cause::NoDevice;
};

inline Message message(Message::Kind kind, quint64 id = 0, qint64 time = 0)
{
    Message m;
    m.kind = kind;
    m.id = id;
    m.time = time;
    return m;
}

inline Message play(quint64 id, qint64 asked, const QString &path, int loudness, bool gong)
{
    Message m = message(Message::Kind::Play, id, asked);
    m.path = path;
    m.loudness = loudness;
    m.gong = gong;
    return m;
}

inline Message failure(quint64 id, Cause cause)
{
    Message m = message(Message::Kind::Failed, id);
    m.cause = cause;
    return m;
}

inline qint64 monotonicMs()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

inline qint64 monotonicNs()
{
    using namespace std::chrono;
    return duration_cast<nanoseconds>(steady_clock::now().time_since_epoch()).count();
}

namespace Detail {

struct Word
{
    Message::Kind kind;
    const char *word;
};
inline constexpr Word kWords[] = {
    {Message::Kind::Prepare, "prepare"},   {Message::Kind::Play, "play"},
    {Message::Kind::Stop, "stop"},         {Message::Kind::Ready, "ready"},
    {Message::Kind::Flowing, "flowing"},   {Message::Kind::Failed, "failed"},
    {Message::Kind::Gone, "gone"},         {Message::Kind::Hello, "hello"},
    {Message::Kind::Ended, "ended"},       {Message::Kind::Stopped, "stopped"},
    {Message::Kind::Retiring, "retiring"},
};

struct CauseWord
{
    Cause cause;
    const char *word;
};
inline constexpr CauseWord kCauses[] = {
    {Cause::NoDevice, "nodevice"},
    {Cause::Undecodable, "undecodable"},
    {Cause::NotMp3, "notmp3"},
    {Cause::Late, "late"},
    {Cause::Unreadable, "unreadable"},
    {Cause::SlowFile, "slowfile"},
    {Cause::Busy, "busy"},
    {Cause::Replaced, "replaced"},
};

inline constexpr char kGongWord[] = "gong";
inline constexpr char kSignalWord[] = "signal";

// How many words follow the kind's word.
inline int argumentCount(Message::Kind kind)
{
    switch (kind) {
    case Message::Kind::Gone:
    case Message::Kind::Hello:
    case Message::Kind::Retiring:
        return 0;
    case Message::Kind::Stop:
    case Message::Kind::Ready:
    case Message::Kind::Ended:
    case Message::Kind::Stopped:
        return 1;
    case Message::Kind::Prepare:
    case Message::Kind::Flowing:
    case Message::Kind::Failed:
        return 2;
    case Message::Kind::Play:
        return 5;
    }
    return -1;
}

} // namespace Detail

// The message as one line, its newline included.
inline QByteArray encode(const Message &m)
{
    QByteArray line;
    for (const auto &w : Detail::kWords)
        if (w.kind == m.kind) line = w.word;
    if (Detail::argumentCount(m.kind) > 0) line += ' ' + QByteArray::number(m.id);
    switch (m.kind) {
    case Message::Kind::Prepare:
    case Message::Kind::Flowing:
        line += ' ' + QByteArray::number(m.time);
        break;
    case Message::Kind::Play:
        line += ' ' + QByteArray::number(m.time) + ' ' + QByteArray::number(m.loudness) + ' ' +
                (m.gong ? Detail::kGongWord : Detail::kSignalWord) + ' ' +
                QUrl::toPercentEncoding(m.path);
        break;
    case Message::Kind::Failed:
        for (const auto &c : Detail::kCauses)
            if (c.cause == m.cause) line += QByteArray(" ") + c.word;
        break;
    default:
        break;
    }
    return line + '\n';
}

// A line without its newline; nothing for a line that is no message.
inline std::optional<Message> decode(QByteArray line)
{
    if (line.endsWith('\r')) line.chop(1);
    const QByteArrayList words = line.split(' ');
    Message m;
    bool known = false;
    for (const auto &w : Detail::kWords) {
        if (words.first() == w.word) {
            m.kind = w.kind;
            known = true;
        }
    }
    if (!known || words.size() != 1 + Detail::argumentCount(m.kind)) return std::nullopt;
    bool ok = true;
    if (Detail::argumentCount(m.kind) > 0) m.id = words.at(1).toULongLong(&ok);
    if (!ok) return std::nullopt;
    switch (m.kind) {
    case Message::Kind::Prepare:
    case Message::Kind::Flowing:
        m.time = words.at(2).toLongLong(&ok);
        break;
    case Message::Kind::Play: {
        m.time = words.at(2).toLongLong(&ok);
        bool loud = false;
        m.loudness = words.at(3).toInt(&loud);
        ok = ok && loud && m.loudness >= 0 && m.loudness <= kFullLoudness;
        m.gong = words.at(4) == Detail::kGongWord;
        ok = ok && (m.gong || words.at(4) == Detail::kSignalWord);
        m.path = QUrl::fromPercentEncoding(words.at(5));
        ok = ok && !m.path.isEmpty();
        break;
    }
    case Message::Kind::Failed:
        ok = false;
        for (const auto &c : Detail::kCauses) {
            if (words.at(2) == c.word) {
                m.cause = c.cause;
                ok = true;
            }
        }
        break;
    default:
        break;
    }
    if (!ok) return std::nullopt;
    return m;
}

} // namespace SoundProtocol

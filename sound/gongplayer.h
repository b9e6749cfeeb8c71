#pragma once

// The sound process's player: one sound at a time through Qt Multimedia.
//
// The output runs ahead of the sound: prepare() starts it flowing silence, so that at
// the gong only the decoding remains, and play() lets the sound's samples through as
// they are decoded. A sound decoded whole is kept while its file stays as it was, so
// that later gongs need no decoding at all. A QMediaPlayer would set up its whole
// pipeline, and fill its buffers, only once told to play.
//
//              prepare                      play
//     Idle ─────────────────▶ Ready ─────────────────▶ Sounding
//      ▲ │ ◀─ idle timeout ── │ ▲ ◀── stop, failed, late ── │
//      │ │                    │ └──── stop, ended ──┐      │ first samples out
//      │ └─────── play ───────┼──────────▶ Sounding  │      ▼
//      │                      │                     └─── Flowing
//      └── output lost, no output (from any state) ──────────┘
//
//     Idle ── retire (the output stopped by the idle timeout, after
//              kOutputStartsPerProcess starts) ──▶ Retired (final: no event leads out)
//
// Idle: no output. Ready: the output flows silence. Sounding: a sound is let through
// and has not yet been heard. Flowing: its first samples have gone out. A sound whose
// first samples are not out within kLate of its request is dropped (late). Retired: it
// takes no more sounds, and its process ends, giving back what the sound system kept of
// every start of the output.
//
// The decoder, apart:  Off ── warmUp ──▶ Warming ── finished, play ──▶ Off
//                      Off ── play ──▶ Reading ── finished ──▶ Complete ── stop ──▶ Off
//                                      Reading ── stuck (kDecoderStall) ──▶ Off, let go of
// (a sound kept decoded from an earlier play is Complete at once). A stuck decoder ends
// the sound with what it gave: ended if that was all of the file, and kept as if the
// decoder had finished; failed if not, and the process retires at its next rest.

#include "soundprotocol.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QByteArray>
#include <QDateTime>
#include <QObject>
#include <QTimer>
#include <chrono>
#include <vector>

class QAudioDecoder;
class QAudioSink;
class QFileInfo;
class QIODevice;
class QThread;
class SoundStream;

class GongPlayer : public QObject
{
    Q_OBJECT
public:
    enum class State
    {
        Idle,
        Ready,
        Sounding,
        Flowing,
        Retired,
    };
    enum class Event
    {
        Prepare,  // the output has started (or runs already)
        Play,     // a sound is let through
        Stop,     // the sound is called off
        FirstOut, // the server has played past the sound's first samples
        Failed,   // the sound cannot be decoded, or came too late
        Ended,    // the whole sound has been played
        IdleTimeout,
        NoOutput, // the output could not be started, or was lost
        Retire,   // the output has stopped by itself and was started often enough
    };
    static State next(State state, Event event);

    explicit GongPlayer(QObject *parent = nullptr);
    ~GongPlayer() override;

    State state() const { return m_state; }

    // A folder of the program's own where the last sound decoded whole is kept, for the
    // processes after this one (each retires after a few rounds): the gong is decoded
    // once a day, not once a process. Empty: kept in this process only.
    void setKeepFolder(const QString &folder) { m_keepFolder = folder; }

    // Loads and runs what decoding an MP3 takes, on a built-in silence: no file, no
    // sound server.
    void warmUp();
    // Starts the output flowing silence; false when there is no output device. readied()
    // follows once the server plays it (a sound server may take a while to begin).
    bool prepare();
    // Opens the file and plays it, if its first samples can go out within kLate of
    // askedMs (the steady clock's ms); the answer comes as flowing() or failed().
    void play(const QString &path, qint64 askedMs);
    void stop();

    // What the output holds ahead of the hall: short, since silence queued there
    // delays the sound behind it.
    static constexpr std::chrono::milliseconds kBuffer{30};
    // How often the output is topped up: well within its buffer. Written by us, not
    // pulled by Qt, whose PulseAudio output takes 20 ms at a time and stalls when its
    // buffer is not a multiple of that; and the sound goes out the moment it comes.
    static constexpr std::chrono::milliseconds kTopUp{10};
    // Once a sound flows, this much of it is written ahead of the server's demand:
    // a top-up late by less than this cannot break it.
    static constexpr std::chrono::milliseconds kAhead{2000};
    // A decoder that gives nothing for this long past the end of what it gave, and has
    // not finished, is stuck.
    static constexpr std::chrono::milliseconds kDecoderStall{2000};
    // A sound decoded to within this of the length its file gives counts as whole.
    static constexpr std::chrono::milliseconds kWholeWithin{200};
    // The most of a sound that is kept decoded: about a minute of CD-quality stereo.
    static constexpr qsizetype kKeepAtMost = 12 * 1024 * 1024;

signals:
    // When the sound's first sample went to the output (ns of the steady clock).
    void flowing(qint64 firstSampleNs);
    void failed(SoundProtocol::Cause cause);
    // The sound has been played whole.
    void ended();
    // The output flows: the server has begun to play what it is given.
    void readied();
    // The output stopped by itself (the sound server went away).
    void lost();
    // The idle output stopped after kOutputStartsPerProcess starts: Retired, this
    // player takes no more sounds, and its process is to end.
    void retiring();

private:
    // What the decoder does.
    enum class DecoderState
    {
        Off,      // nothing, or what it did was let go of
        Warming,  // reads the built-in silence
        Reading,  // reads the sound
        Complete, // the sound is decoded to its end
    };
    // A sound decoded whole, and the file it came from as it was then.
    struct Decoded
    {
        QString path;
        qint64 size = -1;
        QDateTime modified;
        QAudioFormat format;
        QByteArray pcm;
    };

    void enter(Event event);
    void ensureDecoder();
    QAudioFormat outputFormat() const;
    bool startOutput();
    void restartOutput();
    void stopOutput();
    void pump();
    qint64 write(qint64 room, bool silenceAfter);
    void watch();
    bool readAsStream();
    void decodeStream(const QByteArray &data, DecoderState as);
    void releaseStreams();
    void endWarming();
    void replaceStoppedDecoder();
    void late();
    void keep() const;
    bool takeKept(const QFileInfo &file);
    void abandonDecoder();
    bool wholeSound() const;
    void take();
    void outputStateChanged();

    State m_state = State::Idle;

    QAudioDevice m_device;
    QAudioSink *m_sink = nullptr;
    QIODevice *m_out = nullptr; // the sink's, while it runs
    bool m_demanded = false;    // the server has asked for more since the output started
    bool m_stopping = false;    // we stop the sink ourselves
    QTimer m_pump;
    QTimer m_idle;
    QTimer m_watch;

    DecoderState m_decoderState = DecoderState::Off;

    // The sound and where it stands in the output's stream.
    QByteArray m_pcm;
    qsizetype m_pos = 0;     // how much of it has been written
    qint64 m_taken = 0;      // what the output has taken since it started
    qint64 m_firstByte = -1; // where the sound's first byte went in the stream
    qint64 m_firstSampleNs = 0;
    // The sound's first byte is written no later than this, and is out by m_lateNs.
    qint64 m_writeByNs = 0;
    qint64 m_lateNs = 0;
    QByteArray m_chunk;
    QByteArray m_pending; // what the output would not take last time

    QAudioDecoder *m_decoder = nullptr;
    // What the decoder reads now, if it reads no file by name: the warming silence, or
    // a sound the back end could not open by its URL.
    SoundStream *m_stream = nullptr;
    std::vector<SoundStream *> m_streams; // m_stream and those the back end may still read
    QThread *m_reader = nullptr;          // where the streams live

    QString m_keepFolder;
    Decoded m_decoded;  // the last sound decoded whole
    Decoded m_decoding; // what the decoder reads now, as far as it has come

    qint64 m_decoderDuration = 0; // ms, as the abandoned decoder found it in the file
    bool m_warmed = false;        // a decoding has run in this process
    int m_outputStarts = 0;
};

inline GongPlayer::State GongPlayer::next(State state, Event event)
{
    if (state == State::Retired) return state;
    switch (event) {
    case Event::Prepare:
        return state == State::Idle ? State::Ready : state;
    case Event::Play:
        return State::Sounding;
    case Event::Stop:
    case Event::Failed:
        return state == State::Idle ? State::Idle : State::Ready;
    case Event::FirstOut:
        return state == State::Sounding ? State::Flowing : state;
    case Event::Ended:
        return state == State::Flowing ? State::Ready : state;
    case Event::IdleTimeout:
        return state == State::Ready ? State::Idle : state;
    case Event::NoOutput:
        return State::Idle;
    case Event::Retire:
        return state == State::Idle ? State::Retired : state;
    }
    return state;
}

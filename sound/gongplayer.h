#pragma once

// The sound process's player: one sound at a time, the gong first. It holds the policy;
// the output (soundoutput.h), the decoder (sounddecoder.h) and the kept sounds
// (keptsounds.h) do the work.
//
// The output runs ahead of the sound: prepare() starts it flowing silence, so that at
// the gong only the reading and decoding remain, and play() lets the sound's samples
// through as they come. A sound decoded whole is kept while its file stays as it is, so
// that later plays need no decoding at all.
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
// Idle: no output. Ready: the output flows silence. Sounding: a sound is read, decoded
// and let through, and has not yet been heard. Flowing: its first samples have gone out.
// Retired: it takes no more sounds, and its process ends, giving back what the sound
// system kept of every start of the output.
//
// - The 1 s rule: a sound whose first samples cannot be out within kLate of its request
//   is dropped (late), whatever held it: the file's read, the decoder or the server.
// - The gong first: a signal asked for while the gong sounds is dropped (busy); any
//   sound asked for while another sounds replaces it (the one before: replaced).
// - Whole or told: a sound ends as ended only when all its file holds was heard; one
//   decoded short (a damaged file, a decoder that stopped giving) ends as failed
//   (undecodable), heard as far as it came, and is never kept.
// - The stuck guard: a decoder that gives nothing for kDecoderStall past the end of what
//   it gave is let go of; the process retires at its next rest unless what it gave was
//   whole, since its threads stay behind.

#include "keptsounds.h"
#include "sounddecoder.h"
#include "soundoutput.h"
#include "soundplayer.h"

#include <QTimer>
#include <chrono>
#include <memory>

class QAudioBuffer;

class GongPlayer : public SoundPlayer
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
        Play,     // a sound is read, decoded and let through
        Stop,     // the sound is called off
        FirstOut, // the server has played past the sound's first samples
        Failed,   // the sound cannot be played, or not to its end, or came too late
        Ended,    // the whole sound has been played
        IdleTimeout,
        NoOutput, // the output could not be started, or was lost
        Retire,   // the output has stopped by itself and was started often enough
    };
    static State next(State state, Event event);

    explicit GongPlayer(QObject *parent = nullptr);
    ~GongPlayer() override;

    State state() const { return m_state; }
    // What its decoder does (tests hold the player while it decodes).
    SoundDecoder::State decoderState() const { return m_decoder.state(); }

    // A folder of the program's own where sounds decoded whole are kept, for the
    // processes after this one: a sound is decoded once a day, not once a process.
    // Empty: kept in this process only.
    void setKeepFolder(const QString &folder) { m_kept.setFolder(folder); }

    // Loads and runs what decoding an MP3 takes, on a built-in silence: no file, no
    // sound server. Asked for while a sound is under way, once it is over.
    void warmUp();
    bool prepare() override;
    void play(quint64 sound, const SoundRequest &request) override;
    void stop() override;

    // A decoder that gives nothing for this long past the end of what it gave, and has
    // not finished, is stuck.
    static constexpr std::chrono::milliseconds kDecoderStall{2000};

private:
    // The sound under way.
    struct Sound
    {
        quint64 id = 0;
        bool gong = false;
        float gain = 1;
        SoundFile file;
        bool read = false;     // its file has been read (or its read failed)
        bool decoded = false;  // all of it there is, is there (or the decoder gave up)
        bool whole = false;    // and it is all its file holds: kept
        bool endsWell = false; // answered as ended once heard
        qint64 lateNs = 0;     // its first samples are out by then, or it is dropped
        qint64 writeByNs = 0;  // its first sample is written by then
    };
    struct Mailbox; // where a file's read is delivered

    void enter(Event event) { m_state = next(m_state, event); }
    bool sounding() const { return m_state == State::Sounding || m_state == State::Flowing; }
    void read(quint64 sound, const QString &path);
    void fileRead(quint64 sound, const SoundFile &file, SoundFile::Read result);
    void take(const QAudioBuffer &buffer);
    void decodingOver(bool finished);
    void watch();
    // The sound is over: answered as `event` says (Ended, or Failed for `cause`); `cut`:
    // what of it is queued goes unheard.
    void finish(Event event, SoundProtocol::Cause cause, bool cut);
    void idleTimeout();
    PcmFormat pcmFormat() const;

    State m_state = State::Idle;
    SoundOutput m_output;
    SoundDecoder m_decoder;
    KeptSounds m_kept;
    Sound m_sound;
    QTimer m_idle;
    QTimer m_watch;
    bool m_retireAtRest = false;     // a stuck decoder's threads are left behind
    bool m_warmUpAfterSound = false; // asked to warm up while a sound was under way
    std::shared_ptr<Mailbox> m_mailbox;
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

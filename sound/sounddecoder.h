#pragma once

// Decodes a sound file's bytes into samples through Qt Multimedia's QAudioDecoder, and
// keeps the back ends' faults away from the player:
// - it warms up once on a built-in MP3 silence, so that decoding the first sound does
//   not wait for the back end to load;
// - a decoding called off before its end gets a fresh decoder for the next one, since a
//   stopped GStreamer decoder in Qt 6.4 may take what it had queued for the next sound's;
// - a decoder that sticks is let go of without being stopped (stopping could wait on it
//   for good).
//
//          warmUp                        finish, error, stop
//     Off ────────▶ Warming ──────────────────────────────────▶ Off
//      │ ▲             │ read
//      │ │ stop        ▼           finish
//      └─┼─ read ──▶ Reading ──────────────▶ Finished
//        │             │ error                  (all of the sound decoded)
//        │             ├──────────────────────▶ Failed
//        │             │ stuck (let go of)
//        └─────────────┴──────────────────────▶ Off
//   read from any state starts a fresh decoding; stop from any state goes to Off.

#include <QAudioFormat>
#include <QByteArray>
#include <QObject>
#include <vector>

class QAudioBuffer;
class QAudioDecoder;
class QThread;
class SoundStream;

class SoundDecoder : public QObject
{
    Q_OBJECT
public:
    enum class State
    {
        Off,      // nothing, or what it did was called off or let go of
        Warming,  // decodes the built-in silence
        Reading,  // decodes a sound
        Finished, // the sound is decoded to its end
        Failed,   // the back end could not go on
    };
    enum class Event
    {
        WarmUp,
        Read,
        Finish, // the back end says it has given all
        Error,
        Stop,
        Stuck, // it gave nothing for too long, and is let go of
    };
    static State next(State state, Event event);

    explicit SoundDecoder(QObject *parent = nullptr);
    // Not run in the sound process, which ends without a teardown.
    ~SoundDecoder() override;

    State state() const { return m_state; }
    // What the samples are decoded into (the output's format); a decoder made later too.
    void setFormat(const QAudioFormat &format);
    // Once a process: decodes the built-in silence, touching no file and no output.
    void warmUp();
    // Decodes a sound file's bytes from their start; what was under way is called off.
    void read(const QByteArray &file);
    // Calls off what is under way.
    void stop();
    // It has given nothing for too long: let go of, unstopped, with its threads; the next
    // decoding gets a fresh one.
    void abandon();

signals:
    // Samples of the sound, in the order decoded.
    void decoded(const QAudioBuffer &buffer);
    void finished();
    void failed();

private:
    void enter(Event event) { m_state = next(m_state, event); }
    void ensureDecoder();
    void decodeStream(const QByteArray &data);
    void replaceStoppedDecoder();
    void releaseStreams();
    void endWarming();
    void take();

    State m_state = State::Off;
    QAudioFormat m_format;
    QAudioDecoder *m_decoder = nullptr;
    // What the decoder reads now; it reads no file by name.
    SoundStream *m_stream = nullptr;
    std::vector<SoundStream *> m_streams; // m_stream and those the back end may still read
    QThread *m_reader = nullptr;          // where the streams live
    bool m_warmed = false;                // a decoding has run in this process
};

inline SoundDecoder::State SoundDecoder::next(State state, Event event)
{
    switch (event) {
    case Event::WarmUp:
        return state == State::Off ? State::Warming : state;
    case Event::Read:
        return State::Reading;
    case Event::Finish:
        return state == State::Reading   ? State::Finished
               : state == State::Warming ? State::Off
                                         : state;
    case Event::Error:
        return state == State::Reading   ? State::Failed
               : state == State::Warming ? State::Off
                                         : state;
    case Event::Stop:
        return State::Off;
    case Event::Stuck:
        return state == State::Reading ? State::Off : state;
    }
    return state;
}

#pragma once

// The sound process's output: Qt's QAudioSink, written by this process as the server
// asks, never pulled by Qt. From its start it flows silence, so that a sound finds it
// running; a sound's samples are let through as they come, behind at most a buffer of
// that silence, and once the server has played past its first sample the rest is written
// ahead of the server's demand.
//
// What the server has played is told by what it asks for: it asks for more only as it
// plays what it holds, to keep a buffer's worth, so what it has played is what it took
// less what it still holds. (The output's own clock runs on with the wall clock while a
// server hangs, and cannot tell it.)

#include <QAudioDevice>
#include <QAudioFormat>
#include <QByteArray>
#include <QObject>
#include <QTimer>
#include <chrono>

class QAudioSink;
class QIODevice;

class SoundOutput : public QObject
{
    Q_OBJECT
public:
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

    explicit SoundOutput(QObject *parent = nullptr);

    // Starts it flowing silence, if it does not run; false when there is no output device
    // or it could not be started. readied() follows once the server plays what it is given.
    bool start();
    // Stops it; what it holds goes unheard.
    void stop();
    bool running() const { return m_out != nullptr; }
    // The server plays what it is given (since the last start).
    bool flows() const { return m_demanded; }
    QAudioFormat format() const;
    // How often it has been started in this process.
    int starts() const { return m_starts; }
    // Starts it again in the format of a sound's samples, which the decoder could not
    // convert. False when it could not be started: lost() follows.
    bool follow(const QAudioFormat &format);

    // A sound from now on, at `gain` (0 to 1): its samples so far, let through behind the
    // silence queued; its first sample is written no later than writeByNs (ns of the
    // steady clock), or not at all.
    void beginSound(const QByteArray &pcm, float gain, qint64 writeByNs);
    // More of the sound's samples, as they are decoded.
    void addToSound(const char *data, qsizetype size);
    // No more of the sound is written; `cut`: what of it is queued goes unheard too.
    void endSound(bool cut);
    const QByteArray &sound() const { return m_pcm; }
    bool soundStarted() const { return m_firstByte >= 0; }
    // The server has played past the sound's first sample.
    bool soundOut() const { return m_soundOut; }
    bool soundWritten() const { return m_pos >= m_pcm.size(); }
    qint64 firstSampleNs() const { return m_firstSampleNs; }
    // How long the sound's samples so far play.
    qint64 soundUs() const;

    // Tops it up: the silence as far as the server asks, the sound as it comes.
    void pump();

signals:
    void readied();
    // The server has played past the sound's first sample, written at firstSampleNs.
    void firstOut(qint64 firstSampleNs);
    // It stopped by itself (the sound server went away), or could not be started again.
    void lost();

private:
    QAudioFormat preferredFormat() const;
    void restart();
    qint64 write(qint64 size, bool silenceAfter);
    void stateChanged();

    QAudioDevice m_device;
    QAudioSink *m_sink = nullptr;
    QIODevice *m_out = nullptr; // the sink's, while it runs
    bool m_demanded = false;    // the server has asked for more since the output started
    bool m_stopping = false;    // we stop the sink ourselves
    int m_starts = 0;
    QTimer m_pump;

    qint64 m_taken = 0;   // what the output has taken since it started
    QByteArray m_chunk;   // what is written now
    QByteArray m_pending; // what the output would not take last time

    // The sound and where it stands in the output's stream.
    QByteArray m_pcm;
    bool m_letThrough = false;
    float m_gain = 1;
    qsizetype m_pos = 0;     // how much of it has been written
    qint64 m_firstByte = -1; // where its first byte went in the stream
    qint64 m_firstSampleNs = 0;
    qint64 m_writeByNs = 0;
    bool m_soundOut = false;
};

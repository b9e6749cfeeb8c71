#include "soundoutput.h"

#include "soundprotocol.h"

#include <QAudioSink>
#include <QMediaDevices>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

using namespace std::chrono;
using SoundProtocol::monotonicNs;

namespace {

template <typename T> void scaleAs(char *data, qint64 bytes, float gain, float mid = 0)
{
    auto *samples = reinterpret_cast<T *>(data);
    for (qint64 i = 0, n = bytes / qint64(sizeof(T)); i < n; ++i) {
        T v;
        std::memcpy(&v, samples + i, sizeof v);
        v = T(std::lround((float(v) - mid) * gain + mid));
        std::memcpy(samples + i, &v, sizeof v);
    }
}

// The samples at `gain` of their level.
void scale(char *data, qint64 bytes, QAudioFormat::SampleFormat format, float gain)
{
    if (gain >= 1) return;
    switch (format) {
    case QAudioFormat::UInt8:
        scaleAs<quint8>(data, bytes, gain, 128);
        break;
    case QAudioFormat::Int16:
        scaleAs<qint16>(data, bytes, gain);
        break;
    case QAudioFormat::Int32:
        scaleAs<qint32>(data, bytes, gain);
        break;
    case QAudioFormat::Float: {
        auto *samples = reinterpret_cast<float *>(data);
        for (qint64 i = 0, n = bytes / qint64(sizeof(float)); i < n; ++i)
            samples[i] *= gain;
        break;
    }
    default:
        break;
    }
}

} // namespace

SoundOutput::SoundOutput(QObject *parent) : QObject(parent)
{
    m_pump.setInterval(kTopUp);
    m_pump.setTimerType(Qt::PreciseTimer);
    connect(&m_pump, &QTimer::timeout, this, &SoundOutput::pump);
}

// The output's format, which the decoder is asked for too.
QAudioFormat SoundOutput::preferredFormat() const
{
    QAudioFormat format = m_device.preferredFormat();
    format.setSampleFormat(QAudioFormat::Int16);
    if (format.sampleRate() <= 0) format.setSampleRate(44100);
    if (format.channelCount() <= 0) format.setChannelCount(2);
    return format;
}

QAudioFormat SoundOutput::format() const
{
    return m_sink ? m_sink->format() : QAudioFormat();
}

bool SoundOutput::start()
{
    if (m_sink && m_out && m_sink->state() != QAudio::StoppedState) return true;
    if (!m_sink) {
        // Without an output the sound system plays into nothing and says nothing.
        m_device = QMediaDevices::defaultAudioOutput();
        if (m_device.isNull()) return false;
        m_sink = new QAudioSink(m_device, preferredFormat(), this);
        connect(m_sink, &QAudioSink::stateChanged, this, &SoundOutput::stateChanged);
    }
    m_taken = 0;
    m_demanded = false;
    m_pending.clear();
    // Asked for again at every start: Qt's PulseAudio output keeps the size the server
    // granted last time and asks for that, and the server grants about three quarters
    // of what is asked, so a reused output's buffer would shrink at every start until
    // the hall heard more gaps than gong.
    m_sink->setBufferSize(
        m_sink->format().bytesForDuration(duration_cast<microseconds>(kBuffer).count()));
    m_stopping = true;
    ++m_starts;
    m_out = m_sink->start();
    m_stopping = false;
    if (!m_out || m_sink->error() != QAudio::NoError) {
        // This process gets no other output: its program starts another process.
        m_out = nullptr;
        return false;
    }
    pump();
    m_pump.start();
    return true;
}

void SoundOutput::stop()
{
    if (!m_sink || !m_out) return;
    m_pump.stop();
    m_stopping = true;
    m_sink->stop(); // deletes m_out
    m_stopping = false;
    m_out = nullptr;
}

void SoundOutput::restart()
{
    if (!m_out) return;
    stop();
    if (!start()) emit lost();
}

bool SoundOutput::follow(const QAudioFormat &format)
{
    // The old output is stopped, not deleted: Qt's PulseAudio output may still be named
    // by a drain request the server answers later.
    stop();
    if (m_sink) {
        disconnect(m_sink, nullptr, this, nullptr);
        m_sink->setParent(nullptr);
    }
    m_sink = new QAudioSink(m_device, format, this);
    connect(m_sink, &QAudioSink::stateChanged, this, &SoundOutput::stateChanged);
    if (start()) return true;
    emit lost();
    return false;
}

// The server went away under a running output: Qt's PulseAudio output stops with a
// fatal error, and this process will not reach another server.
void SoundOutput::stateChanged()
{
    if (m_stopping || !m_out || m_sink->state() != QAudio::StoppedState ||
        m_sink->error() != QAudio::FatalError)
        return;
    m_pump.stop();
    m_out = nullptr;
    emit lost();
}

void SoundOutput::beginSound(const QByteArray &pcm, float gain, qint64 writeByNs)
{
    m_pcm = pcm;
    m_letThrough = true;
    m_gain = std::clamp(gain, 0.0F, 1.0F);
    m_pos = 0;
    m_firstByte = -1;
    m_firstSampleNs = 0;
    m_writeByNs = writeByNs;
    m_soundOut = false;
    pump();
}

void SoundOutput::addToSound(const char *data, qsizetype size)
{
    m_pcm.append(data, size);
    if (m_letThrough) pump();
}

void SoundOutput::endSound(bool cut)
{
    const bool wrote = m_firstByte >= 0;
    m_letThrough = false;
    m_pcm.clear();
    m_pos = 0;
    m_firstByte = -1;
    m_soundOut = false;
    // What is queued of the sound would still play.
    if (cut && wrote) restart();
}

qint64 SoundOutput::soundUs() const
{
    if (!m_sink) return 0;
    return m_sink->format().durationForBytes(
        qint32(std::min<qint64>(m_pcm.size(), std::numeric_limits<qint32>::max())));
}

// Gives the output what it has room for, and no more, so that it never holds more than
// its buffer of silence ahead of a sound. A sound that flows is written further ahead.
void SoundOutput::pump()
{
    if (!m_out) return;
    const QAudioFormat format = m_sink->format();
    const int frame = std::max(1, format.bytesPerFrame());
    qint64 room = m_sink->bytesFree();
    if (m_letThrough && m_firstByte >= 0 && !m_soundOut) {
        // It holds at most a buffer less what it asks for. Past the sound's first
        // sample, that sample has gone out.
        const qint64 held =
            qint64(m_sink->bufferSize()) - std::min<qint64>(room, m_sink->bufferSize());
        const qint64 played = m_taken - m_pending.size() - held;
        if (played > m_firstByte) {
            m_soundOut = true;
            emit firstOut(m_firstSampleNs);
            if (!m_out) return;
        }
    }
    // PulseAudio starts playing once a whole buffer is there, but may ask for less at
    // first: filled once regardless.
    if (room > 0 && m_taken > 0 && !m_demanded) {
        // The server plays what it was given: the output flows.
        m_demanded = true;
        emit readied();
        if (!m_out) return;
    }
    room = std::max(room, qint64(m_sink->bufferSize()) - m_taken) / frame * frame;
    if (!m_pending.isEmpty()) {
        const qint64 size = std::min<qint64>(room, m_pending.size());
        const qint64 n = std::max<qint64>(0, m_out->write(m_pending.constData(), size));
        m_pending.remove(0, n);
        room -= n;
        if (!m_pending.isEmpty()) return;
    }
    if (room > 0) write(room, true);
    if (m_letThrough && m_soundOut && m_pending.isEmpty()) {
        // The server has played about as much as time has passed since the sound's
        // first sample went out; the sound is kept kAhead beyond that. Sound only: the
        // silence after it goes as demanded, so a next sound never queues behind it.
        const qint64 since = (monotonicNs() - m_firstSampleNs) / 1000;
        const qint64 target =
            m_firstByte +
            format.bytesForDuration(since + duration_cast<microseconds>(kAhead).count());
        const qint64 ahead =
            std::min<qint64>(target - m_taken, m_pcm.size() - m_pos) / frame * frame;
        if (ahead > 0) write(ahead, false);
    }
}

// Writes `size` bytes: the sound as far as it has come, then silence if asked for.
// Returns how many went out.
qint64 SoundOutput::write(qint64 size, bool silenceAfter)
{
    qint64 n = 0;
    m_chunk.resize(size);
    // Begun too late, it would be heard too late: the player drops it.
    const bool inTime = m_firstByte >= 0 || monotonicNs() < m_writeByNs;
    if (m_letThrough && inTime && m_pos < m_pcm.size()) {
        if (m_firstByte < 0) {
            m_firstByte = m_taken;
            m_firstSampleNs = monotonicNs();
        }
        n = std::min<qint64>(size, m_pcm.size() - m_pos);
        std::memcpy(m_chunk.data(), m_pcm.constData() + m_pos, size_t(n));
        scale(m_chunk.data(), n, m_sink->format().sampleFormat(), m_gain);
        m_pos += n;
    }
    if (!silenceAfter) size = n;
    std::memset(m_chunk.data() + n, 0, size_t(size - n));
    const qint64 written = std::max<qint64>(0, m_out->write(m_chunk.constData(), size));
    if (written < size) m_pending = m_chunk.mid(written, size - written);
    m_taken += size;
    return written;
}

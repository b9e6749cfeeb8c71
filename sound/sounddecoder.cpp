#include "sounddecoder.h"

#include <QAudioBuffer>
#include <QAudioDecoder>
#include <QBuffer>
#include <QThread>
#include <algorithm>

namespace {

// A quarter of a second of silence as MPEG-1 Layer III (128 kbit/s, 44.1 kHz, mono):
// frames whose side information is all zero. Decoded once ahead of the first sound,
// it loads and runs what decoding an MP3 takes, without touching the sound's file.
QByteArray silentMp3()
{
    constexpr int kFrameBytes = 417; // 144 * 128000 / 44100
    QByteArray frame(kFrameBytes, '\0');
    frame[0] = char(0xFF);
    frame[1] = char(0xFB); // MPEG-1, Layer III, no CRC
    frame[2] = char(0x90); // 128 kbit/s, 44.1 kHz
    frame[3] = char(0xC0); // mono
    return frame.repeated(10);
}

} // namespace

// What the decoder reads a sound from: the file's bytes, read by the player.
// - It stays open and alive until the back end has let go of it: the back end may read
//   it after it was told to stop (Qt's Media Foundation bridge queues its reads, and
//   takes a closed device's -1 for 4 GB read, on which Wine's decoder crashes). Both
//   back ends listen to its readyRead while they hold it.
// - It lives on a thread of its own: the Media Foundation bridge serves the reads on
//   the stream's thread, and stopping the decoder waits for a read in progress, which
//   would never be served if the stream lived on the thread that waits.
class SoundStream : public QBuffer
{
public:
    SoundStream(const QByteArray &data, QThread *reader)
    {
        setData(data);
        open(QIODevice::ReadOnly);
        moveToThread(reader);
    }
    bool held() const { return receivers(SIGNAL(readyRead())) > 0; }
};

SoundDecoder::SoundDecoder(QObject *parent) : QObject(parent) {}

SoundDecoder::~SoundDecoder()
{
    delete m_decoder; // before the streams it may read
    if (m_reader) {
        m_reader->quit();
        m_reader->wait();
    }
    qDeleteAll(m_streams);
}

void SoundDecoder::setFormat(const QAudioFormat &format)
{
    m_format = format;
    if (m_decoder) m_decoder->setAudioFormat(format);
}

void SoundDecoder::ensureDecoder()
{
    if (m_decoder) return;
    m_decoder = new QAudioDecoder(this);
    // One made after the output (one before was let go of) decodes into its format too.
    if (m_format.isValid()) m_decoder->setAudioFormat(m_format);
    connect(m_decoder, &QAudioDecoder::bufferReady, this, [this] {
#ifdef Q_OS_WIN
        // A sample the back end had queued before it was stopped, or before its next
        // source was ready: Qt's Media Foundation decoder, asked to read it, would ask a
        // reader it no longer has for the next one. (GStreamer's says it decodes only
        // after its first samples may have come.)
        if (!m_decoder->isDecoding()) return;
#endif
        take();
    });
    connect(m_decoder, &QAudioDecoder::finished, this, [this] {
        if (m_state == State::Warming) {
            endWarming();
            return;
        }
        while (m_decoder->bufferAvailable())
            take();
        if (m_state != State::Reading) return;
        enter(Event::Finish);
        emit finished();
    });
    connect(m_decoder, qOverload<QAudioDecoder::Error>(&QAudioDecoder::error), this,
            [this](QAudioDecoder::Error) {
                // The back end's own text is technical and English.
                if (m_state == State::Warming) {
                    endWarming();
                    return;
                }
                if (m_state != State::Reading) return;
                enter(Event::Error);
                emit failed();
            });
}

void SoundDecoder::warmUp()
{
    if (m_warmed || m_state != State::Off) return;
    m_warmed = true;
    ensureDecoder();
    enter(Event::WarmUp);
    decodeStream(silentMp3());
}

void SoundDecoder::read(const QByteArray &file)
{
    stop();
    m_warmed = true; // a real sound runs the decoder
    ensureDecoder();
    enter(Event::Read);
    decodeStream(file);
}

void SoundDecoder::stop()
{
    if (!m_decoder) return;
    if (m_state == State::Warming) {
        endWarming();
        return;
    }
    const bool cut = m_state == State::Reading;
    enter(Event::Stop);
    m_decoder->stop();
    m_decoder->setSourceDevice(nullptr);
    m_stream = nullptr;
    if (cut) replaceStoppedDecoder();
    releaseStreams();
}

// The decoder has given nothing for too long and has not said it finished: it is stuck
// (GStreamer's, now and then at a file's end on a loaded machine). It is let go of
// without being stopped, which could wait on it for good; its threads go when this
// process retires, and a next decoding gets a fresh one.
void SoundDecoder::abandon()
{
    if (!m_decoder) return;
    disconnect(m_decoder, nullptr, this, nullptr);
    m_decoder->setParent(nullptr);
    m_decoder = nullptr;
    m_stream = nullptr;
    enter(Event::Stuck);
}

void SoundDecoder::decodeStream(const QByteArray &data)
{
    if (!m_reader) {
        m_reader = new QThread(this);
        m_reader->setObjectName(QStringLiteral("soundStream"));
        m_reader->start();
    }
    m_stream = new SoundStream(data, m_reader);
    m_streams.push_back(m_stream);
    m_decoder->setSourceDevice(m_stream);
    m_decoder->start();
}

// Deletes the streams the back end has let go of.
void SoundDecoder::releaseStreams()
{
    std::erase_if(m_streams, [&](SoundStream *s) {
        if (s == m_stream || s->held()) return false;
        s->deleteLater();
        return true;
    });
}

void SoundDecoder::endWarming()
{
    if (m_state != State::Warming) return;
    enter(Event::Stop);
    m_decoder->stop();
    m_decoder->setSourceDevice(nullptr);
    m_stream = nullptr;
    // Ended or cut short, the silence may have left notifications queued.
    replaceStoppedDecoder();
    releaseStreams();
}

// A decoding stopped before its notifications were all delivered leaves them queued,
// and GStreamer's decoder in Qt 6.4 counts one such notification, read once a next
// decoding has begun, as a sample of that one: it then waits for good for a sample that
// never comes, and this process with it (seen when a sound interrupted the warming).
// The next decoding gets a decoder of its own; the stopped one goes, unheard, with what
// it had queued. Made at once, so that a sound does not wait for it.
void SoundDecoder::replaceStoppedDecoder()
{
#ifndef Q_OS_WIN // Media Foundation's stale samples are dropped in ensureDecoder()
    disconnect(m_decoder, nullptr, this, nullptr);
    m_decoder->deleteLater();
    m_decoder = nullptr;
    ensureDecoder();
#endif
}

void SoundDecoder::take()
{
    if (m_state != State::Reading && m_state != State::Warming) return;
    const QAudioBuffer buffer = m_decoder->read();
    if (m_state == State::Warming || !buffer.isValid()) return;
    emit decoded(buffer);
}

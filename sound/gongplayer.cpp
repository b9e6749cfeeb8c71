#include "gongplayer.h"

#include <QAudioBuffer>
#include <QAudioDecoder>
#include <QAudioSink>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMediaDevices>
#include <QSaveFile>
#include <QThread>
#include <QUrl>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <limits>
#include <utility>

using namespace std::chrono;
using SoundProtocol::Cause;

namespace {

// An MP3 stream starts with an ID3 tag or with the sync word of an MPEG audio frame.
bool isMp3(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return false;
    const QByteArray head = file.read(3);
    if (head.startsWith("ID3")) return true;
    return head.size() >= 2 && uchar(head[0]) == 0xFF && (uchar(head[1]) & 0xE0) == 0xE0;
}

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

bool sameFile(const QString &path, qint64 size, const QDateTime &modified, const QFileInfo &file)
{
    return !path.isEmpty() && path == file.absoluteFilePath() && size == file.size() &&
           modified == file.lastModified();
}

} // namespace

// What the decoder reads a sound from, where it is given no file name.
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

GongPlayer::GongPlayer(QObject *parent) : QObject(parent)
{
    m_pump.setInterval(kTopUp);
    m_pump.setTimerType(Qt::PreciseTimer);
    connect(&m_pump, &QTimer::timeout, this, &GongPlayer::pump);
    m_idle.setSingleShot(true);
    connect(&m_idle, &QTimer::timeout, this, [this] {
        if (m_state != State::Ready) return;
        stopOutput();
        enter(Event::IdleTimeout);
        // Only here, with nothing sounding or asked for: a process that retires mid-round
        // would cost a gong its cached decoding, or its readied output.
        if (m_outputStarts < SoundProtocol::kOutputStartsPerProcess) return;
        enter(Event::Retire);
        emit retiring();
    });
    // Between play() and the sound reaching the hall, and until it has been played:
    // a few ms late at most.
    m_watch.setInterval(5);
    m_watch.setTimerType(Qt::PreciseTimer);
    connect(&m_watch, &QTimer::timeout, this, &GongPlayer::watch);
}

// Not run in the sound process, which ends without a teardown; a player let go of in a
// process that goes on stops the thread its streams live on.
GongPlayer::~GongPlayer()
{
    delete m_decoder; // before the streams it may read
    if (m_reader) {
        m_reader->quit();
        m_reader->wait();
    }
    qDeleteAll(m_streams);
}

void GongPlayer::enter(Event event)
{
    m_state = next(m_state, event);
}

bool GongPlayer::prepare()
{
    ensureDecoder();
    if (!startOutput()) {
        enter(Event::NoOutput);
        return false;
    }
    enter(Event::Prepare);
    if (m_state == State::Ready) m_idle.start(SoundProtocol::kIdlePrepared);
    warmUp();
    if (m_demanded) emit readied();
    return true;
}

void GongPlayer::warmUp()
{
    ensureDecoder();
    if (m_warmed || !m_decoder->source().isEmpty() || m_decoder->isDecoding()) return;
    m_warmed = true;
    decodeStream(silentMp3(), DecoderState::Warming);
}

void GongPlayer::play(const QString &path, qint64 askedMs)
{
    endWarming();
    stop();
    // What the output holds ahead of the hall, and a top-up, before the limit: a first
    // byte written by then is out in time.
    const qint64 lateNs = (askedMs + SoundProtocol::kLate.count()) * 1000000;
    m_lateNs = lateNs;
    m_writeByNs = lateNs - duration_cast<nanoseconds>(kBuffer + kTopUp).count();
    ensureDecoder();
    // Refused here, as a device chosen by the file's type would: the decoder would only
    // say so later, and in its own words.
    if (path.endsWith(QStringLiteral(".mp3"), Qt::CaseInsensitive) && !isMp3(path)) {
        emit failed(Cause::NotMp3);
        return;
    }
    // Without an output nothing is decoded.
    if (!startOutput()) {
        enter(Event::NoOutput);
        emit failed(Cause::NoDevice);
        return;
    }
    const QFileInfo file(path);
    if ((sameFile(m_decoded.path, m_decoded.size, m_decoded.modified, file) || takeKept(file)) &&
        m_decoded.format == m_sink->format()) {
        // The gong sounds many times a day from the same file: decoded once. (Each
        // decoding is also one more pass through Wine's Media Foundation, which is not
        // steady.)
        m_pcm = m_decoded.pcm;
        m_decoderState = DecoderState::Complete;
    } else {
        m_decoding = {file.absoluteFilePath(), file.size(), file.lastModified(), {}, {}};
        m_decoder->setSource(QUrl::fromLocalFile(path));
        m_decoder->start();
        m_decoderState = DecoderState::Reading;
    }
    m_idle.stop();
    enter(Event::Play);
    m_watch.start();
    pump();
}

void GongPlayer::stop()
{
    const bool cut = m_decoderState == DecoderState::Reading;
    m_decoderState = DecoderState::Off;
    m_decoding = {};
    if (m_decoder) {
        m_decoder->stop();
        // Drops a stream too.
        m_decoder->setSource(QUrl());
        if (cut) replaceStoppedDecoder();
    }
    m_stream = nullptr;
    releaseStreams();
    const bool wroteSound = m_firstByte >= 0;
    m_pcm.clear();
    m_pos = 0;
    m_firstByte = -1;
    m_watch.stop();
    if (m_state != State::Sounding && m_state != State::Flowing) return;
    enter(Event::Stop);
    // What is queued of the sound would still play.
    if (wroteSound) restartOutput();
    m_idle.start(SoundProtocol::kIdleAfterSound);
}

void GongPlayer::ensureDecoder()
{
    if (m_decoder) return;
    m_decoder = new QAudioDecoder(this);
    // One made after the output (one before was let go of) decodes into its format too.
    if (m_sink) m_decoder->setAudioFormat(m_sink->format());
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
        if (m_decoderState == DecoderState::Warming) {
            endWarming();
            return;
        }
        while (m_decoder->bufferAvailable())
            take();
        m_warmed = true; // a real sound has run the decoder
        if (m_decoderState != DecoderState::Reading) return;
        if (!m_decoding.path.isEmpty() && !m_decoding.pcm.isEmpty()) {
            m_decoded = std::exchange(m_decoding, {});
            keep();
        }
        m_decoderState = DecoderState::Complete;
    });
    connect(m_decoder, qOverload<QAudioDecoder::Error>(&QAudioDecoder::error), this,
            [this](QAudioDecoder::Error) {
                // The back end's own text is technical and English.
                if (m_decoderState == DecoderState::Warming) {
                    endWarming();
                    return;
                }
                if (!m_decoder->source().isEmpty() && readAsStream()) return;
                if (m_decoder->source().isEmpty() && !m_stream) return;
                m_decoding = {};
                if (m_state != State::Sounding && m_state != State::Flowing) return;
                m_watch.stop();
                enter(Event::Failed);
                m_idle.start(SoundProtocol::kIdleAfterSound);
                emit failed(Cause::Undecodable);
            });
}

// The output's format, which the decoder is asked for too.
QAudioFormat GongPlayer::outputFormat() const
{
    QAudioFormat format = m_device.preferredFormat();
    format.setSampleFormat(QAudioFormat::Int16);
    if (format.sampleRate() <= 0) format.setSampleRate(44100);
    if (format.channelCount() <= 0) format.setChannelCount(2);
    return format;
}

bool GongPlayer::startOutput()
{
    if (m_sink && m_out && m_sink->state() != QAudio::StoppedState) return true;
    if (!m_sink) {
        // Without an output the sound system plays into nothing and says nothing.
        m_device = QMediaDevices::defaultAudioOutput();
        if (m_device.isNull()) return false;
        const QAudioFormat format = outputFormat();
        m_sink = new QAudioSink(m_device, format, this);
        connect(m_sink, &QAudioSink::stateChanged, this, &GongPlayer::outputStateChanged);
        if (m_decoder) m_decoder->setAudioFormat(format);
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
    ++m_outputStarts;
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

void GongPlayer::restartOutput()
{
    if (!m_out) return;
    m_pump.stop();
    m_stopping = true;
    m_sink->stop();
    m_stopping = false;
    m_out = nullptr;
    if (!startOutput()) {
        enter(Event::NoOutput);
        emit lost();
    }
}

void GongPlayer::stopOutput()
{
    if (!m_sink || m_state == State::Sounding || m_state == State::Flowing) return;
    m_pump.stop();
    m_stopping = true;
    m_sink->stop(); // deletes m_out
    m_stopping = false;
    m_out = nullptr;
}

// The server went away under a running output: Qt's PulseAudio output stops with a
// fatal error, and this process will not reach another server.
void GongPlayer::outputStateChanged()
{
    if (m_stopping || !m_out || m_sink->state() != QAudio::StoppedState ||
        m_sink->error() != QAudio::FatalError)
        return;
    m_pump.stop();
    m_watch.stop();
    m_out = nullptr;
    enter(Event::NoOutput);
    emit lost();
}

// Gives the output what it has room for, and no more, so that it never holds more than
// its buffer of silence ahead of a sound. A sound that flows is written further ahead.
void GongPlayer::pump()
{
    if (!m_out) return;
    const QAudioFormat format = m_sink->format();
    const int frame = std::max(1, format.bytesPerFrame());
    qint64 room = m_sink->bytesFree();
    if (m_state == State::Sounding && m_firstByte >= 0) {
        // The server asks for more only as it plays what it holds, to keep a buffer's
        // worth: what it has played is what it took less what it still holds, which is
        // at most a buffer less what it asks for. Past the sound's first sample, that
        // sample has gone out. (The output's own clock runs on with the wall clock while
        // a server hangs.)
        const qint64 held =
            qint64(m_sink->bufferSize()) - std::min<qint64>(room, m_sink->bufferSize());
        const qint64 played = m_taken - m_pending.size() - held;
        if (played > m_firstByte) {
            enter(Event::FirstOut);
            emit flowing(m_firstSampleNs);
        }
    }
    // PulseAudio starts playing once a whole buffer is there, but may ask for less at
    // first: filled once regardless.
    if (room > 0 && m_taken > 0 && !m_demanded) {
        // The server plays what it was given: the output flows.
        m_demanded = true;
        if (m_state == State::Ready) emit readied();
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
    if (m_state == State::Flowing && m_pending.isEmpty()) {
        // The server has played about as much as time has passed since the sound's
        // first sample went out; the sound is kept kAhead beyond that. Sound only: the
        // silence after it goes as demanded, so a next sound never queues behind it.
        const qint64 since = (SoundProtocol::monotonicNs() - m_firstSampleNs) / 1000;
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
qint64 GongPlayer::write(qint64 size, bool silenceAfter)
{
    const bool let = m_state == State::Sounding || m_state == State::Flowing;
    qint64 n = 0;
    m_chunk.resize(size);
    // Begun too late, it would be heard too late: watch() drops it.
    const bool inTime = m_firstByte >= 0 || SoundProtocol::monotonicNs() < m_writeByNs;
    if (let && inTime && m_pos < m_pcm.size()) {
        if (m_firstByte < 0) {
            m_firstByte = m_taken;
            m_firstSampleNs = SoundProtocol::monotonicNs();
        }
        n = std::min<qint64>(size, m_pcm.size() - m_pos);
        std::memcpy(m_chunk.data(), m_pcm.constData() + m_pos, size_t(n));
        m_pos += n;
    }
    if (!silenceAfter) size = n;
    std::memset(m_chunk.data() + n, 0, size_t(size - n));
    const qint64 written = std::max<qint64>(0, m_out->write(m_chunk.constData(), size));
    if (written < size) m_pending = m_chunk.mid(written, size - written);
    m_taken += size;
    return written;
}

void GongPlayer::watch()
{
    if (!m_out) {
        m_watch.stop();
        return;
    }
    if (m_state == State::Sounding) {
        pump();
        const qint64 now = SoundProtocol::monotonicNs();
        if (m_state == State::Sounding &&
            (now >= m_lateNs || (m_firstByte < 0 && now >= m_writeByNs)))
            late();
        return;
    }
    if (m_state == State::Flowing && m_pos >= m_pcm.size()) {
        // All of it written: played once its length, and the buffer ahead of it, have
        // passed since its first sample went out.
        const QAudioFormat format = m_sink->format();
        const qint64 lengthUs =
            format.durationForBytes(
                qint32(std::min<qint64>(m_pcm.size(), std::numeric_limits<qint32>::max()))) +
            duration_cast<microseconds>(kBuffer).count();
        const qint64 sinceUs = (SoundProtocol::monotonicNs() - m_firstSampleNs) / 1000;
        if (sinceUs < lengthUs) return;
        if (m_decoderState != DecoderState::Complete) {
            if (sinceUs < lengthUs + duration_cast<microseconds>(kDecoderStall).count()) return;
            abandonDecoder();
            if (wholeSound()) {
                // Heard whole: kept as a finished decoding would be, so that no later
                // sound decodes it again (each decoding may stick as this one did).
                if (!m_decoding.path.isEmpty() && !m_decoding.pcm.isEmpty()) {
                    m_decoded = std::exchange(m_decoding, {});
                    keep();
                }
            } else {
                m_decoding = {};
                // The next sound gets a fresh process, which leaves the stuck threads
                // behind with this one.
                m_outputStarts = std::max(m_outputStarts, SoundProtocol::kOutputStartsPerProcess);
                m_watch.stop();
                enter(Event::Failed);
                m_idle.start(SoundProtocol::kIdleAfterSound);
                emit failed(Cause::Undecodable);
                return;
            }
        }
        m_watch.stop();
        enter(Event::Ended);
        m_idle.start(SoundProtocol::kIdleAfterSound);
        emit ended();
    }
}

// The decoder has given nothing for kDecoderStall past the end of what it gave, and has
// not said it finished: it is stuck (GStreamer's, now and then at a file's end on a
// loaded machine). It is let go of without being stopped, which could wait on it for
// good; its threads go when this process retires, and a next decoding gets a fresh one.
void GongPlayer::abandonDecoder()
{
    std::fprintf(stderr,
                 "karate-scoreboard-sound: the decoder stopped giving sound (%lld ms of "
                 "it decoded); a fresh one takes the next sound\n",
                 qint64(m_sink->format().durationForBytes(
                     qint32(std::min<qint64>(m_pcm.size(), std::numeric_limits<qint32>::max())))) /
                     1000);
    disconnect(m_decoder, nullptr, this, nullptr);
    m_decoder->setParent(nullptr);
    m_decoderDuration = m_decoder->duration();
    m_decoder = nullptr;
    m_decoderState = DecoderState::Off;
    m_stream = nullptr;
}

// Whether what the stuck decoder gave is the whole sound, by the length the decoder
// found in the file (unknown: taken as whole, since what came was heard).
bool GongPlayer::wholeSound() const
{
    if (m_decoderDuration <= 0 || !m_sink) return true;
    const qint64 gotMs = m_sink->format().durationForBytes(qint32(
                             std::min<qint64>(m_pcm.size(), std::numeric_limits<qint32>::max()))) /
                         1000;
    return gotMs + kWholeWithin.count() >= m_decoderDuration;
}

namespace {
// The kept sound: a header line, then its samples as the output takes them.
constexpr char kKeptName[] = "decoded.pcm";
constexpr char kKeptMagic[] = "karate-scoreboard decoded 1";

QByteArray keptHeader(const QString &path, qint64 size, const QDateTime &modified,
                      const QAudioFormat &format)
{
    return QByteArray(kKeptMagic) + ' ' + QByteArray::number(size) + ' ' +
           QByteArray::number(modified.toMSecsSinceEpoch()) + ' ' +
           QByteArray::number(format.sampleRate()) + ' ' +
           QByteArray::number(format.channelCount()) + ' ' +
           QByteArray::number(int(format.sampleFormat())) + ' ' +
           path.toUtf8().toPercentEncoding() + '\n';
}
} // namespace

// Written whole or not at all, so that a process killed as it writes leaves no half.
void GongPlayer::keep() const
{
    if (m_keepFolder.isEmpty()) return;
    QSaveFile out(QDir(m_keepFolder).filePath(QLatin1String(kKeptName)));
    if (!out.open(QIODevice::WriteOnly)) return;
    out.write(keptHeader(m_decoded.path, m_decoded.size, m_decoded.modified, m_decoded.format));
    out.write(m_decoded.pcm);
    out.commit();
}

// The sound an earlier process decoded, if it was decoded from this file as it is now.
bool GongPlayer::takeKept(const QFileInfo &file)
{
    if (m_keepFolder.isEmpty() || !m_sink) return false;
    QFile in(QDir(m_keepFolder).filePath(QLatin1String(kKeptName)));
    if (!in.open(QIODevice::ReadOnly)) return false;
    const QAudioFormat format = m_sink->format();
    const QByteArray header = in.readLine(4096);
    if (header != keptHeader(file.absoluteFilePath(), file.size(), file.lastModified(), format))
        return false;
    const QByteArray pcm = in.read(kKeepAtMost + 1);
    if (pcm.isEmpty() || pcm.size() > kKeepAtMost || pcm.size() % format.bytesPerFrame() != 0)
        return false;
    m_decoded = {file.absoluteFilePath(), file.size(), file.lastModified(), format, pcm};
    return true;
}

// The sound's first samples are not out in time (the server holds them, or gives the
// output no room): dropped, with what of it is queued.
void GongPlayer::late()
{
    stop();
    emit failed(Cause::Late);
}

// Wine's Media Foundation cannot resolve a file: URL, yet decodes the same file read as
// a stream; Windows itself takes the URL, so this is only the second try there.
bool GongPlayer::readAsStream()
{
#ifdef Q_OS_WIN
    if (m_stream) return false;
    QFile file(m_decoder->source().toLocalFile());
    m_decoderState = DecoderState::Off;
    m_decoder->stop();
    if (!file.open(QIODevice::ReadOnly)) return false;
    const QByteArray data = file.readAll();
    if (file.error() != QFileDevice::NoError) return false;
    m_decoder->setSource(QUrl());
    decodeStream(data, DecoderState::Reading);
    return true;
#else
    return false;
#endif
}

void GongPlayer::decodeStream(const QByteArray &data, DecoderState as)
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
    m_decoderState = as;
}

// Deletes the streams the back end has let go of.
void GongPlayer::releaseStreams()
{
    std::erase_if(m_streams, [&](SoundStream *s) {
        if (s == m_stream || s->held()) return false;
        s->deleteLater();
        return true;
    });
}

void GongPlayer::endWarming()
{
    if (m_decoderState != DecoderState::Warming) return;
    m_decoderState = DecoderState::Off;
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
void GongPlayer::replaceStoppedDecoder()
{
#ifndef Q_OS_WIN // Media Foundation's stale samples are dropped in ensureDecoder()
    disconnect(m_decoder, nullptr, this, nullptr);
    m_decoder->deleteLater();
    m_decoder = nullptr;
    ensureDecoder();
#endif
}

void GongPlayer::take()
{
    if (m_decoderState != DecoderState::Reading && m_decoderState != DecoderState::Warming) return;
    const QAudioBuffer buffer = m_decoder->read();
    if (m_decoderState == DecoderState::Warming || !buffer.isValid()) return;
    if (m_sink && buffer.format() != m_sink->format()) {
        // The decoder could not convert: the output follows the sound, at the cost of a
        // restart. The old output is stopped, not deleted: Qt's PulseAudio output may
        // still be named by a drain request the server answers later.
        m_pump.stop();
        m_stopping = true;
        m_sink->stop();
        disconnect(m_sink, nullptr, this, nullptr);
        m_stopping = false;
        m_sink->setParent(nullptr);
        m_out = nullptr;
        m_sink = new QAudioSink(m_device, buffer.format(), this);
        connect(m_sink, &QAudioSink::stateChanged, this, &GongPlayer::outputStateChanged);
        m_decoder->setAudioFormat(buffer.format());
        if (!startOutput()) {
            enter(Event::NoOutput);
            emit lost();
            return;
        }
    }
    m_pcm.append(buffer.constData<char>(), buffer.byteCount());
    if (!m_decoding.path.isEmpty()) {
        if (m_decoding.pcm.size() + buffer.byteCount() > kKeepAtMost) {
            m_decoding = {}; // too long to keep; decoded each time
        } else {
            m_decoding.format = buffer.format();
            m_decoding.pcm.append(buffer.constData<char>(), buffer.byteCount());
        }
    }
    if (m_state == State::Sounding || m_state == State::Flowing) pump();
}

// The sound module: plays a file through Qt Multimedia. Loaded by TMediaPlayer at the
// first sound, on its sound thread.
//
// The output runs ahead of the sound: prepare() starts it flowing silence, so that at
// the gong only the decoding remains; open() decodes the file into the output's format
// while play() lets the samples through as they come, and keeps them while the file
// stays as it was, so that later gongs need no decoding at all. A QMediaPlayer would
// set up its whole pipeline, and fill its buffers, only once told to play.
#include "soundmodule.h"

#include <QAudioBuffer>
#include <QAudioDecoder>
#include <QAudioDevice>
#include <QAudioSink>
#include <QBuffer>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QMediaDevices>
#include <QObject>
#include <QThread>
#include <QTimer>
#include <QUrl>
#include <QVariant>
#include <algorithm>
#include <chrono>
#include <cstring>
#include <utility>
#include <vector>

using namespace std::chrono;

namespace {

// What the output plays: silence until a sound has been let through and its samples
// have come, then the samples as far as they have come, silence again after them.
class Feed : public QObject
{
public:
    explicit Feed(QObject *parent) : QObject(parent) { setObjectName(QStringLiteral("soundFeed")); }

    void clear()
    {
        m_pcm.clear();
        m_pos = 0;
        m_let = false;
        m_complete = false;
        m_firstByte = -1;
        setProperty("firstSampleAt", QVariant());
    }
    // A new output stream counts its bytes from 0.
    void restart()
    {
        m_total = 0;
        m_firstByte = -1;
    }
    void append(const char *data, qsizetype size) { m_pcm.append(data, size); }
    // A whole sound, decoded before.
    void setSound(const QByteArray &pcm)
    {
        m_pcm = pcm;
        m_complete = true;
    }
    void let() { m_let = true; }
    void setComplete() { m_complete = true; }

    // Where in the output's stream the sound's first byte went; -1 before it went.
    qint64 firstByte() const { return m_firstByte; }
    // How much the output has taken since it started.
    qint64 taken() const { return m_total; }
    // All of the sound has gone out.
    bool done() const { return m_let && m_complete && m_pos >= m_pcm.size(); }

    // The next `size` bytes for the output.
    void fill(char *data, qint64 size)
    {
        qint64 n = 0;
        if (m_let && m_pos < m_pcm.size()) {
            if (m_firstByte < 0) {
                m_firstByte = m_total;
                // Read by the benchmarks: when the first sample left the program.
                const auto now = steady_clock::now().time_since_epoch();
                setProperty("firstSampleAt", qint64(duration_cast<nanoseconds>(now).count()));
            }
            n = std::min<qint64>(size, m_pcm.size() - m_pos);
            std::memcpy(data, m_pcm.constData() + m_pos, size_t(n));
            m_pos += n;
        }
        std::memset(data + n, 0, size_t(size - n));
        m_total += size;
    }

private:
    QByteArray m_pcm;
    qsizetype m_pos = 0;
    qint64 m_total = 0;
    qint64 m_firstByte = -1;
    bool m_let = false;
    bool m_complete = false;
};

// What the decoder reads a sound from, where it is given no file name.
// - It stays open and alive until the back end has let go of it: the back end may read
//   it after it was told to stop (Qt's Media Foundation bridge queues its reads, and
//   takes a closed device's -1 for 4 GB read, on which Wine's decoder crashes). Both
//   back ends listen to its readyRead while they hold it.
// - It lives on a thread of its own: the Media Foundation bridge serves the reads on
//   the stream's thread, and stopping the decoder waits for a read in progress, which
//   would never be served if the stream lived on the thread that waits.
class Stream : public QBuffer
{
public:
    Stream(const QByteArray &data, QThread *reader)
    {
        setData(data);
        open(QIODevice::ReadOnly);
        moveToThread(reader);
    }
    bool held() const { return receivers(SIGNAL(readyRead())) > 0; }
};

// An output that has run is never deleted, only stopped and kept: Qt's PulseAudio
// output, on an underrun, asks the server to drain with itself as the callback's
// target, and does not call that off when it is stopped or deleted. The answer may
// come at any time after (a stopped server answers when it is resumed) and would land
// on freed memory. Kept, it is a few kilobytes each: one per player, and one more
// per change of format.
void retire(QAudioSink *sink)
{
    if (!sink) return;
    static auto *kept = new std::vector<QAudioSink *>; // reachable to the end
    sink->stop();
    kept->push_back(sink);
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

// A sound decoded whole, and the file it came from as it was then.
struct Decoded
{
    QString path;
    qint64 size = -1;
    QDateTime modified;
    QAudioFormat format;
    QByteArray pcm;

    static Decoded of(const QFileInfo &file)
    {
        return {file.absoluteFilePath(), file.size(), file.lastModified(), {}, {}};
    }
    bool sameFile(const QFileInfo &file) const
    {
        return !path.isEmpty() && path == file.absoluteFilePath() && size == file.size() &&
               modified == file.lastModified();
    }
};

class QtPlayer : public SoundPlayer
{
public:
    // What the output holds ahead of the hall: short, since silence queued there
    // delays the sound behind it.
    static constexpr milliseconds kBuffer{30};
    // How often the output is topped up: well within its buffer. Written by us, not
    // pulled by Qt, whose PulseAudio output takes 20 ms at a time and stalls when its
    // buffer is not a multiple of that; and the sound goes out the moment it comes.
    static constexpr milliseconds kTopUp{10};
    // The output stops when nothing is to be played: a prepared one that gets no
    // sound within this, or this long after a sound has ended.
    static constexpr milliseconds kIdlePrepared{15000};
    static constexpr milliseconds kIdleAfterSound{2000};
    // A sound that has not begun to flow by then is given up, not played late: before
    // the caller tells the operator that the sound system does not answer (3 s). A
    // null sink just set up may take up to 2 s to begin.
    static constexpr milliseconds kGiveUp{2500};
    // The most of a sound that is kept decoded: about a minute of CD-quality stereo.
    static constexpr qsizetype kKeepAtMost = 12 * 1024 * 1024;

    QtPlayer(SoundEvents *events, QObject *parent) : m_events(events), m_parent(parent)
    {
        m_feed = new Feed(parent);
        m_pump.setInterval(kTopUp);
        m_pump.setTimerType(Qt::PreciseTimer);
        QObject::connect(&m_pump, &QTimer::timeout, m_parent, [this] { pump(); });
        m_idle.setSingleShot(true);
        QObject::connect(&m_idle, &QTimer::timeout, m_parent, [this] { stopOutput(); });
        // Between play() and the sound reaching the hall: watched until the output has
        // played the sound's first sample. A few ms late at most.
        m_watch.setInterval(5);
        m_watch.setTimerType(Qt::PreciseTimer);
        QObject::connect(&m_watch, &QTimer::timeout, m_parent, [this] { watch(); });
    }
    ~QtPlayer() override
    {
        // Before this object goes: their signals reach it. Qt's PulseAudio output
        // processes events while it is deleted, so nothing of ours may fire then.
        m_pump.stop();
        m_watch.stop();
        m_idle.stop();
        m_out = nullptr;
        if (m_decoder) {
            // Stopped first: Qt's Media Foundation decoder, deleted while it decodes,
            // leaves its reader running (Wine's then faults as the process ends).
            m_reading = false;
            m_decoder->stop();
            m_decoder->setSource(QUrl());
        }
        delete m_decoder;
        m_stream = nullptr;
        // One the back end still holds is left to it, with its thread: read after its
        // end, it would crash; left, it is a few kilobytes at exit.
        releaseStreams();
        if (m_reader) {
            m_reader->quit();
            if (m_streams.empty() && m_reader->wait(QDeadlineTimer(500))) delete m_reader;
        }
        retire(m_sink);
        delete m_feed;
    }

    void prepare() override
    {
        ensureDecoder();
        // Without an output there is nothing to get ready; the sound will say so.
        if (!startOutput()) return;
        if (!m_sounding) m_idle.start(kIdlePrepared);
        if (!m_warmed && m_decoder->source().isEmpty() && !m_decoder->isDecoding()) {
            m_warmed = true;
            m_warming = true;
            decodeStream(silentMp3());
        }
    }

    void open(const QString &path) override
    {
        endWarming();
        close();
        ensureDecoder();
        m_opened = true;
        // Not prepared: the output is started now, so the decoder knows its format.
        // Without one, nothing is decoded: play() tells that there is no device.
        if (!startOutput()) return;
        const QFileInfo file(path);
        if (m_decoded.sameFile(file) && m_decoded.format == m_sink->format()) {
            // The gong sounds many times a day from the same file: decoded once. (Each
            // decoding is also one more pass through Wine's Media Foundation, which is
            // not steady.)
            m_feed->setSound(m_decoded.pcm);
            return;
        }
        m_decoding = Decoded::of(file);
        m_decoder->setSource(QUrl::fromLocalFile(path));
        m_decoder->start();
        m_reading = true;
    }

    void play() override
    {
        if (!m_opened) return;
        if (!startOutput()) {
            m_events->failed(SoundEvents::Failure::NoDevice);
            return;
        }
        m_idle.stop();
        m_sounding = true;
        m_feed->let();
        m_playedAt = steady_clock::now();
        m_watch.start();
        pump();
    }

    void close() override
    {
        m_opened = false;
        m_reading = false;
        m_decoding = {};
        if (m_decoder) {
            m_decoder->stop();
            // Drops a stream too.
            m_decoder->setSource(QUrl());
        }
        m_stream = nullptr;
        releaseStreams();
        m_feed->clear();
        m_watch.stop();
        m_sounding = false;
        m_flowingReported = false;
        if (m_sink && !m_idle.isActive()) m_idle.start(kIdleAfterSound);
    }

private:
    // An output of no parent's: Qt gives the platform's output the QAudioSink's parent
    // as its own, which would delete it with that parent, under a kept QAudioSink.
    static QAudioSink *newSink(const QAudioDevice &device, const QAudioFormat &format)
    {
        auto *sink = new QAudioSink(device, format);
        sink->setBufferSize(format.bytesForDuration(duration_cast<microseconds>(kBuffer).count()));
        return sink;
    }

    void ensureDecoder()
    {
        if (m_decoder) return;
        m_decoder = new QAudioDecoder(m_parent);
        QObject::connect(m_decoder, &QAudioDecoder::bufferReady, m_parent, [this] {
#ifdef Q_OS_WIN
            // A sample the back end had queued before it was stopped, or before its
            // next source was ready: Qt's Media Foundation decoder, asked to read it,
            // would ask a reader it no longer has for the next one. (GStreamer's says
            // it decodes only after its first samples may have come.)
            if (!m_decoder->isDecoding()) return;
#endif
            take();
        });
        QObject::connect(m_decoder, &QAudioDecoder::finished, m_parent, [this] {
            if (m_warming) {
                endWarming();
                return;
            }
            while (m_decoder->bufferAvailable())
                take();
            if (m_reading && !m_decoding.path.isEmpty() && !m_decoding.pcm.isEmpty())
                m_decoded = std::exchange(m_decoding, {});
            m_warmed = true; // a real sound has run the decoder
            m_reading = false;
            m_feed->setComplete();
        });
        QObject::connect(m_decoder, qOverload<QAudioDecoder::Error>(&QAudioDecoder::error),
                         m_parent, [this](QAudioDecoder::Error) {
                             // The back end's own text is technical and English.
                             if (m_warming)
                                 endWarming();
                             else if (!m_decoder->source().isEmpty() && readAsStream())
                                 return;
                             else if (!m_decoder->source().isEmpty() || m_stream) {
                                 m_decoding = {};
                                 m_events->failed(SoundEvents::Failure::Undecodable);
                             }
                         });
    }

    // The output's format, which the decoder is asked for too.
    QAudioFormat outputFormat() const
    {
        QAudioFormat format = m_device.preferredFormat();
        format.setSampleFormat(QAudioFormat::Int16);
        if (format.sampleRate() <= 0) format.setSampleRate(44100);
        if (format.channelCount() <= 0) format.setChannelCount(2);
        return format;
    }

    // Starts the output flowing silence; false when there is no output device.
    bool startOutput()
    {
        if (m_sink && m_out && m_sink->state() != QAudio::StoppedState) return true;
        if (!m_sink) {
            // Without an output the sound system plays into nothing and says nothing.
            m_device = QMediaDevices::defaultAudioOutput();
            if (m_device.isNull()) return false;
            const QAudioFormat format = outputFormat();
            m_sink = newSink(m_device, format);
            if (m_decoder) m_decoder->setAudioFormat(format);
        }
        m_feed->restart();
        m_pending.clear();
        m_out = m_sink->start();
        if (!m_out || m_sink->error() != QAudio::NoError) {
            // Gone since it was found, or refused: looked for again next time. One
            // that never ran has asked the server for nothing.
            if (m_sinkRan)
                retire(m_sink);
            else
                delete m_sink;
            m_sinkRan = false;
            m_sink = nullptr;
            m_out = nullptr;
            return false;
        }
        m_sinkRan = true;
        pump();
        m_pump.start();
        return true;
    }

    void stopOutput()
    {
        if (!m_sink || m_sounding) return;
        m_pump.stop();
        m_sink->stop(); // deletes m_out
        m_out = nullptr;
    }

    // Gives the output what it has room for: no more, so that it never holds more
    // than its buffer of silence ahead of a sound.
    void pump()
    {
        if (!m_out) return;
        const int frame = std::max(1, m_sink->format().bytesPerFrame());
        qint64 room = m_sink->bytesFree();
        // PulseAudio starts playing once a whole buffer is there, but may ask for less
        // at first: filled once regardless.
        room = std::max(room, qint64(m_sink->bufferSize()) - m_feed->taken()) / frame * frame;
        if (room <= 0) return;
        if (!m_pending.isEmpty()) {
            // What the output would not take last time goes first.
            const qint64 size = std::min<qint64>(room, m_pending.size());
            const qint64 n = std::max<qint64>(0, m_out->write(m_pending.constData(), size));
            m_pending.remove(0, n);
            room -= n;
            if (!m_pending.isEmpty()) return;
        }
        if (room <= 0) return;
        m_chunk.resize(room);
        m_feed->fill(m_chunk.data(), room);
        const qint64 n = std::max<qint64>(0, m_out->write(m_chunk.constData(), room));
        if (n < room) m_pending = m_chunk.mid(n);
    }

    // Wine's Media Foundation cannot resolve a file: URL, yet decodes the same file read
    // as a stream; Windows itself takes the URL, so this is only the second try there.
    bool readAsStream()
    {
#ifdef Q_OS_WIN
        if (m_stream) return false;
        QFile file(m_decoder->source().toLocalFile());
        m_reading = false;
        m_decoder->stop();
        if (!file.open(QIODevice::ReadOnly)) return false;
        const QByteArray data = file.readAll();
        if (file.error() != QFileDevice::NoError) return false;
        m_decoder->setSource(QUrl());
        decodeStream(data);
        return true;
#else
        return false;
#endif
    }

    void decodeStream(const QByteArray &data)
    {
        if (!m_reader) {
            m_reader = new QThread;
            m_reader->setObjectName(QStringLiteral("soundStream"));
            m_reader->start();
        }
        m_stream = new Stream(data, m_reader);
        m_streams.push_back(m_stream);
        m_decoder->setSourceDevice(m_stream);
        m_decoder->start();
        m_reading = true;
    }

    // Deletes the streams the back end has let go of.
    void releaseStreams()
    {
        std::erase_if(m_streams, [&](Stream *s) {
            if (s == m_stream || s->held()) return false;
            s->deleteLater();
            return true;
        });
    }

    void endWarming()
    {
        if (!m_warming) return;
        m_warming = false;
        m_reading = false;
        m_decoder->stop();
        m_decoder->setSourceDevice(nullptr);
        m_stream = nullptr;
        releaseStreams();
    }

    void take()
    {
        if (!m_reading) return;
        const QAudioBuffer buffer = m_decoder->read();
        if (m_warming) return;
        if (!buffer.isValid()) return;
        if (m_sink && buffer.format() != m_sink->format()) {
            // The decoder could not convert: the output follows the sound, at the
            // cost of a restart.
            m_pump.stop();
            m_out = nullptr;
            retire(m_sink);
            m_sinkRan = false;
            m_sink = newSink(m_device, buffer.format());
            m_decoder->setAudioFormat(buffer.format());
            startOutput();
        }
        m_feed->append(buffer.constData<char>(), buffer.byteCount());
        if (!m_decoding.path.isEmpty()) {
            if (m_decoding.pcm.size() + buffer.byteCount() > kKeepAtMost) {
                m_decoding = {}; // too long to keep; decoded each time
            } else {
                m_decoding.format = buffer.format();
                m_decoding.pcm.append(buffer.constData<char>(), buffer.byteCount());
            }
        }
        if (m_sounding) pump();
    }

    void watch()
    {
        if (!m_sink || !m_sounding) {
            m_watch.stop();
            return;
        }
        // The server asks for more only as it plays what it holds: once it has asked
        // for a whole buffer beyond the sound's first sample, that sample has gone out.
        // (The output's own clock runs on with the wall clock while a server hangs.)
        const qint64 first = m_feed->firstByte();
        if (!m_flowingReported && first >= 0 && m_feed->taken() > first + m_sink->bufferSize()) {
            m_flowingReported = true;
            m_events->started();
        }
        if (!m_flowingReported && steady_clock::now() - m_playedAt > kGiveUp) {
            // A server that takes nothing (the caller tells the operator). Stopped with
            // what it holds, so that nothing of this sound plays once it is back.
            m_feed->clear();
            m_watch.stop();
            m_sounding = false;
            stopOutput();
            return;
        }
        if (m_feed->done() && m_flowingReported) {
            // The sound has gone out; the output stops a little later.
            m_watch.stop();
            m_sounding = false;
            m_flowingReported = false;
            m_idle.start(kIdleAfterSound);
        }
    }

    SoundEvents *m_events;
    QObject *m_parent;
    Feed *m_feed;
    QAudioDevice m_device;
    QAudioSink *m_sink = nullptr;
    QIODevice *m_out = nullptr; // the sink's, while it runs
    bool m_sinkRan = false;     // m_sink has been started
    QByteArray m_chunk;
    QByteArray m_pending;
    QAudioDecoder *m_decoder = nullptr;
    QTimer m_pump;
    QTimer m_idle;
    QTimer m_watch;
    steady_clock::time_point m_playedAt;
    // What the decoder reads now, if it reads no file by name: the warming silence, or
    // a sound the back end could not open by its URL.
    Stream *m_stream = nullptr;
    std::vector<Stream *> m_streams; // m_stream and those the back end may still read
    QThread *m_reader = nullptr;     // where the streams live

    Decoded m_decoded;  // the last sound decoded whole
    Decoded m_decoding; // what the decoder reads now, as far as it has come

    bool m_warmed = false;
    bool m_opened = false; // a sound is open: decoded, being decoded, or kept
    bool m_warming = false;
    bool m_reading = false; // the decoder was started and not stopped since
    bool m_sounding = false;
    bool m_flowingReported = false;
};

} // namespace

class QtMultimediaSound : public QObject, public SoundModule
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID SoundModule_iid)
    Q_INTERFACES(SoundModule)
public:
    SoundPlayer *createPlayer(SoundEvents *events, QObject *parent) override
    {
        return new QtPlayer(events, parent);
    }
};

#include "qtmultimediasound.moc"

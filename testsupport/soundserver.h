#pragma once

// A sound server of the tests' own (where PulseAudio runs: not on Windows): PulseAudio with a null
// sink "hall", which takes sound at a sound card's pace and plays it into nothing, on a socket in a
// private folder. It can be hung (SIGSTOP), killed (SIGKILL) and started again on the
// same socket, as a desktop's sound service is. What comes out of the hall can be
// recorded (parec), as the event loop runs or stamped from a thread of its own, and its
// gongs measured. It is listened to all the time, as a hall's
// speakers are: an idle null sink sleeps in blocks of 2 s and begins a new stream only
// when it wakes, which a sound card does not; a listener keeps it awake.

#include <QByteArray>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QList>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>
#include <QVector>
#include <atomic>
#include <chrono>
#include <csignal>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>
#ifdef Q_OS_UNIX
#include <signal.h>
#include <sys/types.h>
#include <unistd.h>
#endif
#ifdef Q_OS_LINUX
#include <sys/prctl.h>
#endif
#include <cstdlib>
#include <cstring>

// An MP3 file that is not one: taken for MP3 by its ID3 tag, so that only the decoder
// finds out.
inline QByteArray damagedMp3()
{
    return QByteArray("ID3\x04\0\0\0\0\0\0", 10) + QByteArray(8192, '\x55');
}

// An MP3 file whose second half is garbage: its first half plays.
inline QByteArray halfDamaged(const QByteArray &mp3)
{
    return mp3.left(mp3.size() / 2) + QByteArray(mp3.size() - mp3.size() / 2, '\x55');
}

#ifdef READSHIM
// The sound processes started from now on read the file named `fileName` through the
// tests' shim (tests/readshim.cpp), which holds or fails a read of it when `control`
// says so (readOrder()).
inline void preloadReadShim(const QByteArray &fileName, const QString &control)
{
    qputenv("LD_PRELOAD", READSHIM);
    qputenv("READSHIM_FILE", fileName);
    qputenv("READSHIM_CONTROL", control.toLocal8Bit());
    // The sanitizer's runtime would have to come first in a sanitized sound process.
    qputenv("ASAN_OPTIONS", qgetenv("ASAN_OPTIONS") + ":verify_asan_link_order=0");
}

// What the shim does with the next read of its file: "hold <ms> [<offset>]" or
// "fail [<offset>]" (a read at or past the offset), "" for nothing.
inline bool readOrder(const QString &control, const QByteArray &order)
{
    QFile f(control);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(order) == order.size();
}
#endif

class SoundServer
{
public:
    SoundServer()
    {
        m_server.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_listener.setStandardOutputFile(QProcess::nullDevice());
#ifdef Q_OS_LINUX
        // They go with a test that aborts (a sanitizer's report): a server left behind
        // would hold ctest's output open until the test's timeout.
        const auto withTheTest = [] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); };
        m_server.setChildProcessModifier(withTheTest);
        m_listener.setChildProcessModifier(withTheTest);
#endif
    }
    ~SoundServer()
    {
        kill();
    }

    static bool available()
    {
#ifndef Q_OS_UNIX
        return false;
#endif
        return !QStandardPaths::findExecutable(QStringLiteral("pulseaudio")).isEmpty() &&
               !QStandardPaths::findExecutable(QStringLiteral("parec")).isEmpty();
    }

    QString socket() const
    {
        return m_dir.filePath(QStringLiteral("native"));
    }
    // For PULSE_SERVER, and parec's --server.
    QByteArray address() const
    {
        return "unix:" + socket().toLocal8Bit();
    }
    qint64 pid() const
    {
        return m_server.processId();
    }
    bool running() const
    {
        return m_server.state() != QProcess::NotRunning;
    }

    // Starts it (again) on its socket; true once the socket takes connections.
    bool start()
    {
        if (!m_dir.isValid()) return false;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_dir.path());
        env.insert(QStringLiteral("HOME"), m_dir.path());
        env.remove(QStringLiteral("PULSE_SERVER"));
        m_server.setProcessEnvironment(env);
        // A socket left by a killed server is in the way of the new one.
        QFile::remove(socket());
        m_server.start(QStringLiteral("pulseaudio"),
                       {QStringLiteral("-n"), QStringLiteral("--daemonize=no"),
                        QStringLiteral("--exit-idle-time=-1"), QStringLiteral("--use-pid-file=no"),
                        QStringLiteral("--log-target=stderr"), QStringLiteral("--log-level=error"),
                        QStringLiteral("--load=module-null-sink sink_name=hall"),
                        QStringLiteral("--load=module-native-protocol-unix auth-anonymous=1 "
                                       "socket=") +
                            socket()});
        if (!m_server.waitForStarted(5000)) return false;
        // A loaded machine may take a while to bring it up.
        const QDeadlineTimer deadline(20000);
        while (!QFileInfo::exists(socket()) && !deadline.hasExpired()) {
            if (m_server.state() == QProcess::NotRunning) return false;
            QThread::msleep(20);
        }
        if (!QFileInfo::exists(socket())) return false;
        m_listener.kill();
        m_listener.waitForFinished(5000);
        m_listener.start(QStringLiteral("parec"),
                         {QStringLiteral("--server=") + QString::fromLocal8Bit(address()),
                          QStringLiteral("--device=hall.monitor"), QStringLiteral("--raw"),
                          QStringLiteral("--latency-msec=10")});
        return m_listener.waitForStarted(5000);
    }
    // Starts it and names it in PULSE_SERVER, which this process's own sound output and
    // every sound process it starts read: the process's sound goes to it alone. False
    // where none could be started.
    bool startForThisProcess()
    {
        if (!available() || !start()) return false;
        qputenv("PULSE_SERVER", address());
        return true;
    }

    // The streams it plays now (pactl); -1 when it cannot be asked.
    int streams() const
    {
        QProcess pactl;
        pactl.start(QStringLiteral("pactl"),
                    {QStringLiteral("--server=") + QString::fromLocal8Bit(address()),
                     QStringLiteral("list"), QStringLiteral("short"),
                     QStringLiteral("sink-inputs")});
        if (!pactl.waitForFinished(5000) || pactl.exitCode() != 0) return -1;
        return int(pactl.readAllStandardOutput().count('\n'));
    }

#ifdef Q_OS_UNIX
    void hang()
    {
        signal(SIGSTOP);
    }
    void resume()
    {
        signal(SIGCONT);
    }
#endif
    // Killed, as a crash would end it.
    void kill()
    {
        if (!running()) return;
#ifdef Q_OS_UNIX
        signal(SIGCONT);
#endif
        m_server.kill();
        m_server.waitForFinished(5000);
        m_listener.kill();
        m_listener.waitForFinished(5000);
    }

private:
#ifdef Q_OS_UNIX
    void signal(int sig)
    {
        if (running()) ::kill(pid_t(m_server.processId()), sig);
    }
#endif

    QTemporaryDir m_dir;
    QProcess m_server;
    QProcess m_listener;
};

// What parec is given to record the hall (the null sink's monitor): 44.1 kHz, one
// channel, 16 bits, raw, from the server at `address` (as PULSE_SERVER names it).
inline QStringList hallRecording(const QByteArray &address, int latencyMs)
{
    return {QStringLiteral("--server=") + QString::fromLocal8Bit(address),
            QStringLiteral("--device=hall.monitor"),
            QStringLiteral("--raw"),
            QStringLiteral("--format=s16le"),
            QStringLiteral("--rate=44100"),
            QStringLiteral("--channels=1"),
            QStringLiteral("--latency-msec=%1").arg(latencyMs)};
}

// Records what comes out of the hall, read as the event loop runs.
class HallRecorder
{
public:
    static constexpr int kRate = 44100;

    bool start(const SoundServer &server)
    {
        m_parec.start(QStringLiteral("parec"), hallRecording(server.address(), 10));
        return m_parec.waitForStarted(5000);
    }
    ~HallRecorder()
    {
        m_parec.kill();
        m_parec.waitForFinished(5000);
    }
    // Everything recorded so far (read as the event loop runs).
    QVector<qint16> samples()
    {
        m_data += m_parec.readAllStandardOutput();
        QVector<qint16> out(m_data.size() / 2);
        if (!out.isEmpty()) std::memcpy(out.data(), m_data.constData(), size_t(out.size()) * 2);
        return out;
    }

private:
    QProcess m_parec;
    QByteArray m_data;
};

#ifdef Q_OS_UNIX
// Records the hall from a thread of its own, each read stamped on the steady clock as
// it comes, whatever the event loop does: it tells when the first sound after arm()
// came out, to the millisecond.
class HallMonitor
{
public:
    using Clock = std::chrono::steady_clock;

    // Running once samples come.
    bool start(const QByteArray &address)
    {
        int fds[2];
        if (address.isEmpty() || ::pipe(fds) != 0) return false;
        QList<QByteArray> words{"parec"};
        for (const QString &a : hallRecording(address, 5))
            words << a.toLocal8Bit();
        std::vector<char *> argv;
        for (QByteArray &w : words)
            argv.push_back(w.data());
        argv.push_back(nullptr);
        m_pid = ::fork();
        if (m_pid == 0) {
            ::dup2(fds[1], 1);
            ::close(fds[0]);
            ::close(fds[1]);
            ::execvp("parec", argv.data());
            ::_exit(127);
        }
        ::close(fds[1]);
        m_fd = fds[0];
        m_thread = std::thread([this] { run(); });
        for (int i = 0; i < 300 && m_samples.load() == 0; ++i)
            QThread::msleep(10);
        return m_samples.load() > 0;
    }
    ~HallMonitor()
    {
        if (m_pid <= 0) return;
        ::kill(m_pid, SIGTERM);
        if (m_thread.joinable()) m_thread.join();
        ::close(m_fd);
    }

    void arm()
    {
        std::lock_guard lock(m_mutex);
        m_armedAt = m_samples.load();
        m_reads.clear();
        m_first = -1;
    }
    // When the first non-silent sample since arm() came out, once it has.
    std::optional<Clock::time_point> onset()
    {
        std::lock_guard lock(m_mutex);
        if (m_first < 0 || m_reads.empty()) return std::nullopt;
        // Each read holds samples that came out at or before the moment it was read:
        // the tightest of those bounds, over the reads that followed.
        std::optional<Clock::time_point> best;
        for (const Read &r : m_reads) {
            if (r.end <= m_first) continue;
            const auto bound = r.at - std::chrono::nanoseconds((r.end - m_first) * 1000000000LL /
                                                               HallRecorder::kRate);
            if (!best || bound < *best) best = bound;
        }
        return best;
    }

private:
    struct Read
    {
        Clock::time_point at;
        qint64 end; // samples recorded up to the end of this read
    };

    void run()
    {
        std::vector<qint16> buf(4096);
        for (;;) {
            const ssize_t n = ::read(m_fd, buf.data(), buf.size() * sizeof(qint16));
            if (n <= 0) return;
            const Clock::time_point at = Clock::now();
            std::lock_guard lock(m_mutex);
            const qint64 begin = m_samples.load();
            const qint64 count = n / qint64(sizeof(qint16));
            if (m_armedAt >= 0) {
                if (m_first < 0) {
                    for (qint64 i = 0; i < count; ++i) {
                        if (buf[size_t(i)] != 0 && begin + i >= m_armedAt) {
                            m_first = begin + i;
                            break;
                        }
                    }
                }
                if (m_first >= 0 && m_reads.size() < 400) m_reads.push_back({at, begin + count});
            }
            m_samples = begin + count;
        }
    }

    pid_t m_pid = -1;
    int m_fd = -1;
    std::thread m_thread;
    std::mutex m_mutex;
    std::atomic<qint64> m_samples{0};
    qint64 m_armedAt = -1;
    qint64 m_first = -1;
    std::vector<Read> m_reads;
};
#endif

// One gong found in a recording.
struct HeardGong
{
    double at = 0;   // s from the recording's start to its onset
    double span = 0; // s from its onset to its last loud sample
    int gaps = 0;    // silent runs (exact zeros) over 20 ms inside it
    double longestGap = 0;
    double firstGapAt = -1; // s from its onset to where its first gap begins
};

// The gongs in a recording: a gong begins with a loud sample after at least `quiet`
// seconds without one, and its span ends at its last loud sample. Silence inside it is
// what an output that ran dry inserts: samples that are exactly zero, which the gong
// itself, ringing out, never holds.
inline QList<HeardGong> findGongs(const QVector<qint16> &s, int loud = 3000, double quiet = 1.0)
{
    const int rate = HallRecorder::kRate;
    QList<HeardGong> gongs;
    qsizetype i = 0;
    while (i < s.size()) {
        if (std::abs(int(s[i])) <= loud) {
            ++i;
            continue;
        }
        const qsizetype onset = i;
        qsizetype last = i;
        while (i < s.size() && i - last < qsizetype(quiet * rate)) {
            if (std::abs(int(s[i])) > loud) last = i;
            ++i;
        }
        HeardGong g;
        g.at = double(onset) / rate;
        g.span = double(last - onset) / rate;
        // Its ringing out is inside it too, as far as the scan went.
        qsizetype zeros = 0;
        for (qsizetype k = onset; k < i; ++k) {
            if (s[k] == 0) {
                ++zeros;
                continue;
            }
            if (zeros > rate / 50) {
                if (g.gaps == 0) g.firstGapAt = double(k - zeros - onset) / rate;
                ++g.gaps;
                g.longestGap = std::max(g.longestGap, double(zeros) / rate);
            }
            zeros = 0;
        }
        gongs << g;
    }
    return gongs;
}

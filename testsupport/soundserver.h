#pragma once

// A sound server of the tests' own (where PulseAudio runs: not on Windows): PulseAudio with a null
// sink "hall", which takes sound at a sound card's pace and plays it into nothing, on a socket in a
// private folder. It can be hung (SIGSTOP), killed (SIGKILL) and started again on the
// same socket, as a desktop's sound service is. What comes out of the hall can be
// recorded (parec) and its gongs measured. It is listened to all the time, as a hall's
// speakers are: an idle null sink sleeps in blocks of 2 s and begins a new stream only
// when it wakes, which a sound card does not; a listener keeps it awake.

#include <QByteArray>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QList>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <QVector>
#include <csignal>
#ifdef Q_OS_UNIX
#include <signal.h>
#include <sys/types.h>
#endif
#include <cstdlib>
#include <cstring>

class SoundServer
{
public:
    SoundServer()
    {
        m_server.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_listener.setStandardOutputFile(QProcess::nullDevice());
    }
    ~SoundServer() { kill(); }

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

// Records what comes out of the hall: 44.1 kHz, one channel, 16 bits.
class HallRecorder
{
public:
    static constexpr int kRate = 44100;

    bool start(const SoundServer &server)
    {
        m_parec.start(QStringLiteral("parec"),
                      {QStringLiteral("--server=") + QString::fromLocal8Bit(server.address()),
                       QStringLiteral("--device=hall.monitor"), QStringLiteral("--raw"),
                       QStringLiteral("--format=s16le"), QStringLiteral("--rate=44100"),
                       QStringLiteral("--channels=1"), QStringLiteral("--latency-msec=10")});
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
        std::memcpy(out.data(), m_data.constData(), size_t(out.size()) * 2);
        return out;
    }

private:
    QProcess m_parec;
    QByteArray m_data;
};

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

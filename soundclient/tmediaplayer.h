#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <chrono>
#include <functional>
#include <memory>

class QProcess;
class QTemporaryDir;
namespace SoundProtocol {
struct Message;
enum class Cause;
} // namespace SoundProtocol

// Plays one sound file by name. Nothing is opened until open(); close() lets the sound
// go again, so every open() starts from a fresh source.
//
// The sound system is never touched in this process: a sound process of its own
// (karate-scoreboard-sound) does the playing, started at the first need and spoken
// to over its standard input and output (soundprotocol.h). Nothing here ever waits
// for it. A sound process that does not answer in time, that says its sound server is
// gone, or that ends, is killed and replaced, so the next sound works again by itself:
// once a sound server comes back, or first appears, the next sound plays. It ends with
// this program, whatever it is doing (it is killed by the system when this one dies).
//
//               start         hello            prepare           ready
//   NoProcess ────────▶ Starting ──────▶ Idle ─────────▶ Preparing ──────▶ Idle
//                          │ prepare, play  │ play            │ play
//                          ▼                ▼                 ▼
//                        (Preparing, Playing)  Playing ◀──────┘
//                                  flowing │   │ failed, close ──▶ Idle
//                                          ▼
//                                       Sounding ── ended, failed, close ──▶ Idle
//   any state ── no answer in time, late, server gone, the process ended ──▶ NoProcess
//   any state ── retiring ──▶ NoProcess, and at once a fresh process (Starting, or
//                Preparing, Playing with the request it was sent and did not answer)
//
// Starting: a process was started and has not yet said it takes requests. Idle: one runs
// and owes no answer. Preparing, Playing: it owes the answer to a prepare or a play.
// Sounding: the sound flows and has not been played whole yet.
//
// A process retires by itself, between rounds, once its output has been started
// kOutputStartsPerProcess times (the sound system keeps memory of every start until its
// process ends): its end is no fault, and the operator hears nothing of it.
class TMediaPlayer : public QObject
{
    Q_OBJECT
public:
    enum class State
    {
        NoProcess,
        Starting,
        Idle,
        Preparing,
        Playing,
        Sounding,
    };
    enum class Event
    {
        Start, // a process was started
        Hello, // it takes requests
        Prepare,
        Play,
        Close,
        Ready,   // the output is ready
        Flowing, // the sound flows
        Ended,   // the sound has been played whole
        Refused, // the sound cannot be played (on): the file, not the sound system
        Broken,  // no answer in time, late, server gone, no device, or the process ended
        Retired, // it retires, its output stopped, and ends by itself
    };
    static State next(State state, Event event);

    using Clock = std::chrono::steady_clock;

    explicit TMediaPlayer(QObject *parent = nullptr);
    ~TMediaPlayer() override;

    // The program started as the sound process, and its arguments; soundProgram() with
    // none unless set (a test sets a fake one).
    void setProgram(const QString &program, const QStringList &arguments = {});
    // The steady clock that the answer time, the 1 s rule and the requests' times are
    // kept on; Clock::now unless replaced. deliverDue() acts at once on what is due by
    // it, for a clock moved by hand.
    void setClock(std::function<Clock::time_point()> now);
    void deliverDue() { timedOut(); }

    QString fileName() const { return m_fileName; }
    void setFileName(const QString &name) { m_fileName = name; }

    // Starts the sound process, if none runs, so that the first sound finds it ready;
    // it reaches no sound server before it is asked for a sound. Never fails.
    void warmUp();
    // Gets the sound system ready for a sound soon to come (starts the sound process,
    // readies the output device); opens no file. Never fails.
    void prepare();
    // Closes the sound if one is open; otherwise does nothing. Never fails.
    void close();
    // Opens fileName as resolve() finds it.
    // Throws std::runtime_error saying why when it is found nowhere, or when what was
    // found is no readable file. A file that holds no MP3 sound is reported through
    // playbackFailed().
    void open();
    // Starts playback from the beginning and returns at once. Never throws;
    // a failure of the sound device, or having none, is reported through playbackFailed().
    void play();

    bool isOpen() const { return m_open; }
    // The file that the last open() chose.
    QString openedPath() const { return m_openedPath; }

    State state() const { return m_state; }
    // The sound process's id; 0 while none runs.
    qint64 soundProcessId() const;
    // When the last sound's first sample went to the output, in ns of
    // std::chrono::steady_clock (benchmarks compare it with the frame that showed 00:00).
    qint64 firstSampleAt() const { return m_firstSampleAt; }

    // Where a bare file name is looked for, in order, each folder once: the current
    // directory, the program's folder, then (not on Windows) the installed data folder
    // <program's folder>/../share/<application name>.
    static QStringList searchFolders();
    // Where a bare file name resolves in searchFolders(); empty when no usable file is found.
    static QString resolve(const QString &fileName);
    // <program's folder>/../share/<application name>, where an installation puts its data.
    static QString installedDataPath();
    // The sound program: beside the program (Windows, the build tree), else where an
    // installation puts it. Never from the current folder, which is the operator's.
    // Empty when it is in neither place.
    static QString soundProgram();

signals:
    void opened(const QString &path);
    void playbackFailed(const QString &why);
    // The sound's first samples could not go out within kLate of play(): it was dropped.
    void playbackLate(const QString &why);
    // The sound was cut short by the sound process's end, too late to play it again.
    void playbackCut(const QString &why);
    // The sound is flowing: the output has taken its first samples.
    void playbackStarted();
    // A sound process was started, and has said that it takes requests (tests and
    // benchmarks watch them).
    void soundProcessStarted(qint64 pid);
    void soundProcessReady();

private:
    struct Request
    {
        quint64 id = 0;
        qint64 askedAt = 0;
        bool play = false;
        bool retried = false; // sent again to a fresh process once
        bool heard = false;   // it flowed, and was cut before it ended
    };
    struct Owed
    {
        quint64 id = 0;
        qint64 sentAt = 0; // ms of the steady clock
    };
    // Why a process was let go of.
    enum class Fault
    {
        Silent,   // the oldest request went unanswered for kAnswerTime
        Late,     // the sound was not out within kLate, and the process did not say so
        NoServer, // it says its sound server is gone, or there is no device
        Ended,    // it ended by itself
    };

    void enter(Event event);
    qint64 nowMs() const;
    void owe(quint64 id);
    void settle(quint64 id);
    void armTimer();
    void timedOut();
    bool ensureProcess();
    void send(const SoundProtocol::Message &m);
    void sendRequest();
    void readAnswers();
    void answer(const SoundProtocol::Message &m);
    void failed(SoundProtocol::Cause cause);
    void processEnded(QProcess *process);
    void retired();
    QString missingProgram() const;
    void broken(Fault fault, const QString &why);
    // Lets go of the process: killed, or left to end by itself (it retires).
    void killProcess(bool kill = true);

    QString m_program;
    QStringList m_arguments;
    std::function<Clock::time_point()> m_now = &Clock::now;
    QString m_fileName;
    QString m_openedPath;
    bool m_open = false;
    State m_state = State::NoProcess;
    QProcess *m_process = nullptr;
    bool m_answered = false; // m_process has said something
    // The last request; its answer is waited for while Preparing or Playing.
    Request m_request;
    quint64 m_lastId = 0;
    // Requests sent and not yet answered, oldest first: the answer time runs from the
    // first of them. An answer settles its request and those before it.
    QList<Owed> m_owed;
    QTimer m_answer;
    qint64 m_firstSampleAt = 0;
    // This program's own folder where a sound process keeps a sound it decoded, for the
    // ones after it; removed with the player.
    std::unique_ptr<QTemporaryDir> m_keep;
};

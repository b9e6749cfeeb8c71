#pragma once

// The program's sound process (karate-scoreboard-sound) and the requests it is sent: one
// process plays every sound of the program, the gong (TMediaPlayer) and the signals
// (SoundSignal) alike, one at a time, the gong first.
//
// The sound system is never touched in this process: the sound process does the playing,
// started at the first need and spoken to over its standard input and output
// (soundprotocol.h). Nothing here ever waits for it. A sound process that does not answer
// in time, that says its sound server is gone, or that ends, is killed and replaced, so
// the next sound works again by itself: once a sound server comes back, or first
// appears, the next sound plays. It ends with this program, whatever it is doing (it is
// killed by the system when this one dies).
//
// Each request goes through these stages, each with its own answer:
//
//              ready                            flowing             ended
//   Preparing ──────▶ (done)          Playing ──────────▶ Sounding ──────▶ (done)
//                                        │ failed, late      │ failed
//                                        ▼                   ▼
//                                  failed, late          cut (told as such)
//
// and the process's faults act on all of them at once:
// - the oldest unanswered request waits at most kAnswerTime, and a play's first samples
//   at most kLate and a grace, for the process to answer: then it is taken for hung;
// - a process hung, gone or ended is killed and replaced; what was waited for, or cut
//   short, is sent once more to the fresh one while its request is under kLate old (a
//   sound cut short is then heard again whole, once); otherwise it is told;
// - a process that retires (it says so, between rounds) is replaced at once, as no
//   fault: what it had not answered is sent to the fresh one as a first try.
//
// The clock all of it is kept on can be replaced: a test moves a clock of its own, and
// calls deliverDue(), to see what a hung process does without waiting for it.

#include "soundprotocol.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <chrono>
#include <functional>
#include <memory>

class KeepFolder;
class QProcess;

class SoundSupervisor : public QObject
{
    Q_OBJECT
public:
    using Clock = std::chrono::steady_clock;

    enum class Process
    {
        None,     // no process runs
        Starting, // one was started and has not yet said that it takes requests
        Running,
    };
    enum class Stage
    {
        None, // no such request, or it is done
        Preparing,
        Playing,
        Sounding, // its first samples are out; it has not been played whole yet
    };
    // How a request ended.
    enum class Outcome
    {
        Ready,   // the output is ready (a prepare)
        Ended,   // played whole
        Failed,  // not played: the file, or the sound system (why says which)
        Late,    // not out within kLate of its request: dropped
        Cut,     // cut short, too late to play it again
        Dropped, // a signal not played, or cut, for the gong (no fault)
    };
    struct Sound
    {
        QString path;
        int loudness = SoundProtocol::kFullLoudness;
        bool gong = true;
    };

    explicit SoundSupervisor(QObject *parent = nullptr);
    ~SoundSupervisor() override;

    // The program started as the sound process, and its arguments; soundProgram() with
    // none unless set (a test sets a fake one).
    void setProgram(const QString &program, const QStringList &arguments = {});
    // The steady clock that the answer time, the 1 s rule and the requests' times are
    // kept on; Clock::now unless replaced.
    void setClock(std::function<Clock::time_point()> now);
    // Acts at once on what is due by that clock, for a clock moved by hand.
    void deliverDue() { timedOut(); }

    // The loudness of the sounds asked for from now on, 0 to 100 % of their files' own.
    int loudness() const { return m_loudness; }
    void setLoudness(int percent);

    // Starts the sound process if none runs; false when there is no sound program.
    bool warmUp() { return ensureProcess(); }
    // Readies the output for a sound soon to come; nothing while a sound is under way,
    // which has its output ready. The request's id; 0 when none was sent.
    quint64 prepare();
    // Plays a sound; the request's id, 0 when there is no sound program. The 1 s rule
    // runs from now, however long a process takes to start.
    quint64 play(const Sound &sound);
    // Calls a request off: a sound under way stops, and its answers no longer count.
    void stop(quint64 id);

    Stage stage(quint64 id) const;
    Process process() const;
    // The sound process's id; 0 while none runs.
    qint64 processId() const;

    // The sound program: beside the program (Windows, the build tree), else where an
    // installation puts it. Never from the current folder, which is the operator's.
    // Empty when it is in neither place.
    static QString soundProgram();
    static QString programFileName();
    // What the operator is told when it is missing.
    static QString missingProgram();

signals:
    // The sound's first sample went to the output at firstSampleNs (ns of the steady
    // clock) and has been played.
    void flowing(quint64 id, qint64 firstSampleNs);
    void finished(quint64 id, SoundSupervisor::Outcome outcome, const QString &why);
    // A sound process was started, and has said that it takes requests.
    void processStarted(qint64 pid);
    void processReady();

private:
    struct Request
    {
        quint64 id = 0;
        bool play = false;
        Sound sound;
        qint64 askedAt = 0; // ms of the clock
        Stage stage = Stage::None;
        bool retried = false; // sent again to a fresh process once
        bool heard = false;   // it flowed, and was cut before it ended
    };
    struct Owed
    {
        quint64 id = 0;
        qint64 sentAt = 0; // ms of the clock
    };
    // Why a process was let go of.
    enum class Fault
    {
        Silent,   // the oldest request went unanswered for kAnswerTime
        Late,     // a sound was not out within kLate, and the process did not say so
        NoServer, // it says its sound server is gone, or there is no device
        Ended,    // it ended by itself
    };

    qint64 nowMs() const;
    Request *find(quint64 id);
    void done(quint64 id, Outcome outcome, const QString &why = {});
    void owe(quint64 id);
    void settle(quint64 id);
    void armTimer();
    void timedOut();
    bool ensureProcess();
    void send(const Request &r);
    void readAnswers();
    void answer(const SoundProtocol::Message &m);
    void failed(Request &r, SoundProtocol::Cause cause);
    void processEnded(QProcess *process);
    void broken(Fault fault, const QString &why, quint64 lateId = 0);
    void retired();
    // Lets go of the process: killed, or left to end by itself (it retires).
    void killProcess(bool kill = true);

    QString m_program;
    QStringList m_arguments;
    std::function<Clock::time_point()> m_now = &Clock::now;
    int m_loudness = SoundProtocol::kFullLoudness;
    QProcess *m_process = nullptr;
    bool m_answered = false; // m_process has said something
    bool m_hello = false;    // and that it takes requests
    quint64 m_lastId = 0;
    // Requests under way, oldest first.
    QList<Request> m_requests;
    // Requests sent and not yet answered, oldest first: the answer time runs from the
    // first of them. An answer settles its request and those before it.
    QList<Owed> m_owed;
    QTimer m_answer;
    std::unique_ptr<KeepFolder> m_keep;
};

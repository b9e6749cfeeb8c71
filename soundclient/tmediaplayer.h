#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

class SoundSupervisor;

// Plays one sound file by name: the gong. Nothing is opened until open(); close() lets
// the sound go again, so every open() starts from a fresh source.
//
// The playing is done by the program's sound process, through its supervisor
// (soundsupervisor.h), which this player makes and the program's other sounds share
// (SoundSignal): nothing here touches the sound system or waits for it, and a signal
// never cuts the gong.
//
// Its state is its own requests' over the process's:
//
//   NoProcess ── a process started ──▶ Starting ── it takes requests ──▶ Idle
//   Idle ── prepare ──▶ Preparing ── ready ──▶ Idle
//   Idle, Preparing ── play ──▶ Playing ── flowing ──▶ Sounding ── ended ──▶ Idle
//   Playing, Sounding ── failed, late, cut, close ──▶ Idle
//
// Starting: a process was started and has not yet said it takes requests. Idle: one runs
// and owes this player no answer. Preparing, Playing: it owes the answer to a prepare or a
// play. Sounding: the sound flows and has not been played whole yet. A process let go
// of takes the state to NoProcess, or to Starting with the request sent again.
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

    explicit TMediaPlayer(QObject *parent = nullptr);
    ~TMediaPlayer() override;

    QString fileName() const { return m_fileName; }
    void setFileName(const QString &name) { m_fileName = name; }

    // Starts the sound process, if none runs, so that the first sound finds it ready;
    // it reaches no sound server before it is asked for a sound. Never fails.
    void warmUp();
    // Gets the sound system ready for a sound soon to come (starts the sound process,
    // readies the output device); opens no file. Nothing while the gong is under way,
    // which has its output ready. Never fails.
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

    // The loudness of every sound the program plays from now on, the gong and the
    // signals alike: 0 to 100 % of their files' own.
    void setLoudness(int percent);
    int loudness() const;
    // The program's sound process, which the other sounds share.
    SoundSupervisor *supervisor() const { return m_supervisor; }

    State state() const;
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
    // Why a bare file name resolves to no usable file (what open() throws); empty when
    // it does.
    static QString whyNotFound(const QString &fileName);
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
    // The sound was cut short, too late to play it again, or played short of its file.
    void playbackCut(const QString &why);
    // The sound is flowing: the output has taken its first samples.
    void playbackStarted();
    // A sound process was started, and has said that it takes requests (tests and
    // benchmarks watch them).
    void soundProcessStarted(qint64 pid);
    void soundProcessReady();

private:
    QString m_fileName;
    QString m_openedPath;
    bool m_open = false;
    SoundSupervisor *m_supervisor;
    quint64 m_play = 0;    // the gong's request
    quint64 m_prepare = 0; // the output's
    qint64 m_firstSampleAt = 0;
};

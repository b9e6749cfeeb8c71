#pragma once

#include <QObject>
#include <QString>
#include <QTimer>
#include <chrono>
#include <memory>

class SoundWorker;
struct SoundRequests;

// Plays one sound file by name. Nothing is opened until open(); close() releases
// the file again, so every open() starts from a fresh source (a player that ran
// to the end of a short file would otherwise not start again).
//
// The sound system is only ever touched on a thread of its own: close(), open() and
// play() post their work there and return at once, so a sound server that hangs can
// never hold up the caller. While earlier work is still stuck there, new work is
// dropped (and said so) rather than queued behind it, and work that could only run
// after its moment has passed is skipped, so a late sound never plays.
class TMediaPlayer : public QObject
{
    Q_OBJECT
public:
    explicit TMediaPlayer(QObject *parent = nullptr);
    ~TMediaPlayer() override;

    QString fileName() const { return m_fileName; }
    void setFileName(const QString &name) { m_fileName = name; }

    // Gets the sound system ready for a sound soon to come (loads the sound module,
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
    // The object on the sound thread that does the playing, once there is one:
    // benchmarks watch the player inside it.
    QObject *soundObject() const;

    // Work that could not even begin within this is skipped: a sound played later than
    // this would only mislead. While the sound thread has been stuck this long, new
    // work is dropped.
    static constexpr std::chrono::milliseconds kLate{1000};
    // How long a sound may take to flow before the sound system counts as not
    // answering, and the operator is told.
    static constexpr std::chrono::milliseconds kAnswerTime{3000};

    // Where a bare file name resolves: the current directory first, then the program's
    // folder, then the installed data folder <program's folder>/../share/<application name>.
    // Empty when no usable file is found.
    static QString resolve(const QString &fileName);
    // <program's folder>/../share/<application name>, where an installation puts its data.
    static QString installedDataPath();

    // Ends the sound thread, waiting at most `wait` for it. False when it did not end
    // in time (it is stuck in the sound system): it is then left behind, and the
    // process should end without running its exit handlers.
    static bool shutdown(std::chrono::milliseconds wait);

signals:
    void opened(const QString &path);
    void playbackFailed(const QString &why);
    // The sound is flowing: the output has taken its first samples.
    void playbackStarted();

private:
    bool post(void (SoundWorker::*work)(const QString &), const QString &arg = QString());
    void answered(quint64 request);

    QString m_fileName;
    QString m_openedPath;
    bool m_open = false;
    SoundWorker *m_worker = nullptr;
    std::shared_ptr<SoundRequests> m_requests;
    quint64 m_request = 0;
    quint64 m_answered = ~quint64(0); // the last request that was answered
    QTimer m_answer;
};

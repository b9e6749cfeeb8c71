#pragma once

#include <QObject>
#include <QString>
#include <memory>

class QMediaPlayer;
class QAudioOutput;

// Plays one sound file by name. Nothing is opened until open(); close() releases
// the file again, so every open() starts from a fresh source (a player that ran
// to the end of a short file would otherwise not start again).
class TMediaPlayer : public QObject
{
    Q_OBJECT
public:
    explicit TMediaPlayer(QObject *parent = nullptr);
    ~TMediaPlayer() override;

    QString fileName() const { return m_fileName; }
    void setFileName(const QString &name) { m_fileName = name; }

    // Closes the sound if one is open; otherwise does nothing. Never fails.
    void close();
    // Opens fileName as resolve() finds it.
    // Throws std::runtime_error saying why when it is found nowhere, or when an
    // ".mp3" file holds no MP3 sound.
    void open();
    // Starts playback from the beginning and returns at once. Never throws;
    // a failure of the sound device, or having none, is reported through playbackFailed().
    void play();

    bool isOpen() const { return m_open; }
    // The file that the last open() chose.
    QString openedPath() const { return m_openedPath; }

    // Where a bare file name resolves: the current directory first, then the program's
    // folder, then the installed data folder <program's folder>/../share/<application name>.
    static QString resolve(const QString &fileName);
    // <program's folder>/../share/<application name>, where an installation puts its data.
    static QString installedDataPath();

signals:
    void opened(const QString &path);
    void playbackFailed(const QString &why);
    void playbackStarted();

private:
    void ensurePlayer();

    QString m_fileName;
    QString m_openedPath;
    bool m_open = false;
    QMediaPlayer *m_player = nullptr;
    QAudioOutput *m_output = nullptr;
};

#pragma once

#include <QObject>
#include <QString>

class SoundSupervisor;

// A sound of the program other than the gong (a warning before time-up, a countdown's
// signal), played by name through the gong's sound process (TMediaPlayer::supervisor()):
// the file is looked for as the gong is, and the sound is one of the process's, one at a
// time. It never cuts the gong: asked for while the gong sounds it is dropped, and a gong
// asked for while it sounds replaces it; either is told by dropped(), which is no fault.
class SoundSignal : public QObject
{
    Q_OBJECT
public:
    explicit SoundSignal(SoundSupervisor *supervisor, QObject *parent = nullptr);
    ~SoundSignal() override;

    QString fileName() const { return m_fileName; }
    void setFileName(const QString &name) { m_fileName = name; }

    // Plays fileName from its start at `loudness` % of the file's own (below 0: the level
    // of every sound, TMediaPlayer::setLoudness) and returns at once. A sound of its own
    // still under way is called off first. What becomes of it is told by the signals.
    void play(int loudness = -1);
    // Calls off its sound under way; nothing is told of it.
    void stop();
    // Asked for, and not yet played whole or given up.
    bool isPlaying() const;

signals:
    // Its first samples have gone out.
    void started();
    // It has been played whole.
    void ended();
    // Not played: the file, or the sound system (why says which, for the operator).
    void failed(const QString &why);
    // Not out within 1 s of play(): dropped.
    void late(const QString &why);
    // Cut short, too late to play it again.
    void cut(const QString &why);
    // Not played, or cut short, for the gong.
    void dropped();

private:
    SoundSupervisor *m_supervisor;
    QString m_fileName;
    quint64 m_play = 0;
};

#pragma once

// What the sound process's answers (answers.h) ask of its player, and hear from it. The
// player names the sound each of its events is about by the number it was given with
// it: the answers need keep no guess of their own of which sound is which.

#include "soundprotocol.h"

#include <QObject>
#include <QString>

struct SoundRequest
{
    QString path;
    qint64 askedMs = 0; // when it was asked for, in ms of the steady clock
    int loudness = SoundProtocol::kFullLoudness;
    bool gong = true;
};

class SoundPlayer : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    // Starts the output flowing silence; false when there is no output device. readied()
    // follows once the server plays it (at once when it does already).
    virtual bool prepare() = 0;
    // Plays the file as asked; the answer comes as flowing() and ended(), or failed(),
    // each naming `sound`. A sound it replaces, or drops, is named in its own failed().
    virtual void play(quint64 sound, const SoundRequest &request) = 0;
    // Stops the sound under way; it is not answered.
    virtual void stop() = 0;

signals:
    // The output flows: the server plays what it is given.
    void readied();
    // The sound's first sample went to the output at firstSampleNs (ns of the steady
    // clock), and the server has played past it.
    void flowing(quint64 sound, qint64 firstSampleNs);
    // The sound has been played whole.
    void ended(quint64 sound);
    void failed(quint64 sound, SoundProtocol::Cause cause);
    // The output stopped by itself (the sound server went away).
    void lost();
    // It takes no more sounds, and its process is to end.
    void retiring();
};

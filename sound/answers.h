#pragma once

// The sound process's answers: each request line it reads (soundprotocol.h) is handed to
// the player and answered, finally, once: a prepare by ready or failed, a play by ended,
// failed or stopped, a stop by stopped (the same answer as its play's, when it calls one
// off). A play's flowing comes before its final answer. Retiring stands for every answer
// not yet given: the program sends those requests again to a fresh process.

#include "soundplayer.h"
#include "soundprotocol.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <functional>

class Answers : public QObject
{
    Q_OBJECT
public:
    using Say = std::function<void(const SoundProtocol::Message &)>;
    using Now = std::function<qint64()>; // ms of the steady clock

    Answers(SoundPlayer *player, Say say, Now nowMs = &SoundProtocol::monotonicMs,
            QObject *parent = nullptr);

    void handle(const QByteArray &line);

signals:
    // It said that it retires: its process ends now.
    void retired();

private:
    // The final answer to a request still open, and only to one.
    void settle(QList<quint64> &open, quint64 id, const SoundProtocol::Message &m);
    void readyAll();

    SoundPlayer *m_player;
    Say m_say;
    Now m_nowMs;
    QList<quint64> m_preparing; // prepares waiting for the output to flow
    QList<quint64> m_playing;   // plays not yet answered finally
};

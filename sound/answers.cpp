#include "answers.h"

#include <cstdio>
#include <utility>

using SoundProtocol::Cause;
using SoundProtocol::Message;

Answers::Answers(SoundPlayer *player, Say say, Now nowMs, QObject *parent)
    : QObject(parent), m_player(player), m_say(std::move(say)), m_nowMs(std::move(nowMs))
{
    connect(player, &SoundPlayer::readied, this, &Answers::readyAll);
    connect(player, &SoundPlayer::flowing, this, [this](quint64 sound, qint64 firstSampleNs) {
        if (!m_playing.contains(sound)) return;
        // Its output flows too.
        readyAll();
        m_say(SoundProtocol::message(Message::Kind::Flowing, sound, firstSampleNs));
    });
    connect(player, &SoundPlayer::ended, this, [this](quint64 sound) {
        settle(m_playing, sound, SoundProtocol::message(Message::Kind::Ended, sound));
    });
    connect(player, &SoundPlayer::failed, this, [this](quint64 sound, Cause cause) {
        settle(m_playing, sound, SoundProtocol::failure(sound, cause));
    });
    connect(player, &SoundPlayer::lost, this, [this] {
        // What is waited for hears why; otherwise the program learns it unasked.
        if (m_preparing.isEmpty() && m_playing.isEmpty()) {
            m_say(SoundProtocol::message(Message::Kind::Gone));
            return;
        }
        for (quint64 id : std::exchange(m_preparing, {}))
            m_say(SoundProtocol::failure(id, Cause::NoDevice));
        for (quint64 id : std::exchange(m_playing, {}))
            m_say(SoundProtocol::failure(id, Cause::NoDevice));
    });
    connect(player, &SoundPlayer::retiring, this, [this] {
        // The program starts a fresh process, and sends it again whatever this one was
        // sent and did not answer.
        m_say(SoundProtocol::message(Message::Kind::Retiring));
        emit retired();
    });
}

void Answers::settle(QList<quint64> &open, quint64 id, const Message &m)
{
    // A back end may fail a sound twice, or after it was stopped.
    if (open.removeAll(id) == 0) return;
    m_say(m);
}

void Answers::readyAll()
{
    for (quint64 id : std::exchange(m_preparing, {}))
        m_say(SoundProtocol::message(Message::Kind::Ready, id));
}

void Answers::handle(const QByteArray &line)
{
    const std::optional<Message> m = SoundProtocol::decode(line);
    if (!m) {
        std::fprintf(stderr, "karate-scoreboard-sound: not understood: %s\n",
                     line.left(200).constData());
        return;
    }
    // Asked for too long ago (this process was held up): it would only come late.
    const bool late = m_nowMs() - m->time > SoundProtocol::kLate.count();
    switch (m->kind) {
    case Message::Kind::Prepare:
        if (late) {
            m_say(SoundProtocol::failure(m->id, Cause::Late));
            break;
        }
        m_preparing.append(m->id);
        if (!m_player->prepare())
            settle(m_preparing, m->id, SoundProtocol::failure(m->id, Cause::NoDevice));
        break;
    case Message::Kind::Play:
        if (late) {
            m_say(SoundProtocol::failure(m->id, Cause::Late));
            break;
        }
        m_playing.append(m->id);
        m_player->play(m->id, {m->path, m->time, m->loudness, m->gong});
        break;
    case Message::Kind::Stop:
        // Only its own sound: another may have replaced it.
        if (m_playing.removeAll(m->id) > 0) m_player->stop();
        m_say(SoundProtocol::message(Message::Kind::Stopped, m->id));
        break;
    default:
        break;
    }
}

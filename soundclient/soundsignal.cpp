/*
 * Narrows the supervisor's signals, which tell of every request, down to the one sound this object
 * last asked for. m_play holds that request's id and filters both connections; request ids count
 * up from 1, so 0 matches none.
 */
#include "soundsignal.h"

#include "soundsupervisor.h"
#include "tmediaplayer.h"

#include <utility>

SoundSignal::SoundSignal(SoundSupervisor *supervisor, QObject *parent)
    : QObject(parent), m_supervisor(supervisor)
{
    connect(m_supervisor, &SoundSupervisor::flowing, this, [this](quint64 id) {
        if (id == m_play) emit started();
    });
    connect(m_supervisor, &SoundSupervisor::finished, this,
            [this](quint64 id, SoundSupervisor::Outcome outcome, const QString &why) {
                if (id != m_play) return;
                switch (outcome) {
                case SoundSupervisor::Outcome::Ended:
                    emit ended();
                    break;
                case SoundSupervisor::Outcome::Failed:
                    emit failed(why);
                    break;
                case SoundSupervisor::Outcome::Late:
                    emit late(why);
                    break;
                case SoundSupervisor::Outcome::Cut:
                    emit cut(why);
                    break;
                case SoundSupervisor::Outcome::Dropped:
                    emit dropped();
                    break;
                // Answers a prepare only; a play never ends this way.
                case SoundSupervisor::Outcome::Ready:
                    break;
                }
            });
}

SoundSignal::~SoundSignal() = default;

void SoundSignal::play(int loudness)
{
    // Comes before the file is looked for, so the earlier sound ends even when the new one is not
    // found.
    stop();
    const QString path = TMediaPlayer::resolve(m_fileName);
    if (path.isEmpty()) {
        emit failed(TMediaPlayer::whyNotFound(m_fileName));
        return;
    }
    // -1 takes the supervisor's level, while 0 is kept and plays silently; 150 is clamped to 100
    // there.
    m_play = m_supervisor->play({path, loudness < 0 ? m_supervisor->loudness() : loudness, false});
    // With id 0 no request exists, so no finished() would tell of it.
    if (m_play == 0) emit failed(SoundSupervisor::missingProgram());
}

void SoundSignal::stop()
{
    // An id already done is not found by the supervisor and is ignored.
    m_supervisor->stop(std::exchange(m_play, 0));
}

bool SoundSignal::isPlaying() const
{
    // m_play keeps its id after the sound ends; the supervisor has removed the request before it
    // emits finished(), so this is already false in a slot on ended().
    return m_supervisor->stage(m_play) != SoundSupervisor::Stage::None;
}

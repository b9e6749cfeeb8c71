#include "gongplayer.h"

#include <QAudioBuffer>
#include <cstdio>
#include <mutex>
#include <thread>
#include <utility>

using namespace std::chrono;
using SoundProtocol::Cause;

// Where a read's result goes: to the player while it lives. A read runs on a thread of
// its own, which a read that hangs (a failing stick, a network folder gone) may hold
// for good; the sound waits for it no longer than its 1 s.
struct GongPlayer::Mailbox
{
    std::mutex mutex;
    GongPlayer *player = nullptr;
};

GongPlayer::GongPlayer(QObject *parent)
    : SoundPlayer(parent), m_mailbox(std::make_shared<Mailbox>())
{
    m_mailbox->player = this;
    m_idle.setSingleShot(true);
    connect(&m_idle, &QTimer::timeout, this, &GongPlayer::idleTimeout);
    // Between play() and the sound reaching the hall, and until it has been played:
    // a few ms late at most.
    m_watch.setInterval(5);
    m_watch.setTimerType(Qt::PreciseTimer);
    connect(&m_watch, &QTimer::timeout, this, &GongPlayer::watch);

    connect(&m_output, &SoundOutput::readied, this, &GongPlayer::readied);
    connect(&m_output, &SoundOutput::firstOut, this, [this](qint64 firstSampleNs) {
        if (m_state != State::Sounding) return;
        enter(Event::FirstOut);
        emit flowing(m_sound.id, firstSampleNs);
    });
    connect(&m_output, &SoundOutput::lost, this, [this] {
        m_watch.stop();
        if (m_decoder.state() == SoundDecoder::State::Reading) m_decoder.stop();
        m_output.endSound(false);
        m_sound = {};
        enter(Event::NoOutput);
        emit lost();
    });
    connect(&m_decoder, &SoundDecoder::decoded, this, &GongPlayer::take);
    connect(&m_decoder, &SoundDecoder::finished, this, [this] { decodingOver(true); });
    connect(&m_decoder, &SoundDecoder::failed, this, [this] { decodingOver(false); });
}

// Not run in the sound process, which ends without a teardown.
GongPlayer::~GongPlayer()
{
    const std::lock_guard lock(m_mailbox->mutex);
    m_mailbox->player = nullptr;
}

PcmFormat GongPlayer::pcmFormat() const
{
    const QAudioFormat f = m_output.format();
    return {f.sampleRate(), f.channelCount(), int(f.sampleFormat()), f.bytesPerFrame()};
}

void GongPlayer::warmUp()
{
    // Not as a sound begins, which it would hold up on this thread: after it.
    if (sounding()) {
        m_warmUpAfterSound = true;
        return;
    }
    m_decoder.warmUp();
}

bool GongPlayer::prepare()
{
    if (!m_output.start()) {
        enter(Event::NoOutput);
        return false;
    }
    m_decoder.setFormat(m_output.format());
    enter(Event::Prepare);
    if (m_state == State::Ready) m_idle.start(SoundProtocol::kIdlePrepared);
    warmUp();
    if (m_output.flows()) emit readied();
    return true;
}

void GongPlayer::play(quint64 sound, const SoundRequest &request)
{
    if (m_state == State::Retired) return;
    if (sounding()) {
        if (m_sound.gong && !request.gong) {
            emit failed(sound, Cause::Busy);
            return;
        }
        const quint64 before = m_sound.id;
        finish(Event::Stop, Cause::Replaced, true);
        emit failed(before, Cause::Replaced);
    }
    // What the output holds ahead of the hall, and a top-up, before the limit: a first
    // sample written by then is out in time.
    const qint64 lateNs = (request.askedMs + SoundProtocol::kLate.count()) * 1000000;
    m_sound = {};
    m_sound.id = sound;
    m_sound.gong = request.gong;
    m_sound.gain = float(request.loudness) / SoundProtocol::kFullLoudness;
    m_sound.lateNs = lateNs;
    m_sound.writeByNs =
        lateNs - duration_cast<nanoseconds>(SoundOutput::kBuffer + SoundOutput::kTopUp).count();
    m_idle.stop();
    enter(Event::Play);
    m_watch.start();
    read(sound, request.path);
}

void GongPlayer::stop()
{
    if (sounding()) finish(Event::Stop, Cause::Replaced, true);
}

void GongPlayer::read(quint64 sound, const QString &path)
{
    std::thread([mailbox = m_mailbox, sound, path] {
        SoundFile::Read result = SoundFile::Read::Failed;
        SoundFile file = SoundFile::read(path, &result);
        const std::lock_guard lock(mailbox->mutex);
        if (!mailbox->player) return;
        QMetaObject::invokeMethod(
            mailbox->player,
            [player = mailbox->player, sound, file = std::move(file), result] {
                player->fileRead(sound, file, result);
            },
            Qt::QueuedConnection);
    }).detach();
}

void GongPlayer::fileRead(quint64 sound, const SoundFile &file, SoundFile::Read result)
{
    // Called off, replaced or too late already.
    if (sound != m_sound.id || m_state != State::Sounding) return;
    m_sound.read = true;
    if (result != SoundFile::Read::Whole) {
        finish(Event::Failed,
               result == SoundFile::Read::Failed ? Cause::Unreadable : Cause::Undecodable, true);
        return;
    }
    // Refused here, as a device chosen by the file's type would: the decoder would only
    // say so later, and in its own words.
    if (file.path.endsWith(QStringLiteral(".mp3"), Qt::CaseInsensitive) &&
        !SoundFile::isMp3(file.bytes)) {
        finish(Event::Failed, Cause::NotMp3, true);
        return;
    }
    // Without an output nothing is decoded.
    if (!m_output.start()) {
        finish(Event::Failed, Cause::NoDevice, true);
        return;
    }
    m_decoder.setFormat(m_output.format());
    m_sound.file = file;
    // A sound played many times a day from the same file is decoded once. (Each decoding
    // is also one more pass through Wine's Media Foundation, which is not steady.)
    const QByteArray kept = m_kept.find(file, pcmFormat());
    m_sound.decoded = m_sound.whole = m_sound.endsWell = !kept.isEmpty();
    m_output.beginSound(kept, m_sound.gain, m_sound.writeByNs);
    if (!m_sound.decoded) m_decoder.read(file.bytes);
}

void GongPlayer::take(const QAudioBuffer &buffer)
{
    if (!sounding()) return;
    if (buffer.format() != m_output.format()) {
        // The decoder could not convert: the output follows the sound, at the cost of a
        // restart.
        if (!m_output.follow(buffer.format())) return;
        m_decoder.setFormat(buffer.format());
    }
    m_output.addToSound(buffer.constData<char>(), buffer.byteCount());
}

// The decoder has given all it will. Kept if that is all the file holds; ended, once
// heard, unless it is short of what the file holds, or the decoder failed. A sound with
// nothing to let through fails now.
void GongPlayer::decodingOver(bool finished)
{
    if (!sounding()) return;
    m_sound.decoded = true;
    const QByteArray &pcm = m_output.sound();
    m_sound.whole = finished && KeptSounds::whole(m_sound.file, pcmFormat(), pcm.size());
    // A file that does not say how long it plays is taken at its decoder's word.
    m_sound.endsWell =
        m_sound.whole || (finished && SoundFile::heldUs(m_sound.file.bytes) < 0 && !pcm.isEmpty());
    if (m_sound.whole)
        m_kept.keep(m_sound.file, pcmFormat(), pcm);
    else if (pcm.isEmpty())
        finish(Event::Failed, Cause::Undecodable, true);
}

void GongPlayer::watch()
{
    const qint64 now = SoundProtocol::monotonicNs();
    if (m_state == State::Sounding) {
        m_output.pump();
        // Late because of its file (a failing stick, a slow network folder), which the
        // operator can mend, or of the sound system.
        if (m_state == State::Sounding &&
            (now >= m_sound.lateNs || (!m_output.soundStarted() && now >= m_sound.writeByNs)))
            finish(Event::Failed, m_sound.read ? Cause::Late : Cause::SlowFile, true);
        return;
    }
    if (m_state != State::Flowing || !m_output.running()) {
        m_watch.stop();
        return;
    }
    if (!m_output.soundWritten()) return;
    // All of it written: played once its length, and the buffer ahead of it, have
    // passed since its first sample went out.
    const qint64 lengthUs =
        m_output.soundUs() + duration_cast<microseconds>(SoundOutput::kBuffer).count();
    const qint64 sinceUs = (now - m_output.firstSampleNs()) / 1000;
    if (sinceUs < lengthUs) return;
    if (!m_sound.decoded) {
        if (sinceUs < lengthUs + duration_cast<microseconds>(kDecoderStall).count()) return;
        std::fprintf(stderr,
                     "karate-scoreboard-sound: the decoder stopped giving sound (%lld ms of "
                     "it decoded); a fresh one takes the next sound\n",
                     m_output.soundUs() / 1000);
        m_decoder.abandon();
        m_sound.decoded = true;
        m_sound.whole = m_sound.endsWell =
            KeptSounds::whole(m_sound.file, pcmFormat(), m_output.sound().size());
        // Heard whole: kept as a finished decoding would be, so that no later sound
        // decodes it again (each decoding may stick as this one did). Otherwise the next
        // sound gets a fresh process, which leaves the stuck threads behind with this one.
        if (m_sound.whole)
            m_kept.keep(m_sound.file, pcmFormat(), m_output.sound());
        else
            m_retireAtRest = true;
    }
    if (m_sound.endsWell)
        finish(Event::Ended, Cause::Undecodable, false);
    else
        finish(Event::Failed, Cause::Undecodable, false);
}

void GongPlayer::finish(Event event, Cause cause, bool cut)
{
    const quint64 sound = m_sound.id;
    m_watch.stop();
    if (m_decoder.state() == SoundDecoder::State::Reading) m_decoder.stop();
    m_output.endSound(cut);
    m_sound = {};
    enter(event);
    // A sound refused before its output started leaves none to rest.
    if (!m_output.running()) enter(Event::IdleTimeout);
    if (m_state == State::Ready) m_idle.start(SoundProtocol::kIdleAfterSound);
    if (std::exchange(m_warmUpAfterSound, false)) QTimer::singleShot(0, this, &GongPlayer::warmUp);
    if (event == Event::Ended)
        emit ended(sound);
    else if (event == Event::Failed)
        emit failed(sound, cause);
}

void GongPlayer::idleTimeout()
{
    if (m_state != State::Ready) return;
    m_output.stop();
    enter(Event::IdleTimeout);
    // Only here, with nothing sounding or asked for: a process that retires mid-round
    // would cost a gong its readied output.
    if (m_output.starts() < SoundProtocol::kOutputStartsPerProcess && !m_retireAtRest) return;
    enter(Event::Retire);
    emit retiring();
}

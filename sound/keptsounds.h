#pragma once

// The sounds decoded whole, kept so that a sound is decoded once a day and not at every
// play: in memory for this process, and in a folder the program hands to each of its
// sound processes (they retire after a few rounds) for the ones after it. Qt Core only.
//
// A sound is kept only when it is known to be whole: as long as its file says it plays
// (SoundFile::heldUs), within kWholeWithin. It is found again only for the same file with
// the same content (path, size, time and digest) and in the same format; anything else
// (a file changed, a format that does not match, a kept file cut short or grown) is
// decoded afresh, never played stale.

#include "soundfile.h"

#include <QByteArray>
#include <QString>
#include <chrono>
#include <vector>

// Samples as an output takes them: what a kept sound must match.
struct PcmFormat
{
    int sampleRate = 0;
    int channels = 0;
    int sampleFormat = 0; // QAudioFormat::SampleFormat's value
    int bytesPerFrame = 0;

    bool operator==(const PcmFormat &) const = default;
    bool isValid() const { return sampleRate > 0 && channels > 0 && bytesPerFrame > 0; }
    qint64 durationUs(qint64 bytes) const
    {
        return isValid() ? bytes / bytesPerFrame * 1000000 / sampleRate : 0;
    }
};

class KeptSounds
{
public:
    // The most of one sound that is kept: about a minute of CD-quality stereo.
    static constexpr qsizetype kKeepAtMost = 12 * 1024 * 1024;
    // How many sounds this process holds in memory (the gong and a few signals).
    static constexpr int kHeldAtMost = 6;
    // A sound decoded to within this of what its file holds counts as whole: decoders
    // differ by a frame or two and an encoder's delay at either end.
    static constexpr std::chrono::milliseconds kWholeWithin{100};

    explicit KeptSounds(const QString &folder = {}) : m_folder(folder) {}
    // Empty: kept in this process only.
    void setFolder(const QString &folder) { m_folder = folder; }

    // What was decoded from this file as it is now, in this format; empty when none is kept.
    QByteArray find(const SoundFile &file, const PcmFormat &format);
    // Keeps what was decoded from the file if it is whole: in memory, and in the folder
    // (written whole or not at all). False when it is not kept.
    bool keep(const SoundFile &file, const PcmFormat &format, const QByteArray &pcm);

    // Whether `bytes` of samples in `format` are the whole sound the file holds.
    static bool whole(const SoundFile &file, const PcmFormat &format, qint64 bytes);
    // The kept file of the sound from `path` in a folder.
    static QString keptFile(const QString &folder, const QString &path);

private:
    struct Kept
    {
        SoundFile file; // without its bytes
        PcmFormat format;
        QByteArray pcm;
        quint64 used = 0;
    };

    QByteArray hold(const SoundFile &file, const PcmFormat &format, const QByteArray &pcm);
    QByteArray fromFolder(const SoundFile &file, const PcmFormat &format) const;

    QString m_folder;
    std::vector<Kept> m_held;
    quint64 m_uses = 0;
};

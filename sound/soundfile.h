#pragma once

// A sound file as the player read it: its bytes, what tells this content apart from any
// other (its path, size, time and a digest of the bytes), and how long the sound they hold
// plays as far as the file itself says. Qt Core only.

#include <QByteArray>
#include <QDateTime>
#include <QString>

struct SoundFile
{
    enum class Read
    {
        Whole,    // read to its end
        Failed,   // the system could not read it (a failing stick, a lost network folder)
        TooLarge, // larger than any sound the program plays
    };

    QString path; // absolute
    qint64 size = -1;
    QDateTime modified;
    QByteArray digest; // of the bytes
    QByteArray bytes;

    // Larger than this is no signal or gong: about half an hour of MP3.
    static constexpr qint64 kReadAtMost = 32 * 1024 * 1024;

    // Reads the whole file; what it says is in *result.
    static SoundFile read(const QString &path, Read *result);
    // The same file with the same content: what was decoded from one is the other's.
    bool sameAs(const SoundFile &other) const
    {
        return !path.isEmpty() && path == other.path && size == other.size &&
               modified == other.modified && digest == other.digest;
    }

    // An MP3 stream starts with an ID3 tag or with the sync word of an MPEG audio frame.
    static bool isMp3(const QByteArray &bytes);
    // How long the sound in `bytes` plays, in µs, by what the file says of itself: an
    // MP3's frames (or its Xing or VBRI header), a WAV file's data. -1 when it cannot say.
    // Bytes that are no frame where a frame should be are counted at the frames' rate:
    // a damaged half still stands for the time it should have played.
    static qint64 heldUs(const QByteArray &bytes);
};

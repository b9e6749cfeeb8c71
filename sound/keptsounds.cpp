/*
 * Looks up decoded samples first in memory, then in the folder, and puts what the folder gives
 * into memory so that the next lookup stops there. Samples pass the same wholeness check before
 * they are written and after they are read back. A file in the folder is a header line followed by
 * raw samples, and any mismatch counts as nothing kept.
 */
#include "keptsounds.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <algorithm>

namespace {

constexpr char kMagic[] = "karate-scoreboard kept 2";

// The line before a kept sound's samples: everything that must match for it to be played.
QByteArray header(const SoundFile &file, const PcmFormat &format, qint64 pcmBytes)
{
    // The path is percent-encoded, so it adds no space or line break, and the byte count stays the
    // second word from the end.
    return QByteArray(kMagic) + ' ' + QByteArray::number(file.size) + ' ' +
           QByteArray::number(file.modified.toMSecsSinceEpoch()) + ' ' + file.digest.toHex() + ' ' +
           QByteArray::number(format.sampleRate) + ' ' + QByteArray::number(format.channels) + ' ' +
           QByteArray::number(format.sampleFormat) + ' ' +
           QByteArray::number(format.bytesPerFrame) + ' ' + QByteArray::number(pcmBytes) + ' ' +
           file.path.toUtf8().toPercentEncoding() + '\n';
}

} // namespace

bool KeptSounds::whole(const SoundFile &file, const PcmFormat &format, qint64 bytes)
{
    // Needs the file's bytes still loaded; a length that cannot be told (-1) means not whole.
    const qint64 held = SoundFile::heldUs(file.bytes);
    if (held <= 0 || bytes <= 0 || !format.isValid()) return false;
    const qint64 within = std::chrono::microseconds(kWholeWithin).count();
    // At 44100 Hz and 4 bytes a frame, 176400 bytes last 1000000 us: a file holding 1080000 us
    // passes, one holding 1150000 us does not.
    return qAbs(format.durationUs(bytes) - held) <= within;
}

QString KeptSounds::keptFile(const QString &folder, const QString &path)
{
    const QByteArray name =
        QCryptographicHash::hash(path.toUtf8(), QCryptographicHash::Sha1).toHex().left(20);
    return QDir(folder).filePath(QString::fromLatin1(name + ".pcm"));
}

QByteArray KeptSounds::find(const SoundFile &file, const PcmFormat &format)
{
    for (Kept &k : m_held) {
        if (k.file.sameAs(file) && k.format == format) {
            k.used = ++m_uses;
            return k.pcm;
        }
    }
    const QByteArray pcm = fromFolder(file, format);
    return pcm.isEmpty() ? pcm : hold(file, format, pcm);
}

// A sound an earlier process kept, if it came from this file as it is now: its header
// names it, and its samples are all there, no more, and whole.
QByteArray KeptSounds::fromFolder(const SoundFile &file, const PcmFormat &format) const
{
    if (m_folder.isEmpty()) return {};
    QFile in(keptFile(m_folder, file.path));
    if (!in.open(QIODevice::ReadOnly)) return {};
    const QByteArray line = in.readLine(4096);
    const QList<QByteArray> words = line.split(' ');
    if (words.size() < 3) return {};
    // The count comes from the line itself; rebuilding the header with it then checks every other
    // field in one comparison.
    const qint64 bytes = words.at(words.size() - 2).toLongLong();
    if (bytes <= 0 || bytes > kKeepAtMost || line != header(file, format, bytes)) return {};
    // Asks for one byte too many, so that a file that has grown shows by its size.
    QByteArray pcm = in.read(bytes + 1);
    if (pcm.size() != bytes || bytes % format.bytesPerFrame != 0 || !whole(file, format, bytes))
        return {};
    return pcm;
}

bool KeptSounds::keep(const SoundFile &file, const PcmFormat &format, const QByteArray &pcm)
{
    if (pcm.size() > kKeepAtMost || !whole(file, format, pcm.size())) return false;
    hold(file, format, pcm);
    if (m_folder.isEmpty()) return true;
    // A failed write leaves any earlier kept file in place, and the sound still counts as kept, in
    // memory.
    QSaveFile out(keptFile(m_folder, file.path));
    if (out.open(QIODevice::WriteOnly)) {
        out.write(header(file, format, pcm.size()));
        out.write(pcm);
        out.commit();
    }
    return true;
}

QByteArray KeptSounds::hold(const SoundFile &file, const PcmFormat &format, const QByteArray &pcm)
{
    // One sound a file: a file that changed replaces what was decoded from it.
    std::erase_if(m_held, [&](const Kept &k) { return k.file.path == file.path; });
    // Makes room before adding, dropping the sound with the lowest use number.
    if (m_held.size() >= size_t(kHeldAtMost)) {
        m_held.erase(
            std::min_element(m_held.begin(), m_held.end(),
                             [](const Kept &a, const Kept &b) { return a.used < b.used; }));
    }
    SoundFile identity = file;
    identity.bytes.clear();
    m_held.push_back({identity, format, pcm, ++m_uses});
    return pcm;
}

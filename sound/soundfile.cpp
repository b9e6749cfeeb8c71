#include "soundfile.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <optional>

SoundFile SoundFile::read(const QString &path, Read *result)
{
    const QFileInfo info(path);
    SoundFile file;
    file.path = info.absoluteFilePath();
    file.size = info.size();
    file.modified = info.lastModified();
    *result = Read::Failed;
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly)) return file;
    if (in.size() > kReadAtMost) {
        *result = Read::TooLarge;
        return file;
    }
    const qint64 size = in.size();
    file.bytes = in.read(kReadAtMost + 1);
    // A read that fails after a part of the file came may leave the part, not an error.
    if (in.error() != QFileDevice::NoError || file.bytes.size() < size) {
        file.bytes.clear();
        return file;
    }
    if (file.bytes.size() > kReadAtMost) {
        *result = Read::TooLarge;
        file.bytes.clear();
        return file;
    }
    // What was read is what is named: a file written meanwhile has its new size.
    file.size = file.bytes.size();
    file.digest = QCryptographicHash::hash(file.bytes, QCryptographicHash::Sha1);
    *result = Read::Whole;
    return file;
}

namespace {

quint32 bigEndian(const QByteArray &b, qsizetype at)
{
    return quint32(uchar(b[at])) << 24 | quint32(uchar(b[at + 1])) << 16 |
           quint32(uchar(b[at + 2])) << 8 | quint32(uchar(b[at + 3]));
}

quint32 littleEndian(const QByteArray &b, qsizetype at, int bytes)
{
    quint32 v = 0;
    for (int i = bytes - 1; i >= 0; --i)
        v = v << 8 | uchar(b[at + i]);
    return v;
}

// An MPEG audio frame's header, as far as the length of the file's sound needs it.
struct Frame
{
    int bytes = 0;   // the whole frame, header included
    int samples = 0; // per channel
    int rate = 0;
    int sideInfo = 0; // bytes after the header before the Xing tag
};

std::optional<Frame> frameAt(const QByteArray &b, qsizetype at)
{
    if (at + 4 > b.size() || uchar(b[at]) != 0xFF || (uchar(b[at + 1]) & 0xE0) != 0xE0)
        return std::nullopt;
    const int version = (uchar(b[at + 1]) >> 3) & 3; // 0: 2.5, 2: 2, 3: 1
    const int layer = (uchar(b[at + 1]) >> 1) & 3;   // 1: III, 2: II, 3: I
    const int bitrateIndex = uchar(b[at + 2]) >> 4;
    const int rateIndex = (uchar(b[at + 2]) >> 2) & 3;
    const int padding = (uchar(b[at + 2]) >> 1) & 1;
    const bool mono = (uchar(b[at + 3]) >> 6) == 3;
    // Reserved values, and the free format, whose frames say nothing of their length.
    if (version == 1 || layer == 0 || bitrateIndex == 0 || bitrateIndex == 15 || rateIndex == 3)
        return std::nullopt;
    static constexpr int kBitrates[2][3][15] = {
        // MPEG-1: layers I, II, III
        {{0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448},
         {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384},
         {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320}},
        // MPEG-2 and 2.5: layer I, then II and III
        {{0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256},
         {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160},
         {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160}},
    };
    static constexpr int kRates[3] = {44100, 48000, 32000};
    const bool mpeg1 = version == 3;
    Frame f;
    f.rate = kRates[rateIndex] >> (mpeg1 ? 0 : version == 2 ? 1 : 2);
    const int kbps = kBitrates[mpeg1 ? 0 : 1][3 - layer][bitrateIndex];
    if (layer == 3) {
        f.samples = 384;
        f.bytes = (12 * kbps * 1000 / f.rate + padding) * 4;
    } else {
        f.samples = layer == 1 && !mpeg1 ? 576 : 1152;
        f.bytes = f.samples / 8 * kbps * 1000 / f.rate + padding;
    }
    f.sideInfo = mpeg1 ? (mono ? 17 : 32) : (mono ? 9 : 17);
    return f;
}

qint64 micros(qint64 samples, int rate)
{
    return samples * 1000000 / rate;
}

qint64 mp3HeldUs(const QByteArray &b)
{
    qsizetype begin = 0;
    // ID3v2 tags before the sound: their size is in seven-bit bytes.
    while (begin + 10 <= b.size() && b.mid(begin, 3) == "ID3") {
        qint64 size = 0;
        for (int i = 6; i < 10; ++i)
            size = size << 7 | (uchar(b[begin + i]) & 0x7F);
        begin += 10 + size + ((uchar(b[begin + 5]) & 0x10) ? 10 : 0);
    }
    qsizetype end = b.size();
    // An ID3v1 tag, and an APE tag, after it.
    if (end - begin >= 128 && b.mid(end - 128, 3) == "TAG") end -= 128;
    if (end - begin >= 32 && b.mid(end - 32, 8) == "APETAGEX")
        end -= qsizetype(littleEndian(b, end - 32 + 12, 4)) +
               ((uchar(b[end - 32 + 23]) & 0x80) ? 32 : 0);
    // The first frame, past a little padding or junk if there is any.
    std::optional<Frame> first;
    for (const qsizetype limit = std::min(end, begin + 4096); begin + 4 <= limit; ++begin) {
        first = frameAt(b, begin);
        if (first && (begin + first->bytes >= end || frameAt(b, begin + first->bytes))) break;
        first.reset();
    }
    if (!first) return -1;
    // An encoder's own count of its frames, in the first frame (Xing, Info or VBRI).
    const qsizetype xing = begin + 4 + first->sideInfo;
    if (xing + 12 <= end && (b.mid(xing, 4) == "Xing" || b.mid(xing, 4) == "Info") &&
        (bigEndian(b, xing + 4) & 1))
        return micros(qint64(bigEndian(b, xing + 8)) * first->samples, first->rate);
    const qsizetype vbri = begin + 4 + 32;
    if (vbri + 18 <= end && b.mid(vbri, 4) == "VBRI")
        return micros(qint64(bigEndian(b, vbri + 14)) * first->samples, first->rate);
    // Otherwise frame by frame; what follows the last good frame counts at their rate.
    qsizetype at = begin;
    qint64 samples = 0;
    while (at < end) {
        const std::optional<Frame> f = frameAt(b, at);
        if (!f || at + f->bytes > end) break;
        samples += f->samples;
        at += f->bytes;
    }
    if (samples == 0) return -1;
    const qint64 us = micros(samples, first->rate);
    return at >= end ? us : us * (end - begin) / (at - begin);
}

qint64 wavHeldUs(const QByteArray &b)
{
    if (b.size() < 12 || !b.startsWith("RIFF") || b.mid(8, 4) != "WAVE") return -1;
    quint32 byteRate = 0;
    for (qsizetype at = 12; at + 8 <= b.size();) {
        const QByteArray id = b.mid(at, 4);
        const qint64 size = littleEndian(b, at + 4, 4);
        if (id == "fmt " && at + 20 <= b.size()) byteRate = littleEndian(b, at + 8 + 8, 4);
        if (id == "data") {
            if (byteRate == 0) return -1;
            const qint64 there = std::min<qint64>(size, b.size() - at - 8);
            return there * 1000000 / byteRate;
        }
        at += 8 + size + (size & 1);
    }
    return -1;
}

} // namespace

bool SoundFile::isMp3(const QByteArray &bytes)
{
    if (bytes.startsWith("ID3")) return true;
    return bytes.size() >= 2 && uchar(bytes[0]) == 0xFF && (uchar(bytes[1]) & 0xE0) == 0xE0;
}

qint64 SoundFile::heldUs(const QByteArray &bytes)
{
    if (bytes.startsWith("RIFF")) return wavHeldUs(bytes);
    return isMp3(bytes) ? mp3HeldUs(bytes) : -1;
}

/*
 * Checks and reads pictures along the same two steps: a .png name goes straight to the PNG reader,
 * and whatever that cannot handle goes to Qt's format detection. A .png that cannot be opened
 * fails at once.
 */
#include "imagefile.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>

bool canReadImageFile(const QString &path)
{
    if (QFileInfo(path).suffix().compare(u"png", Qt::CaseInsensitive) == 0) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) return false;
        QImageReader reader(&file, QByteArrayLiteral("png"));
        reader.setAutoDetectImageFormat(false);
        if (reader.canRead() && reader.size().isValid()) return true;
    }
    // Reached by other suffixes and by a .png whose content the PNG reader refused, such as a JPEG
    // under the wrong name.
    const QImageReader reader(path);
    return reader.canRead() && reader.size().isValid();
}

QImage readImageFile(const QString &path)
{
    if (QFileInfo(path).suffix().compare(u"png", Qt::CaseInsensitive) == 0) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) return QImage();
        QImageReader reader(&file, QByteArrayLiteral("png"));
        reader.setAutoDetectImageFormat(false);
        const QImage image = reader.read();
        if (!image.isNull()) return image;
    }
    // Misnamed or another format: detection as usual.
    return QImage(path);
}

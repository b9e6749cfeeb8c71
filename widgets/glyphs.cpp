/*
 * Cuts a picture strip into button icons with a transparent background. The check reads only the
 * header, so pixel data that fails to decode shows up later, when the strip is loaded; both report
 * failure with the same exception.
 */
#include "glyphs.h"

#include "imagefile.h"

#include <QCoreApplication>
#include <QImage>
#include <QPixmap>
#include <stdexcept>

namespace {

QPixmap keyedOut(const QImage &img)
{
    QImage out = img.convertToFormat(QImage::Format_ARGB32);
    // The key is read before the loop, which clears this very pixel too. Alpha is left out of the
    // comparison.
    const QRgb key = out.pixel(0, out.height() - 1);
    for (int y = 0; y < out.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x)
            if ((line[x] & 0xFFFFFF) == (key & 0xFFFFFF)) line[x] = 0;
    }
    return QPixmap::fromImage(out);
}

[[noreturn]] void unreadable(const QString &path)
{
    throw std::runtime_error(
        QCoreApplication::translate("Picture", "The button picture %1 cannot be read")
            .arg(path)
            .toStdString());
}

} // namespace

void checkGlyphs(const QString &path, int count)
{
    if (count < 1 || !canReadImageFile(path)) unreadable(path);
}

QIcon loadGlyphs(const QString &path, int count)
{
    const QImage strip = readImageFile(path);
    if (strip.isNull() || count < 1) unreadable(path);
    // Whole pixels only: a strip 33 wide with 2 images gives 16 each, and the last column is
    // unused.
    const int w = strip.width() / count;
    QIcon icon;
    icon.addPixmap(keyedOut(strip.copy(0, 0, w, strip.height())), QIcon::Normal);
    if (count >= 2) icon.addPixmap(keyedOut(strip.copy(w, 0, w, strip.height())), QIcon::Disabled);
    return icon;
}

/*
 * Shows a picture stretched to the widget's rectangle, without keeping its proportions. Loading
 * converts it once, and each paint scales that copy.
 */
#include "timage.h"

#include "imagefile.h"

#include <QCoreApplication>
#include <QPainter>
#include <stdexcept>

TImage::TImage(QWidget *parent) : QWidget(parent)
{
    // Mouse events pass to whatever lies beneath the picture.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

namespace {

[[noreturn]] void unreadable(const QString &path)
{
    throw std::runtime_error(QCoreApplication::translate("Picture", "The picture %1 cannot be read")
                                 .arg(path)
                                 .toStdString());
}

} // namespace

void TImage::checkPicture(const QString &path)
{
    if (!canReadImageFile(path)) unreadable(path);
}

void TImage::loadPicture(const QString &path)
{
    const QImage img = readImageFile(path);
    // Thrown before m_picture is assigned, so a failed load leaves the previous picture showing.
    if (img.isNull()) unreadable(path);
    // QPainter blends premultiplied pixels faster, which saves work at each repaint.
    m_picture = img.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    update();
}

void TImage::paintEvent(QPaintEvent *)
{
    if (m_picture.isNull()) return;
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(rect(), m_picture);
}

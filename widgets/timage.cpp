#include "timage.h"

#include "imagefile.h"

#include <QPainter>
#include <stdexcept>

TImage::TImage(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void TImage::loadPicture(const QString &path)
{
    const QImage img = readImageFile(path);
    if (img.isNull())
        throw std::runtime_error(("The picture " + path + " cannot be read").toStdString());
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

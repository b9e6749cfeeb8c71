#include "tshape.h"

#include <QPainter>

TShape::TShape(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void TShape::setBrushColor(TColor c)
{
    if (c == m_brush)
        return;
    m_brush = c;
    update();
}

void TShape::setPenColor(TColor c)
{
    if (c == m_pen)
        return;
    m_pen = c;
    update();
}

void TShape::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(toQColor(m_pen), 1));
    p.setBrush(toQColor(m_brush));
    const qreal r = cornerEllipse() / 2.0;
    p.drawRoundedRect(QRectF(0.5, 0.5, width() - 1, height() - 1), r, r);
}

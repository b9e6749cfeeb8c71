#include "tshape.h"

#include "tform.h"

#include <QPainter>

TShape::TShape(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void TShape::setBrushColor(TColor c)
{
    if (c == m_brush) return;
    m_brush = c;
    update();
}

void TShape::setPenColor(TColor c)
{
    if (c == m_pen) return;
    m_pen = c;
    update();
}

void TShape::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The outline grows with a layout drawn larger; thinner than a pixel it would fade.
    const qreal pen = std::max<qreal>(1, layoutScaleOf(this));
    p.setPen(QPen(toQColor(m_pen), pen));
    p.setBrush(toQColor(m_brush));
    const qreal r = cornerEllipse() / 2.0;
    p.drawRoundedRect(QRectF(pen / 2, pen / 2, width() - pen, height() - pen), r, r);
}

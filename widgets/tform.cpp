#include "tform.h"

#include "talign.h"

#include <QPainter>

TForm::TForm(QWidget *owner) : QWidget(owner, Qt::Window), TControl(this) {}

void TForm::setColor(TColor c)
{
    if (c == m_color)
        return;
    m_color = c;
    update();
}

void TForm::realign()
{
    alignControls(this, rect());
}

void TForm::resizeEvent(QResizeEvent *)
{
    realign();
}

void TForm::paintEvent(QPaintEvent *)
{
    if (m_color == clNone)
        return;
    QPainter p(this);
    p.fillRect(rect(), toQColor(m_color));
}

/*
 * Holds the panel's colour, bevel and caption and paints them in that order, so the caption ends
 * up on top. A setter given the value already held returns without a repaint. The bevel also
 * decides the client area, so switching it lays the children out again, as a resize does.
 */
#include "tpanel.h"

#include "talign.h"
#include "tlabel.h"

#include <QPainter>

TPanel::TPanel(QWidget *parent) : QWidget(parent), TControl(this) {}

void TPanel::setColor(TColor c)
{
    if (c == m_color) return;
    m_color = c;
    update();
}

void TPanel::setBevel(bool raised)
{
    if (raised == m_bevel) return;
    m_bevel = raised;
    realign();
    update();
}

void TPanel::setCaption(const QString &text)
{
    if (text == m_caption) return;
    m_caption = text;
    update();
}

void TPanel::setShowAccelChar(bool on)
{
    if (on == m_showAccelChar) return;
    m_showAccelChar = on;
    update();
}

void TPanel::setCondense(bool on)
{
    if (on == m_condense) return;
    m_condense = on;
    update();
}

QRect TPanel::clientRect() const
{
    // With a bevel, a 100 by 40 panel leaves 98 by 38 starting at (1, 1).
    return m_bevel ? rect().adjusted(1, 1, -1, -1) : rect();
}

void TPanel::realign()
{
    alignControls(this, clientRect());
}

void TPanel::resizeEvent(QResizeEvent *)
{
    realign();
}

void TPanel::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    if (m_color != clNone) p.fillRect(rect(), toQColor(m_color));
    if (m_bevel) {
        const QPalette &pal = palette();
        // The last column and row lie at width - 1 and height - 1; lines drawn at the full size
        // would be clipped away.
        const int r = width() - 1, b = height() - 1;
        p.setPen(pal.color(QPalette::Light));
        p.drawLine(0, 0, r, 0);
        p.drawLine(0, 0, 0, b);
        p.setPen(pal.color(QPalette::Dark));
        p.drawLine(0, b, r, b);
        p.drawLine(r, 0, r, b);
    }
    if (!m_caption.isEmpty()) {
        p.setFont(qfont());
        p.setPen(toQColor(fontColor()));
        int flags = Qt::AlignCenter | Qt::TextSingleLine;
        if (m_showAccelChar) flags |= Qt::TextShowMnemonic;
        // Narrowing applies only while accelerator marking is off; otherwise the caption keeps its
        // normal width.
        if (m_condense && !m_showAccelChar)
            drawFitted(p, clientRect(), flags, m_caption, m_caption, TLabel::kMinCondense);
        else
            p.drawText(clientRect(), flags, m_caption);
    }
}

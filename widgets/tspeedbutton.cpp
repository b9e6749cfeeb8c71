/*
 * Paints the button in layers: first the style's face or hover highlight, then picture and caption
 * as one centred group. The pointer entering or leaving asks for a repaint, because the highlight
 * is worked out afresh at each paint. A font change is copied into the widget's own font as well.
 */
#include "tspeedbutton.h"

#include <QEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>

TSpeedButton::TSpeedButton(QWidget *parent) : QAbstractButton(parent), TControl(this)
{
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_Hover);
    setIconSize(QSize(32, 32));
}

void TSpeedButton::setFlat(bool on)
{
    if (on == m_flat) return;
    m_flat = on;
    update();
}

void TSpeedButton::fontChanged()
{
    setFont(qfont());
    update();
}

bool TSpeedButton::event(QEvent *e)
{
    if (e->type() == QEvent::HoverEnter || e->type() == QEvent::HoverLeave) update();
    return QAbstractButton::event(e);
}

void TSpeedButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // A disabled button is never hot, so it gets no highlight even under the pointer.
    const bool hot = isEnabled() && (underMouse() || isDown());
    if (!m_flat) {
        QStyleOptionButton opt;
        opt.initFrom(this);
        // initFrom() sets the hover state from the pointer alone, so it is cleared here for a
        // disabled button.
        if (!hot) opt.state &= ~QStyle::State_MouseOver;
        opt.state |= isDown() ? QStyle::State_Sunken : QStyle::State_Raised;
        style()->drawPrimitive(QStyle::PE_PanelButtonCommand, &opt, &p, this);
    } else if (hot) {
        QStyleOption opt;
        opt.initFrom(this);
        opt.state |= QStyle::State_AutoRaise | QStyle::State_MouseOver;
        opt.state |= isDown() ? QStyle::State_Sunken : QStyle::State_Raised;
        style()->drawPrimitive(QStyle::PE_PanelButtonTool, &opt, &p, this);
    }
    // The picture grows with the layout: 32 pixels become 48 at a scale of 1.5.
    const QSize glyphSize = iconSize() * layoutScale();
    const QPixmap glyph = icon().isNull()
                              ? QPixmap()
                              : icon().pixmap(glyphSize, devicePixelRatio(),
                                              isEnabled() ? QIcon::Normal : QIcon::Disabled);
    const QFont f = qfont();
    const QFontMetrics fm(f);
    const int textW = text().isEmpty() ? 0 : fm.horizontalAdvance(text());
    const int glyphW = glyph.isNull() ? 0 : glyphSize.width();
    // The gap counts only between two parts, so a lone picture or caption is centred exactly.
    const int gap = (glyphW && textW) ? kSpacing : 0;
    const int total = glyphW + gap + textW;
    const int shift = isDown() ? 1 : 0;
    // In a button 100 wide, a 32 pixel picture and 40 pixel caption total 76 with the gap, so the
    // picture starts at 12 and the caption at 48. While pressed, both move one pixel right and
    // down.
    int x = (width() - total) / 2 + shift;
    if (glyphW) {
        p.drawPixmap(QRect(QPoint(x, (height() - glyphSize.height()) / 2 + shift), glyphSize),
                     glyph);
        x += glyphW + gap;
    }
    if (textW) {
        p.setFont(f);
        p.setPen(isEnabled() ? toQColor(fontColor())
                             : palette().color(QPalette::Disabled, QPalette::WindowText));
        p.drawText(QRect(x, shift, textW, height()),
                   Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine | Qt::TextShowMnemonic,
                   text());
    }
}

/*
 * Resolves the font in effect and carries its changes down the widget tree. Reading climbs the
 * parents to the nearest control, while writing stores an own font, stops following the parent and
 * notifies the children that still follow. Stored heights stay unscaled; the layout factor enters
 * only when a QFont is built.
 */
#include "tcontrol.h"

#include "tform.h"
#include "typeface.h"

#include <QPalette>
#include <QWidget>
#include <algorithm>
#include <cmath>

TControl *TControl::of(QWidget *w)
{
    return dynamic_cast<TControl *>(w);
}

FontStyle TControl::fontStyle() const
{
    if (m_parentFont) {
        for (QWidget *p = m_self->parentWidget(); p; p = p->parentWidget()) {
            if (TControl *c = of(p)) return c->fontStyle();
        }
    }
    return m_font;
}

void TControl::setFontStyle(const FontStyle &font)
{
    // Ending parentFont() counts as a change even if the stored font is equal, since the inherited
    // one may have differed.
    const bool changed = m_parentFont || !(m_font == font);
    m_font = font;
    m_parentFont = false;
    if (changed) notifyFontChanged();
}

void TControl::setFontColor(TColor color)
{
    // Starts from the font in effect, so that an inherited height and weight survive the switch to
    // an own font.
    FontStyle font = fontStyle();
    font.color = color;
    setFontStyle(font);
}

QFont TControl::qfont() const
{
    const FontStyle font = fontStyle();
    const qreal scale = layoutScale();
    if (scale == 1) return Typeface::font(font.height, font.bold);
    // Height 19 at factor 1.5 is 28.5, rounded to 29; a tiny factor still gives at least 1.
    return Typeface::font(std::max(1, int(std::lround(font.height * scale))), font.bold);
}

qreal TControl::layoutScale() const
{
    return layoutScaleOf(m_self);
}

void TControl::fontChanged()
{
    m_self->update();
}

void TControl::applyFontToWidget()
{
    m_self->setFont(qfont());
    QPalette pal = m_self->palette();
    const QColor color = toQColor(fontColor());
    for (const auto group : {QPalette::Active, QPalette::Inactive})
        for (const auto role : {QPalette::Text, QPalette::ButtonText, QPalette::WindowText})
            pal.setColor(group, role, color);
    m_self->setPalette(pal);
}

void TControl::notifyFontChanged()
{
    fontChanged();
    const auto children = m_self->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    for (QWidget *child : children) {
        TControl *c = of(child);
        // A child with its own font ends the descent: its followers resolve to that font, which
        // has not changed.
        if (c && c->m_parentFont && !child->isWindow()) c->notifyFontChanged();
    }
}

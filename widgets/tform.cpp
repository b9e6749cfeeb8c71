/*
 * Paints a form's background and places its children, either re-flowed by alignment at factor 1 or
 * scaled from saved rectangles at another factor. Leaving factor 1 records the children's
 * geometry; later factors are computed from that record, and returning to 1 restores and drops it.
 * A resize asks scaleFor() for the factor and then rescales, recentres or realigns.
 */
#include "tform.h"

#include "talign.h"
#include "tlabel.h"
#include "tpanel.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

TForm::TForm(QWidget *owner) : QWidget(owner, Qt::Window), TControl(this) {}

void TForm::setColor(TColor c)
{
    if (c == m_color) return;
    m_color = c;
    update();
}

void TForm::realign()
{
    alignControls(this, rect());
}

qreal TForm::fitFactor(QSize layout, QSize area)
{
    if (layout.isEmpty()) return 1;
    // The tighter direction decides: an 800x600 layout in a 1600x900 area gives min(2, 1.5) = 1.5.
    return std::min(qreal(area.width()) / layout.width(), qreal(area.height()) / layout.height());
}

qreal TForm::scaleFor(QSize) const
{
    return m_scale;
}

void TForm::alignAll(QRect client)
{
    alignControls(this, client);
    // Parents come before their children, so each panel re-flows inside its final size.
    for (TPanel *panel : findChildren<TPanel *>())
        if (panel->window() == this) panel->realign();
}

void TForm::setLayoutScale(qreal factor)
{
    if (factor <= 0 || qFuzzyCompare(factor, m_scale)) return;
    // Recorded only when leaving factor 1: at another factor the geometries are already scaled,
    // and saving them would compound the scaling and its rounding.
    if (m_scale == 1) {
        // Keep the layout as stored: aligned children at the stored client size.
        const QSize stored = m_layoutSize.isEmpty() ? size() : m_layoutSize;
        m_layoutSize = stored;
        alignAll(QRect(QPoint(), stored));
        m_stored.clear();
        for (QWidget *w : findChildren<QWidget *>())
            if (w->window() == this) m_stored.emplace_back(w, w->geometry());
    }
    m_scale = qFuzzyCompare(factor, 1) ? 1 : factor;
    if (m_scale == 1) {
        for (const auto &[w, r] : m_stored)
            if (w) w->setGeometry(r);
        m_stored.clear();
        // The restored rectangles belong to the stored client size, so aligned children must flow
        // again to the present one.
        alignAll(rect());
    } else {
        placeScaled();
    }
    // Fonts follow the factor; auto-size labels fit their text again.
    TControl::layoutScaleChanged();
    for (QWidget *w : findChildren<QWidget *>())
        if (TControl *c = TControl::of(w); c && w->window() == this) c->layoutScaleChanged();
    update();
}

QPoint TForm::layoutOrigin() const
{
    if (m_scale == 1) return {};
    // Half the space left over: 800 wide at 1.5 takes 1200, so a 1300-wide client starts at 50. A
    // layout larger than the client gives a negative origin.
    return {(width() - int(std::lround(m_layoutSize.width() * m_scale))) / 2,
            (height() - int(std::lround(m_layoutSize.height() * m_scale))) / 2};
}

QPoint TForm::toDrawn(QPoint stored) const
{
    return layoutOrigin() +
           QPoint(int(std::lround(stored.x() * m_scale)), int(std::lround(stored.y() * m_scale)));
}

void TForm::placeScaled()
{
    // Edges are scaled, not sizes, so that neighbours stay neighbours.
    const auto at = [this](int v) { return int(std::lround(v * m_scale)); };
    const QPoint origin = layoutOrigin();
    for (const auto &[w, r] : m_stored) {
        // The QPointer is null once a recorded child has been destroyed.
        if (!w) continue;
        // QRect's corners are inclusive, hence the -1. At 1.5, left 3 and width 3 cover pixels 5
        // to 8, and a neighbour stored at 6 starts at 9.
        QRect drawn(QPoint(at(r.left()), at(r.top())),
                    QPoint(at(r.left() + r.width()) - 1, at(r.top() + r.height()) - 1));
        // Deeper children have coordinates relative to a parent that carries the shift already.
        if (w->parentWidget() == this) drawn.translate(origin);
        // An auto-size label keeps the size of its text at the scaled font.
        if (auto *label = qobject_cast<TLabel *>(w); label && label->autoSize())
            w->move(drawn.topLeft());
        else
            w->setGeometry(drawn);
    }
}

void TForm::resizeEvent(QResizeEvent *)
{
    const qreal factor = scaleFor(size());
    // Even at an unchanged factor a new client size moves the centred origin, so scaled children
    // are placed again.
    if (!qFuzzyCompare(factor, m_scale))
        setLayoutScale(factor);
    else if (m_scale != 1)
        placeScaled();
    else
        realign();
}

void TForm::paintEvent(QPaintEvent *)
{
    if (m_color == clNone) return;
    QPainter p(this);
    p.fillRect(rect(), toQColor(m_color));
}

#pragma once

#include "tcontrol.h"

#include <QPointer>
#include <QWidget>
#include <utility>
#include <vector>

// A top-level window of the layer: background colour, font inherited by its
// children, aligned children re-flowed when the client area changes size.
//
// It can also draw its stored layout at a factor: every child's rectangle and
// font (and with them pictures and outlines) times the factor, the whole centred
// in the client area on the form's colour. Children are really placed there, so
// clicks land where they are drawn and an update repaints only its own rectangle.
class TForm : public QWidget, public TControl
{
    Q_OBJECT
public:
    explicit TForm(QWidget *owner = nullptr);

    TColor color() const { return m_color; }
    void setColor(TColor c);

    QString caption() const { return windowTitle(); }
    void setCaption(const QString &text) { setWindowTitle(text); }

    void realign();

    // The client size the stored layout was made for.
    QSize layoutSize() const { return m_layoutSize; }
    void setLayoutSize(QSize size) { m_layoutSize = size; }

    // 1: children where they were put, aligned ones re-flowed to the client area.
    qreal layoutScale() const { return m_scale; }
    void setLayoutScale(qreal factor);
    // Where the stored layout's origin is drawn in the client area.
    QPoint layoutOrigin() const;
    // A point of the stored layout (form coordinates at factor 1) as drawn now.
    QPoint toDrawn(QPoint stored) const;

    // The largest factor at which a layout of that size fits the area.
    static qreal fitFactor(QSize layout, QSize area);

protected:
    // The factor for a client area of that size; asked at every resize. The
    // default keeps the current one.
    virtual qreal scaleFor(QSize client) const;

    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void alignAll(QRect client);
    void placeScaled();

    TColor m_color = clBtnFace;
    QSize m_layoutSize;
    qreal m_scale = 1;
    // Every child's rectangle in the stored layout, kept while drawn at a factor.
    std::vector<std::pair<QPointer<QWidget>, QRect>> m_stored;
};

// The factor the window of that widget draws its layout at; 1 outside a TForm.
inline qreal layoutScaleOf(const QWidget *w)
{
    const auto *form = qobject_cast<const TForm *>(w->window());
    return form ? form->layoutScale() : 1;
}

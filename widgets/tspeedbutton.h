#pragma once

#include "tcontrol.h"

#include <QAbstractButton>

// A flat button that takes no focus: shows nothing of its own while idle, the
// style's highlight while hovered or pressed, and its picture and caption side
// by side, centred together.
class TSpeedButton : public QAbstractButton, public TControl
{
    Q_OBJECT
public:
    explicit TSpeedButton(QWidget *parent = nullptr);

    void setGlyph(const QIcon &glyph) { setIcon(glyph); }
    QString caption() const { return text(); }
    void setCaption(const QString &c) { setText(c); }

    static constexpr int kSpacing = 4;

protected:
    void paintEvent(QPaintEvent *event) override;
    void fontChanged() override;
    bool event(QEvent *e) override;
};

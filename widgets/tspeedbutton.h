#pragma once

#include "tcontrol.h"

#include <QAbstractButton>

// A button that takes no focus and shows its picture and caption side by side,
// centred together. Flat (the default), it shows nothing of its own while idle and
// the style's highlight while hovered or pressed; otherwise it has a button face.
class TSpeedButton : public QAbstractButton, public TControl
{
    Q_OBJECT
public:
    explicit TSpeedButton(QWidget *parent = nullptr);

    void setGlyph(const QIcon &glyph) { setIcon(glyph); }
    QString caption() const { return text(); }
    void setCaption(const QString &c) { setText(c); }
    bool flat() const { return m_flat; }
    void setFlat(bool on);

    static constexpr int kSpacing = 4;

protected:
    void paintEvent(QPaintEvent *event) override;
    void fontChanged() override;
    bool event(QEvent *e) override;

private:
    bool m_flat = true;
};

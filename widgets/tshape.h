#pragma once

#include "tcolor.h"

#include <QWidget>

#include <algorithm>

// A lightweight rounded rectangle: solid fill, 1 px outline, corners rounded with
// an ellipse a quarter of the shorter side across.
class TShape : public QWidget
{
    Q_OBJECT
public:
    explicit TShape(QWidget *parent = nullptr);

    TColor brushColor() const { return m_brush; }
    void setBrushColor(TColor c);
    TColor penColor() const { return m_pen; }
    void setPenColor(TColor c);

    // Width and height of the corner ellipse.
    int cornerEllipse() const { return std::min(width(), height()) / 4; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    TColor m_brush = clWhite;
    TColor m_pen = clBlack;
};

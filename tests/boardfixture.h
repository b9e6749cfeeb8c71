#pragma once

#include "tcolor.h"

#include <QImage>
#include <QWidget>

// Reads back what a window painted, at window coordinates.
inline TColor pixelAt(const QImage &img, int x, int y)
{
    return fromQColor(img.pixelColor(x, y));
}

inline QImage grabWindow(QWidget *w)
{
    return w->grab().toImage();
}

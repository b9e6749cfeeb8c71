/*
 * Converts between TColor and QColor, red being the lowest byte.
 */
#include "tcolor.h"

#include <QApplication>
#include <QPalette>

QColor toQColor(TColor c)
{
    // Tested before the bytes are split, which would turn clNone into opaque white.
    if (c == clNone) return Qt::transparent;
    if (c == clBtnFace) return QApplication::palette().color(QPalette::Button);
    return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

TColor fromQColor(const QColor &c)
{
    return rgbToTColor(c.red(), c.green(), c.blue());
}

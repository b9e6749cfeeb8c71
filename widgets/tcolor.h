#pragma once

#include <QColor>
#include <cstdint>

// Colours are stored as 0x00BBGGRR, the way the layouts and the palettes are written down.
using TColor = std::uint32_t;

// System colours carry the high byte; they resolve through the current QPalette.
inline constexpr TColor clBtnFace = 0xFF00000F;
// "No colour": a panel or form without one paints no background of its own.
inline constexpr TColor clNone = 0x1FFFFFFF;

inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clNavy = 0x800000;
inline constexpr TColor clWhite = 0xFFFFFF;
inline constexpr TColor clGray = 0x808080;
inline constexpr TColor clSilver = 0xC0C0C0;
inline constexpr TColor clRed = 0x0000FF;

constexpr TColor rgbToTColor(int r, int g, int b)
{
    return TColor(r & 0xFF) | (TColor(g & 0xFF) << 8) | (TColor(b & 0xFF) << 16);
}

QColor toQColor(TColor c);
// The inverse for plain colours (alpha ignored), for tests and probes.
TColor fromQColor(const QColor &c);

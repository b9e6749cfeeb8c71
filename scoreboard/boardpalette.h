#pragma once

#include "tcolor.h"

// The board's own palette, beside the widget layer's plain colours; the console draws
// the board's cells in it.
inline constexpr TColor BoardNavy = 0x640000;
inline constexpr TColor DimGray = 0x646464;
inline constexpr TColor DimRed = 0x000064;
inline constexpr TColor SignalRed = 0x3934CD;

#pragma once

#include <cstdint>

// The board's own palette, beside the widget layer's plain colours; the console draws
// the board's cells in it. Plain numbers (0x00BBGGRR, as TColor), with no widget code,
// so that the tests' model of both windows reads the same.
inline constexpr std::uint32_t BoardNavy = 0x640000;
inline constexpr std::uint32_t DimGray = 0x646464;
inline constexpr std::uint32_t DimRed = 0x000064;
inline constexpr std::uint32_t SignalRed = 0x3934CD;

#pragma once
// Colours as 32-bit ARGB numbers (alpha in the high byte) and the colour
// helpers of the chart and the themes.
#include <cstdint>

namespace nb {

// A colour written AARRGGBB.
using Argb = std::uint32_t;

namespace ColorExtension {

constexpr int alpha(Argb c) { return static_cast<int>((c >> 24) & 0xFF); }
constexpr int red(Argb c) { return static_cast<int>((c >> 16) & 0xFF); }
constexpr int green(Argb c) { return static_cast<int>((c >> 8) & 0xFF); }
constexpr int blue(Argb c) { return static_cast<int>(c & 0xFF); }

constexpr Argb fromArgb(int a, int r, int g, int b) {
    return (static_cast<Argb>(a & 0xFF) << 24) | (static_cast<Argb>(r & 0xFF) << 16) |
           (static_cast<Argb>(g & 0xFF) << 8) | static_cast<Argb>(b & 0xFF);
}

// The same colour with its alpha replaced (0 to 255).
constexpr Argb withAlpha(Argb c, int a) { return (c & 0x00FFFFFFu) | (static_cast<Argb>(a & 0xFF) << 24); }

// Red, green and blue each scaled by (1 - percent / 100), rounded to the
// nearest integer with halves away from zero; alpha kept.
Argb darken(Argb c, int percent = 10);

// Red, green and blue each moved towards 255 by (255 - c) * percent / 100,
// the added part rounded the same way; alpha kept.
Argb lighten(Argb c, int percent);

}  // namespace ColorExtension
}  // namespace nb

#pragma once
// Colours as 32-bit ARGB numbers (alpha in the high byte) and the colour
// helpers of the chart and the themes.
#include <cstdint>
#include <optional>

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

namespace nb {

// The colour roles of a theme that the chart drawing reads.
struct ThemeColors {
    bool dark = false;
    Argb onBackground = 0xFF000000;
    std::optional<Argb> outline;         // on-background where unset
    std::optional<Argb> outlineVariant;  // on-background where unset
    Argb primary = 0xFF59B6F2;
    Argb tertiaryContainer = 0xFFFAFAFA;
    Argb surface = 0xFFF2F2F2;
    Argb onSurface = 0x0A000000;
    Argb onSurfaceVariant = 0xFF333333;
    Argb highlight = 0xFF2196F3;
    std::optional<Argb> bodyText;  // the medium body text style's colour, when it has one
    Argb tooltipBackground = 0xE6616161;
    Argb tooltipText = 0xFFFFFFFF;

    Argb outlineColor() const { return outline.value_or(onBackground); }
    Argb outlineVariantColor() const { return outlineVariant.value_or(onBackground); }
    Argb bodyTextOr(Argb fallback) const { return bodyText.value_or(fallback); }
};

}  // namespace nb

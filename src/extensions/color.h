#pragma once
// Colours as 32-bit ARGB numbers (alpha in the high byte) and the colour
// helpers of the chart and the themes.
#include <array>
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

// Readability (WCAG 2): the relative luminance of an opaque colour's red,
// green and blue (0 black to 1 white, the sRGB channels linearised; alpha is
// ignored), and the contrast of two colours, (lighter + 0.05) / (darker +
// 0.05): 1 for equal colours, 21 for black on white; readable body text
// needs 4.5 or more.
double relativeLuminance(Argb c);
double contrastRatio(Argb a, Argb b);
// The text colour for a fill: white or near-black, whichever reads better.
Argb readableTextOn(Argb fill);
constexpr Argb DARK_TEXT = 0xFF111111;
// The colour itself when it stands out from the background by at least
// `ratio`; otherwise the first of its shades, darkened on a light background
// or lightened on a dark one in steps of 5 percent, that does (black or
// white at the end). Alpha kept.
Argb withContrast(Argb c, Argb background, double ratio);

}  // namespace ColorExtension

// A colour with ten shades of the same red, green and blue at rising
// opacity, keyed 50, 100, 200, ..., 900 (opacity 0.1, 0.2, ..., 1.0, as alpha
// bytes with halves rounded up: 0x1A, 0x33, 0x4D, ..., 0xFF).
struct MaterialSwatch {
    static constexpr std::array<int, 10> KEYS{50, 100, 200, 300, 400, 500, 600, 700, 800, 900};
    Argb color = 0xFF000000;        // the opaque colour
    std::array<Argb, 10> shades{};  // in the order of KEYS

    // The shade of a key of KEYS; AppError for any other key.
    Argb operator[](int key) const;
    bool operator==(const MaterialSwatch&) const = default;
};

// The swatch builder: three channel values, each 0 to 255.
class CustomMaterialColor {
public:
    CustomMaterialColor(int red, int green, int blue) : r(red & 0xFF), g(green & 0xFF), b(blue & 0xFF) {}
    int r, g, b;

    MaterialSwatch mdColor() const;
    // The swatch of a colour's red, green and blue; its alpha is ignored.
    static MaterialSwatch fromHex(Argb argb) { return fromColor(argb); }
    static MaterialSwatch fromColor(Argb c) {
        return CustomMaterialColor(ColorExtension::red(c), ColorExtension::green(c), ColorExtension::blue(c)).mdColor();
    }
};

namespace ColorExtension {
inline MaterialSwatch toMaterialColor(Argb c) { return CustomMaterialColor::fromColor(c); }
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

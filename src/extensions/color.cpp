/*
 * Shades colours channel by channel, measures how well two colours contrast, and builds opacity
 * swatches. The contrast helpers rest on relativeLuminance: readableTextOn compares two candidates
 * with it, and withContrast tries stronger and stronger shades from darken or lighten until one
 * passes.
 */
#include "extensions/color.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "base/error.h"

namespace nb::ColorExtension {

namespace {
int roundHalfAway(double v) { return static_cast<int>(std::round(v)); }
}  // namespace

Argb darken(Argb c, int percent) {
    const double f = 1.0 - percent / 100.0;
    // The mask wraps instead of clamping, so percent has to lie in 0 to 100. A channel of 200
    // darkened by 10 becomes 180.
    auto ch = [&](int v) { return roundHalfAway(v * f) & 0xFF; };
    return fromArgb(alpha(c), ch(red(c)), ch(green(c)), ch(blue(c)));
}

Argb lighten(Argb c, int percent) {
    const double f = percent / 100.0;
    // A channel of 100 lightened by 20 gains 31, a fifth of the remaining 155.
    auto ch = [&](int v) { return (v + roundHalfAway((255 - v) * f)) & 0xFF; };
    return fromArgb(alpha(c), ch(red(c)), ch(green(c)), ch(blue(c)));
}

double relativeLuminance(Argb c) {
    auto linear = [](int v) {
        const double s = v / 255.0;
        return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(red(c)) + 0.7152 * linear(green(c)) + 0.0722 * linear(blue(c));
}

double contrastRatio(Argb a, Argb b) {
    const double la = relativeLuminance(a), lb = relativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

Argb readableTextOn(Argb fill) {
    // A tie goes to white.
    return contrastRatio(0xFFFFFFFF, fill) >= contrastRatio(DARK_TEXT, fill) ? 0xFFFFFFFF : DARK_TEXT;
}

Argb withContrast(Argb c, Argb background, double ratio) {
    // Towards black on a background lighter than the middle grey, towards white otherwise.
    const bool lightBackground = contrastRatio(background, 0xFF000000) >= contrastRatio(background, 0xFFFFFFFF);
    // Percent 0 tests the colour itself, and 100 is already full black or white, so the return
    // after the loop is reached only when even that misses the ratio.
    for (int percent = 0; percent <= 100; percent += 5) {
        const Argb shade = lightBackground ? darken(c, percent) : lighten(c, percent);
        if (contrastRatio(shade, background) >= ratio) return shade;
    }
    return withAlpha(lightBackground ? 0xFF000000 : 0xFFFFFFFF, alpha(c));
}

}  // namespace nb::ColorExtension

namespace nb {

MaterialSwatch CustomMaterialColor::mdColor() const {
    MaterialSwatch s;
    s.color = ColorExtension::fromArgb(0xFF, r, g, b);
    // Opacity k / 10 as a byte, halves up: round(k * 25.5) = (51k + 1) / 2.
    for (int k = 1; k <= 10; ++k) s.shades[k - 1] = ColorExtension::fromArgb((51 * k + 1) / 2, r, g, b);
    return s;
}

Argb MaterialSwatch::operator[](int key) const {
    // Key 500 sits at index 5 and so has opacity 0.6, alpha 0x99.
    for (std::size_t i = 0; i < KEYS.size(); ++i)
        if (KEYS[i] == key) return shades[i];
    throw AppError("A swatch has no shade " + std::to_string(key));
}

}  // namespace nb

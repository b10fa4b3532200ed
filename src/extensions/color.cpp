#include "extensions/color.h"

#include <cmath>

namespace nb::ColorExtension {

namespace {
int roundHalfAway(double v) { return static_cast<int>(std::round(v)); }
}  // namespace

Argb darken(Argb c, int percent) {
    const double f = 1.0 - percent / 100.0;
    auto ch = [&](int v) { return roundHalfAway(v * f) & 0xFF; };
    return fromArgb(alpha(c), ch(red(c)), ch(green(c)), ch(blue(c)));
}

Argb lighten(Argb c, int percent) {
    const double f = percent / 100.0;
    auto ch = [&](int v) { return (v + roundHalfAway((255 - v) * f)) & 0xFF; };
    return fromArgb(alpha(c), ch(red(c)), ch(green(c)), ch(blue(c)));
}

}  // namespace nb::ColorExtension

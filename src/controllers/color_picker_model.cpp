/*
 * Converts between the picker's hue, saturation and value and a packed colour of 8-bit channels.
 * The three numbers and the alpha are the only state: color and hexText work the colour out
 * through fromHsv at each call, while setHexText hands its parsed digits to setColor, which splits
 * them back into the fields.
 */
#include "controllers/color_picker_model.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace nb {

using namespace ColorExtension;

namespace {
// Clamped before scaling, so a rounding overshoot cannot leave 0 to 255; 0.5 gives 127.5, which
// rounds to 128.
int channel(double v) { return static_cast<int>(std::lround(std::clamp(v, 0.0, 1.0) * 255.0)); }

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
}  // namespace

Argb ColorPickerModel::fromHsv(double hue, double saturation, double value, int alpha) {
    hue = std::fmod(hue, 360.0);
    // fmod keeps the sign of its argument, so -30 is still negative here and becomes 330.
    if (hue < 0) hue += 360.0;
    const double c = value * saturation;
    const double h = hue / 60.0;
    const double x = c * (1 - std::fabs(std::fmod(h, 2.0) - 1));
    double r = 0, g = 0, b = 0;
    // Each case is a sixth of the colour circle. Hue 200, saturation 0.5 and value 0.8 give c =
    // 0.4, h = 3.33 and x = 0.267, so case 3 applies; adding m = 0.4 gives channels 102, 170 and
    // 204.
    switch (static_cast<int>(h)) {
        case 0: r = c, g = x; break;
        case 1: r = x, g = c; break;
        case 2: g = c, b = x; break;
        case 3: g = x, b = c; break;
        case 4: r = x, b = c; break;
        // Also takes h = 6, reached when a tiny negative hue plus 360 rounds to 360; x is then 0
        // and the result is the same red as for hue 0.
        default: r = c, b = x; break;
    }
    const double m = value - c;
    return fromArgb(alpha, channel(r + m), channel(g + m), channel(b + m));
}

Argb ColorPickerModel::hueColor(double degrees) { return fromHsv(degrees, 1, 1); }

Argb ColorPickerModel::color() const { return fromHsv(hue_, saturation_, value_, alpha_); }

void ColorPickerModel::setColor(Argb color) {
    alpha_ = alpha(color);
    const double r = red(color) / 255.0, g = green(color) / 255.0, b = blue(color) / 255.0;
    const double max = std::max({r, g, b}), min = std::min({r, g, b});
    const double delta = max - min;
    value_ = max;
    // Black has max 0, so the test avoids a division by zero.
    saturation_ = max > 0 ? delta / max : 0;
    if (delta > 0) {
        double h;
        if (max == r) h = std::fmod((g - b) / delta, 6.0);
        else if (max == g) h = (b - r) / delta + 2;
        else h = (r - g) / delta + 4;
        h *= 60;
        // Negative only when red is the largest and blue exceeds green: 255, 0, 128 gives about
        // -30, stored as about 330.
        if (h < 0) h += 360;
        hue_ = h;
    }
}

void ColorPickerModel::setHue(double degrees) { hue_ = std::clamp(degrees, 0.0, 359.999); }

void ColorPickerModel::setSaturationValue(double saturation, double value) {
    saturation_ = std::clamp(saturation, 0.0, 1.0);
    value_ = std::clamp(value, 0.0, 1.0);
}

std::string ColorPickerModel::hexText() const {
    const Argb c = color();
    char buf[8];
    std::snprintf(buf, sizeof buf, "%02X%02X%02X", red(c), green(c), blue(c));
    return buf;
}

bool ColorPickerModel::setHexText(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    if (!text.empty() && text.front() == '#') text.remove_prefix(1);
    if (text.size() != 6) return false;
    int rgb[3];
    for (int i = 0; i < 3; ++i) {
        const int hi = hexDigit(text[2 * i]), lo = hexDigit(text[2 * i + 1]);
        if (hi < 0 || lo < 0) return false;
        rgb[i] = hi * 16 + lo;
    }
    // Reached only after all six digits have passed, so a bad last digit leaves the colour
    // untouched.
    setColor(fromArgb(alpha_, rgb[0], rgb[1], rgb[2]));
    return true;
}

}  // namespace nb

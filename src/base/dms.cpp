#include "base/dms.h"

#include <cmath>
#include <cstdlib>

#include "base/error.h"
#include "base/num.h"
#include "extensions/number.h"

namespace nb {

namespace {
std::string pad2(long long v) {
    std::string s = num::toText(v);
    return s.size() < 2 ? std::string(2 - s.size(), '0') + s : s;
}
}  // namespace

DMS DMS::fromDouble(double x) {
    if (!std::isfinite(x)) throw AppError("Not an angle: " + num::toText(x));
    // Working on the absolute value keeps floor from rounding negative angles away from zero: -0.5
    // gives 0 degrees, 30 minutes and negative = true.
    double a = std::fabs(x);
    double whole = std::floor(a);
    double c = (a - whole) * 60;
    double m = std::floor(c);
    // One decimal, taken from the text of the value as it would be shown.
    double s = *num::parseDouble(DoubleExtension::toStringAsFixed((c - m) * 60, 1));
    // Rounding can reach 60: 29.99999 first splits into 29° 59' 59.964", which rounds to 60.0 and
    // carries through to 30° 0' 0".
    if (s >= 60) {
        s = 0;
        m += 1;
        if (m >= 60) {
            m = 0;
            whole += 1;
        }
    }
    DMS out;
    bool negative = x < 0;
    out.degrees = static_cast<int>(negative ? -whole : whole);
    out.minutes = static_cast<int>(m);
    out.seconds = s;
    out.negative = negative;
    return out;
}

double DMS::toDouble() const {
    double v = std::abs(degrees) + minutes / 60.0 + seconds / 3600.0;
    return isNegative() ? -v : v;
}

std::string DMS::toString() const {
    std::string out;
    auto add = [&out](const std::string& part) {
        if (!out.empty()) out += ' ';
        out += part;
    };
    if (degrees != 0) add(num::toText(static_cast<long long>(std::abs(degrees))) + "°");
    if (minutes != 0) add(pad2(minutes) + "'");
    if (seconds != 0) add(DoubleExtension::toStringAsFixed(seconds, 1) + "\"");
    // An angle such as -0.00001 rounds to zero in every part, so it stays "" instead of becoming a
    // lone "-".
    if (isNegative() && !out.empty()) out.insert(0, "-");
    return out;
}

std::string ZodiacAngle::toString() const {
    return num::toText(static_cast<long long>(degrees)) + "° " + pad2(minutes) + "' " +
           pad2(seconds) + "\"";
}

}  // namespace nb

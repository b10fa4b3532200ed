#pragma once
// The few angle operations the calculation engine needs on its hot paths,
// kept inline here.
#include <cmath>

#include "base/enums.h"
#include "base/error.h"

namespace nb::angles {

// x mod 360 in [0, 360); a remainder below 1e-13 becomes 0.
inline double normalize(double x) {
    double r = std::fmod(x, 360.0);
    if (r < 0) r += 360.0;
    if (r >= 360.0) r -= 360.0;
    if (r < 1e-13) r = 0;
    return r;
}

// (-180, 180].
inline double normalize2(double x) {
    double r = std::fmod(x, 360.0);
    if (r < 0) r += 360.0;
    if (r > 180.0) r -= 360.0;
    return r;
}

// Folded distance of two longitudes in [0, 360): [0, 180].
inline double degDiff(double x, double other) {
    double d = std::fabs(other - x);
    return d > 180.0 ? 360.0 - d : d;
}

// The shorter arc after reducing both angles.
inline double degRawDiff(double x, double other) {
    double a = std::fmod(x, 360.0);
    if (a < 0) a += 360.0;
    double b = std::fmod(other, 360.0);
    if (b < 0) b += 360.0;
    double lo = std::fmin(a, b), hi = std::fmax(a, b);
    return std::fmin(hi - lo, lo + 360.0 - hi);
}

// Whether x lies on the arc from start counter-clockwise to end (ends included).
inline bool isDegBetween(double x, double start, double end) {
    x = normalize2(x);
    start = normalize2(start);
    end = normalize2(end);
    if (start > end) return x >= start || x <= end;
    return start <= x && x <= end;
}

inline Zodiac toZodiac(double x) {
    if (!std::isfinite(x)) throw AppError("No sign for a longitude that is not a number");
    double r = std::fmod(x, 360.0);
    if (r < 0) r += 360.0;
    int i = static_cast<int>(std::floor(r / 30.0));
    if (i > 11) i = 11;
    return static_cast<Zodiac>(i);
}

inline Zodiac toDecade(double x) {
    Zodiac s = toZodiac(x);
    double r = std::fmod(x, 30.0);
    if (r < 0) r += 30.0;
    int shift = r <= 10.0 ? 0 : (r <= 20.0 ? 4 : 8);
    return static_cast<Zodiac>((index(s) + shift) % 12);
}

}  // namespace nb::angles

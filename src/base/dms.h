#pragma once
// Angles split into degrees, minutes and seconds.
#include <string>

#include "base/enums.h"

namespace nb {

// An angle as degrees, minutes and seconds. The degree part carries the sign;
// an angle between -1 and 0 degrees, whose degree part is 0, keeps its sign
// in `negative` (which is also set for every other negative angle).
class DMS {
public:
    int degrees = 0;       // whole degrees, signed
    int minutes = 0;       // 0 to 59
    double seconds = 0;    // one decimal, 0 to below 60
    bool negative = false; // the angle is below 0

    DMS() = default;
    DMS(int degrees, int minutes, double seconds, bool negative = false)
        : degrees(degrees), minutes(minutes), seconds(seconds), negative(negative || degrees < 0) {}

    // Splits an angle; the seconds are rounded to one decimal and carried.
    // AppError for NaN or an infinite angle.
    static DMS fromDouble(double x);

    bool isNegative() const { return negative || degrees < 0; }
    // The angle in degrees.
    double toDouble() const;
    // "47° 30'", "-30'", "18.0\"": the non-zero parts, joined by blanks, a
    // "-" in front of a negative angle; "" for 0.
    std::string toString() const;

    bool operator==(const DMS&) const = default;
};

// A longitude as a position within its sign; every part is truncated.
class ZodiacAngle {
public:
    Zodiac sign = Zodiac::ARIES;
    int degrees = 0;  // 0 to 29 (30 only after a carry)
    int minutes = 0;  // 0 to 59
    int seconds = 0;  // 0 to 59

    // "15° 30' 45\"" (the sign is not part of the text).
    std::string toString() const;

    bool operator==(const ZodiacAngle&) const = default;
};

}  // namespace nb

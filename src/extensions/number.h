#pragma once
// Angle, sign and house arithmetic on numbers, and their text forms.
//
// Angles are degrees; "x mod 360" is the modulo whose result lies in
// [0, 360) also for negative x.
#include <optional>
#include <string>

#include "base/dms.h"
#include "base/enums.h"
#include "extensions/date_time.h"

namespace nb {

namespace NumExtension {

// x mod 360 in [0, 360); a result below 1e-13 is exactly 0.
double normalize(double x);
// The angle in (-180, 180].
double normalize2(double x);
// |other - x| folded to 360 - d above 180. The operands are not reduced
// (callers pass longitudes in [0, 360)).
double degDiff(double x, double other);
// The shorter arc between the two angles after reducing both; [0, 180].
double degRawDiff(double x, double other);
// Signed distance from other to x in (-180, 180]; positive when x lies ahead
// (counter-clockwise).
double angularDiff(double x, double other);
// Whether x lies on the arc running counter-clockwise from start to end,
// both ends included.
bool isDegBetween(double x, double start, double end);

// The sign of a longitude. AppError for NaN or an infinite value.
Zodiac toZodiac(double x);
// The decan sign of a longitude; the boundaries 10 and 20 belong to the
// lower decan. AppError for NaN or an infinite value.
Zodiac toDecade(double x);
// The position within the sign, every part truncated. AppError for NaN or an
// infinite value.
ZodiacAngle toZodiacAngle(double x);

// "I", "2", "3", "IV", ..., "X", "11", "12"; other numbers as decimal text.
std::string toHouseString(int house);
// 1 <-> 7, 4 <-> 10, 12 <-> 6.
int toOppositeHouse(int house);

// Digits grouped by three with blanks: "1 234 567", "-1 234".
std::string format(long long n);

}  // namespace NumExtension

namespace DoubleExtension {

// Fixed decimals with '.', a tie rounded away from zero (0.25 -> "0.3",
// -0.25 -> "-0.3"); never through the C locale.
std::string toStringAsFixed(double x, int digits);

// The same as DMS::fromDouble.
DMS toAngle(double x);
// "47° 29' 52\"", "30'", "0.4\"", "-30'"; "" for 0.
std::string toAngleString(double x);
// Hours as "2ʰ 31ᵐ 49ˢ", "30ᵐ 00ˢ", "36.0ˢ".
std::string toArcString(double hours);
// Hours as "10:06:00" (no wrap at 24).
std::string toTimeString(double hours);

// The date-time of a Julian day (universal time), in the calendar of the flag
// (1 Gregorian, 0 Julian), as the reading of the named zone when one is
// given. Sub-second parts are dropped. AppError for an unknown zone.
DateTime toDateTime(double julianDay, int calendarType = 1,
                    const std::optional<std::string>& timeZone = std::nullopt);

// toDateTime with a horoscope's calendar flag and its location's zone
// (any record with `calendarType` and `location.timezone`).
template <class Horoscope>
DateTime toDateTimeFromHoroscope(double julianDay, const Horoscope& horoscope) {
    return toDateTime(julianDay, horoscope.calendarType,
                      std::optional<std::string>(horoscope.location.timezone));
}

}  // namespace DoubleExtension
}  // namespace nb

/*
 * Checks the arithmetic on ecliptic degrees and the number formatting built around it. Tables of
 * inputs and expected results cover folding into a circle, differences and arcs, then signs,
 * decans and houses, and finally the text forms. The inputs cluster at the edges, where a
 * floating-point result a hair off would tip into the next sign, minute or second.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "base/error.h"
#include "extensions/number.h"

using namespace nb;
using namespace nb::NumExtension;

TEST(NumExtension, Normalize) {
    // Values a hair from zero must become exactly 0. Adding 360 to -1e-15 would round to 360.0,
    // which lies outside the range from 0 up to but not including 360.
    const std::vector<std::pair<double, double>> cases{
        {-30, 330}, {720, 0}, {1e-14, 0}, {0, 0}, {359.5, 359.5}, {-360, 0}, {-1e-15, 0}, {365, 5}};
    for (auto [x, expected] : cases) EXPECT_DOUBLE_EQ(normalize(x), expected) << x;
    EXPECT_EQ(normalize(-1e-15), 0.0);  // exactly 0, never 360
}

TEST(NumExtension, Normalize2) {
    // The range is above -180 up to and including 180, so -180 and 540 both become 180.
    const std::vector<std::pair<double, double>> cases{
        {180, 180}, {181, -179}, {-180, 180}, {0, 0}, {-90, -90}, {540, 180}, {359, -1}};
    for (auto [x, expected] : cases) EXPECT_DOUBLE_EQ(normalize2(x), expected) << x;
}

TEST(NumExtension, DegreeDifferences) {
    struct Case {
        // folded and raw are distances without direction. signedDiff is x minus other along the
        // shorter way: 350 against 10 gives -20, and exact opposites give +180.
        double x, other, folded, raw, signedDiff;
    };
    const std::vector<Case> cases{
        {350, 10, 20, 20, -20},
        {10, 350, 20, 20, 20},
        {190, 10, 180, 180, 180},
        {0, 0, 0, 0, 0},
        {100, 40, 60, 60, 60},
        {40, 100, 60, 60, -60},
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(degDiff(c.x, c.other), c.folded) << c.x << " " << c.other;
        EXPECT_DOUBLE_EQ(degRawDiff(c.x, c.other), c.raw) << c.x << " " << c.other;
        EXPECT_DOUBLE_EQ(angularDiff(c.x, c.other), c.signedDiff) << c.x << " " << c.other;
    }
    // degRawDiff reduces its operands, degDiff does not.
    EXPECT_DOUBLE_EQ(degRawDiff(710, -10), 0);
    // The plain difference is 720, and folding it once as 360 - 720 gives -360. Callers must pass
    // degrees that are already normalized.
    EXPECT_DOUBLE_EQ(degDiff(710, -10), -360);
}

TEST(NumExtension, ArcTest) {
    struct Case {
        double x, start, end;
        bool inside;
    };
    // The arc runs upwards from start to end, may cross 0 and includes both ends. Equal ends mean
    // a single point, not the full circle.
    const std::vector<Case> cases{
        {5, 350, 10, true},   {20, 350, 10, false}, {350, 350, 10, true}, {10, 350, 10, true},
        {170, 160, 200, true}, {200, 160, 200, true}, {150, 160, 200, false},
        {180, 180, 180, true}, {181, 180, 180, false}, {-10, 350, 10, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(isDegBetween(c.x, c.start, c.end), c.inside) << c.x << " in " << c.start << ".." << c.end;
}

TEST(NumExtension, SignsAndDecans) {
    // A sign covers 30 degrees and includes its start. Input is folded first, so 725 counts as 5
    // and -1 as 359.
    const std::vector<std::pair<double, Zodiac>> signs{
        {0, Zodiac::ARIES},   {29.999, Zodiac::ARIES}, {30, Zodiac::TAURUS},
        {-1, Zodiac::PISCES}, {360, Zodiac::ARIES},    {359.9999999, Zodiac::PISCES},
        {725, Zodiac::ARIES}, {185, Zodiac::LIBRA}};
    for (auto [x, sign] : signs) EXPECT_EQ(toZodiac(x), sign) << x;

    // The three decans of a sign belong to the sign itself, the fourth after it and the eighth
    // after it: 45 is the second decan of Taurus, hence Virgo. Within a sign the upper edge still
    // belongs to the lower decan, so 10 stays in Aries and 10.0001 moves on to Leo.
    const std::vector<std::pair<double, Zodiac>> decans{
        {15, Zodiac::LEO},         {25, Zodiac::SAGITTARIUS}, {45, Zodiac::VIRGO},
        {355, Zodiac::SCORPIO},    {10, Zodiac::ARIES},       {10.0001, Zodiac::LEO},
        {20, Zodiac::LEO},         {20.0001, Zodiac::SAGITTARIUS}, {0, Zodiac::ARIES},
        {125, Zodiac::LEO}, {245, Zodiac::SAGITTARIUS}};
    for (auto [x, sign] : decans) EXPECT_EQ(toDecade(x), sign) << x;

    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // Values that are not finite have no place on the circle, so they must raise an error rather
    // than yield some arbitrary sign.
    EXPECT_THROW(toZodiac(nan), AppError);
    EXPECT_THROW(toDecade(inf), AppError);
    EXPECT_THROW(toZodiacAngle(nan), AppError);
}

TEST(NumExtension, PositionWithinTheSign) {
    struct Case {
        double x;
        ZodiacAngle expected;
        const char* text;
    };
    // A negative input loses its sign instead of wrapping: -45.5125 reads as 45.5125, not as
    // 314.4875. Seconds are cut, not rounded, so 12.99999 stays at 59' 59".
    const std::vector<Case> cases{
        {45.5125, {Zodiac::TAURUS, 15, 30, 45}, "15° 30' 45\""},
        {-45.5125, {Zodiac::TAURUS, 15, 30, 45}, "15° 30' 45\""},
        {12.99999, {Zodiac::ARIES, 12, 59, 59}, "12° 59' 59\""},
        {0, {Zodiac::ARIES, 0, 0, 0}, "0° 00' 00\""},
        // Whole minutes survive floating-point flooring.
        {10.1, {Zodiac::ARIES, 10, 6, 0}, "10° 06' 00\""},
        {359.75, {Zodiac::PISCES, 29, 45, 0}, "29° 45' 00\""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(toZodiacAngle(c.x), c.expected) << c.x;
        EXPECT_EQ(toZodiacAngle(c.x).toString(), c.text) << c.x;
    }
}

TEST(NumExtension, Houses) {
    // Roman numerals mark houses 1, 4, 7 and 10. Other numbers, even those outside 1 to 12, are
    // written as digits.
    const std::vector<std::pair<int, const char*>> labels{
        {1, "I"}, {2, "2"},  {3, "3"},  {4, "IV"},  {5, "5"},   {6, "6"},  {7, "VII"},
        {8, "8"}, {9, "9"}, {10, "X"}, {11, "11"}, {12, "12"}, {0, "0"}, {13, "13"}, {-1, "-1"}};
    for (auto [h, label] : labels) EXPECT_EQ(toHouseString(h), label) << h;
    // The opposite house lies six further on a ring of 1 to 12, so 6 must give 12 and not 0.
    const std::vector<std::pair<int, int>> opposite{{1, 7}, {7, 1}, {4, 10}, {10, 4}, {6, 12}, {12, 6}};
    for (auto [h, o] : opposite) EXPECT_EQ(toOppositeHouse(h), o) << h;
}

TEST(NumExtension, GroupedDigits) {
    // The smallest long long has no positive counterpart in its type, so the digits cannot be
    // obtained by simply negating it.
    const std::vector<std::pair<long long, const char*>> cases{
        {1234567, "1 234 567"}, {999, "999"}, {-1234, "-1 234"}, {0, "0"}, {1000, "1 000"},
        {-999, "-999"}, {123456, "123 456"},
        {std::numeric_limits<long long>::min(), "-9 223 372 036 854 775 808"}};
    for (auto [n, text] : cases) EXPECT_EQ(format(n), text) << n;
}

TEST(DoubleExtension, AngleStrings) {
    // Seconds are cut (19.0408 ends in 26.88", shown as 26) unless they lie a hair below the next
    // whole value, as in 12.999999. Parts that are zero at the end are left out, an angle below
    // one second gets one decimal, and 0 gives an empty text.
    const std::vector<std::pair<double, const char*>> cases{
        {47.4979, "47° 29' 52\""}, {19.0408, "19° 02' 26\""}, {0.5, "30'"},
        {0.0001, "0.4\""},         {47.0, "47°"},             {12.999999, "13°"},
        {-0.5, "-30'"},            {59.99999999, "60°"},      {0.25, "15'"},
        {-12.5, "-12° 30'"},       {0, ""},                   {10.1, "10° 06'"},
        // A coordinate between 0 and -1 degree keeps its sign.
        {-0.1278, "-07' 40\""},     {-0.0001, "-0.4\""}};
    for (auto [x, text] : cases) EXPECT_EQ(DoubleExtension::toAngleString(x), text) << x;
}

TEST(DoubleExtension, ArcStrings) {
    // Zero minutes and seconds stay visible here, and 0 gives a text, unlike in toAngleString.
    // Below one minute the seconds carry one decimal: 0.01 hour is 36.0.
    const std::vector<std::pair<double, const char*>> cases{
        {2.5303, "2ʰ 31ᵐ 49ˢ"}, {5.5, "5ʰ 30ᵐ 00ˢ"}, {6.0, "6ʰ 00ᵐ 00ˢ"},
        {0.5, "30ᵐ 00ˢ"},       {0.01, "36.0ˢ"},     {0, "0.0ˢ"},
        {23.9999, "23ʰ 59ᵐ 59ˢ"}, {6.1, "6ʰ 06ᵐ 00ˢ"}, {-5.5, "-5ʰ 30ᵐ 00ˢ"}};
    for (auto [x, text] : cases) EXPECT_EQ(DoubleExtension::toArcString(x), text) << x;
}

TEST(DoubleExtension, TimeStrings) {
    // Hours run past 24. The tolerance for rounding errors has to stay tiny: 10.99999999 hours is
    // 36 microseconds short of eleven and must still show 10:59:59.
    const std::vector<std::pair<double, const char*>> cases{
        {0, "00:00:00"},   {25.5, "25:30:00"}, {13.5, "13:30:00"}, {10.1, "10:06:00"},
        {1.1, "01:06:00"}, {7.7, "07:42:00"},  {10.99999999, "10:59:59"},
        {23.999999, "23:59:59"}, {0.000277, "00:00:00"}};
    for (auto [x, text] : cases) EXPECT_EQ(DoubleExtension::toTimeString(x), text) << x;
    // Every second of a day written as hours shows that second.
    for (int s = 0; s < 86400; s += 7) {
        // Many of these quotients have no exact double, so cutting the digits without a tolerance
        // could show the second before.
        double hours = s / 3600.0;
        std::string text = DoubleExtension::toTimeString(hours);
        char expected[16];
        std::snprintf(expected, sizeof expected, "%02d:%02d:%02d", s / 3600, s / 60 % 60, s % 60);
        ASSERT_EQ(text, expected) << s;
    }
}

TEST(DoubleExtension, FixedDecimals) {
    struct Case {
        double x;
        int digits;
        const char* text;
    };
    // Ties go away from zero, so 0.25 gives 0.3 and -1.5 gives -2. What counts is the stored
    // binary value: 0.35 is held slightly below 0.35 and gives 0.3, which scaling by ten and
    // rounding would miss.
    const std::vector<Case> cases{
        {0.25, 1, "0.3"},  {-0.25, 1, "-0.3"}, {0.35, 1, "0.3"},    {2.5, 0, "3"},
        {0.125, 2, "0.13"}, {1.0, 1, "1.0"},   {0.05, 1, "0.1"},    {59.96, 1, "60.0"},
        {18.0, 1, "18.0"}, {47.4979, 3, "47.498"}, {0, 1, "0.0"}, {-1.5, 0, "-2"}};
    for (const auto& c : cases) EXPECT_EQ(DoubleExtension::toStringAsFixed(c.x, c.digits), c.text) << c.x;
}

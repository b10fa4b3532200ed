/*
 * Checks calendar arithmetic, zone conversion, text forms and the conversion from Julian days. A
 * typical check pushes one instant through an operation and compares it with a second instant
 * built from plain fields, so the expected values rest on DateTime::utc as well. Julian-day inputs
 * come mostly from swe_julday, which makes that library the reference for the way back. The zone
 * checks need zone data that knows Europe/Budapest, and an unknown zone name has to end in
 * AppError.
 */
#include <gtest/gtest.h>

#include <swephexp.h>

#include <cmath>
#include <vector>

#include "base/error.h"
#include "extensions/date_time.h"
#include "extensions/number.h"

using namespace nb;
using namespace std::chrono;

TEST(DateTime, FieldsCarryAndInstants) {
    // Fields out of range carry instead of failing: month 13 of 2020 is January 2021.
    DateTime d = DateTime::utc(2020, 13, 1);
    EXPECT_EQ(d, DateTime::utc(2021, 1, 1));
    // Day 0 is the day before the first, so it yields the last day of February: 28 in 2021, 29 in
    // the leap year 2020.
    EXPECT_EQ(DateTime::utc(2021, 3, 0).day, 28);
    EXPECT_EQ(DateTime::utc(2020, 3, 0).day, 29);
    EXPECT_EQ(DateTime::utc(1970).microsecondsSinceEpoch(), 0);
    EXPECT_EQ(DateTime::utc(1969, 12, 31, 23, 59, 59).microsecondsSinceEpoch(), -1'000'000);
    EXPECT_EQ(DateTime::utc(2000, 1, 1).microsecondsSinceEpoch(), 946684800LL * 1'000'000);
    // Instants before 1970 must be split by rounding down: -1 µs is second 59 plus 999 ms and 999
    // µs, not second 0 with a negative rest.
    EXPECT_EQ(DateTime::fromMicrosecondsSinceEpoch(-1), DateTime::utc(1969, 12, 31, 23, 59, 59, 999, 999));
    EXPECT_EQ(DateTime::utc(2026, 12, 21).weekday(), 1);  // a Monday
    EXPECT_EQ(DateTime::utc(2000, 1, 1).weekday(), 6);
    EXPECT_EQ(DateTime::utc(2000, 2, 28, 23).add(hours(2)), DateTime::utc(2000, 2, 29, 1));
    EXPECT_EQ(DateTime::utc(2000, 1, 2).difference(DateTime::utc(2000, 1, 1)), hours(24));
    EXPECT_TRUE(DateTime::utc(1500, 1, 1).isBefore(DateTime::utc(1500, 1, 2)));
}

TEST(DateTime, JulianReadingKeepsItsFields) {
    // 1500 is a leap year in the Julian calendar but not in the Gregorian one, so this date
    // survives only if reading() stores the fields without carrying them.
    const DateTime reading = DateTime::reading(1500, 2, 29, 23, 59, 58, 7);
    EXPECT_EQ(reading.day, 29);
    EXPECT_TRUE(reading.isUtc);
    EXPECT_EQ(DateTimeExtension::YYMMDD(reading), "1500. 02. 29.");
    EXPECT_EQ(reading.millisecond, 7);
    // The same fields as an instant carry over into March.
    EXPECT_EQ(DateTime::utc(1500, 2, 29).month, 3);
}

TEST(DateTime, Texts) {
    DateTime d = DateTime::utc(1990, 5, 17, 14, 30, 5);
    EXPECT_EQ(DateTimeExtension::YYMMDD(d), "1990. 05. 17.");
    EXPECT_EQ(DateTimeExtension::YYMMDDHHmmss(d), "1990. 05. 17. 14:30:05");
    EXPECT_EQ(DateTimeExtension::HHmmss(d), "14:30:05");
    EXPECT_EQ(DateTimeExtension::YYMMDD(DateTime::utc(800, 3, 4)), "800. 03. 04.");
}

TEST(DateTime, AddDaysCarries) {
    EXPECT_EQ(DateTimeExtension::addDays(DateTime::utc(2020, 12, 31, 10), 1), DateTime::utc(2021, 1, 1, 10));
    EXPECT_EQ(DateTimeExtension::addDays(DateTime::utc(2021, 3, 1), -1), DateTime::utc(2021, 2, 28));
    DateTime local = DateTimeExtension::toLocalTime(DateTime::utc(2021, 3, 27, 12), "Europe/Budapest");
    // Summer time starts in Budapest on 28 March 2021, so this calendar day lasts 23 hours. Adding
    // 24 hours instead would show 14:00.
    DateTime next = DateTimeExtension::addDays(local, 1);
    EXPECT_EQ(next.hour, 13);  // the same wall-clock time
    EXPECT_EQ(next.day, 28);
    EXPECT_EQ(next.offsetSeconds, 7200);
}

TEST(DateTime, LocalTimeInAZone) {
    DateTime winter = DateTimeExtension::toLocalTime(DateTime::utc(2000, 1, 1, 12), "Europe/Budapest");
    EXPECT_EQ(winter.hour, 13);
    EXPECT_EQ(winter.offsetSeconds, 3600);
    EXPECT_FALSE(winter.isUtc);
    // Compares the moments, although the fields, the offset and isUtc differ.
    EXPECT_TRUE(winter.isAtSameMomentAs(DateTime::utc(2000, 1, 1, 12)));
    DateTime summer = DateTimeExtension::toLocalTime(DateTime::utc(2000, 7, 1, 12), "Europe/Budapest");
    EXPECT_EQ(summer.hour, 14);
    // 180 days after 1 July is 28 December, so add() has to look up the offset again rather than
    // keep the summer one.
    EXPECT_EQ(summer.add(hours(24 * 180)).offsetSeconds, 3600);
    EXPECT_THROW(DateTimeExtension::toLocalTime(DateTime::utc(2000), "Nowhere/Atlantis"), AppError);
}

TEST(DoubleExtension, DateTimeOfAJulianDay) {
    EXPECT_EQ(DoubleExtension::toDateTime(2451545.0), DateTime::utc(2000, 1, 1, 12));
    // The second argument selects the calendar: 0 is Julian, 1 is Gregorian. Under the Gregorian
    // rules this day could not read 29 February.
    DateTime j = DoubleExtension::toDateTime(swe_julday(1500, 2, 29, 12.0, SE_JUL_CAL), 0);
    EXPECT_EQ(j.year, 1500);
    EXPECT_EQ(j.month, 2);
    EXPECT_EQ(j.day, 29);
    EXPECT_EQ(j.hour, 12);
    DateTime bp = DoubleExtension::toDateTime(2451545.0, 1, std::string("Europe/Budapest"));
    EXPECT_EQ(bp.hour, 13);
    EXPECT_EQ(bp.timeZone, "Europe/Budapest");
    // Real fractions of a second are dropped.
    DateTime late = DoubleExtension::toDateTime(2451545.0 + 0.6 / 86400);
    EXPECT_EQ(late.second, 0);
    EXPECT_EQ(late.millisecond, 0);
    EXPECT_THROW(DoubleExtension::toDateTime(2451545.0, 1, std::string("Nowhere/Atlantis")), AppError);
}

TEST(DoubleExtension, DateTimeOfAJulianDayAHairBelowASecond) {
    // Every whole second, written as a Julian day and lowered by the last bit,
    // shows that second and not the one before.
    for (int year : {-500, 1500, 1990, 2026}) {
        // The step of 997 seconds shares no factor with 60, so the samples spread over differing
        // hours, minutes and seconds.
        for (int s = 0; s < 86400; s += 997) {
            int h = s / 3600, m = s / 60 % 60, sec = s % 60;
            double jd = swe_julday(year, 3, 1, h + m / 60.0 + sec / 3600.0, SE_GREG_CAL);
            // For the recent years neighbouring doubles lie 2^-31 day apart, about 40
            // microseconds. Plain truncation would therefore show the previous second, and for s =
            // 0 the previous day.
            DateTime d = DoubleExtension::toDateTime(std::nextafter(jd, 0.0));
            ASSERT_EQ(d.year, year);
            ASSERT_EQ(d.day, 1);
            ASSERT_EQ(d.hour * 3600 + d.minute * 60 + d.second, s) << year << " " << s;
        }
    }
    // The last second of a day stays on that day.
    double midnight = swe_julday(2000, 1, 2, 0.0, SE_GREG_CAL);
    EXPECT_EQ(DoubleExtension::toDateTime(midnight - 1.0 / 86400), DateTime::utc(2000, 1, 1, 23, 59, 59));
    // The tolerance carries into the date too: one bit below midnight already counts as 2 January,
    // while a full second below, checked above, does not.
    EXPECT_EQ(DoubleExtension::toDateTime(std::nextafter(midnight, 0.0)), DateTime::utc(2000, 1, 2));
}

TEST(DateTime, IsoText) {
    EXPECT_EQ(DateTime::utc(1990, 5, 17, 14, 30, 5).toIso8601String(), "1990-05-17T14:30:05.000Z");
    EXPECT_EQ(DateTime::utc(800, 1, 2, 3, 4, 5, 6, 7).toIso8601String(), "0800-01-02T03:04:05.006007Z");
    // A negative year is written with its sign and six digits.
    EXPECT_EQ(DateTime::utc(-44, 3, 15).toIso8601String(), "-000044-03-15T00:00:00.000Z");
    DateTime plain = DateTime::parse("2001-02-03 04:05:06");
    EXPECT_FALSE(plain.isUtc);
    EXPECT_EQ(plain.toIso8601String(), "2001-02-03T04:05:06.000");

    struct Case {
        const char* text;
        DateTime expected;
    };
    // An offset is folded into UTC: 16:30:05+02:00 is 14:30:05, and 13:00-0130 is 14:30. Fraction
    // digits count from the left, so .5 means 500 ms.
    const std::vector<Case> cases{
        {"1990-05-17T14:30:05.000Z", DateTime::utc(1990, 5, 17, 14, 30, 5)},
        {"1990-05-17T14:30:05Z", DateTime::utc(1990, 5, 17, 14, 30, 5)},
        {"1990-05-17T16:30:05+02:00", DateTime::utc(1990, 5, 17, 14, 30, 5)},
        {"1990-05-17T13:00-0130", DateTime::utc(1990, 5, 17, 14, 30)},
        {"0800-01-02T03:04:05.006007Z", DateTime::utc(800, 1, 2, 3, 4, 5, 6, 7)},
        {"-000044-03-15T00:00:00.000Z", DateTime::utc(-44, 3, 15)},
        {"2000-01-01T00:00:00.5Z", DateTime::utc(2000, 1, 1, 0, 0, 0, 500)},
    };
    for (const auto& c : cases) EXPECT_EQ(DateTime::parse(c.text), c.expected) << c.text;
    for (const DateTime& d : {DateTime::utc(1990, 5, 17, 14, 30, 5), DateTime::utc(1, 1, 1),
                              DateTime::utc(2024, 2, 29, 23, 59, 59, 999, 999)})
        EXPECT_EQ(DateTime::parse(d.toIso8601String()), d);
    // Unlike DateTime::utc, parse() does not carry: month 13 and 30 February are refused. So are a
    // bare year and a decimal point without digits.
    for (const char* bad : {"", "1990", "1990-13-01", "1990-02-30", "1990-05-17T25:00Z",
                            "1990-05-17T14:30:05Q", "17.05.1990", "1990-05-17T14:30:05.Z"})
        EXPECT_THROW(DateTime::parse(bad), AppError) << bad;
    DateTime now = DateTime::nowUtc();
    EXPECT_TRUE(now.isUtc);
    EXPECT_GE(now.year, 2024);
}

TEST(DoubleExtension, DateTimeOfAJulianDayForAHoroscope) {
    // These local types work because the function accepts a type that offers calendarType and
    // location.timezone.
    struct Location {
        std::string timezone;
    };
    struct Horoscope {
        int calendarType;
        Location location;
    };
    const double jd = swe_julday(1500, 2, 29, 12.0, SE_JUL_CAL);
    DateTime julian = DoubleExtension::toDateTimeFromHoroscope(jd, Horoscope{0, {"Europe/Budapest"}});
    EXPECT_EQ(julian.month, 2);
    EXPECT_EQ(julian.day, 29);
    EXPECT_EQ(julian.timeZone, "Europe/Budapest");
    // Local mean time of Budapest before standard time: 1:16:20 ahead.
    EXPECT_EQ(julian.hour * 3600 + julian.minute * 60 + julian.second, 12 * 3600 + 4580);
    DateTime gregorian = DoubleExtension::toDateTimeFromHoroscope(2451545.0, Horoscope{1, {"GMT"}});
    EXPECT_EQ(gregorian.hour, 12);
    EXPECT_EQ(gregorian.day, 1);
}

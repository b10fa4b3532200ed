// Calendar arithmetic, local mean time and the resolution of zone readings.
#include "core/time_zones.h"

#include <cmath>
#include <date/tz.h>
#include <gtest/gtest.h>
#include <swephexp.h>

#include "core/error.h"
#include "extensions/date_time.h"

namespace nb {
namespace {

TEST(TimeZonesCalendar, EpochAndCalendarShift) {
    EXPECT_EQ(TimeZones::daysFromCivil(1970, 1, 1, 1), 0);
    // The Gregorian 1970-01-01 is 19 December 1969 of the Julian calendar.
    EXPECT_EQ(TimeZones::daysFromCivil(1969, 12, 19, 0), 0);
    // The Gregorian reform: Thursday 4 October 1582 (Julian) was followed by
    // Friday 15 October 1582 (Gregorian).
    EXPECT_EQ(TimeZones::daysFromCivil(1582, 10, 4, 0) + 1, TimeZones::daysFromCivil(1582, 10, 15, 1));
    // 2000-01-01 in the two calendars lies 13 days apart.
    EXPECT_EQ(TimeZones::daysFromCivil(2000, 1, 1, 0) - TimeZones::daysFromCivil(2000, 1, 1, 1), 13);
}

TEST(TimeZonesCalendar, JulianLeapDayOfACenturyYearIsItsOwnDay) {
    // 1500 is a leap year of the Julian calendar only.
    const long long feb29 = TimeZones::daysFromCivil(1500, 2, 29, 0);
    EXPECT_EQ(TimeZones::daysFromCivil(1500, 2, 28, 0) + 1, feb29);
    EXPECT_EQ(TimeZones::daysFromCivil(1500, 3, 1, 0), feb29 + 1);
    int y, m, d;
    TimeZones::civilFromDays(feb29, 0, y, m, d);
    EXPECT_EQ(y * 10000 + m * 100 + d, 15000229);
    // The Gregorian calendar has no such day: the count carries into March.
    EXPECT_EQ(TimeZones::daysFromCivil(1500, 2, 29, 1), TimeZones::daysFromCivil(1500, 3, 1, 1));
}

TEST(TimeZonesCalendar, DayCountsMatchTheEphemerisCalendarsBothWays) {
    // Every fourteenth day from 4713 BC to AD 3000 in both calendars.
    for (int cal : {0, 1}) {
        for (long long days = -2440000; days < 376000; days += 14) {
            int y, m, d;
            TimeZones::civilFromDays(days, cal, y, m, d);
            ASSERT_EQ(TimeZones::daysFromCivil(y, m, d, cal), days) << cal << " " << y << "-" << m << "-" << d;
            ASSERT_DOUBLE_EQ(swe_julday(y, m, d, 0, cal == 1 ? SE_GREG_CAL : SE_JUL_CAL), 2440587.5 + days)
                << cal << " " << y << "-" << m << "-" << d;
        }
    }
}

TEST(TimeZonesCalendar, OverflowingFieldsCarry) {
    EXPECT_EQ(TimeZones::daysFromCivil(2023, 13, 1, 1), TimeZones::daysFromCivil(2024, 1, 1, 1));
    EXPECT_EQ(TimeZones::daysFromCivil(2024, 3, 0, 1), TimeZones::daysFromCivil(2024, 2, 29, 1));
    EXPECT_EQ(TimeZones::daysFromCivil(2024, 0, 1, 0), TimeZones::daysFromCivil(2023, 12, 1, 0));
}

TEST(TimeZonesCalendar, ReadingRoundTripKeepsMilliseconds) {
    DateTime r;
    r.year = 1500;
    r.month = 2;
    r.day = 29;
    r.hour = 23;
    r.minute = 59;
    r.second = 59;
    r.millisecond = 999;
    r.microsecond = 500;  // not part of a reading
    const DateTime back = TimeZones::utcFromMicros(TimeZones::readingMicros(r, 0), 0);
    EXPECT_EQ(back.year, 1500);
    EXPECT_EQ(back.month, 2);
    EXPECT_EQ(back.day, 29);
    EXPECT_EQ(back.hour * 10000 + back.minute * 100 + back.second, 235959);
    EXPECT_EQ(back.millisecond, 999);
    EXPECT_EQ(back.microsecond, 0);
    EXPECT_TRUE(back.isUtc);
}

TEST(TimeZonesMeanTime, OffsetOfTheLongitudeRoundedDown) {
    struct Case {
        double longitude;
        long long millis;
    };
    const Case cases[] = {
        {19.0, 4'560'000},     {-75.5, -18'120'000}, {21.6, 5'184'000}, {0.0, 0},
        {-0.1278, -30'672},    {0.00001, 2},          {-0.00001, -3},    {180.0, 43'200'000},
    };
    for (const auto& c : cases) EXPECT_EQ(TimeZones::meanTimeOffsetMillis(c.longitude), c.millis) << c.longitude;
    EXPECT_THROW(TimeZones::meanTimeOffsetMillis(std::nan("")), AppError);
}

TEST(TimeZonesLookup, UnknownZoneIsAnError) {
    EXPECT_NO_THROW(TimeZones::init());
    EXPECT_THROW(TimeZones::locate("Europe/Atlantis"), AppError);
    EXPECT_FALSE(TimeZones::isKnown("Europe/Atlantis"));
    EXPECT_TRUE(TimeZones::isKnown("Europe/Budapest"));
    EXPECT_TRUE(TimeZones::isKnown("Etc/GMT-12"));
}

long long micros(int y, int mo, int d, int h, int mi, int s = 0) {
    DateTime r;
    r.year = y;
    r.month = mo;
    r.day = d;
    r.hour = h;
    r.minute = mi;
    r.second = s;
    return TimeZones::readingMicros(r, 1);
}

TEST(TimeZonesResolve, LocalMeanTimeOfTheZoneOrOfTheOwnLongitude) {
    const auto* budapest = TimeZones::locate("Europe/Budapest");
    const long long noon = micros(1885, 6, 1, 12, 0);
    auto zoneOwn = TimeZones::resolveLocal(budapest, noon);
    EXPECT_TRUE(zoneOwn.localMeanTime);
    EXPECT_EQ(zoneOwn.offsetSeconds, 4580);  // 1:16:20, Budapest's own mean time
    EXPECT_EQ(noon - zoneOwn.utcMicros, 4580LL * 1'000'000);
    const double debrecen = 21.6;
    auto own = TimeZones::resolveLocal(budapest, noon, &debrecen);
    EXPECT_TRUE(own.localMeanTime);
    EXPECT_FALSE(own.isDst);
    EXPECT_EQ(noon - own.utcMicros, 5'184'000LL * 1000);
    // Standard time: the longitude plays no part.
    const long long later = micros(1900, 6, 1, 12, 0);
    auto cet = TimeZones::resolveLocal(budapest, later, &debrecen);
    EXPECT_FALSE(cet.localMeanTime);
    EXPECT_EQ(later - cet.utcMicros, 3600LL * 1'000'000);
}

TEST(TimeZonesEquationOfTime, SignAndSizeThroughTheYear) {
    swe_set_ephe_path("/usr/share/libswe/ephe");
    // Apparent noon at Greenwich: early November the Sun is some 16 1/2
    // minutes ahead of mean time, mid-February about 14 minutes behind.
    const long long nov = TimeZones::equationOfTimeMillis(micros(2024, 11, 3, 12, 0), 0.0);
    EXPECT_GT(nov, (16 * 60 + 20) * 1000);
    EXPECT_LT(nov, (16 * 60 + 30) * 1000);
    const long long feb = TimeZones::equationOfTimeMillis(micros(2024, 2, 11, 12, 0), 0.0);
    EXPECT_LT(feb, -(14 * 60 + 5) * 1000);
    EXPECT_GT(feb, -(14 * 60 + 20) * 1000);
}

}  // namespace
}  // namespace nb

// Calendar arithmetic, local mean time and the resolution of zone readings.
#include "base/time_zones.h"

#include <cmath>
#include <date/tz.h>
#include <gtest/gtest.h>
#include <swephexp.h>

#include "base/error.h"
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
    // The microseconds are not part of a reading.
    const DateTime r = DateTime::reading(1500, 2, 29, 23, 59, 59, 999, 500);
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
    return TimeZones::readingMicros(DateTime::reading(y, mo, d, h, mi, s), 1);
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

TEST(TimeZonesResolve, ReadingsInAGapKeepTheirDistance) {
    // Budapest, 31 March 2024: the clocks went from 2:00 CET to 3:00 CEST.
    // Readings in the skipped hour are read in CET, the offset before.
    const auto* budapest = TimeZones::locate("Europe/Budapest");
    const auto early = TimeZones::resolveLocal(budapest, micros(2024, 3, 31, 2, 10));
    const auto late = TimeZones::resolveLocal(budapest, micros(2024, 3, 31, 2, 50));
    EXPECT_EQ(early.utcMicros, micros(2024, 3, 31, 1, 10));
    EXPECT_EQ(late.utcMicros, micros(2024, 3, 31, 1, 50));
    EXPECT_EQ(late.utcMicros - early.utcMicros, 40LL * 60 * 1'000'000);
    EXPECT_EQ(early.offsetSeconds, 3600);
    EXPECT_FALSE(early.isDst);
    EXPECT_FALSE(early.localMeanTime);
    // New York, 10 March 2024, 2:00 EST to 3:00 EDT: 2:30 is 7:30 universal
    // time (3:30 EDT).
    const auto* newYork = TimeZones::locate("America/New_York");
    EXPECT_EQ(TimeZones::resolveLocal(newYork, micros(2024, 3, 10, 2, 30)).utcMicros, micros(2024, 3, 10, 7, 30));
    // The readings on either side of the gap are untouched.
    EXPECT_EQ(TimeZones::resolveLocal(budapest, micros(2024, 3, 31, 1, 59)).utcMicros, micros(2024, 3, 31, 0, 59));
    EXPECT_EQ(TimeZones::resolveLocal(budapest, micros(2024, 3, 31, 3, 0)).utcMicros, micros(2024, 3, 31, 1, 0));
}

TEST(TimeZonesResolve, AReadingInAFoldIsTheEarlierInstant) {
    // Budapest, 27 October 2024: 2:00 to 3:00 showed twice, first in CEST.
    const auto* budapest = TimeZones::locate("Europe/Budapest");
    const auto fold = TimeZones::resolveLocal(budapest, micros(2024, 10, 27, 2, 30));
    EXPECT_EQ(fold.utcMicros, micros(2024, 10, 27, 0, 30));
    EXPECT_EQ(fold.offsetSeconds, 7200);
    EXPECT_TRUE(fold.isDst);
    // New York, 3 November 2024: 1:30 showed first in EDT.
    const auto* newYork = TimeZones::locate("America/New_York");
    EXPECT_EQ(TimeZones::resolveLocal(newYork, micros(2024, 11, 3, 1, 30)).utcMicros, micros(2024, 11, 3, 5, 30));
}

TEST(TimeZonesResolve, AGapWhereMeanTimeEndsIsReadInMeanTime) {
    // Tonga left its mean time (+12:19:12) for +12:20 at midnight starting
    // 10 September 1945: 0:00:00 to 0:00:47 never showed. Such a reading is
    // mean time, the zone's or the place's own.
    const auto* tonga = TimeZones::locate("Pacific/Tongatapu");
    const long long inGap = micros(1945, 9, 10, 0, 0, 30);
    const auto zoneOwn = TimeZones::resolveLocal(tonga, inGap);
    EXPECT_TRUE(zoneOwn.localMeanTime);
    EXPECT_EQ(zoneOwn.offsetSeconds, 12 * 3600 + 19 * 60 + 12);
    EXPECT_EQ(zoneOwn.utcMicros, micros(1945, 9, 9, 11, 41, 18));
    // At Nuku'alofa (175.2018° W) the mean time of its own longitude, on
    // the zone's side of the date line: +12:19:11.568.
    const double nukualofa = -175.2018;
    const auto own = TimeZones::resolveLocal(tonga, inGap, &nukualofa);
    EXPECT_TRUE(own.localMeanTime);
    EXPECT_FALSE(own.isDst);
    EXPECT_EQ(inGap - own.utcMicros, 44'351'568LL * 1000);
    // From 0:00:48 on, the new offset for everyone.
    const long long after = micros(1945, 9, 10, 0, 0, 48);
    const auto standard = TimeZones::resolveLocal(tonga, after, &nukualofa);
    EXPECT_FALSE(standard.localMeanTime);
    EXPECT_EQ(standard.utcMicros, micros(1945, 9, 9, 11, 40, 48));
}

TEST(TimeZonesMeanTime, TheOwnMeanTimeFallsOnTheZonesSideOfTheDateLine) {
    struct Case {
        const char* what;
        double longitude;
        long long zoneSeconds;
        long long millis;
    };
    const Case cases[] = {
        // Near the zone's own mean time: the longitude's, unchanged.
        {"Debrecen in Budapest's mean time", 21.6, 4580, 5'184'000},
        {"New York", -74.006, -17762, -17'761'440},
        // Tonga kept the western side's date: a day is added.
        {"Nuku'alofa", -175.2018, 44352, 44'351'568},
        // Russian Alaska (Sitka until 1867) kept Asia's date.
        {"Sitka", -135.33, 53927, 53'920'800},
        // A place east of the line in a zone west of it: a day is taken off.
        {"east of the line, western zone", 179.5, -41000, -43'320'000},
        // Exactly 12 hours apart is within reach: no change.
        {"twelve hours apart", 0.0, 43200, 0},
        // A longitude given past 180° comes back to the zone's day.
        {"longitude past 180", 19.0 + 360.0, 4580, 4'560'000},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TimeZones::ownMeanTimeOffsetMillis(c.longitude, c.zoneSeconds), c.millis) << c.what;
}

TEST(TimeZonesResolve, MeanTimeAcrossTheDateLine) {
    // Sitka kept Asia's date (+14:58:47) until Alaska was sold in 1867.
    const auto* sitka = TimeZones::locate("America/Sitka");
    const double longitude = -135.33;
    const long long noon = micros(1850, 6, 1, 12, 0);
    const auto r = TimeZones::resolveLocal(sitka, noon, &longitude);
    EXPECT_TRUE(r.localMeanTime);
    EXPECT_EQ(noon - r.utcMicros, 53'920'800LL * 1000);
    // Afterwards its mean time is America's (-9:01:13), and so is the place's.
    const long long later = micros(1880, 6, 1, 12, 0);
    const auto american = TimeZones::resolveLocal(sitka, later, &longitude);
    EXPECT_TRUE(american.localMeanTime);
    EXPECT_EQ(later - american.utcMicros, -32'479'200LL * 1000);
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

// Local clock readings to instants under each time-zone rule.
#include "models/time_zone_info.h"

#include <gtest/gtest.h>
#include <swephexp.h>

#include <cmath>
#include <string>

#include "base/error.h"
#include "base/time_zones.h"

namespace nb {
namespace {

// Shortens the tables and calls below; seconds and milliseconds default to 0. No zone is attached
// here, because the rule passed to toGMT decides how the clock reading is understood.
DateTime reading(int y, int mo, int d, int h, int mi, int s = 0, int ms = 0) {
    return DateTime::reading(y, mo, d, h, mi, s, ms);
}

// Writes a DateTime as text, so one comparison covers date, time, milliseconds and the UTC flag,
// and a failure prints readably. The Z appears only when isUtc is set, so an expected text ending
// in Z also demands that toGMT marks its result as UTC.
std::string text(const DateTime& d) {
    char buf[64];
    // With a four-digit year this takes 23 characters, or 24 with the Z; snprintf would cut a
    // longer text at the buffer's end.
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d.%03d%s", d.year, d.month, d.day, d.hour, d.minute,
                  d.second, d.millisecond, d.isUtc ? "Z" : "");
    return buf;
}

// Hands the ephemeris path to the Swiss Ephemeris once, before the first test of the suite; the
// library keeps it for later calls. Apparent time depends on the Sun's position, so those cases
// need it, while the Julian day and record tests at the end do without this fixture.
class ToGmtTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { swe_set_ephe_path("/usr/share/libswe/ephe"); }
};

// One conversion: a label, the inputs of toGMT, then the three parts of the expected TimeZoneInfo.
// Rows are filled by position, so a new field has to be added at the same place in each row.
struct Row {
    const char* what;
    DateTime reading;
    TimeZoneType rule;
    // Left blank where the position is to settle the zone, or where the rule needs no name.
    std::string zone;
    // LMT cannot do without it. Under ZONE it is optional, but when given it outranks the name.
    std::optional<GeoPosition> position;
    // Seconds east of Greenwich, read by MANUAL: 5:30 east is 5 * 3600 + 1800 = 19800, and 3:00
    // west is -10800.
    std::optional<int> offset;
    const char* utc;
    // Blank for LMT and MANUAL, the name passed in for GMT, and the zone actually used for ZONE.
    const char* resultZone;
    bool isDst;
};

TEST_F(ToGmtTest, ReadingsToInstants) {
    // GeoPosition takes longitude first, then latitude. One degree of longitude is 240 seconds of
    // mean time, so 19.0408 gives 4569.792 s, or 1:16:09.792, and the reading 12:00:00.250 becomes
    // 10:43:50.458.
    const GeoPosition budapest(19.0408, 47.4979);
    const GeoPosition debrecen(21.6, 47.53);
    const GeoPosition sydney(151.2093, -33.8688);
    // The longitude is west, but the date kept was that of the other side: -175.2018 * 240 s is
    // -11:40:48.432, and a day added makes +12:19:11.568. Noon on 15 June 1930 is therefore
    // 23:40:48.432 on the 14th.
    const GeoPosition nukualofa(-175.2018, -21.13938);
    const Row rows[] = {
        // Local mean time by the longitude, to the millisecond.
        {"LMT 19E", reading(2000, 6, 1, 12, 0), TimeZoneType::LMT, "Europe/Budapest", GeoPosition(19, 47),
         std::nullopt, "2000-06-01 10:44:00.000Z", "", false},
        {"LMT 75.5W", reading(2000, 6, 1, 12, 0), TimeZoneType::LMT, "", GeoPosition(-75.5, 40), std::nullopt,
         "2000-06-01 17:02:00.000Z", "", false},
        {"LMT Budapest ms", reading(2000, 6, 1, 12, 0, 0, 250), TimeZoneType::LMT, "", budapest, std::nullopt,
         "2000-06-01 10:43:50.458Z", "", false},
        {"LMT across midnight", reading(2000, 1, 1, 0, 30), TimeZoneType::LMT, "", GeoPosition(19, 47),
         std::nullopt, "1999-12-31 23:14:00.000Z", "", false},
        // The reading is itself universal time.
        {"GMT", reading(1990, 5, 17, 14, 30, 5, 7), TimeZoneType::GMT, "Europe/Budapest", budapest, std::nullopt,
         "1990-05-17 14:30:05.007Z", "Europe/Budapest", false},
        // The named zone, summer and winter.
        {"Budapest May", reading(2024, 5, 15, 12, 0), TimeZoneType::ZONE, "Europe/Budapest", std::nullopt,
         std::nullopt, "2024-05-15 10:00:00.000Z", "Europe/Budapest", true},
        {"Budapest January", reading(2024, 1, 15, 12, 0), TimeZoneType::ZONE, "Europe/Budapest", std::nullopt,
         std::nullopt, "2024-01-15 11:00:00.000Z", "Europe/Budapest", false},
        // Southern summer: daylight saving in January, not in July.
        {"Sydney January", reading(2024, 1, 15, 12, 0), TimeZoneType::ZONE, "Australia/Sydney", std::nullopt,
         std::nullopt, "2024-01-15 01:00:00.000Z", "Australia/Sydney", true},
        {"Sydney July", reading(2024, 7, 15, 12, 0), TimeZoneType::ZONE, "Australia/Sydney", std::nullopt,
         std::nullopt, "2024-07-15 02:00:00.000Z", "Australia/Sydney", false},
        // Budapest kept its own mean time (1:16:20) until 1 November 1890.
        {"Budapest 1890 before", reading(1890, 10, 31, 12, 0), TimeZoneType::ZONE, "Europe/Budapest",
         std::nullopt, std::nullopt, "1890-10-31 10:43:40.000Z", "Europe/Budapest", false},
        {"Budapest 1890 after", reading(1890, 11, 1, 12, 0), TimeZoneType::ZONE, "Europe/Budapest", std::nullopt,
         std::nullopt, "1890-11-01 11:00:00.000Z", "Europe/Budapest", false},
        // Gap: 2:30 on 31 March 2024 never showed; it is read with the offset
        // before the change (CET), which is 3:30 summer time.
        {"gap", reading(2024, 3, 31, 2, 30), TimeZoneType::ZONE, "Europe/Budapest", std::nullopt, std::nullopt,
         "2024-03-31 01:30:00.000Z", "Europe/Budapest", false},
        // Fold: 2:30 on 27 October 2024 showed twice; the earlier one, still
        // summer time.
        {"fold", reading(2024, 10, 27, 2, 30), TimeZoneType::ZONE, "Europe/Budapest", std::nullopt, std::nullopt,
         "2024-10-27 00:30:00.000Z", "Europe/Budapest", true},
        {"after the fold", reading(2024, 10, 27, 3, 30), TimeZoneType::ZONE, "Europe/Budapest", std::nullopt,
         std::nullopt, "2024-10-27 02:30:00.000Z", "Europe/Budapest", false},
        // Nuku'alofa kept Tonga's mean time, on the western side's date,
        // until 1945: its own longitude's mean time a day on (+12:19:11.568).
        {"Nuku'alofa 1930", reading(1930, 6, 15, 12, 0), TimeZoneType::ZONE, "", nukualofa, std::nullopt,
         "1930-06-14 23:40:48.432Z", "Pacific/Tongatapu", false},
        // 0:00:30 on 10 September 1945 never showed there (mean time ended
        // with a 48-second gap): still the place's mean time.
        {"Nuku'alofa in the gap", reading(1945, 9, 10, 0, 0, 30), TimeZoneType::ZONE, "", nukualofa, std::nullopt,
         "1945-09-09 11:41:18.432Z", "Pacific/Tongatapu", false},
        {"Nuku'alofa 1950", reading(1950, 6, 15, 12, 0), TimeZoneType::ZONE, "", nukualofa, std::nullopt,
         "1950-06-14 23:40:00.000Z", "Pacific/Tongatapu", false},
        // Sa'ir, near Hebron: Palestine's clock, still in winter time on
        // 1 April 2023 while Israel's was in summer time.
        {"Sa'ir", reading(2023, 4, 1, 12, 0), TimeZoneType::ZONE, "", GeoPosition(35.14017, 31.57855), std::nullopt,
         "2023-04-01 10:00:00.000Z", "Asia/Hebron", false},
        // The offset entered by hand, 5:30 east.
        {"MANUAL +5:30", reading(2024, 1, 15, 12, 0), TimeZoneType::MANUAL, "Asia/Kolkata", GeoPosition(19, 47),
         5 * 3600 + 1800, "2024-01-15 06:30:00.000Z", "", false},
        {"MANUAL -3:00", reading(2024, 1, 15, 1, 0), TimeZoneType::MANUAL, "", std::nullopt, -3 * 3600,
         "2024-01-15 04:00:00.000Z", "", false},
    };
    // EXPECT lets the loop go on after a failing row, and the label tells which row it was.
    for (const auto& row : rows) {
        const TimeZoneInfo info =
            DateTimeExtension::toGMT(row.reading, row.rule, row.zone, row.position, row.offset);
        EXPECT_EQ(text(info.utc), row.utc) << row.what;
        EXPECT_EQ(info.timezone, row.resultZone) << row.what;
        EXPECT_EQ(info.isDst, row.isDst) << row.what;
    }
}

// While a zone is still on mean time, a known position gives a finer offset than the zone's own
// 1:16:20: 21.6 * 240 s is 5184 s, or 1:26:24, so noon becomes 10:33:36. By 1895 the offset is one
// hour whatever the longitude.
TEST_F(ToGmtTest, ZoneAtAPlaceKeepingMeanTimeUsesThePlacesOwnLongitude) {
    // Debrecen, 1885: Budapest's zone, but the mean time of 21.6° E (1:26:24).
    const TimeZoneInfo own =
        DateTimeExtension::toGMT(reading(1885, 3, 1, 12, 0), TimeZoneType::ZONE, "", GeoPosition(21.6, 47.53));
    EXPECT_EQ(own.timezone, "Europe/Budapest");
    EXPECT_EQ(text(own.utc), "1885-03-01 10:33:36.000Z");
    EXPECT_FALSE(own.isDst);
    // The same as reading it under LMT there.
    const TimeZoneInfo lmt =
        DateTimeExtension::toGMT(reading(1885, 3, 1, 12, 0), TimeZoneType::LMT, "", GeoPosition(21.6, 47.53));
    // Both rules must agree to the millisecond, though only the ZONE result carries a zone name.
    EXPECT_EQ(text(lmt.utc), text(own.utc));
    // After 1890 standard time holds for the whole zone.
    const TimeZoneInfo cet =
        DateTimeExtension::toGMT(reading(1895, 3, 1, 12, 0), TimeZoneType::ZONE, "", GeoPosition(21.6, 47.53));
    EXPECT_EQ(text(cet.utc), "1895-03-01 11:00:00.000Z");
}

TEST_F(ToGmtTest, ZoneWithAPositionFollowsTheCoordinatesNotTheName) {
    // The name and the coordinates disagree on purpose. Budapest summer time turns noon into
    // 10:00, while New York's would have given 16:00.
    const TimeZoneInfo info = DateTimeExtension::toGMT(reading(2024, 5, 15, 12, 0), TimeZoneType::ZONE,
                                                       "America/New_York", GeoPosition(19.0408, 47.4979));
    EXPECT_EQ(info.timezone, "Europe/Budapest");
    EXPECT_EQ(text(info.utc), "2024-05-15 10:00:00.000Z");
    EXPECT_TRUE(info.isDst);
    // Mind the argument order: this function takes latitude before longitude, the reverse of the
    // GeoPosition constructor.
    const TimeZoneInfo south = TimeZoneInfo::geoPosition(2024, 1, 15, 12, 0, 0, -33.8688, 151.2093);
    EXPECT_EQ(south.timezone, "Australia/Sydney");
    EXPECT_TRUE(south.isDst);
}

// Reads the same clock time under both rules. Where the apparent Sun is ahead, the apparent
// reading is reached earlier, so the LMT instant less the LAT instant equals the equation of time.
TEST_F(ToGmtTest, ApparentTimeDiffersFromMeanTimeByTheEquationOfTime) {
    const GeoPosition place(19.0408, 47.4979);
    // The dates cover both signs: the Sun is ahead in early November and behind in mid-February
    // and late July.
    for (const DateTime& r : {reading(2024, 11, 3, 12, 0), reading(2024, 2, 11, 9, 30), reading(1900, 7, 26, 12, 0)}) {
        const TimeZoneInfo lmt = DateTimeExtension::toGMT(r, TimeZoneType::LMT, "", place);
        const TimeZoneInfo lat = DateTimeExtension::toGMT(r, TimeZoneType::LAT, "", place);
        EXPECT_EQ(lat.timezone, "");
        EXPECT_FALSE(lat.isDst);
        // readingMicros counts microseconds, so dividing by 1000 leaves whole milliseconds.
        const long long diffMs =
            (TimeZones::readingMicros(lmt.utc, 1) - TimeZones::readingMicros(lat.utc, 1)) / 1000;
        // The equation of time at the instant found.
        double e = 0;
        char serr[256];
        // toJulianDay drops the milliseconds, so they are added back as a fraction of a day.
        // swe_time_equ returns a negative value on failure, and then e could not be used.
        ASSERT_GE(swe_time_equ(DateTimeExtension::toJulianDay(lat.utc) + lat.utc.millisecond / 86400000.0, &e, serr), 0);
        // e is in days, and 86400000 turns it into milliseconds. The tolerance of 2 leaves room
        // for rounding to whole milliseconds.
        EXPECT_NEAR(diffMs, e * 86400000.0, 2.0) << text(r);
        // Keeps the check above from passing with a difference near zero, as it would if a date
        // with hardly any equation of time were picked.
        EXPECT_GT(std::llabs(diffMs), 60'000) << text(r);
    }
    // Early November the apparent Sun is about 16 1/2 minutes ahead.
    const TimeZoneInfo nov = DateTimeExtension::toGMT(reading(2024, 11, 3, 12, 0), TimeZoneType::LAT, "", place);
    const TimeZoneInfo novMean = DateTimeExtension::toGMT(reading(2024, 11, 3, 12, 0), TimeZoneType::LMT, "", place);
    const long long ahead = (TimeZones::readingMicros(novMean.utc, 1) - TimeZones::readingMicros(nov.utc, 1)) / 1000;
    // The bounds are 980000 and 990000 ms, so a result with the wrong sign fails as well.
    EXPECT_GT(ahead, (16 * 60 + 20) * 1000);
    EXPECT_LT(ahead, (16 * 60 + 30) * 1000);
}

// The last argument, 0, selects the Julian calendar, and the result has to stay in it. Converting
// through Gregorian dates would lose 29 February 1500, as 1500 is no Gregorian leap year.
TEST_F(ToGmtTest, JulianCalendarReadingsKeepTheirOwnDates) {
    // 29 February 1500 exists in the Julian calendar only.
    const TimeZoneInfo lmt = DateTimeExtension::toGMT(reading(1500, 2, 29, 12, 0), TimeZoneType::LMT, "",
                                                      GeoPosition(19, 47), std::nullopt, 0);
    EXPECT_EQ(text(lmt.utc), "1500-02-29 10:44:00.000Z");
    // The same flag must be passed on to toJulianDay, since the DateTime fields alone do not tell
    // which calendar they belong to.
    EXPECT_DOUBLE_EQ(DateTimeExtension::toJulianDay(lmt.utc, 0), swe_julday(1500, 2, 29, 10 + 44 / 60.0, SE_JUL_CAL));
    // Back across the leap day.
    const TimeZoneInfo early = DateTimeExtension::toGMT(reading(1500, 3, 1, 0, 30), TimeZoneType::LMT, "",
                                                        GeoPosition(19, 47), std::nullopt, 0);
    // 0:30 less 1:16 falls on the day before 1 March, which is the 29th here and would be the 28th
    // in the Gregorian calendar.
    EXPECT_EQ(text(early.utc), "1500-02-29 23:14:00.000Z");
    // A zone reading of that age is the zone's mean time, in the same calendar.
    const TimeZoneInfo zone = DateTimeExtension::toGMT(reading(1500, 2, 29, 12, 0), TimeZoneType::ZONE,
                                                       "Europe/Budapest", std::nullopt, std::nullopt, 0);
    // No position is given, so the zone's mean time of 1:16:20 applies and not that of a
    // longitude.
    EXPECT_EQ(text(zone.utc), "1500-02-29 10:43:40.000Z");
    const TimeZoneInfo gmt = DateTimeExtension::toGMT(reading(1500, 2, 29, 12, 0), TimeZoneType::GMT, "GMT",
                                                      std::nullopt, std::nullopt, 0);
    EXPECT_EQ(text(gmt.utc), "1500-02-29 12:00:00.000Z");
}

TEST_F(ToGmtTest, ThePlaceOverloadCarriesZonePositionAndOffset) {
    // The last value is the offset in seconds: 19800 is 5:30, which turns noon into 6:30 under
    // MANUAL.
    const GeoLocation place("Mumbai", "India", GeoPosition(72.8777, 19.076), std::string("Asia/Kolkata"), 19800);
    EXPECT_EQ(text(DateTimeExtension::toGMT(reading(2024, 1, 15, 12, 0), TimeZoneType::MANUAL, place).utc),
              "2024-01-15 06:30:00.000Z");
    EXPECT_EQ(DateTimeExtension::toGMT(reading(2024, 1, 15, 12, 0), TimeZoneType::ZONE, place).timezone,
              "Asia/Kolkata");
}

// Each rule fails when its own input is absent, and nothing is assumed in its place: LMT and LAT
// need a position, and MANUAL needs an offset even if a position is there. ZONE without a position
// needs a name that can be found.
TEST_F(ToGmtTest, MissingInputsAreErrors) {
    EXPECT_THROW(DateTimeExtension::toGMT(reading(2024, 1, 1, 0, 0), TimeZoneType::LMT, ""), AppError);
    EXPECT_THROW(DateTimeExtension::toGMT(reading(2024, 1, 1, 0, 0), TimeZoneType::LAT, ""), AppError);
    EXPECT_THROW(DateTimeExtension::toGMT(reading(2024, 1, 1, 0, 0), TimeZoneType::MANUAL, "", GeoPosition(19, 47)),
                 AppError);
    EXPECT_THROW(DateTimeExtension::toGMT(reading(2024, 1, 1, 0, 0), TimeZoneType::ZONE, "Europe/Atlantis"),
                 AppError);
}

TEST(JulianDay, GregorianAndJulianFlags) {
    const DateTime j2000 = reading(2000, 1, 1, 12, 0);
    // Without a flag the date counts as Gregorian, the same as passing 1.
    EXPECT_DOUBLE_EQ(DateTimeExtension::toJulianDay(j2000), 2451545.0);
    EXPECT_DOUBLE_EQ(DateTimeExtension::toJulianDay(j2000, 1), 2451545.0);
    // Read as a Julian date, the same day lies 13 days later: 2451545 + 13 = 2451558.
    EXPECT_DOUBLE_EQ(DateTimeExtension::toJulianDay(j2000, 0), 2451558.0);
    // Milliseconds are not part of the day.
    EXPECT_DOUBLE_EQ(DateTimeExtension::toJulianDay(reading(2000, 1, 1, 12, 0, 0, 999)), 2451545.0);
    // Julian days begin at noon, so six hours past it adds a quarter.
    EXPECT_DOUBLE_EQ(DateTimeExtension::toJulianDay(reading(2000, 1, 1, 18, 0)), 2451545.25);
}

TEST(TimeZoneInfoRecord, CopyIsEqualAndIndependent) {
    TimeZoneInfo a("Europe/Budapest", true, reading(2024, 5, 15, 10, 0));
    TimeZoneInfo b = a.copyWith();
    EXPECT_EQ(a, b);
    // Changing a field of the copy must leave the original at hour 10.
    b.utc.hour = 11;
    EXPECT_EQ(a.utc.hour, 10);
}

}  // namespace
}  // namespace nb

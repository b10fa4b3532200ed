/*
 * Checks that durations turn into signed clock text, into counts of years, months and days, and
 * into worded text in the language set through App::language.
 */
#include <gtest/gtest.h>

#include <vector>

#include "models/app.h"
#include "base/texts.h"
#include "extensions/duration.h"

using namespace nb;
using namespace std::chrono;

TEST(DurationExtension, ShortStrings) {
    struct Case {
        Duration d;
        bool showSeconds;
        const char* text;
    };
    // Hours are not wrapped at 24. Fractions are cut before the sign is chosen, so -999 ms gives
    // +0:00:00.
    const std::vector<Case> cases{
        {hours(1), true, "+1:00:00"},          {hours(1), false, "+1:00"},
        {seconds(-5400), true, "-1:30:00"},    {seconds(-1800), true, "-0:30:00"},
        {Duration::zero(), true, "+0:00:00"},  {minutes(-90), false, "-1:30"},
        {seconds(36005), true, "+10:00:05"},   {milliseconds(-999), true, "+0:00:00"},
        {hours(-30) - seconds(7), true, "-30:00:07"}};
    for (const auto& c : cases) EXPECT_EQ(DurationExtension::toShortString(c.d, c.showSeconds), c.text);
}

TEST(DurationExtension, YearsMonthsDays) {
    using Ymd = DurationExtension::YearsMonthsDays;
    // The values fit years of 365.25 days and months of 30: 365 days fall short of a year and
    // leave 12 months and 5 days.
    const std::vector<std::pair<Duration, Ymd>> cases{
        {hours(24 * 10000), {27, 4, 18}},
        {hours(24 * 365), {0, 12, 5}},
        {hours(24 * 366), {1, 0, 1}},
        {hours(23), {0, 0, 0}},
        {hours(24 * 29), {0, 0, 29}},
    };
    for (const auto& [d, ymd] : cases) EXPECT_EQ(DurationExtension::toYearsMonthsDays(d), ymd);
}

TEST(DurationExtension, FormatInBothLanguages) {
    App::language = "en";
    // init() picks the catalogue from App::language, so the language must be set first.
    Texts::init();
    EXPECT_EQ(DurationExtension::format(hours(24 * 10000)), "27 years 4 months 18 days");
    // Zero takes the singular in English.
    EXPECT_EQ(DurationExtension::format(hours(24 * 365)), "0 year 12 months 5 days");
    EXPECT_EQ(DurationExtension::format(hours(24 * 366)), "1 year 0 month 1 day");
    EXPECT_EQ(DurationExtension::format(hours(5)), "0 year 0 month 0 day");
    App::language = "hu";
    Texts::init();
    EXPECT_EQ(DurationExtension::format(hours(24 * 10000)), "27 év 4 hónap 18 nap");
}

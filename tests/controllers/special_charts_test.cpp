// The quarter charts of a year and the transit chart of a date: local times
// of the chosen place, charts at exactly those moments, the year bounded by
// the ephemeris files, and the transit chart's name and default moment.
#include "controllers/special_charts.h"

#include <gtest/gtest.h>

#include "calc/ephemeris.h"
#include "models/app.h"
#include "session/core_fixture.h"
#include "session/horoscope_manager.h"
#include "base/texts.h"
#include "models/radix_horoscope.h"
#include "models/time_zone_info.h"

namespace nb {
namespace {

Place budapest() { return Place{19.0408, 47.4979, std::string("Budapest"), std::string("Magyarország")}; }
Place newYork() { return Place{-74.006, 40.7128, std::string("New York"), std::string("United States")}; }

// Runs with Hungarian texts because the tests compare chart names in full, such as "Téli kvartál -
// 2024".
class SpecialChartsTest : public test_support::CoreFixture {
protected:
    void SetUp() override {
        CoreFixture::SetUp();
        // The language is set first and Texts::init() called after it; TearDown keeps the same
        // order when it returns to English.
        App::language = "hu";
        Texts::init();
    }
    void TearDown() override {
        // Language and settings are static, so they outlive the fixture and would reach the next
        // test if they were not put back here.
        App::language = "en";
        Texts::init();
        App::settings = Settings{};
        CoreFixture::TearDown();
    }
    // Gives null both when no chart is current and when the current one is not a radix, so tests
    // assert the pointer before reading through it.
    RadixHoroscopePtr current() { return std::dynamic_pointer_cast<RadixHoroscope>(HoroscopeManager::current()); }
};

TEST_F(SpecialChartsTest, TheListedTimeIsTheChartsLocalTimeAndItsInstantTheQuarter) {
    QuartalsModel model(2024, budapest());
    const auto entries = model.entries();
    ASSERT_EQ(entries.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        // A value returned by open() is a refusal, so false means that the chart was accepted. The
        // main loop has to run before the new chart is read as the current one.
        ASSERT_FALSE(model.open(i));
        test_support::pumpMainLoop();
        auto chart = current();
        ASSERT_TRUE(chart);
        const auto& e = entries[static_cast<std::size_t>(i)];
        // The chart keeps the local clock reading in a UTC-marked DateTime, with the zone held
        // apart in location.timezone. Comparing it with the instant in UT would be off by one or
        // two hours for Budapest.
        EXPECT_EQ(chart->dateTime, e.local.asUtcReading()) << e.title;
        EXPECT_EQ(DateTimeExtension::YYMMDDHHmmss(chart->dateTime), e.moment) << e.title;
        EXPECT_EQ(chart->location.timezone, "Europe/Budapest");
        EXPECT_TRUE(chart->isModified);
        EXPECT_FALSE(chart->id.has_value());
        ASSERT_TRUE(chart->result);
        // Local seconds are whole: the instant is the quarter within a second.
        EXPECT_NEAR(chart->result->julianDay, model.quartals()[static_cast<std::size_t>(i)], 1.0 / 86400) << e.title;
    }
    // The loop opened the entries in order, so the chart left as current is the last one, the
    // winter quarter.
    EXPECT_EQ(current()->name, "Téli kvartál - 2024");
}

TEST_F(SpecialChartsTest, APlaceWithSummerTimeShowsTheSummerQuarterInSummerTime) {
    QuartalsModel model(2024, budapest());
    const auto e = model.entries();
    EXPECT_EQ(e[0].local.offsetSeconds, 3600);  // 20 March: winter time
    EXPECT_EQ(e[1].local.offsetSeconds, 7200);  // 20 June: summer time
    EXPECT_EQ(e[2].local.offsetSeconds, 7200);
    EXPECT_EQ(e[3].local.offsetSeconds, 3600);
    // The June solstice of 2024: 20:51 UT, 22:51 in Budapest.
    EXPECT_EQ(e[1].moment.substr(0, 18), "2024. 06. 20. 22:5");
    EXPECT_EQ(e[0].chartName, "Tavaszi kvartál - 2024");
    // A new place keeps the year and reads the same quarters on another clock: the June entry
    // moves from UT+2 to UT-4.
    model.setPlace(newYork());
    EXPECT_EQ(model.entries()[1].local.offsetSeconds, -4 * 3600);
}

TEST_F(SpecialChartsTest, TheYearIsBoundedByTheEphemerisFiles) {
    const auto range = QuartalsModel::yearRange();
    ASSERT_TRUE(range);
    // These limits are a minimum that the files must cover, not the exact range. The steps below
    // work from the real ends, so wider files do not break the test.
    EXPECT_LE(range->first, 1);
    EXPECT_GE(range->second, 5000);
    QuartalsModel model(2024, budapest());
    for (int year : {range->first, range->second}) {
        EXPECT_FALSE(model.setYear(year)) << year;
        EXPECT_EQ(model.year(), year);
        // Asked right after setYear() because it takes no argument and speaks of the last
        // calculation; another one in between would change what is checked.
        EXPECT_TRUE(Ephemeris::lastFromDataFiles()) << year;
    }
    // Gives the model a known valid state, so that a refused year can be seen to change neither
    // the year nor the quarters.
    model.setYear(2025);
    const std::vector<double> before = model.quartals();
    for (int year : {range->first - 1, range->second + 1}) {
        const auto refusal = model.setYear(year);
        ASSERT_TRUE(refusal) << year;
        // The refusal names the upper bound even when the year was too low.
        EXPECT_NE(refusal->find(std::to_string(range->second)), std::string::npos) << *refusal;
        EXPECT_EQ(model.year(), 2025);
        EXPECT_EQ(model.quartals(), before);
    }
}

TEST_F(SpecialChartsTest, APlaceWithoutCountryOrCoordinatesOpensNothing) {
    Place web{19.0, 47.5, std::string("Somewhere"), std::nullopt};
    QuartalsModel model(2024, web);
    EXPECT_TRUE(model.open(0));
    // Only the first coordinate is missing here. One absent coordinate is enough for a refusal,
    // though city and country are both given.
    Place noCoordinates{std::nullopt, 47.5, std::string("X"), std::string("Y")};
    TransitChartModel transit(DateTime::utc(2024, 6, 11, 12), noCoordinates);
    EXPECT_TRUE(transit.open());
    // Without this run of the main loop the next check could pass merely because a wrongly opened
    // chart had not arrived yet.
    test_support::pumpMainLoop();
    EXPECT_FALSE(HoroscopeManager::current());
}

TEST_F(SpecialChartsTest, OpenAtOnceIsTheOpeningMomentAtTheDefaultPlaceNamedByItsDay) {
    // 22:30 UT on 11 June is past midnight in Budapest.
    TransitChartModel model(DateTime::utc(2024, 6, 11, 22, 30, 15), SpecialCharts::defaultPlace());
    EXPECT_EQ(model.dateText(), "2024-06-12");
    ASSERT_FALSE(model.open());
    test_support::pumpMainLoop();
    auto chart = current();
    ASSERT_TRUE(chart);
    EXPECT_EQ(chart->name, "Tranzit - 2024. 06. 12.");
    // DateTime::utc() here only carries the local reading: 22:30:15 UT plus two hours is 00:30:15
    // on the 12th.
    EXPECT_EQ(chart->dateTime, DateTime::utc(2024, 6, 12, 0, 30, 15));
    EXPECT_EQ(chart->location.city, App::settings.defaultLocation.city);
    EXPECT_TRUE(chart->isModified);
    // The same moment read on another place's clock, until a day is picked.
    model.setPlace(newYork());
    // New York is four hours behind UT in June, so 22:30:15 UT reads 18:30:15, and the day goes
    // back from the 12th to the 11th.
    EXPECT_EQ(model.date(), DateTime::utc(2024, 6, 11, 18, 30, 15));
}

TEST_F(SpecialChartsTest, APickedDayWithoutATimeIsMidnightAndWithATimeThatTime) {
    TransitChartModel model(DateTime::utc(2024, 6, 11, 12), budapest());
    // The picked day replaces the opening moment entirely: with no time given the clock goes to
    // 00:00 instead of keeping the earlier hour.
    model.pick(2031, 5, 4, std::nullopt);
    EXPECT_EQ(model.date(), DateTime::utc(2031, 5, 4));
    EXPECT_EQ(model.dateText(), "2031-05-04");
    ASSERT_FALSE(model.open());
    test_support::pumpMainLoop();
    EXPECT_EQ(current()->name, "Tranzit - 2031. 05. 04.");
    EXPECT_EQ(current()->dateTime, DateTime::utc(2031, 5, 4));
    // The pair is hour and minute; the seconds become zero. A day can be picked again after a
    // chart has been opened.
    model.pick(2031, 5, 4, std::make_pair(14, 5));
    EXPECT_EQ(model.date(), DateTime::utc(2031, 5, 4, 14, 5));
    EXPECT_EQ(model.dateText(), "2031-05-04");
}

TEST_F(SpecialChartsTest, OnlyDaysFrom2000To2100CanBePicked) {
    struct Day {
        int y, m, d;
        bool ok;
    };
    // Both ends are included, and the upper one is 1 January 2100, not the end of that year. A day
    // that does not exist, 29 February 2023, is refused rather than carried over to 1 March.
    for (const Day& c : {Day{1999, 12, 31, false}, Day{2000, 1, 1, true}, Day{2100, 1, 1, true},
                         Day{2100, 1, 2, false}, Day{2023, 2, 29, false}, Day{2024, 2, 29, true}}) {
        EXPECT_EQ(TransitChartModel::canPick(c.y, c.m, c.d), c.ok) << c.y << "-" << c.m << "-" << c.d;
    }
}

}  // namespace
}  // namespace nb

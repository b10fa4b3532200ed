// The revolutions page's model: eleven returns around now with the last one
// before now selected, steps that keep the list's length, the highlight and
// the chart, times read in the zone of the place the returns are cast for.
#include "controllers/revolutions_page_model.h"

#include <gtest/gtest.h>

#include "controllers/page_fixture.h"
#include "base/event_names.h"
#include "base/events.h"
#include "extensions/number.h"

namespace nb {
namespace {

using test_support::PageFixture;

const GeoLocation kTokyo("Tokyo", "Japan", GeoPosition(139.6917, 35.6895), "Asia/Tokyo");

class RevolutionsPageModelTest : public PageFixture {
protected:
    double now() const { return julianDayOf(presentInstant()); }
    static std::vector<double> days(const RevolutionsPageModel& page) {
        std::vector<double> out;
        for (const auto& r : page.results()) out.push_back(r.julianDay);
        return out;
    }
};

TEST_F(RevolutionsPageModelTest, ListsElevenAscendingReturnsWithTheLastBeforeNowSelected) {
    int revolutionEvents = 0;
    auto sub = Events::on([&](const Event& e) { revolutionEvents += e.name == EventNames::REVOLUTION; });
    RevolutionsPageModel page;
    EXPECT_TRUE(page.isLoading());
    ASSERT_TRUE(settled(page));
    EXPECT_FALSE(page.isLoading());
    const auto d = days(page);
    ASSERT_EQ(d.size(), 11u);
    EXPECT_TRUE(std::is_sorted(d.begin(), d.end()));
    EXPECT_EQ(page.selectedIndex(), 5);
    EXPECT_LT(d[5], now());
    EXPECT_GE(d[6], now());
    // Solar returns: a tropical year apart.
    EXPECT_NEAR(d[6] - d[5], 365.2422, 0.05);
    // The selected return is the chart's second chart.
    ASSERT_TRUE(page.returnChart());
    EXPECT_DOUBLE_EQ(page.returnChart()->julianDay, d[5]);
    EXPECT_EQ(chart().outerResult(), page.returnChart());
    test_support::pumpMainLoop();
    EXPECT_EQ(revolutionEvents, 1);
    for (const auto& r : page.results()) {
        ASSERT_TRUE(r.location);
        EXPECT_EQ(*r.location, natal->location);
    }
}

TEST_F(RevolutionsPageModelTest, StepsKeepElevenRowsTheHighlightAndTheChart) {
    RevolutionsPageModel page;
    ASSERT_TRUE(settled(page));
    const auto before = days(page);
    const auto shown = page.returnChart();
    page.step(5);
    ASSERT_TRUE(settled(page));
    const auto after = days(page);
    ASSERT_EQ(after.size(), 11u);
    EXPECT_TRUE(std::is_sorted(after.begin(), after.end()));
    for (int i = 0; i < 6; ++i) EXPECT_DOUBLE_EQ(after[i], before[i + 5]);
    EXPECT_GT(after[6], before[10]);
    EXPECT_EQ(page.selectedIndex(), 5);
    EXPECT_EQ(page.returnChart(), shown);
    EXPECT_EQ(chart().outerResult(), shown);
    // Two steps back in a row, the second asked before the first is done.
    page.step(-1);
    page.step(-5);
    ASSERT_TRUE(settled(page));
    const auto back = days(page);
    ASSERT_EQ(back.size(), 11u);
    // Six back from the list after the first step: the first list less its
    // last row, one more return before it.
    for (int i = 1; i < 11; ++i) EXPECT_NEAR(back[i], before[i - 1], 1.0 / 86400) << i;
    EXPECT_NEAR(back[0], before[0] - 365.2422, 0.05);
}

TEST_F(RevolutionsPageModelTest, AnotherPlanetKeepsTheSelectedPosition) {
    RevolutionsPageModel page;
    ASSERT_TRUE(settled(page));
    page.showRevolution(3);
    page.choosePlanet(Planet::MOON);
    EXPECT_TRUE(page.isLoading());
    ASSERT_TRUE(settled(page));
    const auto d = days(page);
    ASSERT_EQ(d.size(), 11u);
    EXPECT_NEAR(d[1] - d[0], 27.32, 0.3);
    EXPECT_EQ(page.selectedIndex(), 3);
    EXPECT_DOUBLE_EQ(page.returnChart()->julianDay, d[3]);
    EXPECT_EQ(page.sheetTitle(), "Revolutions - Moon");  // the planet in the language in use
}

TEST_F(RevolutionsPageModelTest, SelectsNothingOutsideTheListOrBeforeItIsThere) {
    RevolutionsPageModel page;
    page.step(1);  // nothing yet to step
    page.showRevolution(2);
    ASSERT_TRUE(settled(page));
    EXPECT_EQ(page.results().size(), 11u);
    page.showRevolution(11);
    page.showRevolution(-1);
    EXPECT_EQ(page.selectedIndex(), 5);
}

TEST_F(RevolutionsPageModelTest, ReadsTheTimesInTheZoneOfThePlaceTheReturnsAreCastFor) {
    natal->stayLocation = kTokyo;
    RevolutionsPageModel page;
    ASSERT_TRUE(settled(page));
    EXPECT_EQ(page.place(), kTokyo);
    const auto rows = page.rows();
    ASSERT_EQ(rows.size(), 11u);
    const DateTime tokyo = DoubleExtension::toDateTime(page.results()[5].julianDay, 1, std::string("Asia/Tokyo"));
    EXPECT_EQ(rows[5].date, DateTimeExtension::YYMMDDHHmmss(tokyo));
    EXPECT_EQ(rows[5].offset, " (+9:00)");
    EXPECT_EQ(rows[5].place, "Tokyo, Japan");
    // The return chart is cast at Tokyo.
    EXPECT_EQ(page.returnChart()->location->city, "Tokyo");
}

TEST_F(RevolutionsPageModelTest, RecalculatesForAnotherHoroscopeAtItsPlace) {
    RevolutionsPageModel page;
    ASSERT_TRUE(settled(page));
    const auto first = days(page);
    auto other = open("Budapest 1985", DateTime::utc(1985, 2, 3, 8, 15));
    EXPECT_EQ(page.horoscope(), other);
    EXPECT_TRUE(page.results().empty() || page.isBusy());
    ASSERT_TRUE(settled(page));
    const auto second = days(page);
    ASSERT_EQ(second.size(), 11u);
    EXPECT_NE(second[5], first[5]);
    EXPECT_LT(second[5], now());
    EXPECT_GE(second[6], now());
    EXPECT_EQ(chart().outerResult(), page.returnChart());
}

}  // namespace
}  // namespace nb

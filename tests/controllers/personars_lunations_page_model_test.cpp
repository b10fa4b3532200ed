// The personars and synodic lunations pages' models: their rows, the chart
// a chosen row shows and the radix a deselected row returns to.
#include <gtest/gtest.h>

#include "controllers/page_fixture.h"
#include "controllers/personars_page_model.h"
#include "controllers/synodic_lunations_page_model.h"
#include "base/event_names.h"
#include "base/events.h"
#include "extensions/number.h"

namespace nb {
namespace {

using test_support::PageFixture;

class PersonarsPageModelTest : public PageFixture {};

TEST_F(PersonarsPageModelTest, ListsThirteenPointsWithTheSunAboutAYearAfterBirth) {
    PersonarsPageModel page;
    ASSERT_TRUE(settled(page));
    const auto rows = page.rows();
    ASSERT_EQ(rows.size(), 13u);
    const std::vector<std::string> keys = {"n", "o", "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K"};
    for (std::size_t i = 0; i < keys.size(); ++i) {
        EXPECT_EQ(rows[i].key, keys[i]);
        EXPECT_FALSE(rows[i].house.empty()) << keys[i];
        EXPECT_FALSE(rows[i].date.empty()) << keys[i];
    }
    const PersonarResult* sun = page.results().find("A");
    ASSERT_TRUE(sun);
    EXPECT_NEAR(sun->julianDay - natal->result->julianDay, 365.2422, 0.1);
    // Budapest in May is in summer time: the offset shows.
    EXPECT_EQ(rows[2].offset, " (+2:00)");
    EXPECT_EQ(rows[2].date.substr(0, 13), "1991. 05. 17.");
}

TEST_F(PersonarsPageModelTest, AChosenRowShowsItsChartAndChosenAgainTheRadix) {
    PersonarsPageModel page;
    ASSERT_TRUE(settled(page));
    std::vector<std::string> events;
    auto sub = Events::on([&](const Event& e) { events.push_back(e.name); });
    auto chartSub = AstrogramController::onChanged([&](const AstrogramChange&) { events.push_back("chart changed"); });
    page.tapRow(2);
    ASSERT_EQ(page.selectedKey(), "A");
    ASSERT_TRUE(page.personarChart());
    EXPECT_EQ(chart().type(), AstrogramType::synastry);
    EXPECT_EQ(chart().synastryPaintMode(), SynastryPaintMode::outerInner);
    EXPECT_EQ(chart().outerResult(), page.personarChart());
    EXPECT_EQ(chart().currentResult(), page.personarChart());
    EXPECT_EQ(chart().title(), "PERSONAR");
    test_support::pumpMainLoop();
    EXPECT_EQ(events, (std::vector<std::string>{EventNames::REVOLUTION, "chart changed"}));
    // Another row: the mode stays.
    page.tapRow(3);
    EXPECT_EQ(page.selectedKey(), "B");
    EXPECT_EQ(chart().synastryPaintMode(), SynastryPaintMode::outerInner);
    // The same row again: the radix, described by the tables again.
    page.tapRow(3);
    EXPECT_FALSE(page.selectedKey());
    EXPECT_EQ(chart().type(), AstrogramType::radix);
    EXPECT_EQ(chart().synastryPaintMode(), SynastryPaintMode::innerOuter);
    EXPECT_EQ(chart().currentResult(), natal->result);
    EXPECT_EQ(chart().title(), "RADIX");
    // A row outside the list selects nothing.
    page.tapRow(13);
    EXPECT_FALSE(page.selectedKey());
}

TEST_F(PersonarsPageModelTest, ShowsTheSamePointForTheNextHoroscope) {
    PersonarsPageModel page;
    ASSERT_TRUE(settled(page));
    page.tapRow(0);
    auto other = open("Budapest 1985", DateTime::utc(1985, 2, 3, 8, 15));
    ASSERT_TRUE(settled(page));
    EXPECT_EQ(page.horoscope(), other);
    EXPECT_EQ(page.selectedKey(), "n");
    ASSERT_TRUE(page.personarChart());
    EXPECT_DOUBLE_EQ(page.personarChart()->julianDay, page.results().find("n")->julianDay);
    EXPECT_GT(page.personarChart()->julianDay, other->result->julianDay);
    EXPECT_LT(page.personarChart()->julianDay, other->result->julianDay + 366);
    EXPECT_EQ(chart().outerResult(), page.personarChart());
}

class SynodicLunationsPageModelTest : public PageFixture {};

TEST_F(SynodicLunationsPageModelTest, ListsTheLunationsOfTheYearAndStepsByYears) {
    SynodicLunationsPageModel page;
    EXPECT_EQ(page.year(), 2024);
    ASSERT_TRUE(settled(page));
    auto yearOf = [&](double jd) { return DoubleExtension::toDateTime(jd).year; };
    for (int year : {2024, 2025, 2030, 2029, 2024}) {
        page.setYear(year);
        ASSERT_TRUE(settled(page));
        const auto& list = page.results();
        EXPECT_GE(list.size(), 12u) << year;
        EXPECT_LE(list.size(), 13u) << year;
        EXPECT_EQ(page.rows().size(), list.size());
        EXPECT_EQ(yearOf(list.front().julianDay), year);
        EXPECT_EQ(yearOf(list.back().julianDay), year);
    }
    EXPECT_EQ(page.selectedIndex(), -1);
    const auto row = page.rows().front();
    EXPECT_EQ(row.day.size(), 7u);  // "MM. DD."
    EXPECT_TRUE(row.polarity == "+" || row.polarity == "-");
}

TEST_F(SynodicLunationsPageModelTest, AYearWithoutTheSelectedRowSelectsNothing) {
    SynodicLunationsPageModel page;
    // A year of thirteen lunations and one of twelve.
    int thirteen = 0, twelve = 0;
    for (int year = 2020; year <= 2032 && (!thirteen || !twelve); ++year) {
        page.setYear(year);
        ASSERT_TRUE(settled(page));
        (page.results().size() == 13 ? thirteen : twelve) = year;
    }
    ASSERT_TRUE(thirteen && twelve);
    page.setYear(thirteen);
    ASSERT_TRUE(settled(page));
    page.tapRow(12);
    ASSERT_EQ(page.selectedIndex(), 12);
    EXPECT_EQ(chart().type(), AstrogramType::synastry);
    EXPECT_EQ(chart().title(), "SYNODIC LUNATION");
    page.setYear(twelve);
    ASSERT_TRUE(settled(page));
    EXPECT_EQ(page.selectedIndex(), -1);
    EXPECT_EQ(chart().type(), AstrogramType::radix);
    EXPECT_EQ(chart().currentResult(), natal->result);
    // A kept row follows to the next year.
    page.tapRow(4);
    page.setYear(twelve + 1);
    ASSERT_TRUE(settled(page));
    EXPECT_EQ(page.selectedIndex(), 4);
    EXPECT_DOUBLE_EQ(page.lunationChart()->julianDay, page.results()[4].julianDay);
    page.tapRow(4);
    EXPECT_EQ(page.selectedIndex(), -1);
    EXPECT_EQ(chart().synastryPaintMode(), SynastryPaintMode::innerOuter);
}

}  // namespace
}  // namespace nb

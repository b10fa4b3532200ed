// The primary-directions page's model: the year it publishes for the
// ribbon (at opening, on every step, on a change of its horoscope, never on
// a new place of the solar), the place of the solar, and the list's cells.
#include "controllers/primary_directions_page_model.h"

#include <gtest/gtest.h>

#include <vector>

#include "calc/ephemeris.h"
#include "controllers/page_fixture.h"
#include "base/event_names.h"

namespace nb {
namespace {

using test_support::PageFixture;

const GeoLocation kTokyo("Tokyo", "Japan", GeoPosition(139.6917, 35.6895), "Asia/Tokyo");

class PrimaryDirectionsPageModelTest : public PageFixture {
protected:
    void SetUp() override {
        PageFixture::SetUp();
        years_ = Events::on([this](const Event& e) {
            if (e.name != EventNames::YEAR_CHANGED) return;
            if (const int* y = e.dataAs<int>()) published.push_back(*y);
        });
    }
    // The years published since the last call.
    std::vector<int> years() {
        test_support::pumpMainLoop();
        auto out = published;
        published.clear();
        return out;
    }
    std::vector<int> published;
    Subscription years_;
};

TEST_F(PrimaryDirectionsPageModelTest, PublishesThePresentYearAtOpeningAndEveryStep) {
    PrimaryDirectionsPageModel page;
    EXPECT_EQ(page.year(), 2024);
    EXPECT_EQ(years(), std::vector<int>{2024});
    page.step(+1);
    page.step(+5);
    page.step(-1);
    page.step(-5);
    EXPECT_EQ(years(), (std::vector<int>{2025, 2030, 2029, 2024}));
    page.setYear(1950);
    page.setToCurrentYear();
    EXPECT_EQ(years(), (std::vector<int>{1950, 2024}));
}

TEST_F(PrimaryDirectionsPageModelTest, AChangeOfItsHoroscopePublishesTheYearAgainAPlaceDoesNot) {
    PrimaryDirectionsPageModel page;
    page.step(+5);
    years();
    HoroscopeManager::triggerChanged(natal);
    EXPECT_EQ(years(), std::vector<int>{2029});
    page.pickPlace(kTokyo);
    EXPECT_TRUE(years().empty());
    EXPECT_EQ(page.place(), kTokyo);
    ASSERT_TRUE(natal->stayLocation);
    EXPECT_EQ(*natal->stayLocation, kTokyo);
}

TEST_F(PrimaryDirectionsPageModelTest, TheSolarPlaceIsThePlaceOfStayElseTheBirthPlace) {
    {
        PrimaryDirectionsPageModel page;
        EXPECT_EQ(page.place(), natal->location);
    }
    natal->stayLocation = kTokyo;
    PrimaryDirectionsPageModel page;
    EXPECT_EQ(page.place(), kTokyo);
    // An edit of the horoscope keeps the place of stay: the card and the
    // list never disagree.
    HoroscopeManager::triggerChanged(natal);
    test_support::pumpMainLoop();
    EXPECT_EQ(page.place(), kTokyo);
}

TEST_F(PrimaryDirectionsPageModelTest, AYearListsItsEntriesInTimeOrderWithinTheYear) {
    PrimaryDirectionsPageModel page;
    const auto rows = page.rows();
    ASSERT_EQ(rows.size(), page.results().size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(page.results()[i].first.year, 2024);
        if (i > 0) {
            EXPECT_LT(page.results()[i - 1].first.millisecondsSinceEpoch(), page.results()[i].first.millisecondsSinceEpoch());
        }
        EXPECT_FALSE(rows[i].solar.empty());
        EXPECT_LE(rows[i].solar.size(), 2u);
    }
}

// A long run reported under its middle day may come after a shorter one
// that starts later: the list still reads in time order, every year.
TEST_F(PrimaryDirectionsPageModelTest, EveryYearListsItsEntriesInTimeOrder) {
    PrimaryDirectionsPageModel page;
    for (int year = 2016; year <= 2035; ++year) {
        page.setYear(year);
        const auto& results = page.results();
        for (std::size_t i = 1; i < results.size(); ++i)
            EXPECT_LT(results[i - 1].first.millisecondsSinceEpoch(), results[i].first.millisecondsSinceEpoch())
                << year << ": " << page.rows()[i - 1].date << " before " << page.rows()[i].date;
    }
}

TEST_F(PrimaryDirectionsPageModelTest, SunHouseSystemsTakeTheRadixFallback) {
    for (int sunHouses : {1, 2, 3}) EXPECT_EQ(PrimaryDirectionsPageModel::houseSystemLetter(sunHouses), 'O');
    EXPECT_EQ(PrimaryDirectionsPageModel::houseSystemLetter(80), 'P');
    EXPECT_EQ(PrimaryDirectionsPageModel::houseSystemLetter(66), 'B');
    // A horoscope cast with Sun houses still lists its directions.
    natal->houseSystem = 1;
    HoroscopeManager::reCalculate();
    test_support::pumpMainLoop();
    PrimaryDirectionsPageModel page;
    page.setYear(2010);
    EXPECT_EQ(page.year(), 2010);
}

// An entry of a year map: a run from `start` to `end` (Julian days) of one
// direction to the direct Ascendant, under solar returns with the Sun in
// `startHouse` and `endHouse`.
PrimaryDirectionYearEntry entry(double start, double end, int startHouse, int endHouse) {
    PrimaryDirectionYearEntry e;
    e.startSolar.house = startHouse;
    e.endSolar.house = endHouse;
    e.solar.house = startHouse;
    e.direction.directAsc = 105.0 + 4.0 / 60 + 9.0 / 3600;  // 15° 04' 09" Cancer
    e.direction.directMC = 12.5;
    e.direction.converseAsc = 359.99;
    e.direction.converseMC = 200;
    e.direction.directions.directASC.push_back({Planet::VENUS, Aspect::TRINE, start, end});
    e.direction.directions.directASC.push_back({Planet::SATURN, Aspect::SQUARE, start, end});
    return e;
}

TEST_F(PrimaryDirectionsPageModelTest, TheSolarCellShowsBothHousesWhenTheRunChangesReturns) {
    PrimaryDirectionYearMap map;
    map.emplace_back(DateTime::utc(2024, 3, 31), entry(2460390.5, 2460410.5, 3, 4));
    map.emplace_back(DateTime::utc(2024, 6, 1), entry(2460460.5, 2460470.5, 10, 10));
    const auto rows = PrimaryDirectionsPageModel::rowsOf(map);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].date, "2024. 03. 31.");
    EXPECT_EQ(rows[0].solar, (std::vector<std::string>{"3", "IV"}));
    EXPECT_EQ(rows[1].solar, std::vector<std::string>{"X"});
}

TEST_F(PrimaryDirectionsPageModelTest, DirectionCellsGiveGlyphsPeriodsAndTheAnglesPlace) {
    PrimaryDirectionYearMap map;
    map.emplace_back(DateTime::utc(2024, 3, 31), entry(2460390.5, 2460410.5, 3, 3));
    const auto rows = PrimaryDirectionsPageModel::rowsOf(map);
    using C = PrimaryDirectionsPageModel::Column;
    const auto& asc = rows[0].cells[static_cast<std::size_t>(C::directASC)];
    ASSERT_EQ(asc.directions.size(), 2u);
    EXPECT_EQ(asc.directions[0].aspect, Aspect::TRINE);
    EXPECT_EQ(asc.directions[0].planetGlyph, "D");
    // Gregorian dates in universal time, whatever the horoscope's calendar.
    EXPECT_EQ(asc.directions[0].period, "2024. 03. 21. - 2024. 04. 10.");
    EXPECT_EQ(asc.signGlyph, "d");
    EXPECT_EQ(asc.position, "15° 04' 09\"");
    // An empty list still gives the directed angle's place.
    const auto& conv = rows[0].cells[static_cast<std::size_t>(C::converseASC)];
    EXPECT_TRUE(conv.directions.empty());
    EXPECT_EQ(conv.signGlyph, "l");
    EXPECT_EQ(PrimaryDirectionsPageModel::headingGlyphs(C::converseMC), "Zo");
}

}  // namespace
}  // namespace nb

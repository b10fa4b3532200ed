// The transits page's model: the boxes read under the horoscope's rule at
// its birth place, the place of stay changing only the transit houses and
// kept for the horoscope's later pages, the notifications it follows.
#include "controllers/transits_page_model.h"

#include <gtest/gtest.h>

#include "controllers/page_fixture.h"
#include "controllers/result_pages.h"
#include "controllers/revolutions_page_model.h"
#include "extensions/number.h"

namespace nb {
namespace {

using test_support::PageFixture;
using test_support::useLanguage;

const GeoLocation kSzeged("Szeged", "Magyarország", GeoPosition(20.1414, 46.253), "Europe/Budapest");
const GeoLocation kTokyo("Tokyo", "Japan", GeoPosition(139.6917, 35.6895), "Asia/Tokyo");

class TransitsPageModelTest : public PageFixture {};

TEST_F(TransitsPageModelTest, StartsNowAtTheBirthPlaceAndGivesTheChartItsSecondChart) {
    TransitsPageModel page;
    EXPECT_EQ(page.date(), DateBoxes::now());
    EXPECT_EQ(page.place(), natal->location);
    ASSERT_TRUE(page.transits().result);
    EXPECT_EQ(chart().outerResult(), page.transits().result);
    EXPECT_EQ(chart().outerPlanets().size(), page.transits().result->planets.size());
    EXPECT_FALSE(page.rows().empty());
    EXPECT_EQ(page.rows().size(), page.transits().items.size());
}

TEST_F(TransitsPageModelTest, AGmtHoroscopeReadsTheBoxesAsUniversalTime) {
    natal->timeZoneType = TimeZoneType::GMT;
    TransitsPageModel page(DateTime::utc(2024, 3, 30, 12, 0, 0));
    const double noonUt = julianDayOf(DateTime::utc(2024, 3, 30, 12, 0, 0));
    EXPECT_NEAR(page.transits().result->julianDay, noonUt, 1e-9);
    // Whatever the place of stay.
    page.pickPlace(kTokyo);
    EXPECT_NEAR(page.transits().result->julianDay, noonUt, 1e-9);
    // Under the zone rule the same boxes are Budapest's time (UT+1 in March).
    natal->timeZoneType = TimeZoneType::ZONE;
    page.setBox(DateBox::second, 0);
    EXPECT_NEAR(page.transits().result->julianDay, noonUt - 1.0 / 24, 1e-9);
}

TEST_F(TransitsPageModelTest, AnotherPlaceChangesOnlyTheTransitHouseLabels) {
    TransitsPageModel page(DateTime::utc(2024, 3, 30, 12, 0, 0));
    const auto before = page.rows();
    const double instant = page.transits().result->julianDay;
    page.pickPlace(kTokyo);
    const auto after = page.rows();
    EXPECT_EQ(page.transits().result->julianDay, instant);
    // The planets' rows stay; the transit Ascendant and Midheaven are other
    // points at another place, so their rows may come and go.
    std::vector<TransitsPageModel::Row> planetsBefore, planetsAfter;
    auto planetRows = [](const std::vector<TransitsPageModel::Row>& rows) {
        std::vector<TransitsPageModel::Row> out;
        for (const auto& r : rows)
            if (r.transitBody != "n" && r.transitBody != "o") out.push_back(r);
        return out;
    };
    planetsBefore = planetRows(before);
    planetsAfter = planetRows(after);
    ASSERT_EQ(planetsBefore.size(), planetsAfter.size());
    bool someHouseMoved = false;
    for (std::size_t i = 0; i < planetsBefore.size(); ++i) {
        const auto &a = planetsBefore[i], &b = planetsAfter[i];
        EXPECT_EQ(a.natalHouse, b.natalHouse);
        EXPECT_EQ(a.natalSign, b.natalSign);
        EXPECT_EQ(a.natalBody, b.natalBody);
        EXPECT_EQ(a.transitSign, b.transitSign);
        EXPECT_EQ(a.transitBody, b.transitBody);
        EXPECT_EQ(a.aspect, b.aspect);
        someHouseMoved = someHouseMoved || a.transitHouse != b.transitHouse;
    }
    EXPECT_TRUE(someHouseMoved);
}

TEST_F(TransitsPageModelTest, APickedPlaceStartsTheHoroscopesLaterPages) {
    {
        TransitsPageModel page;
        page.pickPlace(kSzeged);
        EXPECT_EQ(page.place(), kSzeged);
    }
    ASSERT_TRUE(natal->stayLocation);
    EXPECT_EQ(*natal->stayLocation, kSzeged);
    // The place every page with a place of stay starts from (solar ingress
    // among them), and another one of them now.
    EXPECT_EQ(ResultPages::placeOf(*natal), kSzeged);
    RevolutionsPageModel revolutions;
    EXPECT_EQ(revolutions.place(), kSzeged);
    // Another horoscope starts at its own birth place.
    open("Budapest 1985", DateTime::utc(1985, 2, 3, 8, 15));
    TransitsPageModel other;
    EXPECT_EQ(other.place().city, "Budapest");
}

TEST_F(TransitsPageModelTest, StepsTheBoxesWithCarryAndRecalculates) {
    TransitsPageModel page(DateTime::utc(2024, 3, 30, 23, 59, 59));
    const double before = page.transits().result->julianDay;
    page.setBox(DateBox::second, 60);
    EXPECT_EQ(page.date(), DateTime::utc(2024, 3, 31, 0, 0, 0));
    EXPECT_NEAR(page.transits().result->julianDay - before, 1.0 / 86400, 1e-7);
    page.setToNow();
    EXPECT_EQ(page.date(), DateBoxes::now());
}

TEST_F(TransitsPageModelTest, FollowsASwitchToAnotherHoroscopeWithItsPlaceAndIgnoresTheOthers) {
    TransitsPageModel page(DateTime::utc(2024, 3, 30, 12, 0, 0));
    int changes = 0;
    page.onChanged = [&] { ++changes; };
    auto other = open("Budapest 1985", DateTime::utc(1985, 2, 3, 8, 15));
    other->stayLocation = kTokyo;
    // The switch of open(): the page now belongs to the new horoscope.
    EXPECT_EQ(page.horoscope(), other);
    EXPECT_GT(changes, 0);
    HoroscopeManager::switchTo(natal);
    test_support::pumpMainLoop();
    HoroscopeManager::switchTo(other);
    test_support::pumpMainLoop();
    EXPECT_EQ(page.horoscope(), other);
    EXPECT_EQ(page.place(), kTokyo);
    EXPECT_EQ(page.transits().result->location->city, "Tokyo");
    // The natal column is the new horoscope's.
    const auto& houses = other->result->houses;
    const auto rows = page.rows();
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows[0].natalHouse, NumExtension::toHouseString(NumExtension::toHouse(
                                      page.transits().items[0].natal->longitude, houses)));
    // A change of the other open horoscope is not the page's.
    changes = 0;
    const auto transitChart = page.transits().result;
    HoroscopeManager::triggerChanged(natal);
    test_support::pumpMainLoop();
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(page.transits().result, transitChart);
}

TEST_F(TransitsPageModelTest, NamesTheSheetAfterTheDateAndThePlace) {
    useLanguage("hu");
    TransitsPageModel page(DateTime::utc(2024, 3, 30, 12, 5, 9));
    EXPECT_EQ(page.sheetTitle(), "Tranzitok - 2024. 03. 30. 12:05:09 - Budapest, Magyarország");
    useLanguage("en");
    EXPECT_EQ(page.sheetTitle(), "Transits - 2024. 03. 30. 12:05:09 - Budapest, Magyarország");
}

}  // namespace
}  // namespace nb

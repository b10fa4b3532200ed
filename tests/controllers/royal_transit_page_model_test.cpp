// The royal-transit page's model: the boxes as a Gregorian date whatever
// the horoscope's calendar, and the fixed-star texts of its rows.
#include "controllers/royal_transit_page_model.h"

#include <gtest/gtest.h>

#include "controllers/page_fixture.h"
#include "models/fixed_star_object.h"

namespace nb {
namespace {

using test_support::PageFixture;

FixedStarObjectPtr star(const std::string& name) {
    return std::make_shared<FixedStarObject>(name, std::vector<std::string>{}, "", 10, 0, 0, 0);
}

class RoyalTransitPageModelTest : public PageFixture {};

TEST_F(RoyalTransitPageModelTest, GivesTheChartTheTransitPlanetsAndTheirStars) {
    RoyalTransitPageModel page(DateTime::utc(2024, 3, 30, 12, 0, 0));
    EXPECT_EQ(page.result().planets.size(), 10u);
    EXPECT_EQ(chart().outerPlanets().size(), 10u);
    EXPECT_EQ(chart().outerFixedStars().size(), page.result().fixedStars.size());
    for (const auto& row : page.rows()) EXPECT_TRUE(row.natalStars.shown != "-" || row.transitStars.shown != "-");
}

TEST_F(RoyalTransitPageModelTest, AJulianHoroscopeReadsTheBoxesAsAGregorianDate) {
    natal->timeZoneType = TimeZoneType::GMT;
    RoyalTransitPageModel gregorian(DateTime::utc(2024, 3, 30, 12, 0, 0));
    natal->calendarType = 0;
    RoyalTransitPageModel julian(DateTime::utc(2024, 3, 30, 12, 0, 0));
    EXPECT_NEAR(julian.julianDay(), julianDayOf(DateTime::utc(2024, 3, 30, 12)), 1e-9);
    EXPECT_EQ(julian.julianDay(), gregorian.julianDay());
}

TEST(RoyalTransitStars, ShowTwoNamesAndAnEllipsisForThreeStars) {
    const auto three = RoyalTransitPageModel::linesOf({star("Algol"), star("Alcyone"), star("Mirach")});
    EXPECT_EQ(three.shown, "Algol\nAlcyone…");
    EXPECT_EQ(three.full, "Algol\nAlcyone\nMirach");
    const auto two = RoyalTransitPageModel::linesOf({star("Algol"), star("Alcyone")});
    EXPECT_EQ(two.shown, "Algol\nAlcyone");
    EXPECT_EQ(two.full, two.shown);
    const auto none = RoyalTransitPageModel::linesOf({});
    EXPECT_EQ(none.shown, "-");
    EXPECT_EQ(none.full, "-");
}

TEST(RoyalTransitLabels, MarkAStationaryRetrogradePlanet) {
    PlanetInfo mercury(Planet::MERCURY, 0, 45.5, -0.001, 0, 0);
    mercury.isRetrograde = true;
    mercury.isStationary = true;
    const auto label = RoyalTransitPageModel::labelOf(mercury);
    EXPECT_EQ(label.sign, "b");
    EXPECT_EQ(label.planet, "C");
    EXPECT_EQ(label.marks, "sr");
}

}  // namespace
}  // namespace nb

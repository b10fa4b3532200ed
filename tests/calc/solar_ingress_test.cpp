// Solar ingress: the return chart's pairs as far apart in degrees as days
// have passed since the return.
#include "calc/solar_ingress.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "calc/calc.h"
#include "calc/ephemeris.h"
#include "calc/revolutions.h"

namespace nb {
namespace {

class SolarIngressTest : public ::testing::Test {
protected:
    void SetUp() override {
        Ephemeris::setPath(std::filesystem::path(NEMBRASKY_BUILD_ASSETS_DIR) / "sweph");
    }
};

// 15 June 1975, 23:30 UT: its 2023 return falls on 15 June itself, so a
// target on the return moment lies in that solar year.
const double NATAL = 2442579.4791666665;
const GeoLocation PLACE("Budapest", "Hungary", GeoPosition(19.04, 47.5, 0), "Europe/Budapest");

bool isNode(Planet p) {
    return p == Planet::MOON_ASC_NODE || p == Planet::MOON_DESC_NODE;
}

double separation(const PlanetInfo& a, const PlanetInfo& b) {
    double d = std::fabs(a.longitude - b.longitude);
    return d > 180 ? 360 - d : d;
}

// Every pair of the return's planets (nodes left out) whose separation lies
// within half a degree of `elapsed`, counted independently.
int expectedPairs(double returnJulianDay, double elapsed) {
    const auto planets = Calc::planetPositions(returnJulianDay);
    int n = 0;
    for (std::size_t i = 0; i < planets.size(); ++i)
        for (std::size_t j = i + 1; j < planets.size(); ++j) {
            if (isNode(planets[i]->planet) || isNode(planets[j]->planet)) continue;
            const double s = separation(*planets[i], *planets[j]);
            n += elapsed - 0.5 <= s && s <= elapsed + 0.5;
        }
    return n;
}

TEST_F(SolarIngressTest, PairsMatchTheDaysElapsedSinceTheReturn) {
    const double target0 = 2460137.5;  // 12 July 2023
    const double r = Calc::solarRevolution(NATAL, target0, 47.5, 19.04).julianDay;
    struct Case {
        double daysAfterReturn;
        double elapsed;  // the separation looked for
    };
    const Case cases[] = {
        {0, 0},  // the return itself: conjunctions only
        {40, 40},
        {100.25, 100.25},
        {200, 365.24219879 - 200},  // past half a year: counted back from the next return
        {300, 65.24219879},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.daysAfterReturn);
        const SolarIngressResult result = solarIngress(PLACE, 80, NATAL, r + c.daysAfterReturn);
        ASSERT_TRUE(result.chart);
        EXPECT_NEAR(result.chart->julianDay, r, 1e-9);
        EXPECT_FALSE(result.chart->location);  // left unset
        EXPECT_EQ(static_cast<int>(result.items.size()), expectedPairs(r, c.elapsed));
        for (const auto& item : result.items) {
            EXPECT_FALSE(isNode(item.first->planet));
            EXPECT_FALSE(isNode(item.second->planet));
            EXPECT_LT(index(item.first->planet), index(item.second->planet));
            EXPECT_EQ(item.first->house, 0);
            EXPECT_NEAR(separation(*item.first, *item.second), c.elapsed, 0.5);
            EXPECT_FALSE(item.signs.empty());
            EXPECT_TRUE(std::is_sorted(item.signs.begin(), item.signs.end()));
            if (item.aspectInfo) {
                EXPECT_EQ(item.aspectInfo->first.get(), item.first.get());
                EXPECT_EQ(item.aspectInfo->second.get(), item.second.get());
            }
        }
    }
}

TEST_F(SolarIngressTest, TheReturnOfTheSolarYearHoldingTheTarget) {
    // A target before the birthday belongs to the previous year's return.
    const double before = 2460400.5;  // 30 March 2024
    const auto result = solarIngress(PLACE, 80, NATAL, before);
    const double r = Calc::solarRevolution(NATAL, before, 47.5, 19.04).julianDay;
    EXPECT_NEAR(result.chart->julianDay, r, 1e-9);
    EXPECT_LT(r, before);
    EXPECT_GT(before - r, 280);
}

}  // namespace
}  // namespace nb

// Royal transits against the sky of a real moment.
#include "calc/royal_transit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "calc/calc.h"
#include "calc/ephemeris.h"
#include "models/app.h"
#include "models/settings.h"

namespace nb {
namespace {

class RoyalTransitTest : public ::testing::Test {
protected:
    void SetUp() override {
        Ephemeris::setPath(std::filesystem::path(NEMBRASKY_BUILD_ASSETS_DIR) / "sweph");
    }
};

// 20 March 2024, 12:00 universal time.
const double TRANSIT = 2460390.0;

double fold(double a) {
    a = std::fmod(a, 360.0);
    return a < 0 ? a + 360.0 : a;
}

std::vector<PlanetInfoPtr> natalChart(const std::vector<std::pair<Planet, double>>& at) {
    std::vector<PlanetInfoPtr> planets;
    for (const auto& [p, l] : at)
        planets.push_back(std::make_shared<PlanetInfo>(p, 1, fold(l), 0.5, 0, 0));
    return planets;
}

// A transit planet of the moment with no catalogue star within two degrees.
PlanetInfoPtr planetWithoutStars(const RoyalTransitResult& r,
                                 const std::vector<FixedStarObjectPtr>& stars) {
    for (const auto& p : r.planets) {
        bool near = false;
        for (const auto& s : stars)
            near |= std::fabs(std::remainder(s->longitude - p->longitude, 360.0)) < 2;
        if (!near) return p;
    }
    return nullptr;
}

TEST_F(RoyalTransitTest, AnExactAspectNeedsAStarOnOneOfThePlanets) {
    const auto stars = Calc::fixedStars(TRANSIT);
    const RoyalTransitResult sky = getRoyalTransit({}, {}, TRANSIT);
    ASSERT_EQ(sky.planets.size(), 10u);
    for (std::size_t i = 0; i < sky.planets.size(); ++i) {
        EXPECT_EQ(index(sky.planets[i]->planet), static_cast<int>(i));
        EXPECT_EQ(sky.planets[i]->house, 0);
    }
    EXPECT_TRUE(sky.items.empty());
    const PlanetInfoPtr free = planetWithoutStars(sky, stars);
    ASSERT_TRUE(free);
    const double x = free->longitude;

    // An exact trine without any star: nothing.
    const auto trine = getRoyalTransit({}, natalChart({{Planet::SUN, x + 120}}), TRANSIT);
    for (const auto& item : trine.items) EXPECT_NE(item.transitPlanet->planet, free->planet);

    // A natal star 0.4 degrees from the natal Mars, which squares the transit
    // planet exactly: an item, with an empty transit star list.
    const auto natal = natalChart({{Planet::MARS, x + 90}, {Planet::MOON_ASC_NODE, x}});
    const auto star = std::make_shared<FixedStarObject>("Testar", std::vector<std::string>{}, "tst",
                                                        fold(x + 90.4), 0.0, 0.0, 0.0);
    const auto royal = getRoyalTransit({star}, natal, TRANSIT);
    bool found = false;
    for (const auto& item : royal.items) {
        EXPECT_NE(item.natalPlanet->planet, Planet::MOON_ASC_NODE);
        if (item.transitPlanet->planet != free->planet) continue;
        found = true;
        EXPECT_EQ(item.natalPlanet.get(), natal[0].get());
        EXPECT_EQ(item.aspect.aspect, Aspect::SQUARE);
        EXPECT_TRUE(item.aspect.isExact);
        ASSERT_EQ(item.natalFixedStars.size(), 1u);
        EXPECT_EQ(item.natalFixedStars[0].get(), star.get());
        EXPECT_TRUE(item.transitFixedStars.empty());
    }
    EXPECT_TRUE(found);

    // Every star of the result stands exactly on a transit planet, once.
    std::set<std::string> names;
    for (const auto& s : royal.fixedStars) {
        EXPECT_TRUE(names.insert(s->name).second) << s->name;
        bool onPlanet = false;
        for (const auto& p : royal.planets)
            onPlanet |= std::fabs(std::remainder(s->longitude - p->longitude, 360.0)) <= 1;
        EXPECT_TRUE(onPlanet) << s->name;
    }
}

TEST_F(RoyalTransitTest, TheFirstAspectTypeOfTheOrbsIsTheOneTestedForExactness) {
    const auto sky = getRoyalTransit({}, {}, TRANSIT);
    const PlanetInfoPtr free = planetWithoutStars(sky, Calc::fixedStars(TRANSIT));
    ASSERT_TRUE(free);
    const double x = free->longitude;
    // The natal Sun 44.5 degrees from the transit planet, a natal star on it.
    const auto natal = natalChart({{Planet::SUN, x + 44.5}});
    const auto star = std::make_shared<FixedStarObject>("Testar", std::vector<std::string>{}, "tst",
                                                        fold(x + 44.5), 0.0, 0.0, 0.0);
    auto itemsWithFree = [&] {
        std::vector<Aspect> found;
        for (const auto& item : getRoyalTransit({star}, natal, TRANSIT).items)
            if (item.transitPlanet->planet == free->planet) found.push_back(item.aspect.aspect);
        return found;
    };
    EXPECT_EQ(itemsWithFree(), std::vector<Aspect>{Aspect::SEMISQUARE});

    // A semisextile window wide enough to hold 44.5 degrees wins first; its
    // deviation of 14.5 degrees is not exact, so no item remains.
    const Settings saved = App::settings;
    for (const std::string& glyph : {std::string("A"), free->glyph})
        (*App::settings.orbises.planetOrbs(glyph))[Aspect::SEMISEXTILE] = 15;
    const auto wide = itemsWithFree();
    App::settings = saved;
    EXPECT_TRUE(wide.empty());
}

}  // namespace
}  // namespace nb

// Transits against the sky of a real moment.
#include "calc/transits.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "calc/calc.h"
#include "calc/ephemeris.h"
#include "base/error.h"
#include "models/radix_horoscope.h"
#include "models/time_zone_info.h"

namespace nb {
namespace {

// The ephemeris path has to be set before a chart of the sky is calculated. The orb test below
// works on bare longitudes and therefore does without this fixture.
class TransitsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Ephemeris::setPath(std::filesystem::path(NEMBRASKY_BUILD_ASSETS_DIR) / "sweph");
    }
};

// 20 March 2024, 12:00 universal time: the Sun a few tenths of a degree into
// Aries.
const double TRANSIT = 2460390.0;
// The same moment as TRANSIT, which is a whole Julian day and so noon; the two have to be changed
// together.
const DateTime TRANSIT_READING = DateTime::utc(2024, 3, 20, 12, 0, 0);
// GeoPosition takes the longitude first, while Calc::radix takes the latitude first.
const GeoLocation BUDAPEST("Budapest", "Hungary", GeoPosition(19.04, 47.5, 0), "Europe/Budapest");

// std::fmod keeps the sign of its first argument, so a negative remainder needs a full turn added:
// -0.7 becomes 359.3.
double fold(double a) {
    a = std::fmod(a, 360.0);
    return a < 0 ? a + 360.0 : a;
}

// Longitudes are folded here, so callers may pass sums such as sun + 180 unreduced. The order of
// the list is kept and decides the order of the natal bodies in the results.
std::vector<PlanetInfoPtr> natalChart(const std::vector<std::pair<Planet, double>>& at) {
    std::vector<PlanetInfoPtr> planets;
    for (const auto& [p, l] : at)
        planets.push_back(std::make_shared<PlanetInfo>(p, 1, fold(l), 0.5, 0, 0));
    return planets;
}

// The Ascendant lies on the first cusp, but the Midheaven is free and need not match the tenth, so
// a test can place each angle by itself.
CuspCollection natalCusps(double asc, double mc) {
    CuspCollection c;
    for (int h = 1; h <= 12; ++h) c.houses.push_back({h, fold(asc + 30 * (h - 1)), 0});
    c.ASC = std::make_shared<AstroObject>("n", fold(asc), 0, 0, 0);
    c.MC = std::make_shared<AstroObject>("o", fold(mc), 0, 0, 0);
    return c;
}

// The GMT type makes the transit reading count as universal time, which the check of hour 12 below
// relies on.
RadixHoroscope gmtHoroscope() {
    RadixHoroscope h(DateTime::utc(1975, 6, 15, 7, 30));
    h.timeZoneType = TimeZoneType::GMT;
    return h;
}

// The aspects listed for one natal glyph against one transit glyph.
std::vector<Aspect> between(const TransitsResult& r, const std::string& natal,
                            const std::string& transit) {
    // All matches are collected, so comparing with a list of one also shows that the pair was not
    // listed twice.
    std::vector<Aspect> out;
    for (const auto& item : r.items)
        if (item.natal->glyph == natal && item.transit->glyph == transit)
            out.push_back(item.aspect);
    return out;
}

TEST(TransitAspect, FixedOrbOfOneDegree) {
    struct Case {
        double natal, transit;
        Aspect aspect;
    };
    // The separation is the shorter way round: 10 to 249.1 is 239.1, hence 120.9 and a trine.
    // Exactly one degree off still counts, as in 0 to 136 for the 135 degree aspect, while 37.5
    // lies 7.5 from both 30 and 45 and gives none.
    const Case cases[] = {
        {10, 130.9, Aspect::TRINE},        {10, 131.1, Aspect::NONE},
        {10, 249.1, Aspect::TRINE},        {10, 11, Aspect::CONJUNCTION},
        {359.6, 0.3, Aspect::CONJUNCTION}, {0.3, 359.6, Aspect::CONJUNCTION},
        {100, 145, Aspect::SEMISQUARE},    {100, 55.5, Aspect::SEMISQUARE},
        {0, 180, Aspect::OPPOSITION},      {0, 179, Aspect::OPPOSITION},
        {0, 150.5, Aspect::QUINCUNX},      {0, 136, Aspect::SESQUISQUARE},
        {0, 30.99, Aspect::SEMISEXTILE},   {0, 37.5, Aspect::NONE},
    };
    for (const auto& c : cases)
        EXPECT_EQ(transitAspect(c.natal, c.transit), c.aspect) << c.natal << " / " << c.transit;
}

TEST_F(TransitsTest, PairsWithinOneDegreeOfAnExactAspect) {
    // The sky is calculated first with the place and moment that getTransits receives later. The
    // natal bodies are then set relative to the real Sun and Midheaven, so no position has to be
    // written into the test.
    const auto sky =
        Calc::radix(BUDAPEST.position.latitude, BUDAPEST.position.longitude, 80, TRANSIT);
    const double sun = sky->planets[0]->longitude;
    const double transitMc = sky->MC->longitude;
    const RadixHoroscope horoscope = gmtHoroscope();

    // The natal Sun 0.9 degrees off a trine to the transit Sun; the natal Moon
    // across 0 Aries from it; the natal nodes exactly on the transit Sun; the
    // natal Ascendant on the transit Midheaven.
    auto transits = [&](double sunOffset) {
        const auto natal = natalChart({{Planet::SUN, sun + 120 + sunOffset},
                                       {Planet::MOON, sun - 0.7},
                                       {Planet::MOON_ASC_NODE, sun},
                                       {Planet::MOON_DESC_NODE, sun + 180}});
        // The natal Midheaven is moved 3.3 degrees off so that it does not join the natal
        // Ascendant on the transit Midheaven.
        return getTransits(natalCusps(transitMc, transitMc + 3.3), TRANSIT_READING, 80, natal,
                           BUDAPEST, TRANSIT, &horoscope);
    };
    const TransitsResult near = transits(0.9);
    EXPECT_EQ(between(near, "A", "A"), std::vector<Aspect>{Aspect::TRINE});
    EXPECT_EQ(between(near, "B", "A"), std::vector<Aspect>{Aspect::CONJUNCTION});
    EXPECT_EQ(between(near, "n", "o"), std::vector<Aspect>{Aspect::CONJUNCTION});
    // The natal nodes form exact aspects with the transit Sun, so their absence shows that they
    // are left out on purpose and not for want of an aspect.
    for (const auto& item : near.items) {
        EXPECT_NE(item.natal->glyph, "K");
        EXPECT_NE(item.natal->glyph, "L");
        EXPECT_NE(item.transit->glyph, "K");
        EXPECT_NE(item.transit->glyph, "L");
    }
    // At 1.1 the separation is 121.1, just outside the orb.
    EXPECT_TRUE(between(transits(1.1), "A", "A").empty());

    // Items in the order natal body (planets, then Ascendant, Midheaven), then
    // transit body.
    const std::vector<std::string> natalOrder{"A", "B", "n", "o"};
    std::vector<std::string> transitOrder;
    for (const auto& p : near.result->planets) transitOrder.push_back(p->glyph);
    transitOrder.push_back("n");
    transitOrder.push_back("o");
    // The rank is the position in the list; an unknown glyph ranks after the last entry.
    auto rank = [](const std::vector<std::string>& order, const std::string& g) {
        return std::find(order.begin(), order.end(), g) - order.begin();
    };
    for (std::size_t i = 1; i < near.items.size(); ++i) {
        const auto& a = near.items[i - 1];
        const auto& b = near.items[i];
        // The local nb hides the namespace of that name for the rest of the loop body.
        const auto na = rank(natalOrder, a.natal->glyph), nb = rank(natalOrder, b.natal->glyph);
        // The comparison is strict, so a pair listed twice in a row fails as well as one out of
        // order.
        EXPECT_TRUE(na < nb || (na == nb && rank(transitOrder, a.transit->glyph) <
                                                rank(transitOrder, b.transit->glyph)));
    }
}

TEST_F(TransitsTest, TheTransitChartCarriesPlaceAndZone) {
    const RadixHoroscope horoscope = gmtHoroscope();
    const auto r = getTransits(natalCusps(10, 280), TRANSIT_READING, 80,
                               natalChart({{Planet::SUN, 84}}), BUDAPEST, TRANSIT, &horoscope);
    ASSERT_TRUE(r.result);
    EXPECT_DOUBLE_EQ(r.result->julianDay, TRANSIT);
    ASSERT_TRUE(r.result->location);
    EXPECT_EQ(r.result->location->city, "Budapest");
    ASSERT_TRUE(r.result->gmt);
    EXPECT_EQ(r.result->gmt->utc.hour, 12);  // universal time under the GMT rule
    // The chart itself keeps both nodes among its twelve planets, although the list of aspects
    // skips them.
    EXPECT_EQ(r.result->planets.size(), 12u);
    EXPECT_FALSE(r.result->fixedStars.empty());
}

TEST_F(TransitsTest, WithoutAHoroscopeTheCurrentOneIsNeeded) {
    // The horoscope argument is left out and this fixture opens none, so the call has to throw.
    EXPECT_THROW(getTransits(natalCusps(10, 280), TRANSIT_READING, 80,
                             natalChart({{Planet::SUN, 84}}), BUDAPEST, TRANSIT),
                 AppError);
}

}  // namespace
}  // namespace nb

/*
 * Checks AspectInfo::create against cases worked by hand: from an aspect and two bodies it derives
 * the angle between them, the deviation from the aspect's own angle, a strength ratio, a
 * direction, an upper and lower body and a declination type. The remaining tests cover the records
 * it is built from and NumExtension::toHouse, which places a longitude among twelve cusps. Bodies
 * are shared pointers, so tests can compare them by identity and move one between two calls.
 */
#include "models/aspect_info.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "base/error.h"
#include "models/fixed_star_object.h"
#include "models/house_cusp_info.h"
#include "models/planet_info.h"

namespace nb {
namespace {

// Builds a body from the values the aspect tests vary and leaves the rest at 0. The order differs
// between the records: PlanetInfo takes speed before declination, while AstroObject takes speed
// last.
PlanetInfoPtr planet(Planet p, double longitude, double speed = 0, double declination = 0) {
    return std::make_shared<PlanetInfo>(p, 0, longitude, speed, 0.0, declination);
}

TEST(AspectInfoCreate, WorkedConjunctionRatioAndDirection) {
    auto sun = planet(Planet::SUN, 10, 0.98);
    auto moon = planet(Planet::MOON, 20, 13.2);
    const auto a = AspectInfo::create(Aspect::CONJUNCTION, sun, moon);
    EXPECT_DOUBLE_EQ(a.angle, 10);
    EXPECT_DOUBLE_EQ(a.deviation, 10);
    // The orb of this pair is 13.5, so a deviation of 10 leaves a strength of about 0.26.
    EXPECT_NEAR(a.ratio, 1 - 10 / 13.5, 1e-12);
    EXPECT_FALSE(a.isExact);
    EXPECT_EQ(a.direction, AspectDirection::RECENDING);  // the faster Moon is ahead and moves on
    EXPECT_EQ(a.first, sun);
    EXPECT_EQ(a.second, moon);

    // Now the faster Moon is 5 degrees behind the Sun and catching up, so the gap shrinks towards
    // 0.
    moon->longitude = 5;
    EXPECT_EQ(AspectInfo::create(Aspect::CONJUNCTION, sun, moon).direction,
              AspectDirection::APPROACHING);
}

TEST(AspectInfoCreate, DirectionTable) {
    struct Case {
        const char* what;
        Planet p;
        double pLon, pSpeed;
        Planet q;
        double qLon, qSpeed;
        Aspect aspect;
        AspectDirection expected;
    };
    // What counts is whether the separation moves towards the aspect's angle, not whether the
    // bodies draw closer. In the opposition row the Sun gains 0.5 on Mars, so 170 shrinks and
    // moves away from 180. At 95 the same shrinking leads towards 90 and is approaching, while at
    // 85 it leads away. In the first row the Moon at 355 is 10 behind the Sun at 5 once the
    // longitudes are unwrapped.
    const Case cases[] = {
        {"unwrapped across 0", Planet::MOON, 355, 13, Planet::SUN, 5, 1, Aspect::CONJUNCTION,
         AspectDirection::APPROACHING},
        {"opposition short of 180", Planet::SUN, 0, 1, Planet::MARS, 170, 0.5, Aspect::OPPOSITION,
         AspectDirection::RECENDING},
        {"retrograde faster body closing in", Planet::SUN, 10, 0.5, Planet::MERCURY, 20, -1.2,
         Aspect::CONJUNCTION, AspectDirection::APPROACHING},
        {"square beyond 90, closing", Planet::SUN, 0, 1, Planet::SATURN, 95, 0.01, Aspect::SQUARE,
         AspectDirection::APPROACHING},
        {"square short of 90, moving away", Planet::SUN, 0, 1, Planet::SATURN, 85, 0.01,
         Aspect::SQUARE, AspectDirection::RECENDING},
        {"square closing, faster ahead moving back", Planet::SATURN, 0, 0.01, Planet::SUN, 95, -1,
         Aspect::SQUARE, AspectDirection::APPROACHING},
        {"exact is receding", Planet::SUN, 0, 1, Planet::MARS, 90, 0.5, Aspect::SQUARE,
         AspectDirection::RECENDING},
    };
    for (const auto& c : cases) {
        const auto a = AspectInfo::create(c.aspect, planet(c.p, c.pLon, c.pSpeed), planet(c.q, c.qLon, c.qSpeed));
        EXPECT_EQ(a.direction, c.expected) << c.what;
    }
}

TEST(AspectInfoCreate, UpperAndLowerBodies) {
    // The shorter way from 350 to 10 runs forward across 0, so the body at 350 is the upper one
    // although its longitude is the larger number. The order of the arguments does not change
    // that.
    auto a = planet(Planet::SUN, 350), b = planet(Planet::MOON, 10);
    auto x = AspectInfo::create(Aspect::CONJUNCTION, a, b);
    EXPECT_EQ(x.pairUpper, a);
    EXPECT_EQ(x.upper, a);
    EXPECT_EQ(x.pairLower, b);
    EXPECT_EQ(x.lower, b);
    x = AspectInfo::create(Aspect::CONJUNCTION, b, a);
    EXPECT_EQ(x.pairUpper, a);
    EXPECT_EQ(x.pairLower, b);
    // 180 apart and on one longitude: the first is upper.
    auto c = planet(Planet::MARS, 190);
    EXPECT_EQ(AspectInfo::create(Aspect::OPPOSITION, b, c).pairUpper, b);
    EXPECT_EQ(AspectInfo::create(Aspect::OPPOSITION, c, b).pairUpper, c);
    auto d = planet(Planet::VENUS, 10);
    EXPECT_EQ(AspectInfo::create(Aspect::CONJUNCTION, d, b).pairUpper, d);
    // On equal longitudes the first argument wins, as it does in create.
    EXPECT_EQ(AspectInfo::getUpper(b, d), b);
    EXPECT_EQ(AspectInfo::getUpper(a, b), a);
    EXPECT_EQ(AspectInfo::getUpper(b, a), a);
}

TEST(AspectInfoCreate, Declinations) {
    struct Case {
        double p, q;
        DeclinationType expected;
    };
    // The type compares the distances from the equator and then the sides. 10.5 and -11.2 differ
    // by 0.7 on opposite sides, which is contra-parallel; 10.5 and 12 differ by 1.5, which is too
    // much. A declination of 0 counts as north, so it is parallel with 0.5 but contra-parallel
    // with -0.5.
    const Case cases[] = {{10.5, -11.2, DeclinationType::CONTRA_PARALLEL},
                          {10.5, 12, DeclinationType::NONE},
                          {-3, -2.5, DeclinationType::PARALLEL},
                          {0, -0.5, DeclinationType::CONTRA_PARALLEL},
                          {0, 0.5, DeclinationType::PARALLEL},
                          {std::nan(""), 1, DeclinationType::NONE}};
    for (const auto& c : cases)
        EXPECT_EQ(AspectInfo::create(Aspect::SQUARE, planet(Planet::SUN, 0, 0, c.p),
                                     planet(Planet::MOON, 90, 0, c.q))
                      .declinationType,
                  c.expected)
            << c.p << " " << c.q;
}

TEST(AspectInfoCreate, StrengthEdgesNeverNaN) {
    // A deviation of exactly 1 degree is exact; 0 gives ratio 1.
    auto a = AspectInfo::create(Aspect::SQUARE, planet(Planet::SUN, 0), planet(Planet::MOON, 91));
    EXPECT_TRUE(a.isExact);
    EXPECT_DOUBLE_EQ(a.deviation, 1);
    a = AspectInfo::create(Aspect::SQUARE, planet(Planet::SUN, 0), planet(Planet::MOON, 90));
    EXPECT_DOUBLE_EQ(a.ratio, 1);
    // Ascendant and Midheaven have no semisextile orb: an orb of 0 holds only
    // the exact angle, with full strength.
    auto asc = std::make_shared<AstroObject>("n", 0, 0, 0, 0);
    auto mc = std::make_shared<AstroObject>("o", 30, 0, 0, 0);
    // With an orb of 0 a plain 1 - deviation / orb would compute 0 / 0 here and 0.5 / 0 below, so
    // neither result may come from that division.
    a = AspectInfo::create(Aspect::SEMISEXTILE, asc, mc);
    EXPECT_DOUBLE_EQ(a.ratio, 1);
    mc->longitude = 30.5;
    EXPECT_DOUBLE_EQ(AspectInfo::create(Aspect::SEMISEXTILE, asc, mc).ratio, 0);
    // Outside the orb: 0, not negative.
    EXPECT_DOUBLE_EQ(AspectInfo::create(Aspect::SQUARE, planet(Planet::SUN, 0), planet(Planet::MOON, 120)).ratio, 0);
    // No aspect: the pair is measured, the strength is 0.
    a = AspectInfo::create(Aspect::NONE, planet(Planet::SUN, 350, 1, 5), planet(Planet::MOON, 47, 13, 5.5));
    EXPECT_DOUBLE_EQ(a.angle, 57);
    EXPECT_DOUBLE_EQ(a.deviation, 0);
    // A pair without an aspect has deviation 0 and therefore counts as exact. isExact alone does
    // not show that an aspect exists; the ratio of 0 tells the two apart.
    EXPECT_TRUE(a.isExact);
    EXPECT_EQ(a.ratio, 0);
    EXPECT_EQ(a.declinationType, DeclinationType::PARALLEL);
}

TEST(AspectInfoCreate, FixedStarTakesTheFixedStarOrb) {
    auto star = std::make_shared<FixedStarObject>("Regulus", std::vector<std::string>{}, "alLeo",
                                                  100, 0, 0, 0);
    // (1 + 15) / 2 = 8 for the Sun.
    const auto a = AspectInfo::create(Aspect::CONJUNCTION, star, planet(Planet::SUN, 102));
    EXPECT_NEAR(a.ratio, 1 - 2.0 / 8, 1e-12);
}

TEST(AspectInfoCreate, MissingOrbMapIsAnError) {
    auto odd = std::make_shared<AstroObject>("Z", 0, 0, 0, 0);
    // A glyph without any orb map throws, whereas a body whose map merely lacks the aspect gets an
    // orb of 0, as the Ascendant does with the semisextile.
    EXPECT_THROW(AspectInfo::create(Aspect::SQUARE, odd, planet(Planet::SUN, 90)), AppError);
}

TEST(AspectInfoOther, ByIdentityAndByGlyph) {
    auto sun = planet(Planet::SUN, 10), moon = planet(Planet::MOON, 20), mars = planet(Planet::MARS, 30);
    const auto a = AspectInfo::create(Aspect::CONJUNCTION, sun, moon);
    EXPECT_EQ(a.other(a.pairUpper), a.pairLower);
    EXPECT_EQ(a.other(a.pairLower), a.pairUpper);
    // Any body other than pairUpper yields pairUpper, even one outside the pair. A caller that is
    // unsure has to check for participation first.
    EXPECT_EQ(a.other(mars), a.pairUpper);
    // Another record with the Moon's glyph is not the Moon.
    auto moon2 = planet(Planet::MOON, 20);
    EXPECT_EQ(a.other(moon2), a.pairUpper);
    EXPECT_EQ(a.otherByGlyph("B"), sun);
    EXPECT_EQ(a.otherByGlyph("A"), moon);
    EXPECT_TRUE(a.isParticipateByGlyph("A"));
    EXPECT_FALSE(a.isParticipateByGlyph("E"));
}

TEST(PlanetInfoRecord, StationaryRetrogradeAndText) {
    struct Case {
        Planet p;
        double speed;
        bool stationary, retrograde;
        const char* text;
    };
    // Mercury's limit for standing still lies between 0.41 and 0.42, and a slow backward speed
    // makes it both stationary and retrograde. The lunar nodes are not stationary even at speed 0.
    // A NaN speed sets neither flag. The text is the glyph, then s, then r.
    const Case cases[] = {
        {Planet::MERCURY, 0.41, true, false, "Cs"},
        {Planet::MERCURY, 0.42, false, false, "C"},
        {Planet::MERCURY, -0.1, true, true, "Csr"},
        {Planet::MARS, -0.6, false, true, "Er"},
        {Planet::MOON_ASC_NODE, 0, false, false, "K"},
        {Planet::MOON_DESC_NODE, -0.05, false, true, "Lr"},
        {Planet::SUN, std::numeric_limits<double>::quiet_NaN(), false, false, "A"},
    };
    for (const auto& c : cases) {
        PlanetInfo p(c.p, 3, 100, c.speed, 1, 2);
        EXPECT_EQ(p.isStationary, c.stationary) << c.text;
        EXPECT_EQ(p.isRetrograde, c.retrograde) << c.text;
        EXPECT_EQ(p.toString(), c.text);
        EXPECT_EQ(p.plotPosition, 100.0);
        EXPECT_EQ(p.toPlanet(), c.p);
    }
}

TEST(AstroObjectRecord, CopyAndPlanet) {
    AstroObject asc("n", 12, 13, 14, 15);
    // Moved away from the longitude of 12, so the check on the copy fails if copyWith resets the
    // plot position to the longitude.
    asc.plotPosition = 20;
    const auto c = asc.copyWith();
    EXPECT_EQ(c->glyph, "n");
    EXPECT_EQ(c->longitude, 12);
    EXPECT_EQ(c->rightAscension, 13);
    EXPECT_EQ(c->declination, 14);
    EXPECT_EQ(c->speed, 15);
    EXPECT_EQ(c->plotPosition, 20.0);
    // The Ascendant has a glyph but is no Planet, so the conversion throws, as it does for an
    // empty glyph.
    EXPECT_THROW(asc.toPlanet(), AppError);
    EXPECT_THROW(AstroObject("", 0, 0, 0, 0).toPlanet(), AppError);
    EXPECT_EQ(AstroObject("K", 0, 0, 0, 0).toPlanet(), Planet::MOON_ASC_NODE);
}

std::vector<HouseCuspInfo> everyThirty(double first) {
    std::vector<HouseCuspInfo> cusps;
    // fmod brings cusps past 360 back to the start of the circle: with a first cusp of 350 the
    // second is 20.
    for (int k = 0; k < 12; ++k) cusps.push_back({k + 1, std::fmod(first + 30.0 * k, 360.0), 0});
    return cusps;
}

TEST(ToHouse, CuspOrbsBelongToTheNextHouse) {
    const auto cusps = everyThirty(10);
    struct Case {
        double x;
        bool withoutOrbis;
        int house;
    };
    // A body shortly before a cusp already counts for the next house. The orb is 3 before an
    // intermediate cusp, so 37 belongs to the house starting at 40, and 5 before an angular one,
    // so 96 belongs to the house starting at 100. withoutOrbis narrows the orb but does not remove
    // it: 39 still moves on, 38 does not. A NaN longitude gives house 0.
    const Case cases[] = {
        {36, false, 1},  {37, false, 2}, {40, false, 2}, {38, true, 1},  {39, true, 2},
        {5, false, 1},   {4.9, false, 12}, {10, false, 1}, {355, false, 12}, {359.99, true, 12},
        {9.5, true, 1},  {100, false, 4},  {96, false, 4}, {94.9, false, 3}, {200, false, 7},
        {std::nan(""), false, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NumExtension::toHouse(c.x, cusps, c.withoutOrbis), c.house) << c.x;
    EXPECT_THROW(NumExtension::toHouse(5, std::vector<HouseCuspInfo>(11)), AppError);
}

TEST(ToHouse, HousesCrossingZero) {
    auto cusps = everyThirty(350);  // house 1 from 350 to 20
    EXPECT_EQ(NumExtension::toHouse(355, cusps), 1);
    EXPECT_EQ(NumExtension::toHouse(0, cusps), 1);
    // 15 lies 5 before the cusp at 20, but that cusp is intermediate and reaches back only 3, so
    // house 1 keeps it.
    EXPECT_EQ(NumExtension::toHouse(15, cusps), 1);
    EXPECT_EQ(NumExtension::toHouse(18, cusps), 2);  // intermediate orb 3 before 20
    EXPECT_EQ(NumExtension::toHouse(344, cusps), 12);
    EXPECT_EQ(NumExtension::toHouse(345.5, cusps), 1);  // angular orb 5 before 350
}

}  // namespace
}  // namespace nb

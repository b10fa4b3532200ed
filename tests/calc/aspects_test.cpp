/*
 * Checks the aspect search between two bodies: the orb window around each exact angle, the order
 * in which types are tried, conjunctions passed on through a shared body, and the order of a
 * chart's whole aspect list. Calc takes its orbs from the global App::settings, so the tests steer
 * it by changing that object, and the fixture puts the saved copy back afterwards.
 */
#include <gtest/gtest.h>

#include "calc/calc.h"
#include "models/app.h"
#include "base/error.h"
#include "models/fixed_star_object.h"

namespace nb {
namespace {

PlanetInfoPtr planet(Planet p, double longitude, double speed = 1) {
    return std::make_shared<PlanetInfo>(p, 0, longitude, speed, 0.0, 0.0);
}

class AspectsTest : public ::testing::Test {
protected:
    // Copies the whole settings object. TearDown runs even after a failed ASSERT, so a changed orb
    // can't leak into the next test.
    void SetUp() override { saved_ = App::settings; }
    void TearDown() override { App::settings = saved_; }
    // The glyph must have an orb map, since the returned pointer is dereferenced. A window is the
    // mean of both bodies' orbs, so tests set both.
    void setOrb(const char* glyph, Aspect a, double orb) {
        (*App::settings.orbises.planetOrbs(glyph))[a] = orb;
    }
    Settings saved_;
};

TEST_F(AspectsTest, OrbWindowEndsAreIncluded) {
    // Sun and Moon square: mean orb (8 + 8) / 2 = 8.
    struct Case {
        double moon;
        std::optional<Aspect> expected;
    };
    // 98 and 82 lie exactly 8 from 90 and still count; a further 0.0001 loses the square. The
    // conjunction has its own, wider window, ending at 13.5.
    const Case cases[] = {{98, Aspect::SQUARE}, {82, Aspect::SQUARE}, {98.0001, std::nullopt},
                          {81.9999, std::nullopt}, {0.5, Aspect::CONJUNCTION},
                          {13.5, Aspect::CONJUNCTION}, {13.6, std::nullopt}, {180, Aspect::OPPOSITION}};
    for (const auto& c : cases) {
        const auto a = Calc::aspect(planet(Planet::SUN, 0), planet(Planet::MOON, c.moon));
        EXPECT_EQ(a ? std::optional(a->aspect) : std::nullopt, c.expected) << c.moon;
    }
}

TEST_F(AspectsTest, TheFirstMatchingTypeWins) {
    // 45 is an exact semisquare, but 45 - 30 = 15 just fits the widened semisextile window. The
    // search stops at that earlier type and doesn't look for the smallest deviation.
    setOrb("A", Aspect::SEMISEXTILE, 15);
    setOrb("B", Aspect::SEMISEXTILE, 15);
    const auto a = Calc::aspect(planet(Planet::SUN, 0), planet(Planet::MOON, 45));
    ASSERT_TRUE(a);
    EXPECT_EQ(a->aspect, Aspect::SEMISEXTILE);
    EXPECT_DOUBLE_EQ(a->deviation, 15);
}

TEST_F(AspectsTest, OrbRatioScalesTheWindow) {
    // The window is (8 + 6) / 2 * 0.5 = 3.5, so 93.5 is the last square. Strength is measured
    // against this scaled window too.
    setOrb("A", Aspect::SQUARE, 8);
    setOrb("B", Aspect::SQUARE, 6);
    EXPECT_TRUE(Calc::aspect(planet(Planet::SUN, 0), planet(Planet::MOON, 93.5), 0.5));
    EXPECT_FALSE(Calc::aspect(planet(Planet::SUN, 0), planet(Planet::MOON, 93.6), 0.5));
    const auto a = Calc::aspect(planet(Planet::SUN, 0), planet(Planet::MOON, 92), 0.5);
    ASSERT_TRUE(a);
    EXPECT_NEAR(a->ratio, 1 - 2 / 3.5, 1e-12);
}

TEST_F(AspectsTest, FixedStarWindowIsTheFixedStarOrbAlone) {
    // The planet's orb doesn't widen a star's window: 1 degree off counts, and 1.5 does not until
    // the star orb is raised to 2.
    auto star = std::make_shared<FixedStarObject>("Spica", std::vector<std::string>{}, "alVir", 200,
                                                  0, 0, 0);
    auto a = Calc::aspect(star, planet(Planet::SUN, 201));
    ASSERT_TRUE(a);
    EXPECT_EQ(a->aspect, Aspect::CONJUNCTION);
    EXPECT_NEAR(a->ratio, 1 - 1.0 / 8, 1e-12);  // measured against (1 + 15) / 2
    EXPECT_FALSE(Calc::aspect(star, planet(Planet::SUN, 201.5)));
    // Any of the nine types within the one orb.
    a = Calc::aspect(star, planet(Planet::MARS, 200 + 135.5));
    ASSERT_TRUE(a);
    EXPECT_EQ(a->aspect, Aspect::SESQUISQUARE);
    App::settings.orbises.fixedStars = 2;
    EXPECT_TRUE(Calc::aspect(star, planet(Planet::SUN, 201.5)));
}

TEST_F(AspectsTest, MissingOrbMapIsAnError) {
    App::settings.orbises.planets.erase(App::settings.orbises.planets.begin());  // "n"
    auto asc = std::make_shared<AstroObject>("n", 0, 0, 0, 0);
    EXPECT_THROW(Calc::aspect(planet(Planet::SUN, 1), asc), AppError);
}

// Matches the pair in either order. The pointer leads into the given list and is valid only while
// that list lives; null means no such pair.
const AspectInfo* find(const std::vector<AspectInfo>& list, const std::string& a, const std::string& b) {
    for (const auto& x : list)
        if ((x.first->glyph == a && x.second->glyph == b) || (x.first->glyph == b && x.second->glyph == a))
            return &x;
    return nullptr;
}

// The pair search of a chart without axes, then the inheritance.
std::vector<AspectInfo> pairsAndInherited(const std::vector<PlanetInfoPtr>& ps) {
    std::vector<AspectInfo> list;
    // As i < j, the body earlier in ps becomes first, and inheritance depends on that order. It
    // runs last because it needs the direct aspects already listed.
    for (size_t i = 0; i < ps.size(); ++i)
        for (size_t j = i + 1; j < ps.size(); ++j)
            if (auto a = Calc::aspect(ps[i], ps[j])) list.push_back(*a);
    Calc::injectInheritedConjunctions(list);
    return list;
}

TEST_F(AspectsTest, InheritedConjunctions) {
    // Sun-Moon and Sun-Mercury: Moon-Mercury, 16 degrees apart, is inherited with strength 0.
    {
        // The distances are 8, 8 and 16. The Sun is first in both conjunctions, so its two
        // partners are joined.
        std::vector<PlanetInfoPtr> ps{planet(Planet::SUN, 10), planet(Planet::MOON, 2), planet(Planet::MERCURY, 18)};
        const auto list = pairsAndInherited(ps);
        ASSERT_EQ(list.size(), 3u);
        const auto& inherited = list.back();
        EXPECT_EQ(inherited.first, ps[1]);
        EXPECT_EQ(inherited.second, ps[2]);
        EXPECT_EQ(inherited.aspect, Aspect::CONJUNCTION);
        EXPECT_EQ(inherited.ratio, 0);
        EXPECT_DOUBLE_EQ(inherited.angle, 16);
    }
    // Sun-Moon and Moon-Mercury share the Moon as second and first: nothing.
    {
        std::vector<PlanetInfoPtr> ps{planet(Planet::SUN, 2), planet(Planet::MOON, 10), planet(Planet::MERCURY, 18)};
        const auto list = pairsAndInherited(ps);
        EXPECT_EQ(list.size(), 2u);
        EXPECT_FALSE(find(list, "A", "C"));
    }
    // X-Z and Y-Z give X-Y.
    {
        // Mercury is second in both conjunctions, 8 degrees from each partner.
        std::vector<PlanetInfoPtr> ps{planet(Planet::SUN, 2), planet(Planet::MOON, 18), planet(Planet::MERCURY, 10)};
        const auto list = pairsAndInherited(ps);  // Sun-Moon, 16 apart, is in no window
        ASSERT_EQ(list.size(), 3u);
        EXPECT_EQ(list.back().first, ps[0]);
        EXPECT_EQ(list.back().second, ps[1]);
    }
    // A pair already in an aspect of another type gets no conjunction.
    {
        setOrb("B", Aspect::SEMISEXTILE, 30);
        setOrb("C", Aspect::SEMISEXTILE, 30);
        // Moon and Mercury are 16 apart, 14 short of a semisextile and inside its window of 30.
        // That is the third item; an added conjunction would make four.
        std::vector<PlanetInfoPtr> ps{planet(Planet::SUN, 10), planet(Planet::MOON, 2), planet(Planet::MERCURY, 18)};
        const auto list = pairsAndInherited(ps);
        ASSERT_EQ(list.size(), 3u);
        EXPECT_EQ(find(list, "B", "C")->aspect, Aspect::SEMISEXTILE);
    }
    // Conjunctions with an axis copy pass nothing on.
    {
        auto sun = planet(Planet::SUN, 10), moon = planet(Planet::MOON, 14);
        auto asc = std::make_shared<AstroObject>("n", 12, 0, 0, 0);
        std::vector<AspectInfo> list{AspectInfo::create(Aspect::CONJUNCTION, sun, asc),
                                     AspectInfo::create(Aspect::CONJUNCTION, moon, asc)};
        Calc::injectInheritedConjunctions(list);
        EXPECT_EQ(list.size(), 2u);
    }
}

TEST_F(AspectsTest, ChartAspectOrderAndAxes) {
    AstroObject asc("n", 100, 5, 6, 2), mc("o", 10, 7, 8, 3);
    std::vector<PlanetInfoPtr> ps{planet(Planet::SUN, 100.5), planet(Planet::MOON, 9),
                                  planet(Planet::MOON_ASC_NODE, 280, -0.05),
                                  planet(Planet::MOON_DESC_NODE, 100, -0.05)};
    const auto list = Calc::aspects(ps, asc, mc);
    // Sun: Asc (conjunction), Mc (square), Moon (square), node (opposition);
    // Moon: Asc (square), Mc (conjunction), node (square); node: Asc
    // (opposition), Mc (square); never the descending node.
    std::vector<std::string> got;
    // Each text is first glyph, second glyph, aspect letter: n and o are the axes, K the ascending
    // node, M conjunction, R square, W opposition. A planet's axes come before its pairs with
    // later planets.
    for (const auto& a : list) got.push_back(a.first->glyph + a.second->glyph + value(a.aspect));
    EXPECT_EQ(got, (std::vector<std::string>{"AnM", "AoR", "ABR", "AKW", "BnR", "BoM", "BKR", "KnW",
                                             "KoR"}));
    // Axis copies: the axis place with speed 0.
    EXPECT_EQ(list[0].second->speed, 0);
    EXPECT_EQ(list[0].second->rightAscension, 5);
    EXPECT_EQ(list[0].second->declination, 6);
    EXPECT_EQ(list[0].second->plotPosition, 100.0);
}

}  // namespace
}  // namespace nb

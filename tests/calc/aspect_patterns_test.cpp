/*
 * Builds small charts by hand and compares the patterns found in them, as text, with an expected
 * list. A test enters aspects, and bodies first where longitude or house matters; patterns() then
 * runs the search and writes each result as its key, a colon and one letter per planet: A Sun, B
 * Moon, C Mercury, D Venus, E Mars, F Jupiter, G Saturn. Whole lists are compared, so a surplus
 * pattern or a different order fails too.
 */
#include "calc/aspect_patterns.h"

#include <gtest/gtest.h>

#include <map>

namespace nb {
namespace {

// A small chart: the planets at given longitudes and houses, and an aspect
// list written by hand (the patterns read only the types and the bodies).
class Chart {
public:
    // Call it at most once per planet and before an aspect names that planet: a second call
    // appends another entry to the planet list, while earlier aspects keep the old object.
    PlanetInfoPtr add(Planet p, double longitude = 0, int house = 1) {
        auto info = std::make_shared<PlanetInfo>(p, house, longitude, 1.0, 0.0, 0.0);
        planets.push_back(info);
        by[p] = info;
        return info;
    }
    void aspect(Aspect type, Planet a, Planet b) {
        aspects.push_back(AspectInfo::create(type, body(a), body(b)));
    }
    // Searches afresh on each call, so a test can add aspects between two calls and see the result
    // change.
    std::vector<std::string> patterns() const {
        std::vector<std::string> out;
        for (const auto& p : getAspectPatterns(aspects, planets)) {
            std::string s = p.name + ":";
            for (Planet q : p.planets) s += value(q);
            out.push_back(s);
        }
        return out;
    }
    std::vector<PlanetInfoPtr> planets;
    std::vector<AspectInfo> aspects;

private:
    // A body first named in an aspect is created at 0° in house 1, which will do where only the
    // aspect types matter.
    PlanetInfoPtr body(Planet p) {
        auto it = by.find(p);
        return it != by.end() ? it->second : add(p);
    }
    std::map<Planet, PlanetInfoPtr> by;
};

using enum Planet;
using V = std::vector<std::string>;

// The three bodies are all linked to one another, but by none of the conjunctions, trines, squares
// or oppositions that the figures below start from.
TEST(AspectPatterns, NothingWithoutTheLeadingTypes) {
    Chart c;
    c.aspect(Aspect::SEXTILE, SUN, MOON);
    c.aspect(Aspect::SEMISQUARE, SUN, MARS);
    c.aspect(Aspect::SESQUISQUARE, MOON, MARS);
    EXPECT_EQ(c.patterns(), V{});
}

TEST(AspectPatterns, TSquareWithAConjunctApex) {
    Chart c;
    c.aspect(Aspect::OPPOSITION, SUN, MOON);
    c.aspect(Aspect::SQUARE, SUN, MARS);
    c.aspect(Aspect::SQUARE, MOON, MARS);
    EXPECT_EQ(c.patterns(), V{"tkvadrat:ABE"});
    // Jupiter has no square of its own to the Sun or Moon; it enters through Mars, and the
    // T-square grows instead of a second one appearing.
    c.aspect(Aspect::CONJUNCTION, MARS, JUPITER);
    EXPECT_EQ(c.patterns(), V{"tkvadrat:ABEF"});
}

TEST(AspectPatterns, ExcludedBodiesTakeNoPart) {
    Chart c;
    c.aspect(Aspect::OPPOSITION, SUN, MOON);
    // By aspect types alone this would be a T-square with the node at its apex.
    c.aspect(Aspect::SQUARE, SUN, MOON_ASC_NODE);
    c.aspect(Aspect::SQUARE, MOON, MOON_ASC_NODE);
    EXPECT_EQ(c.patterns(), V{});
    // A node conjunct a pattern planet is not added.
    c.aspect(Aspect::SQUARE, SUN, MARS);
    c.aspect(Aspect::SQUARE, MOON, MARS);
    c.aspect(Aspect::CONJUNCTION, MARS, MOON_DESC_NODE);
    EXPECT_EQ(c.patterns(), V{"tkvadrat:ABE"});
}

TEST(AspectPatterns, GrandTrineAndKiteFromAnyCorner) {
    // Sun, Mars, Jupiter in trine; Saturn opposite Mars.
    Chart c;
    c.aspect(Aspect::TRINE, SUN, MARS);
    c.aspect(Aspect::TRINE, SUN, JUPITER);
    c.aspect(Aspect::TRINE, MARS, JUPITER);
    EXPECT_EQ(c.patterns(), V{"nagytrigon:AEF"});
    // The copy has its own lists, so the opposition added here does not reach c; only the planet
    // objects are shared.
    Chart kite = c;
    // One opposition to a corner is enough: Saturn's sextiles to the other two corners are not
    // entered, and the grand trine stays listed beside the kite.
    kite.aspect(Aspect::OPPOSITION, MARS, SATURN);
    EXPECT_EQ(kite.patterns(), (V{"nagytrigon:AEF", "sarkany:AEFG"}));
    Chart third = c;
    third.aspect(Aspect::OPPOSITION, JUPITER, SATURN);
    EXPECT_EQ(third.patterns(), (V{"nagytrigon:AEF", "sarkany:AEFG"}));
    Chart first = c;
    first.aspect(Aspect::OPPOSITION, SUN, SATURN);
    EXPECT_EQ(first.patterns(), (V{"nagytrigon:AEF", "sarkany:AEFG"}));
}

TEST(AspectPatterns, GrandCrossAndSortOrder) {
    Chart c;
    c.aspect(Aspect::SQUARE, SUN, MOON);
    c.aspect(Aspect::SQUARE, SUN, MARS);
    c.aspect(Aspect::OPPOSITION, SUN, JUPITER);
    c.aspect(Aspect::OPPOSITION, MOON, MARS);
    c.aspect(Aspect::SQUARE, MOON, JUPITER);
    c.aspect(Aspect::SQUARE, MARS, JUPITER);
    // Within one key the letters do not set the order: ABF and AEF rest on the Sun-Jupiter
    // opposition, entered first, ABE and BEF on Moon-Mars.
    const auto got = c.patterns();
    EXPECT_NE(std::find(got.begin(), got.end(), "keresztkvadrat:ABEF"), got.end());
    // The four T-squares of the cross come first in the search, sorted after.
    EXPECT_EQ(got, (V{"keresztkvadrat:ABEF", "tkvadrat:ABF", "tkvadrat:AEF", "tkvadrat:ABE",
                      "tkvadrat:BEF"}));
}

TEST(AspectPatterns, ThreeBodyFiguresOnABase) {
    // The base joins Sun and Moon, ac Sun and Mars, bc Moon and Mars. Each key comes twice with
    // its legs swapped, as the third body may stand nearer either end. The legs add up to an
    // opposition (150 + 30 or 60 + 120 = 180) or differ by a square (120 - 30 or 150 - 60 = 90).
    struct Case {
        const char* key;
        Aspect base, ac, bc;
    };
    const Case cases[] = {
        {"nevelooppozicio", Aspect::OPPOSITION, Aspect::QUINCUNX, Aspect::SEMISEXTILE},
        {"nevelooppozicio", Aspect::OPPOSITION, Aspect::SEMISEXTILE, Aspect::QUINCUNX},
        {"oldottoppozicio", Aspect::OPPOSITION, Aspect::SEXTILE, Aspect::TRINE},
        {"oldottoppozicio", Aspect::OPPOSITION, Aspect::TRINE, Aspect::SEXTILE},
        {"oldottkvadrat1", Aspect::SQUARE, Aspect::TRINE, Aspect::SEMISEXTILE},
        {"oldottkvadrat1", Aspect::SQUARE, Aspect::SEMISEXTILE, Aspect::TRINE},
        {"oldottkvadrat2", Aspect::SQUARE, Aspect::SEXTILE, Aspect::QUINCUNX},
        {"oldottkvadrat2", Aspect::SQUARE, Aspect::QUINCUNX, Aspect::SEXTILE},
    };
    for (const auto& t : cases) {
        Chart c;
        c.aspect(t.base, SUN, MOON);
        c.aspect(t.ac, SUN, MARS);
        c.aspect(t.bc, MOON, MARS);
        EXPECT_EQ(c.patterns(), V{std::string(t.key) + ":ABE"}) << t.key;
        // The wrong second leg gives nothing.
        Chart wrong;
        wrong.aspect(t.base, SUN, MOON);
        wrong.aspect(t.ac, SUN, MARS);
        wrong.aspect(Aspect::SEMISQUARE, MOON, MARS);
        EXPECT_EQ(wrong.patterns(), V{}) << t.key;
    }
}

TEST(AspectPatterns, OnlyTheFirstArrangementWhenBothSidesHaveFigures) {
    Chart c;
    c.aspect(Aspect::OPPOSITION, SUN, MOON);
    c.aspect(Aspect::QUINCUNX, SUN, MARS);
    c.aspect(Aspect::SEMISEXTILE, MOON, MARS);
    // Jupiter mirrors Mars on the same opposition, with the legs exchanged, yet no ABF is
    // reported.
    c.aspect(Aspect::SEMISEXTILE, SUN, JUPITER);
    c.aspect(Aspect::QUINCUNX, MOON, JUPITER);
    EXPECT_EQ(c.patterns(), V{"nevelooppozicio:ABE"});
}

TEST(AspectPatterns, Stelliums) {
    // Three planets chained by conjunctions in one house.
    Chart c;
    // Sun and Venus have no aspect between them; Mercury links the two. All three also share the
    // sign from 0° to 30°.
    c.add(SUN, 10, 5);
    c.add(MERCURY, 18, 5);
    c.add(VENUS, 27, 5);
    c.aspect(Aspect::CONJUNCTION, SUN, MERCURY);
    c.aspect(Aspect::CONJUNCTION, MERCURY, VENUS);
    EXPECT_EQ(c.patterns(), V{"stellium:ACD"});

    // Two conjunct planets and an outside partner (other house, other sign):
    // no stellium.
    Chart two;
    two.add(SUN, 10, 5);
    two.add(MERCURY, 18, 5);
    // 35° lies in the second sign, 30° to 60°, so Mars shares neither sign nor house with the
    // others.
    two.add(MARS, 35, 6);
    two.aspect(Aspect::CONJUNCTION, SUN, MERCURY);
    two.aspect(Aspect::CONJUNCTION, MERCURY, MARS);
    EXPECT_EQ(two.patterns(), V{});

    // Once a stellium is found, such a partner joins it.
    Chart more = c;
    more.add(MARS, 35, 6);
    more.aspect(Aspect::CONJUNCTION, VENUS, MARS);
    EXPECT_EQ(more.patterns(), V{"stellium:ACDE"});

    // Same sign, different houses.
    Chart sign;
    // 31°, 40° and 50° all lie between 30° and 60°, so a common sign is enough without a common
    // house.
    sign.add(SUN, 31, 1);
    sign.add(MERCURY, 40, 2);
    sign.add(VENUS, 50, 3);
    sign.aspect(Aspect::CONJUNCTION, SUN, MERCURY);
    sign.aspect(Aspect::CONJUNCTION, MERCURY, VENUS);
    EXPECT_EQ(sign.patterns(), V{"stellium:ACD"});
}

TEST(AspectPatterns, ARepeatedPlanetSetKeepsTheFirstKey) {
    // The same three planets as a "nevelooppozicio" (searched first) and as a
    // T-square: the T-square is dropped.
    Chart c;
    c.aspect(Aspect::OPPOSITION, SUN, MOON);
    c.aspect(Aspect::QUINCUNX, SUN, MARS);
    c.aspect(Aspect::SEMISEXTILE, MOON, MARS);
    // No real sky puts Sun and Mars in quincunx and square at once; the handwritten list does, to
    // give both figures the same three planets.
    c.aspect(Aspect::SQUARE, SUN, MARS);
    c.aspect(Aspect::SQUARE, MOON, MARS);
    EXPECT_EQ(c.patterns(), V{"nevelooppozicio:ABE"});
}

}  // namespace
}  // namespace nb

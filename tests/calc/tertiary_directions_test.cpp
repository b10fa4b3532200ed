// Tertiary directions on hand-built charts.
#include "calc/tertiary_directions.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "calc/directions.h"

namespace nb {
namespace {

constexpr double YEAR = TERTIARY_TROPICAL_YEAR;
constexpr double NATAL = 2442578.8125;

// A chart in which no planet is within 0.75 degrees of another planet or of
// a point opposite one, at birth or a year before or after it.
std::vector<PlanetInfoPtr> chart(const std::map<Planet, double>& changes = {}) {
    // The Moon shares 47 with the ascending node and faces the descending one at 227, so a node
    // wrongly taken in would add results to the cases below that leave all three in place.
    std::map<Planet, double> lon{
        {Planet::SUN, 10},     {Planet::MOON, 47},          {Planet::MERCURY, 83},
        {Planet::VENUS, 121},  {Planet::MARS, 158},         {Planet::JUPITER, 203},
        {Planet::SATURN, 241}, {Planet::URANUS, 289},       {Planet::NEPTUNE, 317},
        {Planet::PLUTO, 352},  {Planet::MOON_ASC_NODE, 47}, {Planet::MOON_DESC_NODE, 227}};
    for (const auto& [p, l] : changes) lon[p] = l;
    std::vector<PlanetInfoPtr> planets;
    // The records follow the order of the Planet enum, which lets a test below pick the Sun as
    // planets[0] and Venus as planets[3]. A planet missing from the map would silently get
    // longitude 0.
    for (Planet p : allValues<Planet>())
        planets.push_back(std::make_shared<PlanetInfo>(p, 0, lon[p], 0.5, lon[p], 0));
    return planets;
}

// The first glyph is the directed planet and the second the natal one it reaches, so A-D and D-A
// are different results.
struct Found {
    std::string first, second;
    Aspect aspect;
    bool operator==(const Found&) const = default;
};

std::vector<Found> found(const std::vector<TertiaryDirectionResult>& results) {
    std::vector<Found> out;
    for (const auto& r : results)
        out.push_back({r.aspectInfo.first->glyph, r.aspectInfo.second->glyph, r.aspectInfo.aspect});
    return out;
}

// gtest finds this by argument-dependent lookup, so it has to stay in the namespace of Found; it
// makes a failed comparison readable.
void PrintTo(const Found& f, std::ostream* os) {
    *os << f.first << "-" << f.second << " " << memberName(f.aspect);
}

TEST(TertiaryDirections, ListsDirectedPlanetsReachingNatalPointsAndTheirOpposites) {
    struct Case {
        const char* name;
        std::map<Planet, double> changes;
        double target;
        std::vector<Found> expected;
    };
    // Directed positions move back about 5.07 degrees a year. Venus at 15 comes to 9.93 after one
    // year and meets the Sun at 10, giving D-A; a year before birth the Sun moves on to 15.07 and
    // meets Venus, giving A-D. At birth each planet stands on its own natal place, yet no planet
    // is paired with itself. Results go by directed planet, then by natal planet, and the
    // comparison depends on that order.
    const Case cases[] = {
        {"nothing within reach", {}, NATAL + 3 * YEAR, {}},
        {"at birth every close pair is listed from both sides",
         {{Planet::MOON, 10.5}, {Planet::JUPITER, 338.3}},
         NATAL,
         {{"A", "B", Aspect::CONJUNCTION},
          {"B", "A", Aspect::CONJUNCTION},
          {"E", "F", Aspect::OPPOSITION},
          {"F", "E", Aspect::OPPOSITION}}},
        {"one year on a planet 5 degrees ahead meets the other",
         {{Planet::VENUS, 15}},
         NATAL + YEAR,
         {{"D", "A", Aspect::CONJUNCTION}}},
        {"before birth the planets move forwards",
         {{Planet::VENUS, 15}},
         NATAL - YEAR,
         {{"A", "D", Aspect::CONJUNCTION}}},
        {"a partner on each side gives two results",
         {{Planet::MOON, 10.3}, {Planet::MARS, 190.4}},
         NATAL,
         {{"A", "B", Aspect::CONJUNCTION},
          {"A", "E", Aspect::OPPOSITION},
          {"B", "A", Aspect::CONJUNCTION},
          {"B", "E", Aspect::OPPOSITION},
          {"E", "A", Aspect::OPPOSITION},
          {"E", "B", Aspect::OPPOSITION}}},
        {"the nodes are neither directed nor reached",
         {{Planet::MOON_ASC_NODE, 10}, {Planet::MOON_DESC_NODE, 190}},
         NATAL,
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(found(Directions::tertiary(chart(c.changes), NATAL, c.target)), c.expected);
    }
}

TEST(TertiaryDirections, TheAspectDescribesTheNatalPositions) {
    // The chart is kept in a variable because the test compares addresses: a second call of
    // chart() would make new records with equal values.
    const auto planets = chart({{Planet::VENUS, 15}});
    const auto results = Directions::tertiary(planets, NATAL, NATAL + YEAR);
    ASSERT_EQ(results.size(), 1u);
    const AspectInfo& a = results[0].aspectInfo;
    // The very natal records, the type from the direction, the measure natal.
    EXPECT_EQ(a.first.get(), planets[3].get());
    EXPECT_EQ(a.second.get(), planets[0].get());
    EXPECT_EQ(a.aspect, Aspect::CONJUNCTION);
    // The measure is 15 - 10 from the natal places; the directed gap would be only about 0.07.
    EXPECT_DOUBLE_EQ(a.angle, 5.0);
    EXPECT_DOUBLE_EQ(a.deviation, 5.0);
    // Venus in Aries (1) with the Sun in Aries; Venus rules Taurus and Libra,
    // the Sun Leo.
    EXPECT_EQ(results[0].signs, (std::vector<int>{1, 2, 5, 7}));
}

TEST(TertiaryDirections, ToleranceIsThreeQuartersOfADegreeInclusive) {
    // One year on, 5.07284722222222 back: 0.75 degrees on either side reaches.
    const double arc = TERTIARY_ARC_PER_YEAR;
    // Venus starts at 10 + arc + offset and is carried back by arc, which leaves it exactly the
    // offset away from the Sun at 10. Stopping 0.0001 short of 0.75 keeps rounding from deciding
    // the result.
    for (double offset : {0.7499, -0.7499}) {
        const auto r =
            Directions::tertiary(chart({{Planet::VENUS, 10 + arc + offset}}), NATAL, NATAL + YEAR);
        ASSERT_EQ(r.size(), 1u) << offset;
    }
    // The same distance past the limit, on both sides, has to give nothing.
    for (double offset : {0.7501, -0.7501}) {
        const auto r =
            Directions::tertiary(chart({{Planet::VENUS, 10 + arc + offset}}), NATAL, NATAL + YEAR);
        EXPECT_TRUE(r.empty()) << offset;
    }
}

TEST(TertiaryDirections, SignsOfAPairWithRulersAndCoRulers) {
    struct Case {
        Planet p;
        double lp;
        Planet q;
        double lq;
        std::vector<int> signs;
    };
    // The list joins the signs the two planets stand in with those they rule, sorted and without
    // repeats. Saturn at 300 is in Aquarius (11) and rules 10 and 11, Neptune at 330 is in Pisces
    // (12) and rules it, which gives 10, 11, 12. A longitude on a border belongs to the sign that
    // begins there, and 360 counts as Aries.
    const Case cases[] = {
        {Planet::SUN, 10, Planet::MARS, 100, {1, 4, 5, 8}},      // Leo, Aries, Scorpio
        {Planet::MERCURY, 45, Planet::VENUS, 50, {2, 3, 6, 7}},  // both in Taurus
        {Planet::URANUS, 200, Planet::PLUTO, 359.99, {7, 8, 11, 12}},
        {Planet::SATURN, 300, Planet::NEPTUNE, 330, {10, 11, 12}},
        {Planet::MOON, 360, Planet::JUPITER, 270, {1, 4, 9, 10, 12}},
    };
    for (const auto& c : cases) {
        PlanetInfo p(c.p, 0, c.lp, 0, 0, 0), q(c.q, 0, c.lq, 0, 0, 0);
        EXPECT_EQ(signsOfPair(p, q), c.signs) << memberName(c.p) << "-" << memberName(c.q);
    }
}

}  // namespace
}  // namespace nb

#include "calc/mundane_correction.h"

#include <gtest/gtest.h>

#include <cmath>

#include "base/error.h"

namespace nb {
namespace {

using enum Planet;
using MundaneCorrection::hasMatchingAnalogies;
using MundaneCorrection::identityConverter;
using MundaneCorrection::identityConverterAll;

// A chart written by hand: equal cusps from `first`, every planet at a given
// longitude and house.
struct Chart {
    std::vector<HouseCuspInfo> houses;
    std::vector<PlanetInfoPtr> planets;
    std::vector<AspectInfo> aspects;

    explicit Chart(double first) {
        for (int k = 0; k < 12; ++k) houses.push_back({k + 1, std::fmod(first + 30.0 * k, 360.0), 0});
        // Defaults far from everything that matters in the tests below.
        for (int i = 0; i < 12; ++i)
            planets.push_back(std::make_shared<PlanetInfo>(static_cast<Planet>(i), 12, 345.0, 1.0, 0.0, 0.0));
    }
    PlanetInfoPtr& operator[](Planet p) { return planets[static_cast<size_t>(index(p))]; }
    void place(Planet p, double longitude, int house) {
        (*this)[p] = std::make_shared<PlanetInfo>(p, house, longitude, 1.0, 0.0, 0.0);
    }
    void aspect(Aspect type, Planet a, Planet b) {
        aspects.push_back(AspectInfo::create(type, (*this)[a], (*this)[b]));
    }
    MundaneCorrectionResult run() const { return calcMundaneCorrection(aspects, houses, planets); }
};

TEST(MundaneCorrectionTables, IdentityGroups) {
    EXPECT_EQ(identityConverter(12),
              (std::vector<Analogy>{Zodiac::SAGITTARIUS, 9, JUPITER, Zodiac::PISCES, 12, NEPTUNE}));
    EXPECT_EQ(identityConverter(PLUTO), identityConverter(Zodiac::ARIES));
    EXPECT_EQ(identityConverter(URANUS), identityConverter(11));
    EXPECT_TRUE(identityConverter(MOON_ASC_NODE).empty());
    EXPECT_TRUE(identityConverter(13).empty());
    EXPECT_EQ(identityConverterAll({4, MOON_DESC_NODE, SUN}),
              (std::vector<Analogy>{Zodiac::CANCER, 4, MOON, Zodiac::LEO, 5, SUN}));
    EXPECT_EQ(identityConverterAll({4, MOON}).size(), 6u);  // repeats kept
    EXPECT_TRUE(hasMatchingAnalogies(MARS, Zodiac::SCORPIO));
    EXPECT_TRUE(hasMatchingAnalogies(8, Zodiac::SCORPIO));
    EXPECT_TRUE(hasMatchingAnalogies(PLUTO, Zodiac::SCORPIO));
    EXPECT_FALSE(hasMatchingAnalogies(PLUTO, Zodiac::ARIES));
    EXPECT_FALSE(hasMatchingAnalogies(1, Zodiac::SCORPIO));
    EXPECT_EQ(MundaneCorrection::aspectPairs(SUN), (std::vector<Planet>{MOON, MARS, URANUS}));
    EXPECT_TRUE(MundaneCorrection::aspectPairs(MOON_ASC_NODE).empty());
}

TEST(MundaneCorrection, CuspsInTheirNaturalSignsMatchEveryHouse) {
    Chart c(5);  // cusp n at 5 degrees of the n-th sign
    const auto r = c.run();
    ASSERT_EQ(r.houses.size(), 16u);
    for (int n = 1; n <= 12; ++n) {
        EXPECT_EQ(std::get<int>(r.houses[static_cast<size_t>(n - 1)].first), n);
        EXPECT_TRUE(r.find(n)->matches) << n;
    }
    EXPECT_EQ(std::get<Axes>(r.houses[12].first), Axes::ASC);
    EXPECT_EQ(std::get<Axes>(r.houses[13].first), Axes::MC);
    EXPECT_EQ(std::get<Axes>(r.houses[14].first), Axes::DSC);
    EXPECT_EQ(std::get<Axes>(r.houses[15].first), Axes::IC);
    EXPECT_TRUE(r.allHousesMatch);
    // Horizon and natural frames of house 8: Scorpio with its co-ruler.
    const auto& h8 = r.find(8)->horizon;
    EXPECT_EQ(h8.sign, Zodiac::SCORPIO);
    EXPECT_EQ(h8.lord, MARS);
    EXPECT_EQ(h8.coLord, PLUTO);
    EXPECT_EQ(h8.coLordHouse, 12);
    EXPECT_EQ(h8.coLordSign, Zodiac::PISCES);
    const auto& h5 = r.find(5)->horizon;
    EXPECT_FALSE(h5.coLord);
    EXPECT_FALSE(h5.coLordSign);
    EXPECT_FALSE(h5.coLordHouse);
}

TEST(MundaneCorrection, TaurusRisingMatchesWhenVenusIsInTheFirstHouse) {
    Chart c(45);
    c.place(MARS, 125, 3);   // natural ruler of house 1 in Leo
    c.place(VENUS, 50, 1);   // the Taurus ruler in house 1
    c.place(SUN, 200, 6);
    auto r = c.run();
    EXPECT_TRUE(r.find(1)->matches);
    EXPECT_EQ(r.find(1)->horizon.lordHouse, 1);
    // Venus in house 2 instead: Taurus (Venus, 2) and Aries (Mars in Leo,
    // house 3) share nothing.
    c.place(VENUS, 50, 2);
    r = c.run();
    EXPECT_FALSE(r.find(1)->matches);
    EXPECT_FALSE(r.allHousesMatch);
}

TEST(MundaneCorrection, OccupantsAndTheirTensions) {
    Chart c(45);
    c.place(MARS, 125, 3);
    c.place(VENUS, 50, 2);
    c.place(JUPITER, 60, 1);  // occupant of the horizon first house (and natural Gemini)
    c.place(MERCURY, 150, 4);
    // Jupiter square Mercury brings in Mercury's pairs (Jupiter, Neptune).
    c.aspect(Aspect::SQUARE, JUPITER, MERCURY);
    auto r = c.run();
    const auto& h1 = r.find(1)->horizon;
    EXPECT_EQ(h1.occupants, (std::vector<Planet>{JUPITER}));
    EXPECT_EQ(h1.aspectPairs, (std::vector<Planet>{JUPITER, NEPTUNE}));
    // A square with the node adds nothing.
    Chart n = c;
    n.aspects.clear();
    n.aspect(Aspect::SQUARE, JUPITER, MOON_ASC_NODE);
    EXPECT_TRUE(n.run().find(1)->horizon.aspectPairs.empty());
    // The ruler is also an occupant: its square brings the pairs once.
    Chart v(45);
    v.place(VENUS, 50, 1);
    v.place(SATURN, 140, 4);
    v.aspect(Aspect::SQUARE, VENUS, SATURN);
    EXPECT_EQ(v.run().find(1)->horizon.aspectPairs, (std::vector<Planet>{MOON, JUPITER, URANUS}));
    // A planet at exactly 30 degrees stands in the first and second natural houses.
    Chart e(45);
    e.place(MERCURY, 30, 12);
    const auto re = e.run();
    EXPECT_EQ(re.find(1)->natural.occupants, (std::vector<Planet>{MERCURY}));
    EXPECT_EQ(re.find(2)->natural.occupants, (std::vector<Planet>{MERCURY}));
}

TEST(MundaneCorrection, TheNodesAreNoOccupants) {
    Chart c(45);
    c.place(JUPITER, 60, 1);
    c.place(MOON_ASC_NODE, 55, 1);   // horizon house 1, natural house 2
    c.place(MOON_DESC_NODE, 235, 7);  // horizon house 7, natural house 8
    const auto r = c.run();
    EXPECT_EQ(r.find(1)->horizon.occupants, (std::vector<Planet>{JUPITER}));
    EXPECT_EQ(r.find(2)->natural.occupants, (std::vector<Planet>{JUPITER}));
    EXPECT_TRUE(r.find(7)->horizon.occupants.empty());
    EXPECT_TRUE(r.find(8)->natural.occupants.empty());
    // The other nine planets stand at 345 degrees in house 12.
    EXPECT_EQ(r.find(12)->horizon.occupants.size(), 9u);
    for (Planet p : r.find(12)->horizon.occupants) EXPECT_FALSE(isLunarNode(p));
}

TEST(MundaneCorrection, RulerConjunctions) {
    Chart c(45);
    c.place(VENUS, 50, 2);
    c.place(MOON, 52, 2);
    c.aspect(Aspect::CONJUNCTION, MOON, VENUS);
    const auto r = c.run();
    EXPECT_EQ(r.find(1)->horizon.lordConjunctions, (std::vector<Planet>{MOON}));
    // The Moon's group (Cancer, 4, Moon) is among the analogies.
    const auto& an = r.find(1)->horizon.analogies;
    EXPECT_NE(std::find(an.begin(), an.end(), Analogy(4)), an.end());
    // No repeats.
    for (size_t i = 0; i < an.size(); ++i)
        for (size_t j = i + 1; j < an.size(); ++j) EXPECT_NE(an[i], an[j]);
}

TEST(MundaneCorrection, AscendantAxisRules) {
    // Cusp 1 at 35 (Taurus, first decan: row Taurus, 2, Venus). Horizon
    // ruler Venus at 100 (Cancer, decan Cancer) in house 3; natural ruler
    // Mars at 215 (Scorpio, decan Scorpio).
    struct Case {
        const char* what;
        int marsHouse;
        int venusHouse;
        bool matches;
    };
    const Case cases[] = {
        // Test 9 of the cross check: the row of Venus's decan (Cancer, 4,
        // Moon) holds Mars's house 4.
        {"cross check on the natural ruler's house", 4, 3, true},
        {"nothing in common", 5, 3, false},
        // The direct check: the row of the cusp's decan holds a ruler's house.
        {"direct check on the horizon ruler's house", 5, 2, true},
    };
    for (const auto& t : cases) {
        Chart c(35);
        c.place(VENUS, 100, t.venusHouse);
        c.place(MARS, 215, t.marsHouse);
        const auto r = c.run();
        const auto asc = r.find(Axes::ASC);
        ASSERT_TRUE(asc);
        EXPECT_EQ(asc->matches, t.matches) << t.what;
        EXPECT_TRUE(asc->horizon.occupants.empty());
    }
    // The cross check appends the group of the house it matched on, to both frames.
    Chart c(35);
    c.place(VENUS, 100, 3);
    c.place(MARS, 215, 4);
    const auto r = c.run();
    const auto& nat = r.find(Axes::ASC)->natural.analogies;
    ASSERT_GE(nat.size(), 3u);
    EXPECT_EQ(std::vector<Analogy>(nat.end() - 3, nat.end()),
              (std::vector<Analogy>{Zodiac::CANCER, 4, MOON}));
    const auto& hor = r.find(Axes::ASC)->horizon.analogies;
    EXPECT_EQ(std::vector<Analogy>(hor.end() - 3, hor.end()),
              (std::vector<Analogy>{Zodiac::CANCER, 4, MOON}));
    EXPECT_TRUE(r.anyAxisMatches);
}

TEST(MundaneCorrection, AMissingRulerIsAnError) {
    Chart c(5);
    c.planets.erase(c.planets.begin() + 4);  // no Mars
    EXPECT_THROW(c.run(), AppError);
}

TEST(MundaneCorrection, CopyHoldsTheSameSummaries) {
    Chart c(5);
    const auto r = c.run();
    const auto copy = r.copyWith();
    ASSERT_EQ(copy.houses.size(), r.houses.size());
    EXPECT_EQ(copy.houses[3].second, r.houses[3].second);
    EXPECT_EQ(copy.allHousesMatch, r.allHousesMatch);
}

}  // namespace
}  // namespace nb

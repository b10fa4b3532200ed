#include <gtest/gtest.h>

#include "calc/calc.h"
#include "calc/chart_fixture.h"

using namespace nb;
using test_support::Chart;

namespace {

// Cusps every 30 degrees from 5° Aries: house h lies in sign h (Aries first).
// Every planet stands in the middle of a house unless moved by the test.
Chart baseChart() {
    Chart c;
    const Planet order[] = {Planet::SUN,     Planet::MOON,   Planet::MERCURY, Planet::VENUS,
                            Planet::MARS,    Planet::JUPITER, Planet::SATURN, Planet::URANUS,
                            Planet::NEPTUNE, Planet::PLUTO,  Planet::MOON_ASC_NODE,
                            Planet::MOON_DESC_NODE};
    for (int i = 0; i < 12; ++i) c.add(order[i], 20.0 + 30.0 * i, i + 1);
    return c;
}

}  // namespace

TEST(HouseLords, CancerAndLeoHousesAlwaysHaveALord) {
    for (double sunLon : {10.0, 40.0, 200.0, 310.0}) {
        Chart c = baseChart();
        c.get(Planet::SUN)->longitude = sunLon;
        c.get(Planet::MOON)->longitude = sunLon + 31;
        auto lords = Calc::houseLords(c.houses, c.planets, c.aspects);
        ASSERT_EQ(lords.size(), 12u);
        EXPECT_EQ(lords.at(4), c.get(Planet::MOON)->house);  // Cancer: the Moon
        EXPECT_EQ(lords.at(5), c.get(Planet::SUN)->house);   // Leo: the Sun
    }
}

TEST(HouseLords, PolarityDecidesAndOneConjunctionReversesIt) {
    // House 1 is Aries (positive); its ruler Mars stands at 140, Leo (positive), house 5.
    Chart c = baseChart();
    c.get(Planet::MARS)->longitude = 140;
    c.get(Planet::MARS)->house = 5;
    auto lords = Calc::houseLords(c.houses, c.planets, c.aspects);
    EXPECT_EQ(lords.at(1), 5);
    // House 8 is Scorpio (negative), also ruled by Mars: polarities differ.
    EXPECT_FALSE(lords.at(8).has_value());
    EXPECT_TRUE(lords.count(8));

    // One conjunction (Venus in the same house) reverses both.
    c.get(Planet::VENUS)->longitude = 142;
    c.get(Planet::VENUS)->house = 5;
    c.aspects.push_back(test_support::aspectOf(Aspect::CONJUNCTION, c.get(Planet::VENUS), c.get(Planet::MARS)));
    lords = Calc::houseLords(c.houses, c.planets, c.aspects);
    EXPECT_FALSE(lords.at(1).has_value());
    EXPECT_EQ(lords.at(8), 5);
}

TEST(HouseLords, ConjunctionsWithAxesAndNodesNeverCount) {
    Chart c = baseChart();
    c.get(Planet::MARS)->longitude = 140;
    c.get(Planet::MARS)->house = 5;
    auto asc = std::make_shared<AstroObject>("n", 141.0, 0.0, 0.0, 0.0);
    c.aspects.push_back(test_support::aspectOf(Aspect::CONJUNCTION, asc, c.get(Planet::MARS)));
    auto node = c.get(Planet::MOON_ASC_NODE);
    node->longitude = 141;
    node->house = 5;
    c.aspects.push_back(test_support::aspectOf(Aspect::CONJUNCTION, c.get(Planet::MARS), node));
    auto lords = Calc::houseLords(c.houses, c.planets, c.aspects);
    EXPECT_EQ(lords.at(1), 5);  // as without any conjunction
}

TEST(HouseLords, ConjunctionAcrossACuspCountsOnlyByZodiac) {
    // Mars at 152 (Virgo, house 5 ends at 155) and Venus at 158 in house 6,
    // both in Virgo.
    Chart c = baseChart();
    c.get(Planet::MARS)->longitude = 152;
    c.get(Planet::MARS)->house = 5;
    c.get(Planet::VENUS)->longitude = 158;
    c.get(Planet::VENUS)->house = 6;
    c.aspects.push_back(test_support::aspectOf(Aspect::CONJUNCTION, c.get(Planet::MARS), c.get(Planet::VENUS)));
    // Virgo is negative, Aries (house 1) positive: without a counted partner no lord.
    auto byHouse = Calc::houseLords(c.houses, c.planets, c.aspects, ConjunctionRule::HOUSE);
    EXPECT_FALSE(byHouse.at(1).has_value());
    auto byZodiac = Calc::houseLords(c.houses, c.planets, c.aspects, ConjunctionRule::HOUSE_AND_ZODIAC);
    EXPECT_EQ(byZodiac.at(1), 5);
}

TEST(HouseLords, TwoPartnersDependOnTheOuterPlanets) {
    struct Case {
        Planet second;
        bool lordOfHouse1;  // Mars in Leo (same polarity as Aries)
    };
    for (Case k : {Case{Planet::URANUS, true}, Case{Planet::PLUTO, true}, Case{Planet::JUPITER, false}}) {
        Chart c = baseChart();
        for (Planet p : {Planet::MARS, Planet::VENUS, k.second}) {
            c.get(p)->longitude = 140;
            c.get(p)->house = 5;
        }
        c.aspects.push_back(test_support::aspectOf(Aspect::CONJUNCTION, c.get(Planet::MARS), c.get(Planet::VENUS)));
        c.aspects.push_back(test_support::aspectOf(Aspect::CONJUNCTION, c.get(k.second), c.get(Planet::MARS)));
        auto lords = Calc::houseLords(c.houses, c.planets, c.aspects);
        EXPECT_EQ(lords.at(1).has_value(), k.lordOfHouse1) << memberName(k.second);
    }
}

TEST(HouseLords, MundaneHousesGiveTheRulersSign) {
    Chart c = baseChart();
    c.get(Planet::MARS)->longitude = 140;  // Leo, sign 5
    c.get(Planet::MARS)->house = 7;
    auto lords = Calc::houseLords(c.houses, c.planets, c.aspects, ConjunctionRule::HOUSE_AND_ZODIAC, true);
    EXPECT_EQ(lords.at(1), 5);                    // Aries → Mars in Leo
    EXPECT_FALSE(lords.at(8).has_value());         // Scorpio is negative
    EXPECT_EQ(lords.at(4), 2);                     // Cancer → the Moon at 50, Taurus
}

TEST(Activations, PlanetAtFifteenDegreesIsBookedTwiceEveryThirtyYears) {
    Chart c;
    auto mars = c.add(Planet::MARS, 75.0, 3);  // 15 degrees of Gemini
    DateTime birth = DateTime::utc(1990, 6, 15, 10, 30);
    auto items = Calc::activations(birth, c.planets);
    ASSERT_EQ(items.size(), 4u);
    int expectedAge = 15;
    for (const auto& [year, item] : items) {
        EXPECT_EQ(year, 1990 + expectedAge);
        EXPECT_EQ(item.age, expectedAge);
        ASSERT_EQ(item.planets.size(), 2u);
        EXPECT_EQ(item.planets[0], mars);
        EXPECT_EQ(item.planets[1], mars);
        expectedAge += 30;
    }
}

TEST(Activations, NodesAreSkippedAndZeroDegreesActivatesTheBirthYear) {
    Chart c;
    c.add(Planet::MOON_ASC_NODE, 10.0, 1);
    c.add(Planet::MOON_DESC_NODE, 190.0, 7);
    EXPECT_TRUE(Calc::activations(DateTime::utc(2000, 1, 1), c.planets).empty());

    c.add(Planet::SUN, 120.0, 5);  // 0 degrees of Leo: ages 0, 30, 30, 60, 60, 90, 90, 120
    auto items = Calc::activations(DateTime::utc(2000, 3, 10), c.planets);
    ASSERT_EQ(items.size(), 5u);
    EXPECT_EQ(items.begin()->first, 2000);
    EXPECT_EQ(items.begin()->second.age, 0);
    EXPECT_EQ(items.at(2030).planets.size(), 2u);
    EXPECT_EQ(items.at(2120).planets.size(), 1u);
}

TEST(Activations, TwoAgesInOneYearKeepTheFirstAge) {
    // 14.8 degrees: ages 14.8 (178 months) and 15.2 (182 months); from March
    // 1990 both land in 2005.
    Chart c;
    auto venus = c.add(Planet::VENUS, 44.8, 2);
    auto items = Calc::activations(DateTime::utc(1990, 3, 31), c.planets);
    ASSERT_TRUE(items.count(2005));
    EXPECT_EQ(items.at(2005).age, 14);
    EXPECT_EQ(items.at(2005).planets.size(), 2u);
    // Years are ascending whatever the booking order.
    int last = 0;
    for (const auto& [year, _] : items) {
        EXPECT_GT(year, last);
        last = year;
    }
    (void)venus;
}

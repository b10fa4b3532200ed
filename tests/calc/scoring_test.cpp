/*
 * Runs Calc::scoring on small hand-placed charts and checks the table it returns, where each key
 * has a score, a second score and a list of contributing bodies. One sample chart of seven bodies
 * serves the key order, the default points and the changed points, while the quarters are probed
 * with a lone Sun moved around fixed cusps. The points and the cusp orb come from the global
 * App::settings, so the fixture copies the settings before a test and puts them back afterwards.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "calc/chart_fixture.h"
#include "calc/calc.h"
#include "models/app.h"

using namespace nb;
using test_support::Chart;

namespace {

// Cusps every 30 degrees from 5°; the angular cusp orb of the defaults.
Chart sampleChart() {
    Chart c;
    c.add(Planet::SUN, 20, 1);        // Aries
    c.add(Planet::MOON, 100, 4);      // Cancer
    c.add(Planet::MARS, 200, 7);      // Libra
    c.add(Planet::JUPITER, 250, 9);   // Sagittarius
    c.add(Planet::PLUTO, 330.5, 11);  // Pisces
    // The nodes are in the chart so that a test can show the default points leaving them out;
    // without them that check would pass for nothing.
    c.add(Planet::MOON_ASC_NODE, 50, 2);
    c.add(Planet::MOON_DESC_NODE, 230, 8);
    return c;
}

// ScoreKey stands for a planet or an axis alike, so one search serves both Planet::MARS and
// Axes::ASC.
bool lists(const ScoringItem& item, const ScoreKey& body) {
    for (const auto& b : item.contributors)
        if (b == body) return true;
    return false;
}

class Scoring : public testing::Test {
protected:
    void SetUp() override { saved = App::settings; }
    // gtest calls this after a failed ASSERT too, so points changed by one test cannot leak into
    // the next.
    void TearDown() override { App::settings = saved; }
    Settings saved;
};

}  // namespace

TEST_F(Scoring, HasTheHundredAndFourKeysInOrder) {
    auto s = Calc::scoring(sampleChart().houses, sampleChart().planets);
    auto keys = s.keys();
    ASSERT_EQ(keys.size(), 104u);
    // A set drops duplicates, so an unchanged size proves the keys distinct.
    EXPECT_EQ(std::set<std::string>(keys.begin(), keys.end()).size(), 104u);
    // The probes sit at the edges of the groups, where plain keys are followed by their "_2"
    // twins: quarter_I at 50 has eight plain keys up to west at 57, so quarter_I_2 comes at 58.
    const std::vector<std::pair<size_t, std::string>> probes{
        {0, "fire_cardinal"}, {3, "fire_all"}, {4, "fire_cardinal_2"}, {7, "fire_all_2"},
        {8, "earth_cardinal"}, {31, "water_all_2"}, {32, "all_cardinal"}, {37, "all_mutable_2"},
        {38, "spring"}, {45, "winter_2"}, {46, "positive"}, {49, "negative_2"},
        {50, "quarter_I"}, {54, "south"}, {57, "west"}, {58, "quarter_I_2"}, {65, "west_2"},
        {66, "life_heel"}, {69, "life_all"}, {82, "heel_all"}, {84, "declining_all"},
        {85, "life_heel_2"}, {103, "declining_all_2"}};
    for (const auto& [i, key] : probes) EXPECT_EQ(keys[i], key) << i;
}

TEST_F(Scoring, DefaultPointsLeaveTheMidheavenAndNodesOut) {
    Chart c = sampleChart();
    auto s = Calc::scoring(c.houses, c.planets);
    for (const auto& [key, item] : s.entries()) {
        EXPECT_FALSE(lists(item, Axes::MC)) << key;
        EXPECT_FALSE(lists(item, Planet::MOON_ASC_NODE)) << key;
        EXPECT_FALSE(lists(item, Planet::MOON_DESC_NODE)) << key;
        bool second = key.size() > 2 && key.substr(key.size() - 2) == "_2";
        // In these keys the "_2" column repeats the first points, so Jupiter and Pluto may appear
        // there although they have no second points.
        bool lifeArea = key.find("heel") != std::string::npos || key.find("follower") != std::string::npos ||
                        key.find("declining") != std::string::npos;
        if (second && !lifeArea) {
            EXPECT_FALSE(lists(item, Planet::JUPITER)) << key;
            EXPECT_FALSE(lists(item, Planet::PLUTO)) << key;
        }
        // Totals carry only a score: they name no bodies and keep their second score at 0.
        if (key.find("all") != std::string::npos) {
            EXPECT_TRUE(item.contributors.empty()) << key;
            EXPECT_EQ(item.secondScore, 0) << key;
        }
        if (key.rfind("quarter", 0) == 0 || key.find("heel") != std::string::npos ||
            key.find("follower") != std::string::npos || key.find("declining") != std::string::npos ||
            key == "north" || key == "south" || key == "east" || key == "west") {
            EXPECT_FALSE(lists(item, Axes::ASC)) << key;
        }
    }
    // The Ascendant at 5° Aries: 2 points, second column [2, 2].
    EXPECT_TRUE(lists(s.at("fire_cardinal"), Axes::ASC));
    EXPECT_TRUE(lists(s.at("fire_cardinal_2"), Axes::ASC));
    // Aries: Ascendant 2 + Sun 2; Sagittarius: Jupiter 1.
    EXPECT_EQ(s.at("fire_cardinal").score, 4);
    EXPECT_EQ(s.at("fire_cardinal").secondScore, 4);
    EXPECT_EQ(s.at("fire_mutable").score, 1);
    EXPECT_EQ(s.at("fire_mutable").secondScore, 0);
    // The total adds the three fire signs: 4 for Aries, 0 for the empty Leo and 1 for Sagittarius.
    EXPECT_EQ(s.at("fire_all").score, 5);
    EXPECT_EQ(s.at("fire_all_2").score, 4);
    // Life areas: Sun in 1 (life heel), Moon in 4 (trial heel), Jupiter in 9.
    EXPECT_EQ(s.at("life_heel").score, 2);
    EXPECT_EQ(s.at("life_heel_2").score, 2);
    EXPECT_EQ(s.at("life_declining").score, 1);
    EXPECT_EQ(s.at("life_declining_2").score, 1);  // the same numbers as the plain key
    EXPECT_EQ(s.at("life_all").score, 3);
    EXPECT_EQ(s.at("heel_all").score, 2 + 1 + 2);  // Sun in 1, Mars in 7, Moon in 4
}

TEST_F(Scoring, SecondPointsAloneBookOnlyTheSecondColumn) {
    App::settings.scores[Planet::MARS] = {0, 3};
    Chart c = sampleChart();
    auto s = Calc::scoring(c.houses, c.planets);
    EXPECT_FALSE(lists(s.at("air_cardinal"), Planet::MARS));
    EXPECT_TRUE(lists(s.at("air_cardinal_2"), Planet::MARS));
    EXPECT_EQ(s.at("air_cardinal_2").score, 3);
    // Mars in house 7 would count here by its first points, which are now 0, so it is missing from
    // both life area columns while its 3 second points still count for the sign.
    EXPECT_FALSE(lists(s.at("contact_heel"), Planet::MARS));
    EXPECT_FALSE(lists(s.at("contact_heel_2"), Planet::MARS));
}

TEST_F(Scoring, QuartersStartAnOrbBeforeTheirCusp) {
    const double o = App::settings.orbises.cusps.at(Cusp::ANGULAR);
    Chart c;
    c.houses = test_support::evenCusps(5);  // c1 = 5, c4 = 95, c7 = 185, c10 = 275
    struct Case {
        double lon;
        const char* quarter;
        const char* vertical;
        const char* horizontal;
    };
    // The border is the cusp minus the orb and still belongs to the earlier quarter: 95 - o is in
    // I, 0.01 further is in II. The last two cases do the same around the Ascendant, where fmod
    // brings a longitude past 360 back into the circle.
    for (Case k : {Case{95 - o, "quarter_I", "north", "east"}, Case{95 - o + 0.01, "quarter_II", "north", "west"},
                   Case{200, "quarter_III", "south", "west"}, Case{300, "quarter_IV", "south", "east"},
                   Case{std::fmod(365 - o - 0.5, 360), "quarter_IV", "south", "east"}, Case{5 - o + 0.5, "quarter_I", "north", "east"}}) {
        // The house stays 1 in all the cases, so the quarter can only come from the longitude.
        c.planets = {test_support::planetAt(Planet::SUN, k.lon, 1)};
        auto s = Calc::scoring(c.houses, c.planets);
        EXPECT_TRUE(lists(s.at(k.quarter), Planet::SUN)) << k.lon;
        EXPECT_TRUE(lists(s.at(k.vertical), Planet::SUN)) << k.lon;
        EXPECT_TRUE(lists(s.at(k.horizontal), Planet::SUN)) << k.lon;
        EXPECT_TRUE(lists(s.at(std::string(k.quarter) + "_2"), Planet::SUN)) << k.lon;
    }
}

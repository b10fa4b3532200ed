/*
 * Walks Calc::fateType through its chain of rules, where a later rule speaks only if the earlier
 * ones are undecided: Neptune or Uranus alone in a strong house, then Saturn or Jupiter alone,
 * then the planet counts of houses 11 and 12, then Pisces against Aquarius, and last whether
 * Neptune is attacked. Each test starts from a neutral chart and changes just enough to reach the
 * rule it wants. Expected texts are mostly Hungarian, so the language has to be set before the
 * call that builds them.
 */
#include <gtest/gtest.h>

#include "calc/chart_fixture.h"
#include "calc/calc.h"
#include "models/app.h"
#include "base/texts.h"

using namespace nb;
using test_support::Chart;
using test_support::aspectOf;
using Style = TextRun::Style;

namespace {

// init() takes no argument, so the language must be stored first for the texts to follow it.
void useLanguage(const char* code) {
    App::language = code;
    Texts::init();
}

// Neptune, Uranus, Saturn and Jupiter out of the strong houses, nothing in
// Pisces or Aquarius, equal counts in houses 11 and 12.
Chart neutralChart() {
    Chart c;
    c.add(Planet::SUN, 10, 1);
    c.add(Planet::MOON, 40, 2);
    c.add(Planet::JUPITER, 70, 3);
    c.add(Planet::SATURN, 100, 4);
    c.add(Planet::URANUS, 130, 6);
    c.add(Planet::NEPTUNE, 160, 7);
    // Fills the per-house counts once. Tests that move a planet afterwards do not count again, so
    // houses 11 and 12 stay equal until a test writes planetCount itself.
    c.countPlanets();
    return c;
}

}  // namespace

// The language is program-wide state: it is switched for each test and put back to English
// afterwards, even when a test has changed it midway.
class FateType : public testing::Test {
protected:
    void SetUp() override { useLanguage("hu"); }
    void TearDown() override { useLanguage("en"); }
};

TEST_F(FateType, NeptuneInAStrongHouseAloneGivesTheSacrificeType) {
    Chart c = neutralChart();
    c.get(Planet::NEPTUNE)->house = 10;
    c.get(Planet::URANUS)->house = 3;
    auto r = Calc::fateType(c.planets, c.houses, c.aspects);
    EXPECT_EQ(r.label, "önfeláldozó / áldozat");
    EXPECT_EQ(r.planets, std::vector<Planet>{Planet::NEPTUNE});
    EXPECT_EQ(r.explanation, (std::vector<TextRun>{{Style::glyph, "I"}, {Style::plain, " X. házban"}}));

    // Both of them in strong houses: the first rule decides nothing.
    c.get(Planet::URANUS)->house = 5;
    r = Calc::fateType(c.planets, c.houses, c.aspects);
    // Only the first rule gives labels with two halves around a slash, so a label without one
    // shows that a later rule decided.
    EXPECT_EQ(r.label.find('/'), std::string::npos);
}

TEST_F(FateType, AttackedNeptuneGetsASecondLightLine) {
    Chart c = neutralChart();
    auto neptune = c.get(Planet::NEPTUNE);
    neptune->house = 9;
    c.aspects = {aspectOf(Aspect::SQUARE, c.get(Planet::MOON), neptune)};
    auto r = Calc::fateType(c.planets, c.houses, c.aspects);
    // The attack does not change the type; it adds a run in the light style that repeats the
    // second half of the label.
    EXPECT_EQ(r.explanation, (std::vector<TextRun>{{Style::glyph, "I"},
                                                   {Style::plain, " 9. házban támadva"},
                                                   {Style::light, "\n(áldozat)"}}));
    useLanguage("en");
    // The texts are built during the call, so the result has to be computed again after the
    // language changes. explanationText() joins the runs with nothing between them, which is why
    // the line break is part of the last run.
    r = Calc::fateType(c.planets, c.houses, c.aspects);
    EXPECT_EQ(r.label, "self sacrificing / sacrificial");
    EXPECT_EQ(r.explanationText(), "I is attacked in 9. house\n(sacrificial)");
}

TEST_F(FateType, UranusAloneInAStrongHouse) {
    Chart c = neutralChart();
    c.get(Planet::URANUS)->house = 11;
    // Uranus and Neptune do not attack each other.
    c.aspects = {aspectOf(Aspect::OPPOSITION, c.get(Planet::URANUS), c.get(Planet::NEPTUNE))};
    auto r = Calc::fateType(c.planets, c.houses, c.aspects);
    EXPECT_EQ(r.label, "független / kiszolgáltatott");
    EXPECT_EQ(r.planets, std::vector<Planet>{Planet::URANUS});
    // The opposition leaves no trace: no word for an attack and no second line.
    EXPECT_EQ(r.explanationText(), "H 11. házban");
}

TEST_F(FateType, SaturnOrJupiterThenHouseCountsThenSignsThenNeptune) {
    Chart c = neutralChart();
    c.get(Planet::SATURN)->house = 1;
    auto r = Calc::fateType(c.planets, c.houses, c.aspects);
    EXPECT_EQ(r.label, "önfeláldozó");
    // The planet that the label belongs to comes first; the opposite label below reverses the
    // pair.
    EXPECT_EQ(r.planets, (std::vector<Planet>{Planet::NEPTUNE, Planet::URANUS}));
    EXPECT_EQ(r.explanationText(), "G I. házban");

    c.get(Planet::JUPITER)->house = 5;  // both strong: the house counts decide
    // The houses are indexed from 0, so index 10 is house 11 and index 11 is house 12: 2 against 1
    // in favour of house 11.
    c.houses[10].planetCount = 2;
    c.houses[11].planetCount = 1;
    r = Calc::fateType(c.planets, c.houses, c.aspects);
    EXPECT_EQ(r.label, "kiszolgáltatott");
    EXPECT_EQ(r.planets, (std::vector<Planet>{Planet::URANUS, Planet::NEPTUNE}));
    EXPECT_EQ(r.explanationText(), "11. házas túlsúly");

    c.houses[11].planetCount = 2;  // equal counts: Pisces against Aquarius
    c.get(Planet::SUN)->longitude = 345;   // Pisces, 2 points
    c.get(Planet::MOON)->longitude = 310;  // Aquarius, 2 points
    c.add(Planet::MARS, 315, 11);          // Aquarius, 1 point
    // Pisces has 2 points from the Sun, Aquarius 2 + 1 = 3 from the Moon and Mars, so Aquarius
    // wins. Saturn and Jupiter are still both strong, which keeps their rule silent.
    r = Calc::fateType(c.planets, c.houses, c.aspects);
    EXPECT_EQ(r.label, "kiszolgáltatott");
    EXPECT_EQ(r.explanation, (std::vector<TextRun>{{Style::glyph, "k"}, {Style::plain, " túlsúly"}}));

    c.get(Planet::MARS)->longitude = 20;  // 2 : 2, Neptune decides
    r = Calc::fateType(c.planets, c.houses, c.aspects);
    EXPECT_EQ(r.label, "önfeláldozó");
    EXPECT_EQ(r.explanationText(), "I nincs támadva");
    c.aspects = {aspectOf(Aspect::OPPOSITION, c.get(Planet::NEPTUNE), c.get(Planet::MARS))};
    r = Calc::fateType(c.planets, c.houses, c.aspects);
    EXPECT_EQ(r.label, "kiszolgáltatott");
    EXPECT_EQ(r.explanationText(), "I támadva");
    useLanguage("en");
    r = Calc::fateType(c.planets, c.houses, c.aspects);
    EXPECT_EQ(r.label, "vulnerable");
    EXPECT_EQ(r.explanationText(), "I is attacked");
}

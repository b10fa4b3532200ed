/*
 * Checks the smaller judgements drawn from a chart: hidden Ascendant and house, hyleg and anareta,
 * the injured model, the strongest house and the seasonal pairs. Some work on a ScoringMap whose
 * scores are set by key, others on a hand-built Chart with planets, houses and aspects. A
 * recurring rule is that a tie for the lead gives no answer, either an empty result or -1, except
 * for the seasons, where a tie produces several entries. Season names are translated, so those
 * tests choose the language first.
 */
#include <gtest/gtest.h>

#include "calc/chart_fixture.h"
#include "calc/calc.h"
#include "calc/calc.h"
#include "models/app.h"
#include "base/texts.h"

using namespace nb;
using test_support::Chart;
using test_support::aspectOf;

namespace {

// Adds each known key with its default score, so that a test can reach an entry through at() and
// set only the scores it cares about.
ScoringMap emptyScoring() {
    ScoringMap m;
    for (const auto& k : Calc::scoringKeys()) m.add(k);
    return m;
}

void useLanguage(const char* code) {
    App::language = code;
    Texts::init();
}

}  // namespace

TEST(HiddenAscendant, LeadingElementAndModalityUnlessItIsTheAscendant) {
    ScoringMap s = emptyScoring();
    s.at("fire_all").score = 5;
    s.at("water_all").score = 3;
    s.at("all_fixed").score = 4;
    s.at("all_cardinal").score = 2;
    // Fire leads with 5 against 3 and fixed with 4 against 2; the fixed fire sign is Leo. When Leo
    // is already the Ascendant there is nothing hidden, so the result is empty.
    EXPECT_EQ(Calc::hiddenAsc(Zodiac::ARIES, s), Zodiac::LEO);
    EXPECT_EQ(Calc::hiddenAsc(Zodiac::LEO, s), std::nullopt);
    s.at("earth_all").score = 5;  // two elements share the lead
    EXPECT_EQ(Calc::hiddenAsc(Zodiac::ARIES, s), std::nullopt);
    // Earth drops back to 1 so that fire leads alone again; the empty result below can then only
    // come from the tie of modalities.
    s.at("earth_all").score = 1;
    s.at("all_mutable").score = 4;  // two modalities share the lead
    EXPECT_EQ(Calc::hiddenAsc(Zodiac::ARIES, s), std::nullopt);
}

TEST(HiddenHouse, LeadingAreaAndPhase) {
    ScoringMap s = emptyScoring();
    // With all scores at 0 no area or phase leads, which counts as a tie.
    EXPECT_EQ(Calc::hiddenHouse(s), std::nullopt);  // everything 0
    s.at("contact_all").score = 6;
    s.at("life_all").score = 2;
    s.at("follower_all").score = 3;
    // Contact leads the areas with 6 and follower the phases with 3, which meet in house 11.
    // Raising trial to 6 then ties the areas while the phase still has a clear leader.
    EXPECT_EQ(Calc::hiddenHouse(s), 11);
    s.at("trial_all").score = 6;
    EXPECT_EQ(Calc::hiddenHouse(s), std::nullopt);
}

TEST(Hyleg, SunFirstThenMoonElseAscendant) {
    struct Case {
        int sunHouse, moonHouse;
        ScoreKey expected;
    };
    // With both in house 10 the Sun takes precedence. In house 1 it does not qualify, so the Moon
    // in house 7 is taken; where neither stands in a suitable house the Ascendant remains.
    for (Case k : {Case{10, 10, Planet::SUN}, Case{1, 7, Planet::MOON}, Case{11, 2, Planet::SUN},
                   Case{1, 2, Axes::ASC}, Case{8, 12, Axes::ASC}}) {
        Chart c;
        c.add(Planet::SUN, 10, k.sunHouse);
        c.add(Planet::MOON, 100, k.moonHouse);
        EXPECT_EQ(Calc::hyleg(c.planets), k.expected) << k.sunHouse << "/" << k.moonHouse;
    }
}

TEST(Anareta, StrongestOppositionElseStrongestSquare) {
    Chart c;
    auto asc = std::make_shared<AstroObject>("n", 0.0, 0.0, 0.0, 0.0);
    auto mars = c.add(Planet::MARS, 180, 7);
    auto saturn = c.add(Planet::SATURN, 178, 7);
    auto node = c.add(Planet::MOON_ASC_NODE, 181, 7);
    auto venus = c.add(Planet::VENUS, 90, 4);
    auto pluto = c.add(Planet::PLUTO, 92, 4);
    // Oppositions: the node is strongest but excluded and does not hide Mars.
    c.aspects = {aspectOf(Aspect::OPPOSITION, node, asc, 0.95), aspectOf(Aspect::OPPOSITION, asc, mars, 0.5),
                 aspectOf(Aspect::OPPOSITION, saturn, asc, 0.5), aspectOf(Aspect::SQUARE, asc, venus, 0.9)};
    // Mars and Saturn tie at 0.5 and Mars is listed first. The square of Venus at 0.9 is stronger
    // but does not matter while a usable opposition exists.
    EXPECT_EQ(Calc::anareta(Axes::ASC, c.aspects), Planet::MARS);  // equal ratio keeps the first

    // An opposition of ratio 0 is never taken: the strongest square decides.
    c.aspects = {aspectOf(Aspect::OPPOSITION, asc, mars, 0.0), aspectOf(Aspect::SQUARE, asc, venus, 0.4),
                 aspectOf(Aspect::SQUARE, pluto, asc, 0.6)};
    EXPECT_EQ(Calc::anareta(Axes::ASC, c.aspects), Planet::PLUTO);

    // Aspects not holding the hyleg are ignored.
    auto sun = c.add(Planet::SUN, 10, 10);
    c.aspects = {aspectOf(Aspect::OPPOSITION, asc, mars, 0.8), aspectOf(Aspect::OPPOSITION, sun, saturn, 0.3)};
    // Mars has the higher ratio, 0.8, but opposes the Ascendant; only Saturn's opposition at 0.3
    // involves the Sun.
    EXPECT_EQ(Calc::anareta(Planet::SUN, c.aspects), Planet::SATURN);
    c.aspects.clear();
    EXPECT_EQ(Calc::anareta(Planet::SUN, c.aspects), std::nullopt);
}

TEST(InjuredModel, JudgedByGender) {
    Chart c;
    auto sun = c.add(Planet::SUN, 10, 5);
    auto moon = c.add(Planet::MOON, 100, 8);
    auto mars = c.add(Planet::MARS, 100, 8);
    c.aspects = {aspectOf(Aspect::SQUARE, sun, mars), aspectOf(Aspect::CONJUNCTION, moon, mars)};

    // Gender 0 gives no model at all, whatever the aspects are.
    EXPECT_EQ(Calc::injuredModel(0, c.planets, c.aspects), std::nullopt);

    auto male = Calc::injuredModel(1, c.planets, c.aspects);
    ASSERT_TRUE(male);
    EXPECT_TRUE(male->sunInjured);    // square Mars
    EXPECT_FALSE(male->moonStrong);   // house 8
    EXPECT_FALSE(male->sunStrong);
    // For gender 1 only an injured Sun and a strong Moon are judged. The Moon in house 8 is
    // therefore not reported here, although the same chart marks it as injured for gender 2.
    EXPECT_FALSE(male->moonInjured);
    EXPECT_EQ(male->toString(), "-A");

    auto female = Calc::injuredModel(2, c.planets, c.aspects);
    ASSERT_TRUE(female);
    EXPECT_TRUE(female->sunStrong);   // house 5
    EXPECT_TRUE(female->moonInjured); // house 8 (the conjunction does not injure)
    // A stands for the Sun and B for the Moon, with plus for strong and minus for injured; only
    // findings that hold are written.
    EXPECT_EQ(female->toString(), "+A -B");

    moon->house = 10;
    c.aspects = {aspectOf(Aspect::OPPOSITION, moon, mars)};
    female = Calc::injuredModel(2, c.planets, c.aspects);
    EXPECT_TRUE(female->moonInjured);
    male = Calc::injuredModel(1, c.planets, c.aspects);
    // The new list no longer holds the square to the Sun, so "-A" disappears, and the Moon in
    // house 10 now counts as strong. Its opposition to Mars is not mentioned for this gender.
    EXPECT_EQ(male->toString(), "+B");
}

TEST(StrongestHouse, MostPlanetsOrMinusOneWhenShared) {
    Chart c;
    EXPECT_EQ(Calc::strongestHouse(c.houses), -1);  // nothing counted
    c.add(Planet::SUN, 10, 3);
    c.add(Planet::MOON, 12, 3);
    c.add(Planet::MARS, 100, 7);
    c.countPlanets();
    EXPECT_EQ(Calc::strongestHouse(c.houses), 3);
    c.add(Planet::VENUS, 101, 7);
    // Adding a planet does not update the house counts, so they have to be taken again. Houses 3
    // and 7 then hold two planets each, and the shared lead gives -1.
    c.countPlanets();
    EXPECT_EQ(Calc::strongestHouse(c.houses), -1);
}

TEST(SeasonalDivision, PairsOfTheLeadingSeasons) {
    useLanguage("en");
    struct Case {
        int spring, summer, autumn, winter;
        std::vector<std::string> seasons;
        std::vector<Zodiac> signs;
    };
    // Three seasons sharing the lead give all their ordered pairs, 3 x 2 = 6. A single leader is
    // paired with each season tied for second place, three in the middle case, and with just one
    // when second place is clear. The order within a pair matters: Spring - Summer is Gemini,
    // Summer - Spring is Cancer.
    const std::vector<Case> cases{
        {3, 3, 3, 1,
         {"Spring - Summer", "Summer - Spring", "Spring - Autumn", "Autumn - Spring", "Summer - Autumn",
          "Autumn - Summer"},
         {Zodiac::GEMINI, Zodiac::CANCER, Zodiac::TAURUS, Zodiac::LIBRA, Zodiac::LEO, Zodiac::SAGITTARIUS}},
        {2, 4, 2, 2,
         {"Summer - Spring", "Summer - Autumn", "Summer - Winter"},
         {Zodiac::CANCER, Zodiac::LEO, Zodiac::VIRGO}},
        {1, 2, 5, 3, {"Autumn - Winter"}, {Zodiac::SCORPIO}},
    };
    for (const auto& k : cases) {
        ScoringMap s = emptyScoring();
        s.at("spring").score = k.spring;
        s.at("summer").score = k.summer;
        s.at("autumn").score = k.autumn;
        s.at("winter").score = k.winter;
        auto entries = Calc::seasonalDivision(s);
        // Asserted, since the loop uses the same index for the entries and both expected lists.
        ASSERT_EQ(entries.size(), k.seasons.size());
        for (size_t i = 0; i < entries.size(); ++i) {
            EXPECT_EQ(entries[i].seasons, k.seasons[i]);
            EXPECT_EQ(entries[i].zodiac, k.signs[i]);
        }
    }
}

TEST(SeasonalDivision, SecondScoreBreaksTiesAndTextsFollowTheLanguage) {
    ScoringMap s = emptyScoring();
    s.at("winter").score = 4;
    s.at("summer").score = 4;
    s.at("summer_2").score = 1;
    s.at("winter_2").score = 3;
    useLanguage("hu");
    auto entries = Calc::seasonalDivision(s);
    // Winter and summer tie at 4, so both orders are kept; the second scores, 3 against 1, only
    // decide that the pair led by winter comes first.
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].seasons, "Tél - Nyár");
    EXPECT_EQ(entries[0].zodiac, Zodiac::PISCES);
    EXPECT_EQ(entries[1].seasons, "Nyár - Tél");
    // The map carries the season text in the current language, but the sign as its glyph letter,
    // "l" for Pisces, rather than a name.
    EXPECT_EQ(entries[0].toMap().dump(), R"({"seasons":"Tél - Nyár","zodiac":"l"})");
    useLanguage("en");
}

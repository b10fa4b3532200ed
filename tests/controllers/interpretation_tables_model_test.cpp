// The row builders of the house rulers, activations, astro zig-zag and
// scoring tables, on hand-built charts.
#include <gtest/gtest.h>

#include "calc/calc.h"
#include "controllers/activations_table_model.h"
#include "controllers/house_lords_table_model.h"
#include "controllers/scoring_table_model.h"
#include "controllers/table_model_fixture.h"
#include "controllers/zig_zag_table_model.h"
#include "models/app.h"

namespace nb {
namespace {

using test_support::Chart;

class InterpretationTables : public testing::Test {
protected:
    // Labels and texts depend on a global language, and one test below leaves it on Hungarian, so
    // each test starts by setting English.
    void SetUp() override { test_support::useLanguage("en"); }
};

TEST_F(InterpretationTables, HorizonHousesCountConjunctionsByHouseAndMundaneHousesAlsoBySign) {
    // Mars at 152 (Virgo, house 5) and Venus at 158 (Virgo, house 6), conjunct:
    // the same sign, not the same house.
    Chart c = test_support::everyBody();
    // Longitude and house are independent fields of the hand-built chart; nothing derives one from
    // the other. Both must be set to get one sign (152 / 30 and 158 / 30 both give index 5, Virgo)
    // with two houses.
    c.get(Planet::MARS)->longitude = 152;
    c.get(Planet::MARS)->house = 5;
    c.get(Planet::VENUS)->longitude = 158;
    c.get(Planet::VENUS)->house = 6;
    // The aspect is added by hand as well, since moving the two planets does not create a
    // conjunction in the chart's list.
    c.aspects.push_back(test_support::aspectOf(Aspect::CONJUNCTION, c.get(Planet::MARS), c.get(Planet::VENUS)));
    const auto lords = HouseLordsTableModel::calculate(*test_support::resultOf(c));

    // Horizon: Venus does not count, so Mars (negative Virgo) does not rule
    // the positive Aries house.
    const auto horizon = HouseLordsTableModel::rows(lords.horizon);
    // One row for each house in house order, so index 0 is the first house and index 9 the tenth.
    ASSERT_EQ(horizon.size(), 12u);
    EXPECT_EQ(horizon[0].label, "I.");
    EXPECT_TRUE(horizon[0].noRuler);
    EXPECT_EQ(horizon[0].text, "No ruler");
    // Mundane: Venus in the same sign reverses the polarity rule; Virgo is
    // the sixth sign.
    const auto mundane = HouseLordsTableModel::rows(lords.mundane);
    EXPECT_FALSE(mundane[0].noRuler);
    EXPECT_EQ(mundane[0].text, "In the 6. house");

    // The angular houses are labelled in Roman numerals (I., X.), the others in Arabic (2.).
    EXPECT_EQ(horizon[1].label, "2.");
    EXPECT_EQ(horizon[9].label, "X.");
    test_support::useLanguage("hu");
    // Each entry pairs a house with the house its ruler stands in, or std::nullopt when it has no
    // ruler. The language is read when the rows are built, so they are built after the switch.
    const auto hu = HouseLordsTableModel::rows({{1, 10}, {2, std::nullopt}});
    EXPECT_EQ(hu[0].text, "X. házban");
    EXPECT_EQ(hu[1].text, "Nincs ura");
}

TEST_F(InterpretationTables, APlanetAtTenDegreesIsActivatedAtEightAgesAndTheNodesNever) {
    Chart c;
    c.add(Planet::SUN, 40, 2);             // 10° Taurus
    c.add(Planet::MOON_ASC_NODE, 103, 4);  // never listed
    c.add(Planet::MOON_DESC_NODE, 283, 10);
    const auto rows = ActivationsTableModel::rows(
        ActivationsTableModel::calculate(DateTime::utc(1990, 5, 17, 14, 30), *test_support::resultOf(c)));
    // The count also proves that the nodes are left out: both stand at 13° of their signs, and the
    // ages they would add could not fall on those of a planet at 10°.
    ASSERT_EQ(rows.size(), 8u);
    // Birth year plus age, as in 1990 + 40 = 2030. The ages are the degree within the sign, 10,
    // and its mirror, 30 - 10 = 20, repeated every thirty years up to 110.
    const int years[] = {2000, 2010, 2030, 2040, 2060, 2070, 2090, 2100};
    const char* ages[] = {"10 years", "20 years", "40 years", "50 years",
                          "70 years", "80 years", "100 years", "110 years"};
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(rows[i].year, years[i]);
        EXPECT_EQ(rows[i].yearText, std::to_string(years[i]));
        EXPECT_EQ(rows[i].ageText, ages[i]);
        // The text is the house, then the planet, each followed by a space; glyphs() leaves the
        // house out. A is the Sun's glyph.
        EXPECT_EQ(rows[i].planets.text(), "2 A ");
        EXPECT_EQ(rows[i].planets.glyphs(), "A ");
    }
}

TEST_F(InterpretationTables, APlanetAtFifteenDegreesIsListedTwiceInEachOfItsRows) {
    Chart c;
    c.add(Planet::MARS, 75, 10);  // 15° Gemini
    const auto rows = ActivationsTableModel::rows(
        ActivationsTableModel::calculate(DateTime::utc(1990, 5, 17), *test_support::resultOf(c)));
    // At 15° the degree and its mirror 30 - 15 fall on the same age, so there are four rows
    // instead of eight, and each names the planet twice.
    ASSERT_EQ(rows.size(), 4u);
    for (const auto& row : rows) EXPECT_EQ(row.planets.text(), "X E X E ");
    EXPECT_EQ(rows[0].ageText, "15 years");
}

TEST_F(InterpretationTables, TheZigZagShowsEachPlanetOnceInEachBlockOnItsSide) {
    Chart c = test_support::everyBody();
    // Saturn's sign and Neptune's house are fixed here because the exact texts at the end of the
    // test depend on them.
    c.get(Planet::SATURN)->longitude = 280;  // Capricorn
    c.get(Planet::NEPTUNE)->house = 10;
    const auto blocks = ZigZagTableModel::blocks(*test_support::resultOf(c));
    ASSERT_TRUE(blocks);
    // The two names refer into blocks, which therefore has to stay alive to the end of the test.
    const auto& [positive, negative] = *blocks;
    EXPECT_TRUE(positive.positive);
    EXPECT_FALSE(negative.positive);
    // Both blocks use the same three pairs with the same sides; only the way each planet is
    // described, by sign or by house, swaps between them.
    const Planet lefts[] = {Planet::SATURN, Planet::URANUS, Planet::SUN};
    const Planet rights[] = {Planet::NEPTUNE, Planet::JUPITER, Planet::PLUTO};
    for (int i = 0; i < 3; ++i) {
        for (const auto* block : {&positive, &negative}) {
            EXPECT_EQ(block->pairs[i].left, lefts[i]);
            EXPECT_EQ(block->pairs[i].right, rights[i]);
        }
        const std::string left = value(lefts[i]), right = value(rights[i]);
        // Positive: the first planet by sign (two glyphs), the second by house.
        EXPECT_EQ(positive.pairs[i].leftText.glyphs().size(), 2u);
        // The first character is the sign's glyph, so dropping it leaves the planet's.
        EXPECT_EQ(positive.pairs[i].leftText.glyphs().substr(1), left);
        // A house number is not a glyph, so a planet described by house yields its own glyph
        // alone.
        EXPECT_EQ(positive.pairs[i].rightText.glyphs(), right);
        // Negative: the first by house, the second by sign.
        EXPECT_EQ(negative.pairs[i].leftText.glyphs(), left);
        EXPECT_EQ(negative.pairs[i].rightText.glyphs().substr(1), right);
    }
    // 280 / 30 gives index 9, the tenth sign, hence j; G is Saturn.
    EXPECT_EQ(positive.pairs[0].leftText.text(), "jG") << "Saturn in Capricorn";
    EXPECT_EQ(positive.pairs[0].rightText.text(), "X.I") << "Neptune in the tenth house";
    EXPECT_EQ(negative.pairs[2].leftText.text(), "I.A") << "the Sun in the first house";
    for (const auto& span : positive.pairs[0].rightText.spans) EXPECT_EQ(span.size, 18);
}

// A scoring map with every key, empty but for the items the test sets.
ScoringMap emptyScoring() {
    ScoringMap m;
    // The keys come from the calculation itself, so the map has the same cells as a computed one
    // and the sums find each cell they look up.
    for (const auto& key : Calc::scoringKeys()) m.add(key);
    return m;
}

TEST_F(InterpretationTables, GridSumsAreScoreSlashSecondScoreOverRowsAndColumns) {
    ScoringMap m = emptyScoring();
    // An item is its contributors, the score and the second score. The three filled cells share a
    // row or a column in pairs, so a sum that mixed up rows and columns would give other numbers.
    m.at("fire_cardinal") = {{Planet::SUN, Axes::ASC}, 3, 5};
    m.at("fire_mutable") = {{Planet::MARS}, 2, 1};
    m.at("earth_cardinal") = {{Planet::MOON}, 4, 2};
    const auto sections = ScoringTableModel::sections();
    ASSERT_EQ(sections.size(), 6u);
    const auto& elements = sections[0];
    EXPECT_EQ(elements.kind, ScoringSection::Kind::wide);
    EXPECT_EQ(elements.keys.size(), 12u);
    EXPECT_EQ(elements.rowLabels[0], "Fire");
    EXPECT_EQ(elements.columnLabels[2], "Mutable");
    // The fire row adds the cardinal and mutable cells: 3 + 2 = 5 and 5 + 1 = 6.
    EXPECT_EQ(ScoringTableModel::pair(ScoringTableModel::rowSum(elements, m, 0)), "5 / 6");
    EXPECT_EQ(ScoringTableModel::pair(ScoringTableModel::rowSum(elements, m, 1)), "4 / 2");
    EXPECT_EQ(ScoringTableModel::pair(ScoringTableModel::rowSum(elements, m, 3)), "0 / 0");
    // The cardinal column adds fire and earth: 3 + 4 = 7 and 5 + 2 = 7.
    EXPECT_EQ(ScoringTableModel::pair(ScoringTableModel::columnSum(elements, m, 0)), "7 / 7");
    EXPECT_EQ(ScoringTableModel::pair(ScoringTableModel::columnSum(elements, m, 1)), "0 / 0");
    EXPECT_EQ(ScoringTableModel::pair(ScoringTableModel::columnSum(elements, m, 2)), "2 / 1");

    // Planets and axes may stand together in one cell: A is the Sun, n the ascendant.
    EXPECT_EQ(ScoringTableModel::glyphs(m.at("fire_cardinal")), "An");
    // A grid cell shows only the first score, 3 and not 5, with a leading space to set it off from
    // the glyphs.
    EXPECT_EQ(ScoringTableModel::gridCellScore(m.at("fire_cardinal")), " (3)");
    EXPECT_EQ(ScoringTableModel::gridCellScore(m.at("air_fixed")), "") << "no contributors: an empty cell";
    EXPECT_EQ(ScoringTableModel::pair(0, 0), "0 / 0");

    // Row s - 1 belongs to section s, since section 0 is the grid. The first row fills two of its
    // four slots and leaves null pointers in the rest; the loop below runs to the section's own
    // key count and so stops before them.
    const char* listKeys[][4] = {{"positive", "negative"},
                                 {"spring", "summer", "autumn", "winter"},
                                 {"south", "north", "east", "west"},
                                 {"quarter_I", "quarter_II", "quarter_III", "quarter_IV"}};
    for (int s = 1; s <= 4; ++s) {
        EXPECT_EQ(sections[s].kind, ScoringSection::Kind::shortList);
        EXPECT_EQ(sections[s].rowLabels.size(), sections[s].keys.size());
        for (std::size_t k = 0; k < sections[s].keys.size(); ++k) EXPECT_EQ(sections[s].keys[k], listKeys[s - 1][k]);
    }
    EXPECT_EQ(sections[5].keys[4], "activity_follower");
}

TEST_F(InterpretationTables, ABodyWeighedZeroStandsInNoShownCell) {
    // The settings are global, so they are copied first and put back as soon as the scoring is
    // done, before any check runs.
    const Settings saved = App::settings;
    // Only one of the two weights is zero. The 4 shows that the other weight alone does not bring
    // the Sun into a cell.
    App::settings.scores[Planet::SUN] = {0, 4};
    const auto chart = test_support::resultOf(test_support::everyBody());
    const ScoringMap m = Calc::scoring(chart->houses, chart->planets);
    App::settings = saved;
    for (const auto& section : ScoringTableModel::sections())
        for (const auto& key : section.keys)
            EXPECT_EQ(ScoringTableModel::glyphs(m.at(key)).find('A'), std::string::npos) << key;
}

}  // namespace
}  // namespace nb

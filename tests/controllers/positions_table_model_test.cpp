/*
 * Checks how an ecliptic longitude becomes table text, and how a calculated chart becomes the rows
 * of axes, planets, nodes and houses. The text tests pass bare longitudes, while the row tests
 * take a chart from the shared fixture and compare row order, labels and house cells.
 */
#include "controllers/positions_table_model.h"

#include <gtest/gtest.h>

#include "controllers/table_model_fixture.h"
#include "controllers/table_texts.h"

namespace nb {
namespace {

TEST(TableTexts, ALongitudeOfThirtyIsTaurusAtNoDegreesNoMinutesNoSeconds) {
    const RichText text = TableTexts::position(30);
    EXPECT_EQ(text.glyphs(), "b ");
    EXPECT_EQ(text.text(), "b 0° 00' 00\"");
    EXPECT_EQ(TableTexts::position(75.5125).text(), "c 15° 30' 45\"");
    // Without the sign the longitude is not reduced to its sign: 47.5 stays 47° instead of
    // becoming 17°, and the seconds are left out.
    EXPECT_EQ(TableTexts::position(47.5, {.showSign = false}).text(), "47° 30'");
    const RichText decan = TableTexts::position(25, {.showSign = true, .showDecan = true});
    ASSERT_EQ(decan.spans.size(), 4u);
    EXPECT_EQ(decan.spans[3].text, "i") << "the third decan of Aries is Sagittarius";
    EXPECT_EQ(decan.spans[3].tone, TextTone::decan);
    EXPECT_NE(decan.markup().find("foreground=\"#4CAF50\""), std::string::npos);
}

TEST(PositionsTableModel, ListsAxesPlanetsAndNodesWithTheNodeGlyphsOfTheSetting) {
    auto chart = test_support::resultOf(test_support::everyBody());
    for (const auto& [nodes, asc, desc] : {std::tuple{MoonNodeType::MEAN, "K", "L"},
                                           std::tuple{MoonNodeType::TRUE_NODE, "y", "z"}}) {
        const auto rows = PositionsTableModel::planetRows(*chart, nodes);
        // Two axes at 0 and 1, ten planets from 2 to 11, two nodes at 12 and 13; the setting
        // changes the node letters alone.
        ASSERT_EQ(rows.size(), 14u);
        EXPECT_EQ(rows[0].label, "n");
        EXPECT_EQ(rows[1].label, "o");
        EXPECT_EQ(rows[2].label, "A");
        EXPECT_EQ(rows[11].label, "J");
        EXPECT_EQ(rows[12].label, asc);
        EXPECT_EQ(rows[13].label, desc);
        for (const auto& row : rows) EXPECT_TRUE(row.labelIsGlyph);
    }
    const auto rows = PositionsTableModel::planetRows(*chart, MoonNodeType::MEAN);
    EXPECT_EQ(rows[0].houseText, "I") << "the Ascendant on the first cusp";
    EXPECT_EQ(rows[1].houseText, "X");
    EXPECT_EQ(rows[5].houseText, "IV") << "Venus at 110 in the fourth house";
    EXPECT_EQ(rows[5].position.text(), "d 20° 00' 00\"");
    // 110 is 3 * 30 + 20, exactly on a decan boundary, so it counts for the second decan, four
    // signs on from Cancer.
    EXPECT_EQ(rows[5].decanGlyph, "h") << "20° of Cancer belongs to the lower decan, Scorpio";
}

TEST(PositionsTableModel, HouseRowsAreLabelledInTheInterfaceFontWithoutAHouseCell) {
    auto chart = test_support::resultOf(test_support::everyBody());
    const auto rows = PositionsTableModel::houseRows(*chart);
    ASSERT_EQ(rows.size(), 12u);
    // Houses 1, 4, 7 and 10 take Roman numerals, the others Arabic ones.
    const char* labels[] = {"I.", "2.", "3.", "IV.", "5.", "6.", "VII.", "8.", "9.", "X.", "11.", "12."};
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(rows[i].label, labels[i]);
        EXPECT_FALSE(rows[i].labelIsGlyph);
        EXPECT_FALSE(rows[i].house.has_value());
        EXPECT_EQ(rows[i].houseText, "");
    }
    EXPECT_EQ(rows[0].position.text(), "a 5° 00' 00\"");
}

}  // namespace
}  // namespace nb

/*
 * Checks the rows and columns that FixedStarsTableModel prepares for the two fixed star tables,
 * positions and aspects. The model takes its stars from the global FIXED_STARS, so a changed
 * choice shows up in both tables for a chart that was calculated earlier. stars() and aspects()
 * collect the data for a chart, and positionRows() and aspectRows() turn it into display text.
 * Aspects reach their cells by column key, not by title.
 */
#include "controllers/fixed_stars_table_model.h"

#include <gtest/gtest.h>

#include "calc/ephemeris.h"
#include "calc/ephemeris_fixture.h"
#include "controllers/table_model_fixture.h"
#include "base/constants.h"
#include "extensions/number.h"
#include "models/geo_position.h"

namespace nb {
namespace {

class FixedStarsTableModelTest : public test_support::EphemerisTest {
protected:
    void SetUp() override {
        EphemerisTest::SetUp();
        // FIXED_STARS is global and the first test overwrites it, so it is kept here for TearDown
        // to put back.
        saved_ = FIXED_STARS;
    }
    void TearDown() override { FIXED_STARS = saved_; }
    FixedStarTable saved_;
};

TEST_F(FixedStarsTableModelTest, AfterChoosingThreeStarsBothTablesListOnlyThoseThree) {
    // Calculated while the full list is still in force. The chart is not calculated again below,
    // so the three rows show that the list is read when the tables are built.
    const auto chart = Calc::radix(47.4979, 19.0408, 80, Ephemeris::julDay(1990, 5, 17, 12.5));
    ASSERT_EQ(FixedStarsTableModel::stars(*chart).size(), builtInFixedStars().size());

    // The settings editor's OK leaves these three (one with other names).
    const FixedStarTable& all = builtInFixedStars();
    // Looks for the first star with at least two names, so that the otherNames checks have
    // something to compare; the assertion after the loop stops the test if there is none.
    std::size_t withOthers = 0;
    while (withOthers < all.size() && all[withOthers].names.size() < 2) ++withOthers;
    ASSERT_LT(withOthers, all.size());
    // The modulo keeps the indexes inside the table wherever the search stopped.
    FIXED_STARS = {all[withOthers], all[(withOthers + 7) % all.size()], all[(withOthers + 30) % all.size()]};

    const auto rows = FixedStarsTableModel::positionRows(FixedStarsTableModel::stars(*chart));
    const auto aspectRows = FixedStarsTableModel::aspectRows(FixedStarsTableModel::aspects(*chart), {});
    ASSERT_EQ(rows.size(), 3u);
    ASSERT_EQ(aspectRows.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        const auto& names = FIXED_STARS[i].names;
        EXPECT_EQ(rows[i].star.name, names[0]);
        EXPECT_EQ(aspectRows[i].star.name, names[0]);
        std::string others;
        // The first name is the title, so the join starts at index 1, and the comma comes only
        // from the second of the other names on.
        for (std::size_t n = 1; n < names.size(); ++n) others += (n > 1 ? ", " : "") + names[n];
        EXPECT_EQ(rows[i].star.otherNames, others);
        // A row has one cell for each of the 13 columns, whether or not the star has an aspect
        // there.
        EXPECT_EQ(aspectRows[i].cells.size(), 13u);
    }
    EXPECT_FALSE(rows[0].star.otherNames.empty());
    // Position with sign and decan, right ascension and declination as angles.
    EXPECT_EQ(rows[0].position.spans.size(), 4u);
    EXPECT_EQ(rows[0].position.spans.back().tone, TextTone::decan);
    const auto stars = FixedStarsTableModel::stars(*chart);
    EXPECT_EQ(rows[0].rightAscension, DoubleExtension::toAngleString(stars[0]->rightAscension));
    EXPECT_EQ(rows[0].declination, DoubleExtension::toAngleString(stars[0]->declination));
}

TEST_F(FixedStarsTableModelTest, TheNodeColumnIsKeyedKUnderBothNodeTypes) {
    // Only the title of the last column depends on the node type, "K" for the mean node and "y"
    // for the true one. The key stays "K", so aspects stored under it are found with either
    // setting.
    const auto mean = FixedStarsTableModel::aspectColumns(MoonNodeType::MEAN);
    const auto truth = FixedStarsTableModel::aspectColumns(MoonNodeType::TRUE_NODE);
    ASSERT_EQ(mean.size(), 13u);
    ASSERT_EQ(truth.size(), 13u);
    EXPECT_EQ(mean[0].key, "n");
    EXPECT_EQ(mean[1].key, "o");
    EXPECT_EQ(mean[2].key, "A");
    EXPECT_EQ(mean[11].key, "J");
    EXPECT_EQ(mean[12].title, "K");
    EXPECT_EQ(truth[12].key, "K");
    EXPECT_EQ(truth[12].title, "y");

    // A star in a square to the node, 0.3712 from exact, and in no other aspect.
    auto star = std::make_shared<FixedStarObject>("Algol", std::vector<std::string>{"Caput Medusae"}, "bet Per",
                                                  56.0, 0.0, 47.0, 40.9);
    auto node = test_support::planetAt(Planet::MOON_ASC_NODE, 146.3712, 5);
    AspectInfo square = test_support::aspectOf(Aspect::SQUARE, star, node);
    // The star is at 56 and the node at 146.3712, which is 90.3712 apart and so 0.3712 from an
    // exact square. The value is set by hand, since the rows take it from the aspect.
    square.deviation = 0.3712;
    // The key "K" leads to the last cell, index 12, and the second argument gives the colour for a
    // square.
    const auto rows = FixedStarsTableModel::aspectRows({{star, {{"K", square}}}}, {{Aspect::SQUARE, 0xFFD32F2F}});
    ASSERT_EQ(rows.size(), 1u);
    const auto& cells = rows[0].cells;
    for (std::size_t i = 0; i < 12; ++i) {
        EXPECT_FALSE(cells[i].hasAspect);
        EXPECT_EQ(cells[i].text().text(), "-");
    }
    ASSERT_TRUE(cells[12].hasAspect);
    // Shown with two decimals, so 0.3712 becomes 0.37.
    EXPECT_EQ(cells[12].deviation, "0.37");
    EXPECT_EQ(cells[12].aspectGlyph, value(Aspect::SQUARE));
    EXPECT_EQ(cells[12].colour, 0xFFD32F2Fu);
    const RichText text = cells[12].text();
    EXPECT_EQ(text.text(), value(Aspect::SQUARE) + "\n0.37");
    EXPECT_EQ(text.spans.back().size, 9);
    // Markup colours have no alpha, so the leading FF of the ARGB value is dropped.
    EXPECT_NE(text.markup().find("foreground=\"#D32F2F\""), std::string::npos);
    EXPECT_EQ(rows[0].star.otherNames, "Caput Medusae");
}

}  // namespace
}  // namespace nb

// The mundane-correction page's model: thirteen tabs with their match
// colours, the two readings of a house as tables with their marks, the
// four axis blocks, and the width at which the readings stack.
#include "controllers/mundane_correction_page_model.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "controllers/page_fixture.h"
#include "extensions/number.h"
#include "models/calculation_result.h"

namespace nb {
namespace {

using test_support::PageFixture;

// Budapest, 13 February 1985, 4:13: the fourth and the seventh houses do
// not match; of the axes only the Midheaven does.
const DateTime kMixed = DateTime::utc(1985, 2, 13, 4, 13);

// Each test starts with the kMixed horoscope already open. The page models are built without
// arguments and pick up the horoscope that is open, so the opening has to come first.
class MundaneCorrectionPageModelTest : public PageFixture {
protected:
    // The base set-up runs before open(), which is inherited from it.
    void SetUp() override {
        PageFixture::SetUp();
        natal = open("Mundane", kMixed);
    }
    // Gives the calculated values that the page's tables are compared with. The key, a house
    // number or an axis, must be present in the result, since what find() returns is dereferenced
    // directly.
    const MundaneCorrectionHouseSummary& summary(const MundaneCorrectionKey& key) {
        return *natal->result->mundaneCorrection.find(key);
    }
    static bool holds(const std::vector<Analogy>& list, const Analogy& a) {
        return std::find(list.begin(), list.end(), a) != list.end();
    }
};

// In the labels checked, houses 1 and 4 have Roman numerals, 2 and 12 Arabic ones. The chart mixes
// matching and failing houses, so a page that gave every tab the same colour would fail.
TEST_F(MundaneCorrectionPageModelTest, ThirteenTabsRedWhereTheirAnalogiesDoNotMatch) {
    test_support::useLanguage("hu");
    MundaneCorrectionPageModel page;
    const auto tabs = page.tabs();
    // Fatal, because the lines below index up to 12.
    ASSERT_EQ(tabs.size(), 13u);
    EXPECT_EQ(tabs[0].label, "I");
    EXPECT_EQ(tabs[1].label, "2");
    EXPECT_EQ(tabs[3].label, "IV");
    EXPECT_EQ(tabs[11].label, "12");
    EXPECT_EQ(tabs[12].label, "TENGELYEK");
    for (int n = 1; n <= 12; ++n)
        EXPECT_EQ(tabs[static_cast<std::size_t>(n - 1)].matches, n != 4 && n != 7) << n;
    // One axis matching is enough for the axes tab.
    EXPECT_TRUE(tabs[12].matches);
    // tabMatches() counts tabs from 1, unlike the vector: tab 4 is the fourth house, which is
    // tabs[3] above.
    EXPECT_TRUE(page.tabMatches(MundaneCorrectionPageModel::AXES_TAB));
    EXPECT_FALSE(page.tabMatches(4));
    EXPECT_TRUE(page.tabMatches(5));
}

// The buttons do not wrap round: going back from 1 stays at 1 and going on from 13 stays at 13. A
// number beyond the last tab, such as 40, also leaves the page on 13.
TEST_F(MundaneCorrectionPageModelTest, TheTabButtonsStopAtTheFirstAndTheLastTab) {
    MundaneCorrectionPageModel page;
    EXPECT_EQ(page.tabNumber(), 1);
    page.previousTab();
    EXPECT_EQ(page.tabNumber(), 1);
    page.selectTab(12);
    page.nextTab();
    EXPECT_EQ(page.tabNumber(), 13);
    page.nextTab();
    EXPECT_EQ(page.tabNumber(), 13);
    page.selectTab(40);
    EXPECT_EQ(page.tabNumber(), 13);
}

TEST_F(MundaneCorrectionPageModelTest, AHouseShowsBothReadingsWithTheirOwnCoRulerColumn) {
    test_support::useLanguage("hu");
    MundaneCorrectionPageModel page;
    // Set once a house has a co-ruler in one reading only. Without such a house in the chart, a
    // page that used one shared flag for both sides would pass the checks in the loop.
    bool sidesDiffer = false;
    for (int n = 1; n <= 12; ++n) {
        const auto sides = page.house(n);
        const auto& s = summary(n);
        EXPECT_EQ(sides.mundane.title, NumExtension::toHouseString(n) + ". mundánház");
        EXPECT_EQ(sides.horizon.title, NumExtension::toHouseString(n) + ". horizontház");
        EXPECT_EQ(sides.mundane.hasCoRuler, s.natural.coLord.has_value()) << n;
        EXPECT_EQ(sides.horizon.hasCoRuler, s.horizon.coLord.has_value()) << n;
        sidesDiffer |= sides.mundane.hasCoRuler != sides.horizon.hasCoRuler;
        for (const auto* section : {&sides.mundane, &sides.horizon}) {
            ASSERT_EQ(section->rows.size(), 7u);
            // When a side has the column, every one of its rows has the cell, even if it is empty;
            // when it has not, no row does. This keeps the rows of a table equally wide.
            for (const auto& row : section->rows) EXPECT_EQ(row.coRuler.has_value(), section->hasCoRuler) << row.label;
            // The sign and occupant rows leave the co-ruler's cell empty.
            if (section->hasCoRuler) {
                EXPECT_TRUE(section->rows[0].coRuler->entries.empty());
                EXPECT_TRUE(section->rows[1].coRuler->entries.empty());
            }
        }
        // Row 1 lists the occupants, one entry for each; row 0 holds the sign and row 2 the ruler.
        EXPECT_EQ(sides.mundane.rows[1].ruler.entries.size(), s.natural.occupants.size());
    }
    EXPECT_TRUE(sidesDiffer) << "a house ruled by Scorpio, Aquarius or Pisces on one side only";
    // The natural eighth house is Scorpio: Mars with Pluto beside it.
    const auto eighth = page.house(8);
    EXPECT_EQ(eighth.mundane.rows[0].ruler.entries[0].text, "h");
    EXPECT_EQ(eighth.mundane.rows[2].ruler.entries[0].text, "E");
    EXPECT_EQ(eighth.mundane.rows[2].coRuler->entries[0].text, "J");
}

// The comparison goes crosswise: mundane entries are looked up in the horizon analogies and
// horizon entries in the natural ones. A side compared with its own analogies would give wrong
// marks.
TEST_F(MundaneCorrectionPageModelTest, AnEntryIsMarkedWhenTheOtherReadingSharesIt) {
    MundaneCorrectionPageModel page;
    // Counts the marks in the ruler cells of all houses, adding 1 for each true. The final check
    // makes sure the chart produces some, since comparing only false with false would prove
    // little.
    int marked = 0;
    for (int n = 1; n <= 12; ++n) {
        const auto sides = page.house(n);
        const auto& s = summary(n);
        // The sign row and the ruler row against the other side's analogies.
        EXPECT_EQ(sides.mundane.rows[0].ruler.entries[0].marked, holds(s.horizon.analogies, s.natural.sign)) << n;
        EXPECT_EQ(sides.horizon.rows[2].ruler.entries[0].marked, holds(s.natural.analogies, s.horizon.lord)) << n;
        for (const auto* section : {&sides.mundane, &sides.horizon})
            for (const auto& row : section->rows)
                for (const auto& e : row.ruler.entries) marked += e.marked;
    }
    EXPECT_GT(marked, 0);
}

TEST_F(MundaneCorrectionPageModelTest, TheAxesComeAsFourBlocksWithTheirDecans) {
    test_support::useLanguage("en");
    MundaneCorrectionPageModel page;
    const auto blocks = page.axes();
    ASSERT_EQ(blocks.size(), 4u);
    const CalculationResult& r = *natal->result;
    // The blocks come in the order Ascendant, its opposite point, Midheaven, its opposite point.
    // The opposite points are not stored but derived by adding 180 degrees.
    const std::vector<std::pair<std::string, double>> points = {{"n", r.ASC->longitude},
                                                                {"p", r.ASC->longitude + 180},
                                                                {"o", r.MC->longitude},
                                                                {"q", r.MC->longitude + 180}};
    for (std::size_t i = 0; i < 4; ++i) {
        const auto& b = blocks[i];
        EXPECT_EQ(b.axisGlyph, points[i].first);
        // Adding 180 can pass the full circle: an Ascendant at 200 gives 380, which has to become
        // 20 before its decan is looked up.
        EXPECT_EQ(b.decanGlyph, value(NumExtension::toDecade(NumExtension::normalize(points[i].second))));
        // Each end of an axis is judged for itself: the Midheaven matches here while the point
        // opposite it does not.
        EXPECT_EQ(b.matches, b.axis == Axes::MC) << b.axisGlyph;
        // A green box never stands under the red banner.
        if (b.matches) {
            EXPECT_TRUE(page.tabMatches(MundaneCorrectionPageModel::AXES_TAB));
        }
        EXPECT_EQ(b.sides.mundane.title, "Mundane");
        EXPECT_EQ(b.sides.horizon.title, "Horizon");
        EXPECT_EQ(b.sides.horizon.signGlyph, value(summary(b.axis).horizon.sign));
        for (const auto* section : {&b.sides.mundane, &b.sides.horizon}) {
            // Five rows, against seven for a house; the fatal check protects the indexes below.
            ASSERT_EQ(section->rows.size(), 5u);
            EXPECT_EQ(section->rows[0].label, "RULER");
            EXPECT_EQ(section->rows[0].style, MundaneCorrectionPageModel::RowStyle::rulerHeading);
            // The heading row only names the ruler, so it carries no mark, even in the block that
            // matches.
            EXPECT_FALSE(section->rows[0].ruler.entries[0].marked);
            EXPECT_EQ(section->rows[4].label, "- in conjunction:");
        }
    }
}

// The page exists before the second horoscope is opened, and must follow it without being rebuilt
// or losing its tab.
TEST_F(MundaneCorrectionPageModelTest, TheTabStaysWhenTheHoroscopeChanges) {
    MundaneCorrectionPageModel page;
    page.selectTab(7);
    auto other = open("Other", DateTime::utc(1979, 8, 3, 20, 0));
    EXPECT_EQ(page.horoscope(), other);
    EXPECT_EQ(page.tabNumber(), 7);
    // Addresses are compared: the page hands out the new horoscope's own result, not a copy and
    // not the former one.
    EXPECT_EQ(&page.result(), &other->result->mundaneCorrection);
}

TEST_F(MundaneCorrectionPageModelTest, TheReadingsStackBelowFiveHundredPixelsOfBody) {
    // The limit itself belongs to the wide layout: 519 stacks the readings, 520 sets them side by
    // side.
    EXPECT_FALSE(MundaneCorrectionPageModel::sideBySide(519));
    EXPECT_TRUE(MundaneCorrectionPageModel::sideBySide(520));
}

}  // namespace
}  // namespace nb

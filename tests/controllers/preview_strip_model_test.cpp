/*
 * Checks the strip of open horoscopes: which tiles it shows, the texts on each card, and where it
 * scrolls. The tests on the fixture open, switch and close horoscopes through HoroscopeManager,
 * whose global state the model reads when it is asked for tiles or for the target of a closing.
 * The layout tests at the end are plain arithmetic and need no fixture.
 */
#include "controllers/preview_strip_model.h"

#include <gtest/gtest.h>

#include "controllers/controller_fixture.h"
#include "models/synastry_horoscope.h"

namespace nb {
namespace {

using test_support::budapestChart;
using test_support::pumpMainLoop;

class PreviewStripModelTest : public test_support::HomeFixture {
protected:
    // Opens a Budapest chart and runs the main loop before returning, so whatever the opening
    // queued is handled before the next step.
    std::shared_ptr<RadixHoroscope> open(const std::string& name, DateTime reading = DateTime::utc(1990, 5, 7, 14, 5, 9)) {
        auto h = budapestChart(name, reading);
        HoroscopeManager::open(h);
        pumpMainLoop();
        return h;
    }
};

TEST_F(PreviewStripModelTest, TilesFollowTheOpenListWithTheCurrentOneMarked) {
    const auto a = open("A"), b = open("B"), c = open("C");
    // C was opened last, so marking B shows that the mark follows the switch and not the position
    // in the list.
    HoroscopeManager::switchTo(b, c);
    const auto tiles = PreviewStripModel::tiles();
    ASSERT_EQ(tiles.size(), 3u);
    EXPECT_EQ(tiles[0].horoscope, a);
    EXPECT_EQ(tiles[2].horoscope, c);
    EXPECT_FALSE(tiles[0].current);
    EXPECT_TRUE(tiles[1].current);
    EXPECT_FALSE(tiles[2].current);
}

TEST_F(PreviewStripModelTest, CardTextsByNameModifiedMarkAndLanguage) {
    struct Case {
        const char* language;
        const char* name;
        bool modified;
        const char* shown;
    };
    // The mark goes before the translated fallback name too, not just before a name the user
    // typed.
    const Case cases[] = {
        {"en", "Anna", false, "Anna"},     {"en", "Anna", true, "* Anna"}, {"en", "", false, "Unnamed"},
        {"hu", "", false, "Névtelen"},     {"hu", "", true, "* Névtelen"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.language) + " '" + c.name + "'");
        test_support::useLanguage(c.language);
        auto h = budapestChart(c.name);
        h->isModified = c.modified;
        EXPECT_EQ(PreviewStripModel::displayName(*h), c.shown);
        // The tooltip leaves out the modified mark even when the card shows it.
        EXPECT_EQ(PreviewStripModel::tooltip(*h).find("* "), std::string::npos);
    }
}

TEST_F(PreviewStripModelTest, DetailLinesOfARadixAndOfASynastry) {
    const auto anna = budapestChart("Anna", DateTime::utc(1990, 5, 7, 14, 5, 9));
    EXPECT_EQ(PreviewStripModel::firstDetail(*anna), "1990. 05. 07. 14:05:09");
    EXPECT_EQ(PreviewStripModel::secondDetail(*anna), "Budapest, Magyarország");
    const auto bela = budapestChart("Béla", DateTime::utc(1985, 11, 2, 3, 4, 5));
    const SynastryHoroscope s(*anna, *bela);
    EXPECT_EQ(PreviewStripModel::displayName(s), "Anna - Béla");
    EXPECT_EQ(PreviewStripModel::firstDetail(s), "1990. 05. 07. 14:05:09");
    // A synastry has no place line: its second detail is the second chart's time.
    EXPECT_EQ(PreviewStripModel::secondDetail(s), "1985. 11. 02. 03:04:05");
}

TEST_F(PreviewStripModelTest, EachNoticeScrollsToItsHoroscope) {
    using N = PreviewStripModel::Notice;
    const auto a = open("A"), b = open("B");
    EXPECT_EQ(PreviewStripModel::scrollTarget(N::opened, b), b);
    // No switch has taken place here, so the target comes from the notice's own horoscope.
    EXPECT_EQ(PreviewStripModel::scrollTarget(N::switched, a), a);
    EXPECT_EQ(PreviewStripModel::scrollTarget(N::changed, a), nullptr);
    HoroscopeManager::close(b, true);
    // For a closing, the horoscope passed in is already gone from the list; the answer is the
    // manager's current one, so the close must come first.
    EXPECT_EQ(PreviewStripModel::scrollTarget(N::closed, b), a) << "the one that became current";
    HoroscopeManager::close(a, true);
    EXPECT_EQ(PreviewStripModel::scrollTarget(N::closed, a), nullptr) << "nothing left";
}

TEST(PreviewStripModel, TheTileLandsThreeQuartersAlongTheViewportWithinTheContent) {
    struct Case {
        double start, extent, viewport, content, offset;
    };
    // The offset is start - 0.75 * (viewport - extent), held between 0 and content - viewport. The
    // last tile gives 900 - 225 = 675, cut to 1000 - 400 = 600. In the final case the upper limit
    // is -100, and 0 must win.
    const Case cases[] = {
        {0, 100, 400, 1000, 0},         // the first tile: no room before it
        {500, 100, 400, 1000, 275},     // 500 - 0.75 * 300
        {900, 100, 400, 1000, 600},     // the last: the end of the content
        {200, 100, 400, 300, 0},        // everything fits
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(PreviewStripModel::scrollOffset(c.start, c.extent, c.viewport, c.content), c.offset);
}

TEST(PreviewStripModel, WrappedLinesAndTheOverviewsNarrowLayout) {
    EXPECT_EQ(PreviewStripModel::tilesPerLine(1000, 190), 5);
    // A line holds at least one tile, even when the viewport is narrower than the tile.
    EXPECT_EQ(PreviewStripModel::tilesPerLine(189, 190), 1);
    EXPECT_EQ(PreviewStripModel::tilesPerLine(380, 190), 2);
    // The limit of 600 itself still counts as narrow.
    EXPECT_TRUE(PreviewStripModel::overviewNarrow(600));
    EXPECT_FALSE(PreviewStripModel::overviewNarrow(601));
}

}  // namespace
}  // namespace nb

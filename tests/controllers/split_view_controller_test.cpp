// The split of the workspace: the derived ratio by the panes present, the
// reset to 60 % when a pane appears, the drag and the double-tap table, and
// the width rules of the workspace.
#include "controllers/split_view_controller.h"

#include <gtest/gtest.h>

#include <cmath>

#include "controllers/widths.h"

namespace nb {
namespace {

// Panes are told apart by address alone, so these constants stand in for real ones and their
// values do not matter.
const int kTabs = 1, kPane = 2, kOther = 3;
// Takes a reference so that one constant gives the same address at each call; a parameter by value
// would give the address of a copy that is gone on return.
const void* pane(const int& p) { return &p; }

TEST(SplitViewController, TheRatioReadsOneOrZeroWhileAPaneIsMissing) {
    VerticalSplitViewController c;
    EXPECT_DOUBLE_EQ(c.ratio(), 0);
    c.setLeft(pane(kTabs));
    EXPECT_DOUBLE_EQ(c.ratio(), 1);
    c.setRight(pane(kPane));
    EXPECT_DOUBLE_EQ(c.ratio(), 0.6);
    // The maximum width is what the two panes share, without the divider: 1000 less 16 leaves 984,
    // split into 590.4 and 393.6.
    c.setMaxWidth(1000 - VerticalSplitViewController::DIVIDER);
    EXPECT_DOUBLE_EQ(c.width1(), 984 * 0.6);
    EXPECT_DOUBLE_EQ(c.width2(), 984 * 0.4);
}

TEST(SplitViewController, APaneThatAppearsResetsTheRatioTheSamePaneNotifiesNothing) {
    VerticalSplitViewController c;
    int notified = 0;
    c.addListener([&] { ++notified; });
    c.setLeft(pane(kTabs));
    c.setLeft(pane(kTabs));
    EXPECT_EQ(notified, 1) << "the same left pane twice notifies once";
    c.setRight(nullptr);
    EXPECT_EQ(notified, 1) << "none while none is set";
    c.setRight(pane(kPane));
    // A ratio other than the starting 0.6, so that keeping it and resetting it can be told apart.
    c.setRatio(0.8);
    c.setRight(pane(kOther));
    EXPECT_DOUBLE_EQ(c.ratio(), 0.8) << "a pane replaced keeps the ratio";
    c.setRight(nullptr);
    c.setRight(pane(kPane));
    EXPECT_DOUBLE_EQ(c.ratio(), 0.6) << "a pane where there was none starts at 60 %";
}

TEST(SplitViewController, ADragMovesTheRatioByItsShareOfTheWidth) {
    struct Case {
        double ratio, dx, maxWidth, expected;
    };
    // The drag adds dx / maxWidth and the sum is held between 0 and 1: 80 of 800 takes 0.6 to 0.7,
    // and 400 of 800 takes 0.9 to 1. With no width there is no share to add, so the direction
    // picks the end, and a drag of zero gives 1.
    const Case cases[] = {
        {0.6, 80, 800, 0.7},   {0.9, 400, 800, 1.0}, {0.6, -80, 800, 0.5}, {0.1, -400, 800, 0.0},
        {0.6, 10, 0, 1.0},     {0.6, -10, 0, 0.0},   {0.6, 0, 0, 1.0},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(VerticalSplitViewController::draggedRatio(c.ratio, c.dx, c.maxWidth), c.expected, 1e-12)
            << c.ratio << " " << c.dx << " " << c.maxWidth;
}

TEST(SplitViewController, ADoubleTapSnapsToAnEndAndComesBackByTheWidth) {
    struct Case {
        double ratio;
        bool wide;
        double expected;
    };
    // Between the ends 0.6 is the threshold: 0.59 goes to 0 and 0.6 goes to 1. From an end, a wide
    // view returns to 0.6, while a narrow one goes to the opposite end.
    const Case cases[] = {
        {0.3, true, 0},  {0.59, true, 0}, {0.6, true, 1},  {0.99, true, 1},  {1, true, 0.6},  {0, true, 0.6},
        {0.3, false, 0}, {0.59, false, 0}, {0.6, false, 1}, {1, false, 0},    {0, false, 1},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(VerticalSplitViewController::doubleTappedRatio(c.ratio, c.wide), c.expected)
            << c.ratio << (c.wide ? " wide" : " narrow");

    // 1000 wide: 0.6 -> 1 -> 0.6; 600 wide: 0.6 -> 1 -> 0 -> 1.
    VerticalSplitViewController c;
    c.setLeft(pane(kTabs));
    c.setRight(pane(kPane));
    c.doubleTap(Widths::splitViewWide(1000));
    EXPECT_DOUBLE_EQ(c.ratio(), 1);
    c.doubleTap(Widths::splitViewWide(1000));
    EXPECT_DOUBLE_EQ(c.ratio(), 0.6);
    // Two taps, since the first takes 0.6 to 1 and only the second starts from an end.
    c.doubleTap(Widths::splitViewWide(600));
    c.doubleTap(Widths::splitViewWide(600));
    EXPECT_DOUBLE_EQ(c.ratio(), 0);
    c.doubleTap(Widths::splitViewWide(600));
    EXPECT_DOUBLE_EQ(c.ratio(), 1);
}

TEST(WorkspaceWidths, TheRulesOfTheWorkspaceAtTheirBoundaries) {
    struct Case {
        double width, content;
    };
    // Up to 900 the content takes the full width. One pixel more drops it to 85 %, 901 * 0.85 =
    // 765.85, and at 1600 it is 80 %.
    for (const Case c : {Case{900, 900}, Case{901, 765.85}, Case{1600, 1280}, Case{300, 300}})
        EXPECT_NEAR(Widths::responsiveContentWidth(c.width), c.content, 1e-9) << c.width;
    EXPECT_FALSE(Widths::splitViewWide(649));
    EXPECT_TRUE(Widths::splitViewWide(650));
    EXPECT_FALSE(Widths::ribbonShown(649));
    EXPECT_TRUE(Widths::ribbonShown(650));
    // The strip needs both conditions: a width of 950 and a second argument above 1. Even 1600
    // does not show it with 1.
    EXPECT_FALSE(Widths::verticalStripShown(949, 2));
    EXPECT_TRUE(Widths::verticalStripShown(950, 2));
    EXPECT_FALSE(Widths::verticalStripShown(1600, 1));
    struct Tab {
        int window, header, tab;
    };
    // The header follows the window below 650 but does not fall under 180, and from 650 it stays
    // at 452. Tabs take half the header, rounded down for 649, except at the two fixed cases: 180
    // in the smallest window and 225 from 650.
    for (const Tab t : {Tab{150, 180, 180}, Tab{500, 500, 250}, Tab{649, 649, 324}, Tab{650, 452, 225},
                        Tab{1400, 452, 225}})
        EXPECT_EQ(std::make_pair(Widths::tabHeaderWidth(t.window), Widths::tabWidth(t.window)),
                  std::make_pair(t.header, t.tab))
            << t.window;
}

}  // namespace
}  // namespace nb

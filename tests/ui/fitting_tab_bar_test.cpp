// The fitting tab bar on screen: its row where the row fits (to the pixel)
// and the selector where not, with the same height; a tab or a menu entry
// chosen is reported once and the program's choice not at all; every label
// of the form shown whole. Pictures of both forms and of the open menu,
// light and dark.
#include "ui/widgets/fitting_tab_bar.h"

#include "ui_fixture.h"
#include "visible_box.h"

namespace nb::ui_test {
namespace {

// The position in the list is the tab's index, and the same texts are expected on the selector.
// The number of labels has to match the 4 given to the bar and used in the loops.
const std::vector<std::string> LABELS = {"ESEMÉNYEK", "DIREKCIÓK", "ELEMZÉS", "KERESŐ"};

// show() has to come first in a test: it builds the bar and sets bar_, which resize() and
// menuEntry() use. Each report of the bar is added to chosen_, so the list shows both the order
// and the number of reports.
class FittingTabBarTest : public RootViewTest {
protected:
    // The bar alone at the top of the home layer, exactly `width` wide.
    FittingTabBar& show(int width) {
        auto* box = Gtk::manage(new Gtk::Box(Gtk::ORIENTATION_VERTICAL));
        box->set_margin_top(20);
        box->set_margin_start(20);
        // The two margins use up all but the wanted width: with 600 the end margin is WIDTH - 620,
        // and WIDTH - 20 - (WIDTH - 620) leaves 600.
        box->set_margin_end(WIDTH - 20 - width);
        bar_ = Gtk::manage(new FittingTabBar(4, "tab-", "nb-rect-tab"));
        bar_->setLabels(LABELS);
        bar_->signalChosen().connect([this](int i) { chosen_.push_back(i); });
        box->pack_start(*bar_, Gtk::PACK_SHRINK);
        root->setHome(box);
        box->show_all();
        waitFor([&] { return bar_->get_allocated_width() == width; });
        runFor(40);
        return *bar_;
    }
    // Changes the margin around the same bar, so its current tab and the reports collected so far
    // are kept.
    void resize(int width) {
        bar_->get_parent()->set_margin_end(WIDTH - 20 - width);
        waitFor([&] { return bar_->get_allocated_width() == width; });
        runFor(40);
    }
    // Whole in view and not cut with an ellipsis.
    static void expectWhole(Gtk::Widget& w, const std::string& what) {
        // An ASSERT in a helper leaves only the helper; the test itself goes on with its next
        // check.
        ASSERT_TRUE(w.get_mapped()) << what;
        const ScreenBox own = boxOf(w), seen = visibleBoxOf(w);
        EXPECT_EQ(seen.left, own.left) << what;
        EXPECT_EQ(seen.right, own.right) << what;
        const auto outside = textsOutside(w, seen);
        EXPECT_TRUE(outside.empty()) << what << ":\n" << joined(outside);
    }
    // The search starts at the popover, where the entries are, and gives null if there is no such
    // entry.
    Gtk::Button* menuEntry(int i) {
        return dynamic_cast<Gtk::Button*>(findByName(bar_->menu().popover(), "tab-menu-" + std::to_string(i)));
    }

    FittingTabBar* bar_ = nullptr;
    std::vector<int> chosen_;
};

TEST_F(FittingTabBarTest, TheRowShowsWhereItFitsToThePixelAndTheSelectorWhereNot) {
    auto& bar = show(600);
    EXPECT_FALSE(bar.showsSelector());
    const int row = bar.rowWidth();
    ASSERT_GT(row, 200);
    const int rowHeight = bar.get_allocated_height();
    for (int i = 0; i < 4; ++i) expectWhole(bar.tab(i), "tab " + std::to_string(i));
    EXPECT_FALSE(bar.selector().get_mapped());
    // Centred.
    const ScreenBox own = boxOf(bar), first = boxOf(bar.tab(0)), last = boxOf(bar.tab(3));
    // The free space on the left and on the right may differ by one pixel, as an odd remainder
    // cannot be halved.
    EXPECT_NEAR(first.left - own.left, own.right - last.right, 1);

    resize(row);
    EXPECT_FALSE(bar.showsSelector()) << "exactly as wide as the row";
    for (int i = 0; i < 4; ++i) expectWhole(bar.tab(i), "tab " + std::to_string(i) + " at the row's width");
    // One pixel less than the row needs is the first width at which the form must change, so this
    // and the check before it enclose the limit from both sides.
    resize(row - 1);
    EXPECT_TRUE(bar.showsSelector()) << "a pixel short";
    EXPECT_FALSE(bar.tab(0).get_mapped());
    expectWhole(bar.selector(), "the selector");
    EXPECT_EQ(bar.selectorLabel().get_text(), LABELS[0]);
    EXPECT_EQ(bar.get_allocated_height(), rowHeight) << "the same height in both forms";
    resize(600);
    EXPECT_FALSE(bar.showsSelector()) << "back to the row";
    EXPECT_TRUE(chosen_.empty()) << "a change of form chooses nothing";
}

TEST_F(FittingTabBarTest, ATabOrAMenuEntryIsReportedOnceAndTheProgramsChoiceNotAtAll) {
    auto& bar = show(600);
    bar.tab(2).clicked();
    runFor(20);
    EXPECT_EQ(chosen_, std::vector<int>{2});
    EXPECT_TRUE(bar.tab(2).get_active());
    EXPECT_FALSE(bar.tab(0).get_active());
    // A click on a toggle button that is active would normally switch it off. The bar has to keep
    // it on and report nothing, as the choice has not changed.
    bar.tab(2).clicked();
    runFor(20);
    EXPECT_TRUE(bar.tab(2).get_active()) << "a tab stays chosen until another is";
    EXPECT_EQ(chosen_.size(), 1u);
    bar.setCurrent(1);
    EXPECT_EQ(chosen_.size(), 1u) << "the program's choice is not reported";
    EXPECT_TRUE(bar.tab(1).get_active());
    EXPECT_FALSE(bar.tab(2).get_active());

    // The first test asserts that the row is wider than 200, so this width is sure to bring the
    // selector.
    resize(200);
    ASSERT_TRUE(bar.showsSelector());
    EXPECT_EQ(bar.selectorLabel().get_text(), LABELS[1]);
    bar.selector().clicked();
    runFor(200);
    ASSERT_TRUE(bar.menu().isOpen());
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(menuEntry(i)) << i;
        expectWhole(*menuEntry(i), "menu entry " + std::to_string(i));
    }
    menuEntry(3)->clicked();
    runFor(60);
    EXPECT_FALSE(bar.menu().isOpen());
    // The 1 set by the program is absent between the two choices of the user.
    EXPECT_EQ(chosen_, (std::vector<int>{2, 3}));
    EXPECT_EQ(bar.current(), 3);
    EXPECT_EQ(bar.selectorLabel().get_text(), LABELS[3]);
    resize(600);
    EXPECT_TRUE(bar.tab(3).get_active()) << "the row shows the menu's choice";
}

TEST_F(FittingTabBarTest, PicturesOfBothFormsLightAndDark) {
    for (ThemeMode mode : {ThemeMode::light, ThemeMode::dark}) {
        makeRoot(mode);
        const std::string theme = mode == ThemeMode::dark ? "dark" : "light";
        // Builds a new bar in the new root and points bar_ to it; the bar of the round before went
        // with its own root.
        show(600);
        bar_->setCurrent(1);
        runFor(40);
        saveScreenshot(*root, "fitting_tab_bar_row_" + theme + ".png");
        resize(220);
        saveScreenshot(*root, "fitting_tab_bar_selector_" + theme + ".png");
        bar_->selector().clicked();
        runFor(200);
        // The popover is pictured by itself, as a picture of the root is taken from the root's own
        // widgets.
        saveScreenshot(bar_->menu().popover(), "fitting_tab_bar_menu_" + theme + ".png");
        bar_->menu().close();
    }
}

}  // namespace
}  // namespace nb::ui_test

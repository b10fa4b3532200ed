// The open horoscopes as previews: the workspace's vertical strip follows
// the open list (a new tile appended, highlighted and brought into view; a
// middle click closes), and the overview (Ctrl+Tab) switches, closes and
// asks before Close all loses unsaved changes; pictures light and dark.
#include "menus_fixture.h"
#include "pointer_delivery.h"

#include "controllers/preview_strip_model.h"
#include "ui/dialogs/horoscopes_preview_dialog.h"
#include "ui/dialogs/question_dialog.h"
#include "ui/widgets/horoscope_preview.h"
#include "ui/widgets/preview_strip.h"

namespace nb::ui_test {
namespace {

// Opens up to three horoscopes in a window and checks that the strip beside the workspace and the
// overview dialog follow HoroscopeManager, and that clicks, taps and keys on them change it in
// turn. The current horoscope is the shared state: opening or closing one, or tapping a tile,
// moves it, and the highlight has to follow. Changes reach the widgets through the main loop, so
// an action is followed by settle() or waitFor before anything is read. Modified horoscopes lead
// through UnsavedHoroscopeDialog, whose answer decides whether anything closes.
class PreviewStripTest : public MenusTest {
protected:
    // Asks the page anew at each call, because the strip exists only while there is more than one
    // horoscope to show. The result is null without a page or a strip.
    PreviewStrip* sideStrip() { return dynamic_cast<PreviewStrip*>(page ? page->strip() : nullptr); }
    std::shared_ptr<RadixHoroscope> third() { return opened("Cili", DateTime::utc(2001, 9, 3, 6, 45)); }
    std::shared_ptr<RadixHoroscope> second() { return opened("Béla", DateTime::utc(1985, 1, 2, 3, 4)); }
};

TEST_F(PreviewStripTest, AThirdHoroscopesTileIsAppendedHighlightedAndScrolledIntoView) {
    // A height of 440 is too little for three tiles, so the last one can come into view only by
    // scrolling.
    makeWindow(ThemeMode::light, 1100, 440);
    anna();
    laidOut();
    EXPECT_FALSE(sideStrip()) << "one horoscope: no strip";
    second();
    ASSERT_TRUE(sideStrip()) << "two horoscopes on an extra-wide window";
    const auto cili = third();
    PreviewStrip& strip = *sideStrip();
    ASSERT_EQ(strip.tiles().size(), 3u);
    EXPECT_EQ(strip.tiles().back()->horoscope(), cili);
    EXPECT_TRUE(strip.tiles().back()->isCurrent());
    EXPECT_FALSE(strip.tiles()[0]->isCurrent());
    settle(700);  // the scroll's 500 milliseconds
    EXPECT_TRUE(strip.isInView(cili));
    EXPECT_GT(strip.scroller().get_vadjustment()->get_value(), 0) << "the strip had to scroll";
    EXPECT_EQ(strip.tileOf(cili)->get_allocated_width(), 100) << "80 and 10 on each side";
    saveScreenshot(*root, "strip_workspace_light.png");
}

TEST_F(PreviewStripTest, AMiddleClickOnTheCurrentTileClosesItAndMovesTheHighlight) {
    makeWindow(ThemeMode::dark, 1100, 440);
    anna();
    const auto bela = second();
    const auto cili = third();
    laidOut();
    PreviewStrip& strip = *sideStrip();
    // Button 2 is the middle one. Cili is last and current, so after the close the highlight has
    // to go to Béla, the neighbour before it.
    pressButton(*strip.tileOf(cili), 2);
    settle();
    EXPECT_EQ(HoroscopeManager::horoscopes().size(), 2u) << "closed through the close protocol";
    ASSERT_EQ(strip.tiles().size(), 2u);
    EXPECT_EQ(HoroscopeManager::current(), bela);
    EXPECT_TRUE(strip.tileOf(bela)->isCurrent());
    ASSERT_TRUE(waitFor([&] { return strip.isInView(bela); }, 2000));
    saveScreenshot(*root, "strip_workspace_dark.png");

    // A modified one is asked about first.
    bela->isModified = true;
    // Setting the flag tells nobody, so the tile is asked to read the title again.
    strip.tileOf(bela)->refresh();
    EXPECT_EQ(strip.tileOf(bela)->preview().title().get_text(), "* Béla");
    pressButton(*strip.tileOf(bela), 2);
    settle();
    ASSERT_TRUE(topCard<UnsavedHoroscopeDialog>());
    topCard<UnsavedHoroscopeDialog>()->button("unsaved-cancel")->clicked();
    settle();
    // Cancel keeps the modified horoscope open, and still current, which leaves the tap below
    // something to switch away from.
    EXPECT_EQ(HoroscopeManager::horoscopes().size(), 2u);

    // A tap switches.
    const auto anna = HoroscopeManager::horoscopes()[0];
    strip.tileOf(anna)->tap();
    settle();
    EXPECT_EQ(HoroscopeManager::current(), anna);
    EXPECT_TRUE(strip.tileOf(anna)->isCurrent());
}

TEST_F(PreviewStripTest, ASaveClearsTheTilesMarkAndAPressOnTheMiniatureSwitches) {
    makeWindow(ThemeMode::light, 1100, 440);
    // The local variable hides the method of the same name even within its own initializer, hence
    // the explicit this.
    const auto anna = this->anna();
    const auto bela = second();
    laidOut();
    PreviewStrip& strip = *sideStrip();
    bela->isModified = true;
    // Here the change is announced through the manager, and the strip has to add the mark without
    // a call to refresh().
    HoroscopeManager::triggerChanged(bela);
    settle();
    ASSERT_EQ(strip.tileOf(bela)->preview().title().get_text(), "* Béla");
    saveScreenshot(*root, "strip_modified_current_light.png");
    press(GDK_KEY_s, GDK_CONTROL_MASK);
    settle();
    ASSERT_FALSE(bela->isModified) << "Ctrl+S saved the chart";
    EXPECT_EQ(strip.tileOf(bela)->preview().title().get_text(), "Béla");

    // A press and release on the miniature, delivered as the display delivers them.
    ChartMiniature& miniature = strip.tileOf(anna)->preview().miniature();
    ASSERT_TRUE(miniature.get_mapped());
    // The click starts at the deepest window under the miniature's middle and goes on to a parent
    // if that window takes no presses. It fails to switch if something over the tile, or the
    // miniature itself, keeps the press.
    clickLikeTheDisplay(miniature);
    ASSERT_TRUE(waitFor([&] { return HoroscopeManager::current() == anna; }, 2000));
    settle();
    ASSERT_TRUE(sideStrip());
    EXPECT_TRUE(sideStrip()->tileOf(anna)->isCurrent());
}

TEST_F(PreviewStripTest, TheOverviewSwitchesClosesAndAsksBeforeCloseAll) {
    makeWindow(ThemeMode::light, 1100, HEIGHT);
    auto a = anna();
    second();
    const auto cili = third();
    laidOut();
    press(GDK_KEY_Tab, GDK_CONTROL_MASK);
    settle();
    auto* overview = topCard<HoroscopesPreviewDialog>();
    ASSERT_TRUE(overview) << "Ctrl+Tab shows the overview";
    ASSERT_EQ(overview->strip().tiles().size(), 3u);
    EXPECT_FALSE(overview->isNarrow());
    auto& card = overview->strip().tileOf(cili)->preview();
    EXPECT_EQ(card.firstDetail().get_text(), "2001. 09. 03. 06:45:00");
    EXPECT_EQ(card.secondDetail().get_text(), "Budapest, Magyarország");
    EXPECT_TRUE(waitFor([&] { return overview->strip().tileOf(cili)->is_focus(); }, 1000))
        << "the current tile has the focus";
    a->isModified = true;
    // Only Anna is modified, so she alone is the reason for the question that Close all brings up.
    overview->refresh();
    settle();
    saveScreenshot(*root, "overview_light.png");

    // Close all asks about Anna; Cancel keeps everything and the overview.
    dynamic_cast<Gtk::Button&>(named("overview-close-all")).clicked();
    settle();
    ASSERT_TRUE(topCard<UnsavedHoroscopeDialog>());
    saveScreenshot(*root, "overview_close_all_question_light.png");
    topCard<UnsavedHoroscopeDialog>()->button("unsaved-cancel")->clicked();
    settle();
    EXPECT_EQ(HoroscopeManager::horoscopes().size(), 3u);
    // The pointer is compared, so the overview must be the same dialog as before and not one
    // opened again.
    ASSERT_EQ(topCard<HoroscopesPreviewDialog>(), overview) << "the overview stays";

    // A tap on a tile switches and closes the overview.
    overview->strip().tileOf(a)->tap();
    settle();
    EXPECT_EQ(HoroscopeManager::current(), a);
    EXPECT_FALSE(root->modalLayer().isOpen());

    // Again, and No closes everything: the welcome page.
    press(GDK_KEY_Tab, GDK_CONTROL_MASK);
    settle();
    dynamic_cast<Gtk::Button&>(named("overview-close-all")).clicked();
    settle();
    // Anna is still modified, as Cancel saved nothing and switching does not clear the flag. No
    // gives up her changes and lets all three close.
    topCard<UnsavedHoroscopeDialog>()->button("unsaved-no")->clicked();
    settle();
    EXPECT_TRUE(HoroscopeManager::isEmpty());
    EXPECT_FALSE(root->modalLayer().isOpen()) << "the overview went with the horoscopes";

    // With nothing open: the commands and no tiles.
    press(GDK_KEY_Tab, GDK_CONTROL_MASK);
    settle();
    ASSERT_TRUE(topCard<HoroscopesPreviewDialog>());
    EXPECT_TRUE(topCard<HoroscopesPreviewDialog>()->strip().tiles().empty());
}

TEST_F(PreviewStripTest, TheOverviewInTheDarkThemeAndItsNarrowLayout) {
    makeWindow(ThemeMode::dark, 1100, HEIGHT);
    const auto a = anna();
    const auto b = second();
    // The combined chart of the two is a third entry of another kind, so the dark picture shows
    // its preview as well.
    HoroscopeManager::add(std::make_shared<SynastryHoroscope>(*a, *b));
    settle();
    HoroscopesPreviewDialog::open();
    settle(200);
    ASSERT_TRUE(topCard<HoroscopesPreviewDialog>());
    saveScreenshot(*root, "overview_dark.png");
    // The wide dialog is closed first; the second one is then opened in a window that is already
    // 600 wide.
    root->modalLayer().escape();
    settle();

    resize(600, HEIGHT);
    HoroscopesPreviewDialog::open();
    settle(200);
    auto* overview = topCard<HoroscopesPreviewDialog>();
    ASSERT_TRUE(overview);
    EXPECT_TRUE(overview->isNarrow()) << "600 is narrow";
    EXPECT_TRUE(named("overview-more").get_visible());
    EXPECT_FALSE(has("overview-new"));
    saveScreenshot(*root, "overview_narrow_dark.png");
}

}  // namespace
}  // namespace nb::ui_test

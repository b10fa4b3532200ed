// The caption's right-hand menu over the real home screen: the place and
// sidereal-time group of wide windows, the badge with its menu, the
// calculation menu (and the dialog of narrow windows) asking the workspace
// for result pages; pictures light and dark.
#include "menus_fixture.h"

#include "controllers/right_menu_model.h"
#include "ui/dialogs/calculation_dialog.h"
#include "ui/dialogs/open_synastry_dialog.h"
#include "ui/dialogs/question_dialog.h"

namespace nb::ui_test {
namespace {

// Opens the caption's menus over the home screen at several window widths and follows a choice to
// where it ends: a frame request, a dialog or closed horoscopes. A listener on the main controller
// collects the frame requests, so the tests can check id and title without a result page being
// there. Wide windows choose from a context menu and narrow ones from a modal dialog, and both
// send the same kind of request. The tests settle after a click before they look at layers or
// requests.
TEST_F(MenusTest, TheCalculationMenuAsksForItsFrameAndAPageNotBuiltYetSaysSo) {
    useEnglish(ThemeMode::light, 1100, HEIGHT);
    anna();
    laidOut();
    RightMenu& menu = rightMenu();
    EXPECT_TRUE(menu.placeGroup().get_visible()) << "1100 is extra wide";
    EXPECT_EQ(menu.placeLine().get_text(), "Budapest, Magyarország");
    EXPECT_EQ(menu.siderealLabel().get_text(), "ARMC");
    EXPECT_EQ(menu.badgeCount().get_text(), "1");
    EXPECT_EQ(menu.badge().get_tooltip_text(), "Active horoscopes");
    EXPECT_EQ(menu.calculationsButton().get_tooltip_text(), "More operations");

    std::vector<FrameRequest> requests;
    // The listener writes into requests by reference. As requests is declared first, it is
    // destroyed after sub.
    auto sub = home->mainController().showFrameListener([&](const FrameRequest& r) { requests.push_back(r); });
    menu.calculationsButton().clicked();
    settle();
    ASSERT_TRUE(root->contextMenuLayer().isOpen());
    // Asserted because the entry's height is read through this pointer below.
    ASSERT_TRUE(menuEntry("calc-transits"));
    EXPECT_TRUE(menuEntry("calc-primary-correction"));
    EXPECT_EQ(menuEntry("calc-transits")->get_allocated_height(), CalculationMenu::ENTRY_HEIGHT);
    saveScreenshot(*root, "menus_calculation_light.png");

    menuEntry("calc-transits")->clicked();
    settle();
    EXPECT_FALSE(root->contextMenuLayer().isOpen()) << "the menu closes on a choice";
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].id, std::optional<std::string>("transits"));
    EXPECT_EQ(requests[0].title, std::optional<std::string>("Transits"));
    EXPECT_TRUE(has("toast")) << "no transits page is registered here: the user is told";

    // A second horoscope: the badge counts it.
    opened("Béla", DateTime::utc(1985, 1, 2, 3, 4));
    EXPECT_EQ(rightMenu().badgeCount().get_text(), "2");
}

TEST_F(MenusTest, TheBadgeMenuAndThePlaceGroupInTheDarkThemeAndNarrowerWindows) {
    useEnglish(ThemeMode::dark, 1100, HEIGHT);
    anna();
    laidOut();
    // Button 3 is the right mouse button in GDK; it opens the badge's menu.
    pressButton(rightMenu().badge(), 3, false);
    settle();
    ASSERT_TRUE(root->contextMenuLayer().isOpen());
    for (const char* name : {"badge-close", "badge-close-all", "badge-new", "badge-open"})
        EXPECT_TRUE(menuEntry(name)) << name;
    saveScreenshot(*root, "menus_badge_dark.png");
    // Closed by hand, since no entry was chosen, so that the menu does not lie over the next
    // picture.
    root->contextMenuLayer().close();

    resize(949, HEIGHT);
    EXPECT_FALSE(rightMenu().placeGroup().get_visible()) << "949 is not extra wide";
    EXPECT_TRUE(rightMenu().calculationsButton().get_has_tooltip());
    saveScreenshot(*root, "menus_wide_dark.png");
    // The tooltip tells which form the button has: it is there at 949, where the menu opens, and
    // gone at 649, where the dialog does.
    resize(649, HEIGHT);
    EXPECT_FALSE(rightMenu().calculationsButton().get_has_tooltip()) << "narrow: the calculation dialog";
}

TEST_F(MenusTest, NarrowWindowsChooseFromTheCalculationDialog) {
    useEnglish(ThemeMode::light, 600, HEIGHT);
    anna();
    std::vector<FrameRequest> requests;
    auto sub = home->mainController().showFrameListener([&](const FrameRequest& r) { requests.push_back(r); });
    settle();
    saveScreenshot(*root, "menus_narrow_light.png");
    rightMenu().calculationsButton().clicked();
    settle();
    auto* dialog = topCard<CalculationDialog>();
    ASSERT_TRUE(dialog);
    ASSERT_TRUE(dialog->option("royal-transit"));
    saveScreenshot(*root, "menus_calculation_dialog_light.png");
    dialog->option("royal-transit")->clicked();
    settle();
    EXPECT_FALSE(root->modalLayer().isOpen());
    // Exactly one request, with the same id and title form as the menu sends in wide windows.
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].id, std::optional<std::string>("royal-transit"));
    EXPECT_EQ(requests[0].title, std::optional<std::string>("Royal transit"));

    // A tap outside: nothing.
    rightMenu().calculationsButton().clicked();
    settle();
    ASSERT_TRUE(topCard<CalculationDialog>());
    root->modalLayer().backdropPress();
    settle();
    // Still the one request from before, so pressing the backdrop closed the dialog without
    // choosing.
    EXPECT_EQ(requests.size(), 1u);

    // Its synastry option closes it and opens the synastry dialog.
    rightMenu().calculationsButton().clicked();
    settle();
    topCard<CalculationDialog>()->option("synastry")->clicked();
    settle();
    auto* synastry = topCard<OpenSynastryDialog>();
    ASSERT_TRUE(synastry);
    EXPECT_EQ(synastry->model().first()->name, "Anna");
    // A count of 1 shows that the calculation dialog has gone and does not lie beneath the
    // synastry dialog. The open horoscope is already filled in as the first of the pair.
    EXPECT_EQ(root->modalLayer().count(), 1u);
}

TEST_F(MenusTest, CloseAllFromTheBadgeAsksAboutAModifiedHoroscopeAndCancelKeepsIt) {
    auto a = anna();
    opened("Béla", DateTime::utc(1985, 1, 2, 3, 4));
    // Only one of the two is modified, which is enough for a question before anything closes.
    a->isModified = true;
    Menus::closeAll();
    settle();
    auto* question = topCard<UnsavedHoroscopeDialog>();
    ASSERT_TRUE(question) << "Close all asks first";
    question->button("unsaved-cancel")->clicked();
    settle();
    // Both are still open, so the unmodified one was not closed ahead of the answer either.
    EXPECT_EQ(HoroscopeManager::horoscopes().size(), 2u) << "Cancel keeps every horoscope";

    pressButton(rightMenu().badge(), 3, false);
    settle();
    menuEntry("badge-close-all")->clicked();
    settle();
    // Fetched again, because the first dialog was answered and this is a new one. The badge's
    // entry must ask just as the direct call did.
    question = topCard<UnsavedHoroscopeDialog>();
    ASSERT_TRUE(question);
    question->button("unsaved-no")->clicked();
    settle();
    // One No is enough to empty the list, as the other horoscope has no changes to ask about.
    EXPECT_TRUE(HoroscopeManager::isEmpty());
    EXPECT_FALSE(has("right-menu")) << "no horoscope, no right-hand menu";
}

}  // namespace
}  // namespace nb::ui_test

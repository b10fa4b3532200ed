// Keys and presses on the home screen that must reach what is on top:
// Escape closes the main menu (the drawer) and an open context menu, and
// the caption's "⋮" menu opens on the first press right after a save (the
// save's toast stays clear of the caption).
#include "menus_fixture.h"
#include "pointer_delivery.h"

#include "ui/layers/toast_layer.h"
#include "ui/screens/app_drawer.h"

namespace nb::ui_test {
namespace {

class HomeKeysTest : public MenusTest {};

TEST_F(HomeKeysTest, EscapeClosesTheMainMenuAndAContextMenu) {
    AppDrawer::install();
    anna();
    laidOut();
    dynamic_cast<Gtk::Button&>(named("caption-main-menu")).clicked();
    settle();
    ASSERT_TRUE(home->isDrawerOpen());
    press(GDK_KEY_Escape);
    settle();
    EXPECT_FALSE(home->isDrawerOpen());

    pressButton(rightMenu().badge(), 3, false);
    settle();
    ASSERT_TRUE(root->contextMenuLayer().isOpen());
    press(GDK_KEY_Escape);
    settle();
    EXPECT_FALSE(root->contextMenuLayer().isOpen());
    EXPECT_TRUE(has("right-menu")) << "the screen stays as it was";
}

TEST_F(HomeKeysTest, TheCaptionsMenuOpensOnTheFirstPressAfterASave) {
    makeWindow(ThemeMode::light, 1100, HEIGHT);
    const auto anna = this->anna();
    laidOut();
    anna->isModified = true;
    HoroscopeManager::triggerChanged(anna);
    settle();
    press(GDK_KEY_s, GDK_CONTROL_MASK);
    settle();
    ASSERT_FALSE(anna->isModified);
    ASSERT_GT(root->toastLayer().count(), 0u) << "the save says so";
    saveScreenshot(*root, "home_saved_toast_light.png");
    Gtk::Widget& more = named("right-menu-calculations");
    int x = 0, y = 0;
    ASSERT_TRUE(more.translate_coordinates(*root, 0, 0, x, y));
    int tx = 0, ty = 0;
    ASSERT_TRUE(root->toastLayer().translate_coordinates(*root, 0, 0, tx, ty));
    EXPECT_GE(ty, y + more.get_allocated_height()) << "the toast starts below the caption's commands";
    clickLikeTheDisplay(more);
    ASSERT_TRUE(waitFor([&] { return root->contextMenuLayer().isOpen(); }, 2000));
    EXPECT_TRUE(menuEntry("calc-transits"));
}

}  // namespace
}  // namespace nb::ui_test

// The home screen opens the settings editor: F10 and the toolbar's button.
#include "home_fixture.h"
#include "ui/dialogs/settings_dialog.h"
#include "ui/screens/screens.h"

namespace nb::ui_test {
namespace {

TEST_F(HomeScreenTest, F10AndTheToolbarButtonOpenTheSettings) {
    installScreens();
    // The start-up's home factory is not for the root views of later tests.
    MyApp::setHomeFactory(nullptr);
    press(GDK_KEY_F10);
    ASSERT_NE(dynamic_cast<SettingsDialog*>(root->modalLayer().top()), nullptr);
    EXPECT_EQ(root->toastLayer().count(), 0u);
    press(GDK_KEY_Escape);
    settle();
    EXPECT_FALSE(root->modalLayer().isOpen());
    dynamic_cast<Gtk::Button&>(named("toolbar-settings")).clicked();
    settle();
    auto* dialog = dynamic_cast<SettingsDialog*>(root->modalLayer().top());
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(waitFor([&] { return dialog->okButton().get_sensitive(); }));
    dialog->close();
    settle();
}

}  // namespace
}  // namespace nb::ui_test

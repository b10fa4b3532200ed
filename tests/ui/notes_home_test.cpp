// The note reached from the home screen: the toolbar's "Add notes" opens the
// note of the current horoscope; typing marks it unsaved at once, and the
// views hear of it once, after the typing paused.
#include <gdk/gdkkeysyms.h>

#include "controllers/notes_session.h"
#include "home_fixture.h"
#include "models/radix_horoscope.h"
#include "ui/dialogs/notes_dialog.h"

namespace nb::ui_test {
namespace {

class NotesFromHome : public HomeScreenTest {
protected:
    void SetUp() override {
        HomeScreenTest::SetUp();
        NotesDialog::install();
    }
};

TEST_F(NotesFromHome, TheToolbarOpensTheNoteOfTheCurrentHoroscope) {
    auto anna = test_support::budapestChart("Anna");
    HoroscopeManager::open(anna);
    settle();
    int changes = 0;
    auto counting = HoroscopeManager::onChange([&](const HoroscopePtr& h) {
        if (h == anna) ++changes;
    });
    dynamic_cast<Gtk::Button&>(named("toolbar-notes")).clicked();
    ASSERT_TRUE(waitFor([&] { return has("notes-dialog"); }));
    ASSERT_TRUE(waitFor([&] { return named("notes.editor").is_focus(); }));
    for (guint key : {GDK_KEY_H, GDK_KEY_o, GDK_KEY_l, GDK_KEY_d}) pressKey(window(), key);
    pump();
    EXPECT_EQ(anna->note, "<p>Hold</p>");
    EXPECT_TRUE(anna->isModified);
    EXPECT_EQ(changes, 0);  // not at each keystroke
    runFor(NotesSession::SETTLE_MS + 150);
    EXPECT_EQ(changes, 1);
    // The editor keeps the focus while the views rebuild.
    EXPECT_TRUE(named("notes.editor").is_focus());
    // Typed while the dialog was still growing in: the first line stays in
    // sight once the editor has its full height.
    auto* scroller = dynamic_cast<Gtk::ScrolledWindow*>(named("notes.editor").get_parent());
    ASSERT_TRUE(scroller);
    EXPECT_EQ(scroller->get_vadjustment()->get_value(), 0.0);
    EXPECT_EQ(scroller->get_vadjustment()->get_page_size(), named("notes.editor").get_allocated_height());
    shoot("notes-from-home.png");
    press(GDK_KEY_Escape);
    ASSERT_TRUE(waitFor([&] { return !has("notes-dialog"); }));
    EXPECT_EQ(anna->note, "<p>Hold</p>");
}

}  // namespace
}  // namespace nb::ui_test

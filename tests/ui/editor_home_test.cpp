// The editor reached from the home screen: Ctrl+N enters a new horoscope
// with its place, zone and tags and opens it with its chart; F4 edits the
// current one; the library's path stores the edit at once.
#include <gdk/gdkkeysyms.h>

#include "session/place_fixture.h"
#include "home_fixture.h"
#include "models/radix_horoscope.h"
#include "ui/dialogs/edit_horoscope_dialog.h"

namespace nb::ui_test {
namespace {

using test_support::budapestChart;

// The dialog is reached here as the user reaches it, by keys on the home screen, or as the library
// does, with a callback of its own. Without a callback the edited horoscope is the manager's
// current one and the home screen shows it; with one, the callback decides what happens to it.
class EditorFromHome : public HomeScreenTest {
protected:
    void SetUp() override {
        HomeScreenTest::SetUp();
        test_support::usePlaceDatabase("en");
        if (!App::hasKeyStorage()) App::openKeyStorage();
        EditHoroscopeDialog::install();
    }
    Gtk::Entry& entry(const std::string& name) { return dynamic_cast<Gtk::Entry&>(named(name)); }
    Gtk::Button& button(const std::string& name) { return dynamic_cast<Gtk::Button&>(named(name)); }
    // set_text replaces the whole content, so fields that are already filled, as in the tests that
    // edit, need no clearing first.
    void type(const std::string& name, const std::string& text) {
        auto& e = entry(name);
        e.grab_focus();
        e.set_text(text);
        pump();
    }
    void expand(const char* name) {
        auto& more = button(name);
        if (more.get_label() == Texts::get().btnEditorMore()) more.clicked();
        settle(30);
    }
};

TEST_F(EditorFromHome, CtrlNEntersANewHoroscopeAndOpensItWithItsChart) {
    press(GDK_KEY_n, GDK_CONTROL_MASK);
    // The key press is only sent here; the dialog appears as the main loop runs.
    ASSERT_TRUE(waitFor([&] { return has("edit-horoscope-dialog"); }));
    // A tap beside the editor of a new horoscope keeps it.
    root->modalLayer().backdropPress();
    settle();
    ASSERT_TRUE(has("edit-horoscope-dialog"));

    expand("editor.timeSection.more");
    expand("editor.placeSection.more");
    type("editor.name", "Weöres Sándor");
    type("editor.year", "1913");
    type("editor.month", "6");
    type("editor.day", "22");
    type("editor.hour", "10");
    type("editor.settlement", "Szombathely");
    type("editor.country", "Magyarország");
    type("editor.latitude.degrees", "47");
    type("editor.latitude.minutes", "14");
    type("editor.longitude.degrees", "16");
    type("editor.longitude.minutes", "37");
    // The zone is proposed from the place; chosen by hand it stays.
    auto& zone = dynamic_cast<Gtk::ComboBoxText&>(named("editor.zoneName"));
    EXPECT_EQ(zone.get_active_id(), "Europe/Budapest");
    // Vienna is not what this place proposes, so the check after OK can tell a kept choice from a
    // renewed proposal.
    zone.set_active_id("Europe/Vienna");
    settle(30);
    auto& tags = entry("editor.tags");
    // Each Enter adds one tag and the field is used again for the next. The order of entry is the
    // order checked in the stored list.
    for (const char* tag : {"költő", "író"}) {
        tags.set_text(tag);
        tags.activate();
    }
    settle(30);
    button("editor.ok").clicked();
    // No horoscope was open before, so a current one can only be the one just entered.
    ASSERT_TRUE(waitFor([&] { return HoroscopeManager::current() != nullptr; }));
    settle();
    EXPECT_FALSE(has("edit-horoscope-dialog"));
    auto h = std::dynamic_pointer_cast<RadixHoroscope>(HoroscopeManager::current());
    ASSERT_TRUE(h);
    EXPECT_EQ(h->name, "Weöres Sándor");
    EXPECT_EQ(h->location.city, "Szombathely");
    EXPECT_EQ(h->location.timezone, "Europe/Vienna");
    EXPECT_EQ(h->tags, (std::vector<std::string>{"költő", "író"}));
    EXPECT_TRUE(h->isModified);
    EXPECT_EQ(home->body()->get_name(), "home-chart");
    ASSERT_TRUE(HoroscopeManager::astrogram());
    // The chart on screen and the horoscope share one result, so they cannot show different
    // calculations.
    EXPECT_EQ(HoroscopeManager::astrogram()->result(), h->result);
    // The title may follow later than the chart, so it is waited for; on a failure the title found
    // is printed.
    EXPECT_TRUE(waitFor([&] { return windowTitle() == "Weöres Sándor :: Nembrasky"; })) << windowTitle();
    shoot("editor-new-opened.png");
}

TEST_F(EditorFromHome, F4EditsTheCurrentHoroscope) {
    auto h = budapestChart("Anna");
    HoroscopeManager::open(h);
    settle();
    home->grab_focus();
    press(GDK_KEY_F4);
    ASSERT_TRUE(waitFor([&] { return has("edit-horoscope-dialog"); }));
    EXPECT_EQ(entry("editor.name").get_text(), "Anna");
    root->modalLayer().backdropPress();
    settle();
    ASSERT_TRUE(has("edit-horoscope-dialog")) << "not dismissed by a tap outside";
    type("editor.name", "Anna Mária");
    type("editor.hour", "15");
    button("editor.ok").clicked();
    settle();
    EXPECT_FALSE(has("edit-horoscope-dialog"));
    // The edit is made in the open object itself: the manager still holds the same pointer, and h
    // shows the new values.
    EXPECT_EQ(HoroscopeManager::current(), h);
    EXPECT_EQ(h->name, "Anna Mária");
    EXPECT_EQ(h->dateTime.hour, 15);
    EXPECT_TRUE(h->isModified);
    // The hour has changed, so the chart must have moved on to the result the horoscope carries
    // now and not kept the one from before the edit.
    EXPECT_EQ(HoroscopeManager::astrogram()->result(), h->result);
    // The toolbar shows the name in capitals, accented letters included, with an asterisk in front
    // while the horoscope is modified.
    EXPECT_EQ(dynamic_cast<Gtk::Label&>(named("toolbar-title-first")).get_text(), "* ANNA MÁRIA");
}

TEST_F(EditorFromHome, TheLibrarysEditIsStoredAtOnce) {
    auto stored = budapestChart("Béla");
    // Saving is what gives the horoscope the id by which it is read back from the library below.
    stored->save();
    settle();
    bool listRefreshed = false;
    // A copy read from the library is edited, not the object in stored. The callback takes the
    // place of opening: it gets the edited horoscope and saves it, and isNew is false as the
    // horoscope already existed.
    EditHoroscopeDialog::open(RadixHoroscope::open(*stored->id), [&](const RadixHoroscopePtr& edited, bool isNew) {
        EXPECT_FALSE(isNew);
        edited->save();
        listRefreshed = true;
    });
    ASSERT_TRUE(waitFor([&] { return has("edit-horoscope-dialog"); }));
    type("editor.name", "Béla bácsi");
    button("editor.ok").clicked();
    settle();
    EXPECT_TRUE(listRefreshed);
    // Read from the library once more, since stored still carries the old name and would prove
    // nothing.
    EXPECT_EQ(RadixHoroscope::open(*stored->id)->name, "Béla bácsi");
    EXPECT_TRUE(HoroscopeManager::isEmpty()) << "nothing is opened on this path";
}

TEST_F(EditorFromHome, AFailingLibrarySaveKeepsTheEditorOpenWithTheMessage) {
    auto stored = budapestChart("Cili");
    stored->save();
    settle();
    // The callback stands in for a save that fails. Its AppError has to be caught by the dialog,
    // which then stays open and shows the error's text as a message.
    EditHoroscopeDialog::open(RadixHoroscope::open(*stored->id), [](const RadixHoroscopePtr&, bool) {
        throw AppError("The library can only be read.");
    });
    ASSERT_TRUE(waitFor([&] { return has("edit-horoscope-dialog"); }));
    type("editor.name", "Cili néni");
    button("editor.ok").clicked();
    settle();
    EXPECT_TRUE(has("edit-horoscope-dialog"));
    // Other messages may be on show as well, so only the newest is compared.
    ASSERT_GE(root->toastLayer().count(), 1u);
    EXPECT_EQ(root->toastLayer().messages().back(), "The library can only be read.");
    EXPECT_EQ(RadixHoroscope::open(*stored->id)->name, "Cili");
}

}  // namespace
}  // namespace nb::ui_test

// The home screen under the virtual display with a real library database:
// the empty start, opening through the recent menu, the modified mark, both
// close protocols, the keyboard layer and its help card. Saves pictures of
// the empty screen, an open chart and the help card, wide and narrow, light
// and dark.
#include <gdk/gdkkeysyms.h>

#include "controllers/toolbar_model.h"
#include "base/event_names.h"
#include "home_fixture.h"
#include "models/radix_horoscope.h"
#include "ui/dialogs/question_dialog.h"
#include "ui/screens/help_card.h"

namespace nb::ui_test {
namespace {

using test_support::budapestChart;

// Goes through the real save, which gives the horoscope its id; the pump delivers what the save
// queued before the caller goes on.
int storeAnna() {
    auto h = budapestChart("Anna");
    h->save();
    pump();
    return *h->id;
}

// The cast is to a reference, so a widget of another type throws instead of giving a null pointer.
Gtk::Label& label(Gtk::Widget& w) { return dynamic_cast<Gtk::Label&>(w); }

// The labels under a widget, depth first.
void forEachLabel(Gtk::Widget& w, const std::function<void(Gtk::Label&)>& f) {
    // The two checks are independent: a label is reported itself, and a container is searched
    // child by child in the order it lists them, so callers can compare the texts as a sequence.
    if (auto* l = dynamic_cast<Gtk::Label*>(&w)) f(*l);
    if (auto* c = dynamic_cast<Gtk::Container*>(&w))
        for (Gtk::Widget* child : c->get_children()) forEachLabel(*child, f);
}

TEST_F(HomeScreenTest, StartShowsTheCaptionOverAnEmptyBody) {
    EXPECT_TRUE(home->caption().get_visible());
    EXPECT_EQ(home->caption().get_allocated_height(), CaptionBar::WIDE_HEIGHT);
    EXPECT_EQ(home->body()->get_name(), "home-empty-body");
    for (const char* shown : {"toolbar-new", "toolbar-open", "toolbar-settings", "caption-main-menu",
                              "caption-minimize", "caption-maximize", "caption-close"})
        EXPECT_TRUE(has(shown)) << shown;
    for (const char* hidden : {"toolbar-edit", "toolbar-save", "toolbar-save-narrow", "toolbar-title-first"})
        EXPECT_FALSE(has(hidden)) << hidden;
    EXPECT_TRUE(home->is_focus()) << "the keyboard layer holds the focus";
}

TEST_F(HomeScreenTest, TheRecentMenuOpensAStoredHoroscopeIntoTheCaptionAndTheTitle) {
    storeAnna();
    settle();
    // The menu is opened only after the settle above, so that the list has had time to take up the
    // stored horoscope.
    dynamic_cast<Gtk::Button&>(named("toolbar-recent")).clicked();
    settle();
    ASSERT_TRUE(root->contextMenuLayer().isOpen());
    // Each entry is the horoscope's tile: the name over the birth time and the city.
    std::vector<std::string> texts;
    forEachLabel(named("recent-0"), [&](Gtk::Label& l) { texts.push_back(l.get_text()); });
    EXPECT_EQ(texts, (std::vector<std::string>{"Anna", "1990. 05. 17. 14:30:00, Budapest"}));
    shoot("home-recent-menu-light.png");
    root->contextMenuLayer().activate(0);
    // The horoscope is not there as soon as the entry is activated, so the test waits for it, and
    // then settles again for the caption to follow.
    ASSERT_TRUE(waitFor([&] { return HoroscopeManager::current() != nullptr; }));
    settle(300);
    // The caption shows the name in capitals, while the window title below keeps it as stored.
    EXPECT_EQ(label(named("toolbar-title-first")).get_text(), "ANNA");
    EXPECT_EQ(label(named("toolbar-title-second")).get_text(), "1990. 05. 17. 14:30:00");
    EXPECT_TRUE(waitFor([&] { return windowTitle() == "Anna :: Nembrasky"; })) << windowTitle();
    EXPECT_EQ(home->body()->get_name(), "home-chart");
    EXPECT_FALSE(dynamic_cast<Gtk::Button&>(named("toolbar-save")).get_sensitive()) << "not modified yet";

    // An edit marks it: "* " and the modified colour, and Save is enabled.
    HoroscopeManager::current()->isModified = true;
    // The flag was set directly on the object, so the change is announced by hand before the
    // caption is read again.
    HoroscopeManager::triggerChanged();
    settle();
    EXPECT_EQ(label(named("toolbar-title-first")).get_text(), "* ANNA");
    EXPECT_TRUE(named("toolbar-title-first").get_style_context()->has_class("nb-modified"));
    EXPECT_TRUE(dynamic_cast<Gtk::Button&>(named("toolbar-save")).get_sensitive());
    shoot("home-modified-wide-light.png");
}

TEST_F(HomeScreenTest, ARecentEntryWhoseHoroscopeWasDeletedSaysSo) {
    const int id = storeAnna();
    settle();
    // The row is removed by SQL, behind the back of the library code, so the recent menu still
    // offers the entry and activating it meets a missing row.
    DB::open("horoscopes.db").run("DELETE FROM horoscopes WHERE id = ?", id);
    dynamic_cast<Gtk::Button&>(named("toolbar-recent")).clicked();
    settle();
    root->contextMenuLayer().activate(0);
    settle(200);
    EXPECT_TRUE(HoroscopeManager::isEmpty());
    ASSERT_EQ(root->toastLayer().count(), 1u);
    EXPECT_EQ(root->toastLayer().messages()[0], "\"Anna\" is no longer in the library.");
}

TEST_F(HomeScreenTest, TheWindowClosesAtOnceWithoutUnsavedChanges) {
    HoroscopeManager::open(budapestChart("Anna"));
    settle();
    dynamic_cast<Gtk::Button&>(named("caption-close")).clicked();
    // The host's window pointer turning null is the sign that the window was really destroyed.
    EXPECT_TRUE(waitFor([&] { return hosted->window == nullptr; })) << "destroyed without a question";
    // Both widgets died with the window; null keeps the old addresses from being used.
    home = nullptr;
    root = nullptr;
}

TEST_F(HomeScreenTest, TheWindowAsksBeforeClosingWithUnsavedChanges) {
    auto a = budapestChart("Anna");
    HoroscopeManager::open(a);
    a->isModified = true;
    settle();
    dynamic_cast<Gtk::Button&>(named("caption-close")).clicked();
    ASSERT_TRUE(waitFor([&] { return has("exit-dialog"); }));
    const std::string language = App::language;
    // The language changes while the dialog is open, so the new title proves that the texts on
    // screen are replaced, not just those of the next dialog.
    MyApp::setLocale("hu");
    settle(150);
    EXPECT_EQ(label(named("dialog-title")).get_text(), "Kilépés megerősítése");
    shoot("home-exit-question.png");
    // The question and its buttons follow the language, in both themes.
    MyApp::setLocale("en");
    settle(150);
    EXPECT_EQ(label(named("dialog-title")).get_text(), "Confirm exit");
    EXPECT_EQ(dynamic_cast<Gtk::Button&>(named("exit-cancel")).get_label(), "Cancel");
    shoot("home-exit-question-en-light.png");
    ThemeModeService::install(ThemeMode::dark);
    settle(150);
    shoot("home-exit-question-en-dark.png");
    MyApp::setLocale("hu");
    settle(150);
    shoot("home-exit-question-hu-dark.png");
    ThemeModeService::install(ThemeMode::light);
    settle(150);
    EXPECT_EQ(label(named("dialog-title")).get_text(), "Kilépés megerősítése");
    MyApp::setLocale(language.empty() ? "en" : language);
    settle(100);
    root->modalLayer().backdropPress();
    // Gives the dismissed dialog time to go. If it were still there, the wait for "exit-dialog"
    // after the next press would be met by the old one.
    settle(200);
    EXPECT_TRUE(hosted->window) << "a press beside the card keeps the window";
    dynamic_cast<Gtk::Button&>(named("caption-close")).clicked();
    ASSERT_TRUE(waitFor([&] { return has("exit-dialog"); }));
    dynamic_cast<Gtk::Button&>(named("exit-cancel")).clicked();
    settle(200);
    EXPECT_TRUE(hosted->window) << "Cancel keeps the window";
    dynamic_cast<Gtk::Button&>(named("caption-close")).clicked();
    ASSERT_TRUE(waitFor([&] { return has("exit-yes"); }));
    dynamic_cast<Gtk::Button&>(named("exit-yes")).clicked();
    EXPECT_TRUE(waitFor([&] { return hosted->window == nullptr; }));
    // The test's own shared pointer keeps the horoscope alive after the window is gone, so its
    // flag can still be read.
    EXPECT_TRUE(a->isModified) << "nothing is saved";
    home = nullptr;
    root = nullptr;
}

TEST_F(HomeScreenTest, ClosingAModifiedRadixFollowsTheUnsavedQuestion) {
    // One way to answer the question and what must follow: `closed` means the horoscope has left
    // the open list, `stored` that the library holds its row.
    struct Case {
        const char* name;
        const char* button;  // nullptr: a press beside the card
        bool failingSave;
        bool closed;
        bool stored;
    };
    const Case cases[] = {
        {"the backdrop keeps it", nullptr, false, false, false},
        {"No closes it unsaved", "unsaved-no", false, true, false},
        {"Yes saves, then closes", "unsaved-yes", false, true, true},
        {"Yes with a failing save keeps it, modified", "unsaved-yes", true, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The rounds share one window and one database, so a row saved in an earlier round would
        // spoil the count below.
        clearLibrary();
        root->toastLayer().dismiss(0);
        auto a = budapestChart("Anna");
        HoroscopeManager::open(a);
        a->isModified = true;
        // The failure comes from the data, so the real save path runs and reports it, with no
        // replaced function in between.
        if (c.failingSave) {
            LifeEvent e(DateTime::utc(2000, 1, 1, 12, 0), a->location);
            e.analogies = {7};
            a->lifeEvents = {e, e};  // two events with the same houses and time cannot be stored
        }
        settle();
        press(GDK_KEY_w, GDK_CONTROL_MASK);
        ASSERT_TRUE(waitFor([&] { return has("unsaved-dialog"); }));
        if (c.button) {
            dynamic_cast<Gtk::Button&>(named(c.button)).clicked();
        } else {
            root->modalLayer().backdropPress();
        }
        settle(250);
        const auto& open = HoroscopeManager::horoscopes();
        // Looks for this very object, not for one with an equal name: reaching the end of the list
        // means it was closed.
        EXPECT_EQ(std::find(open.begin(), open.end(), a) == open.end(), c.closed);
        EXPECT_EQ(count("horoscopes"), c.stored ? 1 : 0);
        // The flag is cleared only by a successful save. After "No" the horoscope is closed, yet
        // the object still counts as modified.
        EXPECT_EQ(a->isModified, !c.stored);
        if (c.failingSave) {
            ASSERT_GE(root->toastLayer().count(), 1u);
            EXPECT_NE(root->toastLayer().messages().back().find("same houses"), std::string::npos);
        }
        // The backdrop and the failing save leave the horoscope open, so the list is emptied
        // before the next round opens its own.
        HoroscopeManager::closeAll();
        settle();
    }
}

TEST_F(HomeScreenTest, ShortcutsActOnlyWhileTheLayerHoldsTheFocus) {
    // The handlers below refer to these locals; TearDown drops the handlers again through
    // resetForTests.
    int opened = 0, previews = 0;
    HomeActions::get().openHoroscope = [&] { ++opened; };
    HomeActions::get().horoscopesPreview = [&] { ++previews; };
    auto* entry = Gtk::manage(new Gtk::Entry());
    entry->set_name("probe-entry");
    HomeActions::get().welcomePage = [entry](HomeHost&) { return entry; };
    // SetUp's window was built before the welcome page was set, so a second one is made to take up
    // the entry.
    makeWindow(ThemeMode::light, 1100, 720);
    ASSERT_TRUE(has("probe-entry"));

    press(GDK_KEY_O, GdkModifierType(GDK_CONTROL_MASK | GDK_LOCK_MASK));  // Caps Lock gives the capital
    EXPECT_EQ(opened, 1);
    // The key value is the same capital O as before; only the modifier differs. Caps Lock is
    // ignored when the shortcut is matched, Shift is not, so the count stays at 1.
    press(GDK_KEY_O, GdkModifierType(GDK_CONTROL_MASK | GDK_SHIFT_MASK));
    EXPECT_EQ(opened, 1) << "Ctrl+Shift+O does nothing";
    press(GDK_KEY_Tab, GDK_CONTROL_MASK);
    EXPECT_EQ(previews, 1) << "Ctrl+Tab reaches the layer, not the focus chain";
    EXPECT_TRUE(home->is_focus());

    // From here the entry holds the focus, and the same keys that worked above must pass the layer
    // by: the count is still 1 after Ctrl+O.
    entry->grab_focus();
    press(GDK_KEY_F1);
    EXPECT_FALSE(home->isHelpCardShown()) << "a focused entry keeps F1";
    press(GDK_KEY_o, GDK_CONTROL_MASK);
    EXPECT_EQ(opened, 1);
    // A change of the screen does not take the focus from the entry.
    Events::trigger(EventNames::SYNC_READY);
    settle();
    EXPECT_TRUE(entry->is_focus());

    // Hands the keys back to the layer, so the next Ctrl+O brings the count from 1 to 2.
    home->grab_focus();
    press(GDK_KEY_F1);
    EXPECT_TRUE(home->isHelpCardShown());
    press(GDK_KEY_o, GDK_CONTROL_MASK);
    EXPECT_EQ(opened, 2) << "shortcuts work while the card is shown";
    EXPECT_TRUE(home->isHelpCardShown());
    press(GDK_KEY_Escape);
    EXPECT_FALSE(home->isHelpCardShown());
    settle();
    EXPECT_TRUE(home->is_focus()) << "the focus comes back from the card";
}

TEST_F(HomeScreenTest, AnEntryNobodyFilledSaysItIsNotAvailableYet) {
    // SetUp has reset the actions and this test fills none, so the key ends in the default answer.
    press(GDK_KEY_F10);
    ASSERT_EQ(root->toastLayer().count(), 1u);
    EXPECT_EQ(root->toastLayer().messages()[0], "This function is not available yet.");
}

TEST_F(HomeScreenTest, TheHelpCardHasFiveRowsInTwoColumnsAndNineInOne) {
    press(GDK_KEY_F1);
    ASSERT_TRUE(home->helpCard());
    // Nine entries in two columns need five rows, the last one half filled; in one column they
    // need nine.
    EXPECT_EQ(home->helpCard()->rowCount(), 5);
    // Names count from 0, so 8 is the ninth and last entry.
    EXPECT_EQ(label(named("help-key-8")).get_text(), "Tab");
    EXPECT_TRUE(named("help-key-8").get_style_context()->has_class("nb-key-bubble-inverted"));
    EXPECT_FALSE(named("help-modifier-8").get_style_context()->has_class("nb-key-bubble-inverted"));
    EXPECT_TRUE(named("help-modifier-0").get_style_context()->has_class("nb-key-bubble-inverted"));
    shoot("help-card-wide-light.png");
    // F1 toggles the card. It has to be closed here, or the F1 after the resize would hide it
    // instead of showing it in the narrow layout.
    press(GDK_KEY_F1);
    EXPECT_FALSE(home->isHelpCardShown());

    resize(600, 720);
    press(GDK_KEY_F1);
    ASSERT_TRUE(home->helpCard());
    EXPECT_EQ(home->helpCard()->rowCount(), 9);
    shoot("help-card-narrow-light.png");
}

// The pictures: the empty screen and an open chart, wide and narrow, light
// and dark; and the help card in the dark.
TEST_F(HomeScreenTest, PicturesWideAndNarrowLightAndDark) {
    struct Shot {
        ThemeMode mode;
        int width;
        const char* name;
    };
    const Shot shots[] = {{ThemeMode::light, 1100, "wide-light"},
                          {ThemeMode::dark, 1100, "wide-dark"},
                          {ThemeMode::light, 600, "narrow-light"},
                          {ThemeMode::dark, 600, "narrow-dark"}};
    for (const auto& s : shots) {
        SCOPED_TRACE(s.name);
        // A new window also resets the horoscope manager, so each round starts without the chart
        // the last one opened and the empty picture is really empty.
        makeWindow(s.mode, s.width, 720);
        // The caption changes its layout at a width of 650: 1100 gives the wide height, 600 the
        // narrow one.
        EXPECT_EQ(home->caption().get_allocated_height(),
                  s.width >= 650 ? CaptionBar::WIDE_HEIGHT : CaptionBar::NARROW_HEIGHT);
        shoot(std::string("home-empty-") + s.name + ".png");
        HoroscopeManager::open(budapestChart("Anna"));
        settle(400);
        EXPECT_EQ(home->body()->get_name(), "home-chart");
        // The narrow save button must be there in the narrow layout and absent in the wide one, so
        // both directions are checked at once.
        EXPECT_EQ(has("toolbar-save-narrow"), s.width < 650);
        shoot(std::string("home-chart-") + s.name + ".png");
        // The light cards are saved by the help card test under the same name pattern, so only the
        // dark ones are taken here.
        if (s.mode == ThemeMode::dark) {
            press(GDK_KEY_F1);
            shoot(std::string("help-card-") + s.name + ".png");
        }
    }
}

}  // namespace
}  // namespace nb::ui_test

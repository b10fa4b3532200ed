// The library's screens in the real window with a real library: the welcome
// page (with and without recent horoscopes, hiding the list, the footer),
// the quick search opening a chart, the open dialog in both views (letter
// groups, tag cards, back steps, opening, editing and deleting rows) and the
// search filters. Saves pictures of each, light and dark.
#include <gdk/gdkkeysyms.h>

#include "controllers/library_edit.h"
#include "session/library_fixture.h"
#include "home_fixture.h"
#include "models/radix_horoscope.h"
#include "ui/dialogs/edit_horoscope_dialog.h"
#include "ui/dialogs/open_horoscope_dialog.h"
#include "ui/dialogs/search_filters_dialog.h"
#include "support/test_home.h"
#include "ui/screens/home_page.h"
#include "ui/screens/my_app.h"
#include "ui/widgets/index_bar.h"
#include "visible_box.h"

namespace nb::ui_test {
namespace {

// Works the library's screens as a user would, by clicks, keys and calls on the widgets, and
// compares what they show with what is stored. A test fills the library first and then calls
// remake(), so that the new welcome page is built over the filled library; openDialog() goes on
// from that page and returns once the list has loaded. page(), dialog() and filters() search the
// current window on each call and give null if nothing is found, which is how the tests wait for a
// dialog to appear or to close. Settings and the language outlive a window, so tests that change
// them also check or restore them.
class LibraryScreens : public HomeScreenTest {
protected:
    void SetUp() override {
        HomeScreenTest::SetUp();
        // Hiding the recent list and the view mode are stored in the settings.
        if (!App::hasKeyStorage()) App::openKeyStorage(test_support::freshDirectory("library-ui-prefs") / "p.json");
        // Installed here because remake() waits for this page to appear in the window it makes.
        HomePage::install();
    }
    // The welcome page again, after the library or the theme changed.
    void remake(ThemeMode mode = ThemeMode::light, int width = 1100, int height = 720) {
        makeWindow(mode, width, height);
        ASSERT_TRUE(waitFor([&] { return page() != nullptr; }));
        settle(200);
    }
    HomePage* page() { return dynamic_cast<HomePage*>(findByName(*root, "home-page")); }
    OpenHoroscopeDialog* dialog() { return dynamic_cast<OpenHoroscopeDialog*>(findByName(*root, "open-horoscope-dialog")); }
    SearchFiltersDialog* filters() { return dynamic_cast<SearchFiltersDialog*>(findByName(*root, "search-filters-dialog")); }
    OpenHoroscopeDialog& openDialog() {
        dynamic_cast<Gtk::Button&>(named("home-open")).clicked();
        // EXPECT is used because gtest's ASSERT macros return without a value, which a method
        // returning a reference does not allow.
        EXPECT_TRUE(waitFor([&] { return dialog() && dialog()->page().model().loadedOnce(); }));
        settle(200);
        return *dialog();
    }
    void type(const std::string& text) {
        // One key press is sent for each byte, so this serves ASCII only: "ann" is three presses,
        // while "á" is two bytes in UTF-8 and would arrive as two wrong letters. Accented text is
        // put in with set_text() instead. The cast keeps bytes above 127 from turning negative.
        for (char c : text) pressKey(window(), gdk_unicode_to_keyval(static_cast<unsigned char>(c)));
        settle(60);
    }
    // A picture once the layouts the last step asked for are done.
    void snap(const std::string& name) {
        settle(200);
        shoot(name);
    }
    // The window as it is on the screen: the suggestion panel and the menus
    // are windows of their own, which drawing the root view leaves out.
    void snapScreen(const std::string& name) {
        settle(200);
        GdkWindow* w = window().get_window()->gobj();
        // GDK returns a new reference that this method owns and releases after saving, or null if
        // the window could not be read.
        GdkPixbuf* shot = gdk_pixbuf_get_from_window(w, 0, 0, gdk_window_get_width(w), gdk_window_get_height(w));
        ASSERT_TRUE(shot);
        gdk_pixbuf_save(shot, (screenshotDir() / name).c_str(), "png", nullptr, nullptr);
        g_object_unref(shot);
    }
    // The stored id of each horoscope by its name, as fillLibrary() returns them. Opening by id
    // reads the stored horoscope itself, apart from what a list shows. Indexing with a name that
    // is not there would add it with id 0.
    std::map<std::string, int> ids;
};

TEST_F(LibraryScreens, TheWelcomePageOfAnEmptyLibraryHasNoRecentBlock) {
    remake();
    // A failed assertion inside remake() ends only remake(), so the page is asserted again before
    // it is used.
    ASSERT_TRUE(page());
    EXPECT_FALSE(page()->recentBlock().get_visible());
    EXPECT_EQ(page()->syncLabel().get_text(), "Last synchronized: never");
    // Only the leading letter is compared, so a new version number does not break the test.
    EXPECT_EQ(page()->versionLabel().get_text().substr(0, 1), "v");
    EXPECT_LE(page()->quickSearch().get_allocated_width(), QuickSearchTextField::MAX_WIDTH);
    EXPECT_EQ(dynamic_cast<Gtk::Button&>(named("home-transit")).get_label(), "Current transit");
    snap("welcome-empty-light.png");
    remake(ThemeMode::dark);
    snap("welcome-empty-dark.png");
}

TEST_F(LibraryScreens, TheRecentListCanBeHiddenAndTheChoiceIsKept) {
    ids = test_support::fillLibrary();
    // The recent list is brought up to date before the page is made, so that the page finds the
    // horoscopes just stored.
    HoroscopeManager::refreshRecentList();
    remake();
    ASSERT_TRUE(page()->recentBlock().get_visible());
    EXPECT_EQ(page()->recentToggle().get_label(), "hide");
    // The library holds more horoscopes than are listed: the row numbered 4 is there and the row
    // numbered 5 is not.
    EXPECT_TRUE(has("recent-4"));
    EXPECT_FALSE(has("recent-5"));
    snap("welcome-recent-light.png");
    page()->recentToggle().clicked();
    settle();
    // The stored setting is checked as well as the widgets, because the page made below can know
    // the choice only from there.
    EXPECT_FALSE(App::settings.isRecentListVisible);
    EXPECT_TRUE(named("recent-hidden").get_visible());
    EXPECT_EQ(dynamic_cast<Gtk::Label&>(named("recent-hidden")).get_text(), "List hidden");
    EXPECT_EQ(page()->recentToggle().get_label(), "show");
    // a new page (as after a restart) keeps the choice
    remake(ThemeMode::dark);
    EXPECT_TRUE(named("recent-hidden").get_visible());
    // Showing the list again checks the way back and also leaves the setting as the test found it.
    page()->recentToggle().clicked();
    settle();
    EXPECT_TRUE(App::settings.isRecentListVisible);
    snap("welcome-recent-dark.png");
}

TEST_F(LibraryScreens, TheQuickSearchSuggestsAndOpensTheChosenHoroscope) {
    ids = test_support::fillLibrary();
    remake();
    auto& search = page()->quickSearch();
    // The keys are sent to the window, which passes them to the widget with the focus, so the
    // entry must have it before typing.
    search.entry().grab_focus();
    settle(60);
    type("ann");
    ASSERT_TRUE(waitFor([&] { return search.panelShown(); }));
    EXPECT_EQ(search.rows().get_children().size(), 5u);
    settle(100);
    snapScreen("quick-search-light.png");
    // Down and Return take the keyboard's way through the panel; a current horoscope that is no
    // longer null shows that the choice was opened.
    pressKey(window(), GDK_KEY_Down);
    pressKey(window(), GDK_KEY_Return);
    ASSERT_TRUE(waitFor([&] { return HoroscopeManager::current() != nullptr; }));
    EXPECT_EQ(HoroscopeManager::current()->name, "anna");
}

TEST_F(LibraryScreens, TheOpenDialogListsGroupsAndOpensARow) {
    ids = test_support::fillLibrary();
    remake();
    auto& d = openDialog();
    auto& list = d.page().listView();
    EXPECT_EQ(list.letters().groups.front().letter, "#");
    // The index bar has one letter for each group, so a position in the bar is also a group's
    // number.
    EXPECT_EQ(list.indexBar().letters().size(), list.letters().groups.size());
    EXPECT_EQ(d.page().searchHint().get_text(), "Searching among 36 horoscopes.");
    EXPECT_LE(d.get_allocated_width(), OpenHoroscopeDialog::MAX_WIDTH);
    snap("open-dialog-list-light.png");
    // a window narrower than 800 pixels: the dialog fills it, square
    resize(700, 600);
    settle(200);
    EXPECT_TRUE(d.get_style_context()->has_class("nb-dialog-full"));
    EXPECT_EQ(d.get_allocated_width(), root->get_allocated_width());
    snap("open-dialog-narrow-light.png");
    resize(1100, 720);
    settle(200);
    EXPECT_FALSE(d.get_style_context()->has_class("nb-dialog-full"));
    // the index bar scrolls to a group
    list.scrollToGroup(5);
    settle();
    // The list and its bar must agree on the group: the list works it out from where it is
    // scrolled, and the bar marks it.
    EXPECT_EQ(list.currentGroup(), 5u);
    EXPECT_EQ(list.indexBar().current(), 5u);
    // typing narrows the list (case folded, accents not)
    d.page().searchField().set_text("ádám");
    settle();
    // Asserted, because the next line reads the first element.
    ASSERT_EQ(list.horoscopes().size(), 1u);
    EXPECT_EQ(list.horoscopes()[0]->name, "Ádám");
    // a tap on the row opens it and closes the dialog
    const auto line = list.line(1);
    ASSERT_FALSE(line.header);
    // The click lands 20 pixels below the row's upper edge, at the place where the list itself
    // says the line is drawn.
    click(list.canvas(), 40, list.lineY(1) + 20);
    ASSERT_TRUE(waitFor([&] { return HoroscopeManager::current() != nullptr; }));
    EXPECT_EQ(HoroscopeManager::current()->name, "Ádám");
    EXPECT_TRUE(waitFor([&] { return dialog() == nullptr; }));
}

// The list keeps no line per row: each line is made from the groups when it
// is asked for, and is where it is drawn and found.
TEST_F(LibraryScreens, TheListsLinesAreEachGroupsHeaderThenItsRowsWhereverItIsScrolled) {
    ids = test_support::fillLibrary();
    remake();
    auto& d = openDialog();
    auto& list = d.page().listView();
    const auto& groups = list.letters().groups;
    std::size_t i = 0, row = 0;
    double top = 0;
    for (std::size_t g = 0; g < groups.size(); ++g) {
        const auto header = list.line(i++);
        EXPECT_TRUE(header.header);
        EXPECT_EQ(header.group, g);
        EXPECT_EQ(header.top, top);
        top += LibraryListView::HEADER_HEIGHT;
        for (const auto& h : groups[g].horoscopes) {
            const auto line = list.line(i++);
            EXPECT_FALSE(line.header);
            EXPECT_EQ(line.group, g);
            EXPECT_EQ(line.horoscope, h);
            // The flat list must hold the same horoscopes in the same order as the groups read one
            // after the other.
            EXPECT_EQ(line.horoscope, list.horoscopes().at(row++));
            EXPECT_EQ(line.top, top);
            top += LibraryListView::ROW_HEIGHT;
        }
    }
    EXPECT_EQ(row, 36u);
    EXPECT_EQ(list.lineCount(), i);
    // After the loop i is one past the last line, the first index that must be refused.
    EXPECT_THROW(list.line(i), std::out_of_range);
    // The scroll range must equal the summed heights; otherwise the end could not be reached or
    // would be followed by empty space.
    EXPECT_EQ(list.adjustment()->get_upper(), top);
    const double page = list.canvas().get_allocated_height();
    // The positions are the start, two in the middle that can cut through a line, and the last
    // one, where the end of the content meets the lower edge of the view.
    for (double value : {0.0, 500.0, 777.0, top - page}) {
        list.adjustment()->set_value(value);
        for (std::size_t k = 0; k < list.lineCount(); ++k) {
            const double y = list.lineY(k), height = list.line(k).height();
            // Lines wholly above or below the view are passed over.
            if (y + height <= 0 || y >= page) continue;
            // The upper edge belongs to the line itself, but it can be probed only if it is not
            // above the view.
            if (y >= 0) {
                EXPECT_EQ(list.lineAt(y), k) << value;
            }
            // The probe is half a pixel above the lower edge, because the edge itself is already
            // the top of the next line.
            EXPECT_EQ(list.lineAt(y + height - 0.5), k) << value;
        }
        // Scrolled to 500, y = -501 is one pixel above the content, and y = top - 500 is the first
        // point below it; neither may find a line.
        EXPECT_FALSE(list.lineAt(-value - 1));
        EXPECT_FALSE(list.lineAt(top - value));
    }
    // The keys move the selection over the rows, past the headers.
    list.adjustment()->set_value(0);
    list.focusFirstRow();
    settle();
    EXPECT_EQ(list.selectedLine(), 1u);
    for (std::size_t expected : {2u, 3u, 5u}) {  // "#" has three rows, then the header of "A"
        press(GDK_KEY_Down);
        EXPECT_EQ(list.selectedLine(), expected);
    }
    press(GDK_KEY_End);
    EXPECT_EQ(list.selectedLine(), list.lineCount() - 1);
    // End must also scroll, so that the last row is wholly inside the view and not just selected.
    EXPECT_LE(list.lineY(list.lineCount() - 1) + LibraryListView::ROW_HEIGHT, page);
    press(GDK_KEY_Home);
    EXPECT_EQ(list.selectedLine(), 1u);
    // Home goes back to the very top, so that the first group's header is in view and not only the
    // selected row under it.
    EXPECT_EQ(list.adjustment()->get_value(), 0);
}

TEST_F(LibraryScreens, TheIndexBarAndItsMarkerAreWhollyInViewAtEveryWidth) {
    ids = test_support::fillLibrary();
    for (ThemeMode mode : {ThemeMode::light, ThemeMode::dark})
        for (int width : {1600, 1000, 700, 600, 480}) {  // the welcome page keeps the window 480 wide at least
            remake(mode, width, 720);
            auto& d = openDialog();
            auto& list = d.page().listView();
            list.scrollToGroup(2);
            settle(200);
            // Asserted before measuring, so that the pictures and boxes are of a bar whose marker
            // has moved to the third group.
            ASSERT_EQ(list.indexBar().current(), 2u);
            IndexBar& bar = list.indexBar();
            const ScreenBox own = boxOf(bar), seen = visibleBoxOf(bar);
            EXPECT_EQ(own.width(), IndexBar::WIDTH) << width;
            EXPECT_EQ(seen.left, own.left) << "the bar is cut at " << width;
            EXPECT_EQ(seen.right, own.right) << "the bar is cut at " << width;
            EXPECT_GE(seen.top, 0);
            EXPECT_LE(seen.bottom, root->get_allocated_height());
            snap("open-dialog-index-" + std::to_string(width) + (mode == ThemeMode::dark ? "-dark" : "-light") + ".png");
            // The dialog belongs to this window, so it is closed before the next remake() replaces
            // the window.
            d.close();
            settle(200);
        }
}

TEST_F(LibraryScreens, TheTagViewOpensATagAndStepsBack) {
    ids = test_support::fillLibrary();
    remake();
    auto& d = openDialog();
    auto& p = d.page();
    p.showViewMenu();
    settle();
    dynamic_cast<Gtk::Button&>(*findByName(p.viewMenu().popover(), "library-view-tags")).clicked();
    settle(200);
    EXPECT_EQ(App::settings.openHoroscopeViewMode, ViewMode::tags);
    EXPECT_EQ(p.body().get_visible_child(), &p.tagView());
    EXPECT_EQ(dynamic_cast<Gtk::Label&>(*findByName(p.tagView(), "tag-count-0")).get_text(), "13 horoscopes");
    snap("open-dialog-tags-light.png");
    p.tagView().openTag("család");
    settle();
    // The hint counts what a search would go through now: 8 horoscopes inside the opened tag, and
    // all 36 again after the step back.
    EXPECT_EQ(p.searchHint().get_text(), "Searching among 8 horoscopes.");
    EXPECT_EQ(p.tagView().list().horoscopes().size(), 8u);
    snap("open-dialog-tag-open-light.png");
    // Back goes one step at a time: the first click leaves the tag and keeps the dialog, the
    // second closes the dialog.
    p.backButton().clicked();
    settle();
    EXPECT_FALSE(p.tagView().openedTag());
    EXPECT_EQ(p.searchHint().get_text(), "Searching among 36 horoscopes.");
    p.backButton().clicked();
    EXPECT_TRUE(waitFor([&] { return dialog() == nullptr; }));
    // the next showing starts in the stored mode, in the dark too
    remake(ThemeMode::dark);
    auto& again = openDialog();
    EXPECT_EQ(again.page().body().get_visible_child(), &again.page().tagView());
    snap("open-dialog-tags-dark.png");
    // a language change reaches the open dialog at once
    MyApp::setLocale("hu");
    settle(200);
    EXPECT_EQ(dynamic_cast<Gtk::Label&>(*findByName(again.page().tagView(), "tag-count-0")).get_text(), "13 képlet");
    EXPECT_EQ(again.page().searchHint().get_text(), "Keresés 36 db képlet között.");
    snap("open-dialog-tags-dark-hu.png");
    // The language is the program's, not the dialog's, so it is set back to English, which the
    // texts expected by the other tests here need.
    MyApp::setLocale("en");
    settle(200);
    again.page().model().setViewMode(ViewMode::list);
    settle(200);
    snap("open-dialog-list-dark.png");
}

TEST_F(LibraryScreens, EditingInTheLibrarySavesAndRefusesWhileTheOpenCopyIsModified) {
    ids = test_support::fillLibrary();
    remake();
    // until the editor is installed, its entry says it is not available
    auto& d = openDialog();
    // The row is looked up by name in the model's present entries each time, because a save can
    // change them; the result is null if no entry has the name.
    auto row = [&](const std::string& name) {
        for (const auto& h : d.page().model().loaded())
            if (h->name == name) return h;
        return LibraryEntryPtr();
    };
    int edits = 0;
    // This action takes the editor's place: it renames the horoscope and saves at once, so that
    // the page's own part of an edit is tested without a form. The counter shows whether the page
    // got as far as calling it.
    HomeActions::get().editStoredHoroscope = [&](RadixHoroscopePtr h, std::function<void(RadixHoroscopePtr)> onSave) {
        ++edits;
        h->name = h->name + " (edited)";
        onSave(h);
    };
    d.page().onEdit(row("Gizella"));
    ASSERT_TRUE(waitFor([&] { return row("Gizella (edited)") != nullptr; }));
    // The list showing the new name is not enough; reading by id shows that it was stored.
    EXPECT_EQ(RadixHoroscope::open(ids["Gizella"])->name, "Gizella (edited)");
    // a modified open copy refuses the edit with its name
    HoroscopeManager::open(RadixHoroscope::open(ids["Imre"]));
    // Marking the open copy as modified stands for changes not yet saved, which an edit of the
    // stored horoscope would conflict with.
    HoroscopeManager::current()->isModified = true;
    settle();
    EXPECT_THROW(d.page().onEdit(row("Imre")), AppError);
    // The count is still 1, from Gizella: the refusal came before the editor was called.
    EXPECT_EQ(edits, 1);
    // a failing save shows its message and the list shows what is stored
    std::string refusal;
    HomeActions::get().editStoredHoroscope = [&](RadixHoroscopePtr h, std::function<void(RadixHoroscopePtr)> onSave) {
        // The byte 0xFF never occurs in valid UTF-8, so this name gives the save something to
        // refuse.
        h->name = std::string("bad \xff name");
        try {
            // The failure comes back to the editor as an exception out of onSave, so the editor
            // has to catch it to keep its form open.
            onSave(h);
        } catch (const AppError& e) {
            refusal = e.what();  // the editor shows it and keeps its form
        }
    };
    d.page().onEdit(row("Lajos"));
    settle(300);
    EXPECT_FALSE(refusal.empty());
    EXPECT_TRUE(row("Lajos") != nullptr);
    // The horoscope handed to the editor was already renamed in memory, so this checks that the
    // refused name did not reach the store.
    EXPECT_EQ(RadixHoroscope::open(ids["Lajos"])->name, "Lajos");
}

TEST_F(LibraryScreens, TheEditorStoresALibraryEditAndTheUnmodifiedOpenCopyFollows) {
    ids = test_support::fillLibrary();
    EditHoroscopeDialog::install();
    HomePage::install();
    remake();
    HoroscopeManager::open(RadixHoroscope::open(ids["Nándor"]));
    // The pointer is kept from before the edit, so the later check proves that this very object
    // was changed and not replaced by a new one.
    const HoroscopePtr copy = HoroscopeManager::current();
    settle();
    auto& d = [&]() -> OpenHoroscopeDialog& {
        // The dialog is opened through the action here because a chart is already open, while
        // openDialog() starts from the welcome page's button.
        HomeActions::run(HomeActions::get().openHoroscope);
        EXPECT_TRUE(waitFor([&] { return dialog() && dialog()->page().model().loadedOnce(); }));
        settle(200);
        return *dialog();
    }();
    LibraryEntryPtr row;
    for (const auto& h : d.page().model().loaded())
        if (h->name == "Nándor") row = h;
    ASSERT_TRUE(row);
    d.page().onEdit(row);
    ASSERT_TRUE(waitFor([&] { return has("editor.name"); }));
    settle(200);
    auto& name = dynamic_cast<Gtk::Entry&>(named("editor.name"));
    name.set_text("Nándor Ferenc");
    snap("library-edit-light.png");
    dynamic_cast<Gtk::Button&>(named("editor.ok")).clicked();
    // Reading by the old id shows that the edit changed the stored horoscope in place and did not
    // add another.
    ASSERT_TRUE(waitFor([&] { return RadixHoroscope::open(ids["Nándor"])->name == "Nándor Ferenc"; }));
    ASSERT_TRUE(waitFor([&] {
        for (const auto& h : d.page().model().loaded())
            if (h->name == "Nándor Ferenc") return true;
        return false;
    }));
    EXPECT_EQ(copy->name, "Nándor Ferenc");  // the open copy took the edit
    EXPECT_EQ(HoroscopeManager::horoscopes().size(), 1u);  // nothing more was opened
    EXPECT_TRUE(dialog() != nullptr);                      // the open dialog stays
}

TEST_F(LibraryScreens, DeletingARowAsksFirst) {
    ids = test_support::fillLibrary();
    remake();
    auto& d = openDialog();
    LibraryEntryPtr piroska;
    for (const auto& h : d.page().model().loaded())
        if (h->name == "Piroska") piroska = h;
    ASSERT_TRUE(piroska);
    d.page().onDelete(piroska);
    settle();
    // onDelete() only asks; the row goes after the question is answered with OK.
    ASSERT_TRUE(has("dialog-ok"));
    dynamic_cast<Gtk::Button&>(named("dialog-ok")).clicked();
    // One of 36 is gone, and the wait also requires that loading has ended, so that the count is
    // not read in the middle of a reload.
    ASSERT_TRUE(waitFor([&] { return d.page().model().loaded().size() == 35u && !d.page().model().loading(); }));
    EXPECT_THROW(RadixHoroscope::open(ids["Piroska"]), std::exception);
}

TEST_F(LibraryScreens, FiltersNarrowTheListOnlyOnOk) {
    ids = test_support::fillLibrary();
    remake();
    auto& d = openDialog();
    auto chip = [&](const std::string& name) -> Gtk::ToggleButton& {
        // The dialog is looked up on each call, because every opening makes a new one and a kept
        // reference would point to the closed one.
        return dynamic_cast<Gtk::ToggleButton&>(*findByName(*filters(), name));
    };
    auto tagChip = [&](const std::string& label) -> Gtk::ToggleButton& {
        // The chips are numbered, not named after their tags, so the search goes by label. It ends
        // only at a match, so the label must be one of those shown.
        for (int i = 0;; ++i) {
            auto& c = chip("tag-chip-" + std::to_string(i));
            if (c.get_label() == label) return c;
        }
    };
    d.page().filterButton().clicked();
    ASSERT_TRUE(waitFor([&] { return filters() != nullptr; }));
    settle(200);
    chip("pattern-chip-nagytrigon").set_active(true);
    chip("pattern-chip-sarkany").set_active(true);
    tagChip("család").set_active(true);
    snap("filters-light.png");
    // Cancel leaves everything
    dynamic_cast<Gtk::Button&>(named("filters-cancel")).clicked();
    ASSERT_TRUE(waitFor([&] { return filters() == nullptr; }));
    EXPECT_TRUE(d.page().model().filters().empty());
    EXPECT_EQ(d.page().model().loaded().size(), 36u);
    // OK applies them
    d.page().filterButton().clicked();
    ASSERT_TRUE(waitFor([&] { return filters() != nullptr; }));
    settle(100);
    // The choice dropped with Cancel must not come back: a new dialog starts from the filters that
    // were applied, and there are none yet.
    EXPECT_FALSE(chip("pattern-chip-nagytrigon").get_active());
    chip("pattern-chip-nagytrigon").set_active(true);
    chip("pattern-chip-sarkany").set_active(true);
    tagChip("család").set_active(true);
    dynamic_cast<Gtk::Button&>(named("filters-ok")).clicked();
    // Closing and reloading are waited for together, since the narrowed list of 3 arrives only
    // after OK was handled.
    ASSERT_TRUE(waitFor([&] { return filters() == nullptr && d.page().model().loaded().size() == 3u; }));
    // shown selected the next time; Clear and OK list everything again
    d.page().filterButton().clicked();
    ASSERT_TRUE(waitFor([&] { return filters() != nullptr; }));
    settle(100);
    EXPECT_TRUE(chip("pattern-chip-sarkany").get_active());
    EXPECT_TRUE(tagChip("család").get_active());
    // Clear only resets the chips in the dialog; the list stays narrowed until OK applies the
    // empty choice.
    dynamic_cast<Gtk::Button&>(named("filters-clear")).clicked();
    EXPECT_FALSE(chip("pattern-chip-sarkany").get_active());
    dynamic_cast<Gtk::Button&>(named("filters-ok")).clicked();
    ASSERT_TRUE(waitFor([&] { return filters() == nullptr && d.page().model().loaded().size() == 36u; }));
    // and in the dark
    remake(ThemeMode::dark);
    auto& dark = openDialog();
    dark.page().filterButton().clicked();
    ASSERT_TRUE(waitFor([&] { return filters() != nullptr; }));
    settle(200);
    chip("pattern-chip-stellium").set_active(true);
    tagChip("work").set_active(true);
    settle();
    snap("filters-dark.png");
}

}  // namespace
}  // namespace nb::ui_test

// The horoscope editor dialog on the virtual display: a new horoscope typed
// in and opened, an open one confirmed or cancelled, refusals that keep the
// dialog open, and pictures of both tabs.
#include "ui/dialogs/edit_horoscope_dialog.h"

#include <gdk/gdkkeysyms.h>

#include "editor_fixture.h"
#include "models/radix_horoscope.h"
#include "ui/themes/theme_mode_service.h"

namespace nb::ui_test {
namespace {

// The tests drive the dialog through widget names: type() enters text, settle() lets the main loop
// run, and the checks then read the widgets, the page's model or the horoscope. HoroscopeManager
// is state shared between tests, so the base fixture resets it and empties the library tables
// before each one.
class EditHoroscopeDialogs : public EditorTest {
protected:
    // Looks the dialog up afresh on each call. dynamic_cast of null is null, so a dialog that is
    // not there and a widget of another type both come back as null.
    EditHoroscopeDialog* shown() {
        Gtk::Widget* w = findByName(*root, "edit-horoscope-dialog");
        return dynamic_cast<EditHoroscopeDialog*>(w);
    }
    // Clicks a button only while its label is still the "more" text, so a section already opened
    // is left as it is.
    void expandAll() {
        for (const char* name : {"editor.basicSection.more", "editor.timeSection.more", "editor.placeSection.more"}) {
            auto& more = button(name);
            if (more.get_label() == Texts::get().btnEditorMore()) more.clicked();
        }
        settle();
    }
    // The dateTime is the clock reading at the place, although it is built with DateTime::utc; the
    // zone travels separately in the location. GeoPosition takes the longitude first: 19.04 east,
    // 47.50 north.
    static std::shared_ptr<RadixHoroscope> budapest(const std::string& name) {
        auto h = std::make_shared<RadixHoroscope>(DateTime::utc(1990, 5, 17, 14, 30));
        h->name = name;
        h->location = GeoLocation("Budapest", "Magyarország", GeoPosition(19.0408, 47.4979), "Europe/Budapest");
        h->tags = {"család"};
        return h;
    }
};

TEST_F(EditHoroscopeDialogs, ANewHoroscopeTypedInOpensAsTheCurrentOne) {
    fillHome();
    // An optional around the pointer tells a callback that has not run yet from one that ran with
    // null.
    std::optional<RadixHoroscopePtr> done;
    EditHoroscopeDialog::open(nullptr, {}, false, [&](RadixHoroscopePtr h) { done = h; });
    settle();
    ASSERT_TRUE(shown());
    expandAll();
    // A new horoscope's fields start at 0, the name has the focus.
    EXPECT_EQ(entry("editor.year").get_text(), "0");
    EXPECT_TRUE(entry("editor.name").has_focus());

    type("editor.name", "Kovács Anna");
    type("editor.year", "1985");
    type("editor.month", "3");
    type("editor.day", "21");
    type("editor.hour", "6");
    type("editor.minute", "15");
    // Letters do not get into a number field; 13 is no month.
    type("editor.minute", "x");
    // type() empties the field before it inserts, so a refused letter leaves it blank instead of
    // at the earlier 15. That is why 15 is typed once more below.
    EXPECT_EQ(entry("editor.minute").get_text(), "");
    type("editor.minute", "15");
    type("editor.month", "13");
    // Both digits arrive as one insertion and are refused together; a filter that kept the first
    // would leave "1" here.
    EXPECT_EQ(entry("editor.month").get_text(), "");
    type("editor.month", "3");
    type("editor.settlement", "Szeged");
    type("editor.country", "Magyarország");
    type("editor.latitude.degrees", "46");
    type("editor.latitude.minutes", "15");
    type("editor.longitude.degrees", "20");
    type("editor.longitude.minutes", "9");
    auto& tag = entry("editor.tags");
    tag.set_text("család");
    // Activating the entry is what Enter does in it; it turns the text into a tag, which is
    // checked on the finished horoscope below.
    tag.activate();
    settle();
    auto* dialog = shown();
    ASSERT_TRUE(dialog);
    // Nothing above sets the zone, so this value was proposed from the place. On 21 March 1985
    // summer time had not begun in Hungary, hence the shift of one hour and the label for no
    // summer time.
    EXPECT_EQ(dialog->page().model().timeZoneName, "Europe/Budapest");
    EXPECT_EQ(dialog->page().model().shiftDisplay(), (ShiftDisplay{false, 1, 0, 0}));
    EXPECT_EQ(dynamic_cast<Gtk::Label&>(named("editor.dst")).get_text(), Texts::get().lblEditorNoDst());
    saveScreenshot(*root, "editor_basic_light.png");

    button("editor.ok").clicked();
    // The callback is the sign that OK has gone through, so the test waits for it before it asks
    // the manager for the current horoscope.
    ASSERT_TRUE(waitFor([&] { return done.has_value(); }));
    pump();
    auto current = std::dynamic_pointer_cast<RadixHoroscope>(HoroscopeManager::current());
    ASSERT_TRUE(current);
    // The callback gets the very object that the manager holds, not an equal copy.
    EXPECT_EQ(*done, current);
    EXPECT_EQ(current->name, "Kovács Anna");
    EXPECT_EQ(current->dateTime, DateTime::utc(1985, 3, 21, 6, 15));
    EXPECT_EQ(current->location.city, "Szeged");
    // Degrees and minutes are joined into a decimal: 46 + 15/60 = 46.25, and 20 + 9/60 = 20.15.
    // The tolerance allows for floating-point rounding.
    EXPECT_NEAR(current->location.position.latitude, 46.25, 1e-9);
    EXPECT_NEAR(current->location.position.longitude, 20.15, 1e-9);
    EXPECT_EQ(current->location.timezone, "Europe/Budapest");
    EXPECT_EQ(current->tags, std::vector<std::string>{"család"});
    EXPECT_TRUE(current->isModified);
    // An id comes with saving, so the new horoscope is open and marked as modified but not yet in
    // the library.
    EXPECT_FALSE(current->id);
    ASSERT_TRUE(current->result);
    EXPECT_FALSE(root->modalLayer().isOpen());
}

// The dialog writes into the object it was given, so the test's own pointer h sees the new name
// once the editor has closed.
TEST_F(EditHoroscopeDialogs, EnterInTheNameFieldIsOk) {
    auto h = budapest("Enter");
    HoroscopeManager::open(h);
    settle();
    EditHoroscopeDialog::open(h);
    settle();
    type("editor.name", "Új név");
    entry("editor.name").activate();
    settle();
    EXPECT_FALSE(root->modalLayer().isOpen());
    EXPECT_EQ(h->name, "Új név");
    EXPECT_TRUE(h->isModified);
}

// Two rounds on one horoscope: the first edits both tabs and cancels, the second confirms without
// touching a field. The content must be the same after both, and only the second may set
// isModified.
TEST_F(EditHoroscopeDialogs, CancelLeavesTheHoroscopeAsItWasAndOkWithoutEditsMarksIt) {
    auto h = budapest("Béla");
    LifeEvent e(DateTime::utc(2001, 2, 3), h->location);
    e.name = "Költözés";
    e.analogies = {4};
    h->lifeEvents = {e};
    HoroscopeManager::open(h);
    settle();
    // The snapshot covers the whole content, life event included, so a single comparison finds a
    // change in any field it holds. isModified is not part of it: the map is equal below both with
    // the flag off and with it on, which is why the flag has its own checks.
    const Json before = h->toMap();

    EditHoroscopeDialog::open(h);
    settle();
    type("editor.name", "Más");
    type("editor.year", "1700");
    // Page 1 holds the life events. Cancel has to drop an added event and a ticked analogy as well
    // as the text typed on the first tab.
    shown()->page().notebook().set_current_page(1);
    settle();
    button("lifeEvents.new").clicked();
    settle();
    dynamic_cast<Gtk::CheckButton&>(named("lifeEvent.analogy.7")).set_active(true);
    button("editor.cancel").clicked();
    settle();
    EXPECT_FALSE(root->modalLayer().isOpen());
    EXPECT_EQ(h->toMap(), before);
    EXPECT_FALSE(h->isModified);

    // Kept before the second round to show that a pass through the form's separate fields and back
    // does not move the moment the chart is cast for.
    const double day = h->result->julianDay;
    EditHoroscopeDialog::open(h);
    settle();
    button("editor.ok").clicked();
    settle();
    EXPECT_FALSE(root->modalLayer().isOpen());
    EXPECT_EQ(h->toMap(), before);
    EXPECT_TRUE(h->isModified);
    EXPECT_DOUBLE_EQ(h->result->julianDay, day);
}

// One event with only a year is refused, then completed in the same open dialog and accepted, so
// the refusal must not lose what was typed.
TEST_F(EditHoroscopeDialogs, AnEventWithoutADateKeepsTheEditorOpenOnThatEvent) {
    auto h = budapest("Cili");
    HoroscopeManager::open(h);
    settle();
    EditHoroscopeDialog::open(h);
    settle();
    shown()->page().notebook().set_current_page(1);
    settle();
    // The horoscope has no events and "new" is not pressed: the event fields take typing at once,
    // and what is typed becomes the first event.
    type("lifeEvent.name", "Esküvő");
    type("lifeEvent.dateTime.year", "2005");
    button("editor.ok").clicked();
    settle();
    ASSERT_TRUE(root->modalLayer().isOpen());
    ASSERT_EQ(root->toastLayer().count(), 1u);
    // The message carries the event's name, so the user can tell which one is incomplete.
    EXPECT_NE(root->toastLayer().messages()[0].find("Esküvő"), std::string::npos);
    // A refused OK writes nothing into the horoscope, not even the part that was filled in.
    EXPECT_TRUE(h->lifeEvents.empty());
    type("lifeEvent.dateTime.month", "6");
    type("lifeEvent.dateTime.day", "12");
    button("editor.ok").clicked();
    settle();
    EXPECT_FALSE(root->modalLayer().isOpen());
    ASSERT_EQ(h->lifeEvents.size(), 1u);
    // No time was typed for the event, and it is stored at noon.
    EXPECT_EQ(h->lifeEvents[0].dateTime, DateTime::utc(2005, 6, 12, 12, 0));
}

TEST_F(EditHoroscopeDialogs, TheManualShiftIsEnteredUnderTheManualRuleOnly) {
    auto h = budapest("Kézi");
    HoroscopeManager::open(h);
    settle();
    EditHoroscopeDialog::open(h);
    settle();
    expandAll();
    // Until the manual rule is chosen the shift is computed, so its fields can be read but not
    // edited.
    EXPECT_FALSE(entry("editor.shiftHour").get_editable());
    auto& zoneType = dynamic_cast<Gtk::ComboBoxText&>(named("editor.zoneType"));
    // The ids in the box are the enum's numbers written as text, so the choice does not depend on
    // the order of the entries or on the language.
    zoneType.set_active_id(std::to_string(static_cast<int>(TimeZoneType::MANUAL)));
    settle();
    EXPECT_TRUE(entry("editor.shiftHour").get_editable());
    // The last computed shift stays until it is changed: summer time, +2.
    EXPECT_EQ(entry("editor.shiftHour").get_text(), "2");
    type("editor.shiftHour", "5");
    type("editor.shiftMinute", "30");
    button("editor.ok").clicked();
    settle();
    EXPECT_EQ(h->timeZoneType, TimeZoneType::MANUAL);
    // The offset is kept in seconds: 5 * 3600 + 30 * 60 = 19800 for a shift of 5:30.
    EXPECT_EQ(h->location.timezoneOffset, 5 * 3600 + 30 * 60);
}

TEST_F(EditHoroscopeDialogs, TheWholeFormFitsANarrowWindow) {
    window->resize(600, HEIGHT);
    // The new size reaches the root only as the main loop runs. Opening the dialog before that
    // would lay it out for the old width.
    ASSERT_TRUE(waitFor([&] { return root->get_allocated_width() == 600; }));
    EditHoroscopeDialog::open(nullptr);
    settle();
    expandAll();
    runFor(100);
    // Every field row narrows with the window: the dialog, its OK button
    // included, stays inside it and the window keeps its width.
    EXPECT_EQ(root->get_allocated_width(), 600);
    int x = 0, y = 0;
    auto& ok = button("editor.ok");
    // Puts the button's top left corner into the root's coordinates, so x plus its width is its
    // right edge in the window.
    ASSERT_TRUE(ok.translate_coordinates(*root, 0, 0, x, y));
    EXPECT_LE(x + ok.get_allocated_width(), 600);
    auto* dialog = shown();
    ASSERT_TRUE(dialog);
    ASSERT_TRUE(dialog->translate_coordinates(*root, 0, 0, x, y));
    // Both sides are checked, since a centred dialog that is too wide would stick out on the left
    // as well.
    EXPECT_GE(x, 0);
    EXPECT_LE(x + dialog->get_allocated_width(), 600);
    saveScreenshot(*root, "editor_narrow_window_light.png");
}

TEST_F(EditHoroscopeDialogs, PicturesOfBothTabsInBothThemes) {
    for (ThemeMode mode : {ThemeMode::light, ThemeMode::dark}) {
        // Each theme gets a root of its own, so the home content has to be filled in again and the
        // dialog opened anew.
        makeRoot(mode);
        fillHome();
        auto h = budapest("Kovács Béla");
        LifeEvent a(DateTime::utc(2001, 2, 3), h->location), b(DateTime::utc(2010, 9, 1), h->location);
        a.name = "Testvér születése";
        a.analogies = {3, 4};
        a.determines = {Planet::MERCURY};
        b.name = "Házasság";
        // Two events, which the label of the second tab has to count as "(2)" further down.
        h->lifeEvents = {a, b};
        HoroscopeManager::open(h);
        settle();
        EditHoroscopeDialog::open(h);
        settle();
        runFor(100);
        expandAll();
        const std::string suffix = mode == ThemeMode::dark ? "dark" : "light";
        saveScreenshot(*root, "editor_existing_basic_" + suffix + ".png");
        auto* dialog = shown();
        ASSERT_TRUE(dialog);
        // The place, the tags and the comment at the end of the tab.
        auto& scroller = dynamic_cast<Gtk::ScrolledWindow&>(named("editor.basicTab"));
        auto adjustment = scroller.get_vadjustment();
        // Asking for the upper end is enough to reach the bottom: the adjustment limits the value
        // to upper minus the page size.
        adjustment->set_value(adjustment->get_upper());
        settle();
        saveScreenshot(*root, "editor_existing_place_" + suffix + ".png");
        dialog->page().notebook().set_current_page(1);
        settle();
        EXPECT_EQ(dynamic_cast<Gtk::Label&>(named("editor.eventsTabLabel")).get_text(),
                  Texts::get().tabEditorLifeEvents() + " (2)");
        saveScreenshot(*root, "editor_life_events_" + suffix + ".png");
        button("editor.cancel").clicked();
        settle();
        // Closes what this round opened, so the second theme starts with an empty manager just as
        // the first did.
        HoroscopeManager::resetForTests();
        HoroscopeManager::init();
    }
}

// OK on the untouched form casts nothing: the month 0 is no month, and the
// dialog stays open with the message.
TEST_F(EditHoroscopeDialogs, OkOnTheEmptyNewFormIsRefusedWithItsMessage) {
    EditHoroscopeDialog::open(nullptr);
    settle();
    ASSERT_TRUE(shown());
    button("editor.ok").clicked();
    settle();
    EXPECT_TRUE(root->modalLayer().isOpen());
    ASSERT_TRUE(shown());
    // The refusal comes before anything is handed to the manager.
    EXPECT_TRUE(HoroscopeManager::isEmpty());
    ASSERT_EQ(root->toastLayer().count(), 1u);
    EXPECT_EQ(root->toastLayer().messages()[0], Texts::get().msgEditorMonthMissing());
    saveScreenshot(*root, "editor_empty_ok_refused_hu.png");
    // A date typed and still no place: the place is asked for.
    type("editor.year", "1985");
    type("editor.month", "3");
    type("editor.day", "21");
    // The first message is removed so that the count of one below can only be the message of the
    // second refusal.
    root->toastLayer().dismiss(0);
    button("editor.ok").clicked();
    settle();
    ASSERT_TRUE(shown());
    ASSERT_EQ(root->toastLayer().count(), 1u);
    EXPECT_EQ(root->toastLayer().messages()[0], Texts::get().msgEditorPickPlace());
}

// A reading the clocks skipped says so in the time-shift row, and one they
// showed twice says which instant is taken.
TEST_F(EditHoroscopeDialogs, TheTimeShiftRowTellsAboutAGapAndAFold) {
    // One round of the test: the theme, the language of the texts and the width of the window,
    // from 1600 down to 420 pixels, where the hint has the least room.
    struct Picture {
        ThemeMode mode;
        const char* language;
        int width;
    };
    for (const Picture& p : {Picture{ThemeMode::light, "hu", 1600}, Picture{ThemeMode::dark, "en", 1000},
                             Picture{ThemeMode::light, "en", 700}, Picture{ThemeMode::dark, "hu", 600},
                             Picture{ThemeMode::light, "hu", 420}}) {
        // The language is set and the texts loaded before the root is built, as widgets take their
        // labels when they are made.
        App::language = p.language;
        Texts::init();
        makeRoot(p.mode);
        window->resize(p.width, HEIGHT);
        ASSERT_TRUE(waitFor([&] { return root->get_allocated_width() == p.width; }));
        auto h = budapest("Hajnal");
        // On 28 March 2021 the clocks in Budapest went from 2:00 straight to 3:00, so 2:30 was
        // never shown. The reading is cast with the winter shift: 2:30 at UTC+1:00 is 1:30 UTC.
        h->dateTime = DateTime::utc(2021, 3, 28, 2, 30);
        HoroscopeManager::open(h);
        settle();
        EditHoroscopeDialog::open(h);
        settle();
        expandAll();
        auto& hint = dynamic_cast<Gtk::Label&>(named("editor.readingHint"));
        EXPECT_TRUE(hint.get_visible());
        EXPECT_EQ(hint.get_text(), Texts::get().msgEditorGapReading("UTC+1:00"));
        // The row itself shows the shift the reading was cast with.
        EXPECT_EQ(entry("editor.shiftHour").get_text(), "1");
        auto& scroller = dynamic_cast<Gtk::ScrolledWindow&>(named("editor.basicTab"));
        int x = 0, y = 0;
        // y is measured from the top of the visible part, so it depends on how far the tab is
        // scrolled at this moment.
        ASSERT_TRUE(hint.translate_coordinates(scroller, 0, 0, x, y));
        auto adjustment = scroller.get_vadjustment();
        // Scrolls until the hint stands 200 pixels below the top: with the value at 0 and y at 650
        // the new value is 450. A hint nearer to the top than that would give a negative value,
        // which max turns into 0.
        adjustment->set_value(std::max(0.0, adjustment->get_value() + y - 200));
        runFor(150);
        const std::string suffix = std::string(p.mode == ThemeMode::dark ? "dark" : "light") + "_" + p.language +
                                   "_" + std::to_string(p.width);
        saveScreenshot(*root, "editor_gap_hint_" + suffix + ".png");
        // The fold is tried in the widest round only; the rounds after it show the gap alone.
        if (p.width == 1600) {
            // On 31 October 2021 the clocks went back from 3:00 to 2:00, so 2:30 came twice: at
            // 0:30 UTC with UTC+2:00 and at 1:30 UTC with UTC+1:00. The hint has to follow the
            // typing without the dialog being reopened.
            type("editor.month", "10");
            type("editor.day", "31");
            settle();
            EXPECT_EQ(hint.get_text(), Texts::get().msgEditorFoldReading("UTC+2:00", "UTC+1:00"));
            saveScreenshot(*root, "editor_fold_hint_" + suffix + ".png");
            // 4:30 came only once that day, so there is nothing left to explain and the hint goes
            // away.
            type("editor.hour", "4");
            settle();
            EXPECT_FALSE(hint.get_visible());
        }
        button("editor.cancel").clicked();
        settle();
        HoroscopeManager::resetForTests();
        HoroscopeManager::init();
    }
    // The language and the texts are static and outlast the test, so they are set back for the
    // tests that run after it.
    App::language = "hu";
    Texts::init();
}

}  // namespace
}  // namespace nb::ui_test

namespace nb::ui_test {
namespace {

// A settlement picked from the suggestions fills the country, the
// coordinates and the zone.
class EditorPlaceSearch : public EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        // The setting belongs to GTK's default settings object and not to this window, so it
        // applies to every widget on the screen.
        g_object_set(gtk_settings_get_default(), "gtk-enable-animations", FALSE, nullptr);
    }
    // A new horoscope's editor with the name (if any) and a day of 1990
    // typed and "Szeged" typed into the settlement field, its suggestions on show.
    EditHoroscopeDialog* typedUpToTheSettlement(const std::string& name = {}) {
        EditHoroscopeDialog::open(nullptr);
        settle();
        auto* dialog = dynamic_cast<EditHoroscopeDialog*>(findByName(*root, "edit-horoscope-dialog"));
        // An ASSERT cannot stand in a function that returns a value, so a missing dialog is passed
        // on as null and the caller asserts on it.
        if (!dialog) return nullptr;
        if (!name.empty()) type("editor.name", name);
        type("editor.year", "1990");
        type("editor.month", "7");
        type("editor.day", "1");
        // The date is in place before the settlement, since the shift that comes with a pick
        // depends on the day.
        auto& field = dialog->page().placeSection().settlement();
        field.entry().grab_focus();
        runFor(50);
        field.entry().set_text("Szeged");
        // The suggestions arrive some time after the text is set. The tests press Enter next, and
        // without rows on show there would be nothing to pick.
        EXPECT_TRUE(waitFor([&] { return field.panel().showsRows(); }));
        return dialog;
    }
};

TEST_F(EditorPlaceSearch, APickedSettlementBringsItsCoordinatesAndZone) {
    auto* dialog = typedUpToTheSettlement();
    ASSERT_TRUE(dialog);
    auto& field = dialog->page().placeSection().settlement();
    EXPECT_EQ(field.panel().rows().at(0).title, "Szeged");
    // No arrow key is pressed first: Enter takes the top suggestion.
    pressKey(*window, GDK_KEY_Return);
    auto& model = dialog->page().model();
    // A new form starts with a latitude of 0, so any other value shows that the pick has reached
    // the model.
    ASSERT_TRUE(waitFor([&] { return model.latitudeDegrees != 0; }));
    EXPECT_EQ(model.city, "Szeged");
    EXPECT_EQ(model.country, "Magyarország");  // as the place database names it in Hungarian
    EXPECT_EQ(model.latitudeDegrees, 46);
    EXPECT_EQ(model.longitudeDegrees, 20);
    EXPECT_EQ(model.timeZoneName, "Europe/Budapest");
    // 1 July falls in summer time, so the shift is 2 hours, where the same zone gives 1 in March.
    EXPECT_TRUE(model.isDst);
    EXPECT_EQ(model.shiftDisplay(), (ShiftDisplay{false, 2, 0, 0}));
}

// The same key does two things in turn: the first Enter is used up by the open suggestions and
// leaves the dialog open, the second goes through to the form and acts as OK.
TEST_F(EditorPlaceSearch, EnterInTheSettlementFieldAfterAPickConfirmsTheEditor) {
    auto* dialog = typedUpToTheSettlement("Szegedi");
    ASSERT_TRUE(dialog);
    auto& field = dialog->page().placeSection().settlement();
    pressKey(*window, GDK_KEY_Return);  // the pick
    ASSERT_TRUE(waitFor([&] { return dialog->page().model().latitudeDegrees != 0; }));
    settle();
    // The second Enter goes to whichever widget has the focus, so the pick must have left it in
    // the settlement field.
    ASSERT_TRUE(field.entry().has_focus());
    pressKey(*window, GDK_KEY_Return);  // the form's Enter
    ASSERT_TRUE(waitFor([&] { return !root->modalLayer().isOpen(); }, 3000)) << "Enter confirmed the editor";
    const auto current = std::dynamic_pointer_cast<RadixHoroscope>(HoroscopeManager::current());
    ASSERT_TRUE(current);
    EXPECT_EQ(current->name, "Szegedi");
    EXPECT_EQ(current->location.city, "Szeged");
}

}  // namespace
}  // namespace nb::ui_test

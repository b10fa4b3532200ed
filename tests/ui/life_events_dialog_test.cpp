// The life-event dialog and panel on the virtual display: the list's
// navigation and deletion, edits that Cancel drops and OK takes, a synastry's
// radix horoscope, the narrow layout, the date and time field, and pictures.
#include "ui/dialogs/life_events_dialog.h"

#include "editor_fixture.h"
#include "models/radix_horoscope.h"
#include "models/synastry_horoscope.h"
#include "ui/themes/theme_mode_service.h"
#include "ui/widgets/date_time_edit.h"

namespace nb::ui_test {
namespace {

// Drives the life-event dialog through its named widgets and compares the result with the
// horoscope behind it. openChart builds a radix horoscope, gives it one event per name and opens
// it through HoroscopeManager; a test then calls LifeEventsDialog::open, works the widgets and
// reads the lifeEvents of the chart it kept a pointer to. settle() stands between an action and
// the next look at the screen, because lookups by name only find what is there at that moment. The
// date and time field is tested alone, without chart or dialog.
class LifeEventsDialogs : public EditorTest {
protected:
    // Looked up afresh on each call, so no pointer outlives a closed dialog. A failed lookup gives
    // null, which the tests assert on before they go further.
    LifeEventsDialog* shown() { return dynamic_cast<LifeEventsDialog*>(findByName(*root, "life-events-dialog")); }
    std::shared_ptr<RadixHoroscope> openChart(const std::string& name, std::vector<std::string> events = {}) {
        auto h = std::make_shared<RadixHoroscope>(DateTime::utc(1990, 5, 17, 14, 30));
        h->name = name;
        // GeoPosition takes the longitude first, then the latitude.
        h->location = GeoLocation("Budapest", "Magyarország", GeoPosition(19.0408, 47.4979), "Europe/Budapest");
        int year = 2000;
        for (const auto& e : events) {
            // The year goes up by one per event, so "A", "B", "C" fall on 1 March of 2000, 2001
            // and 2002: distinct dates in list order.
            LifeEvent event(DateTime::utc(year++, 3, 1), h->location);
            event.name = e;
            h->lifeEvents.push_back(event);
        }
        HoroscopeManager::open(h);
        settle();
        return h;
    }
    // Translates the combo box's active row through the page's model, so both must agree for the
    // name to match. Call it only while the dialog is open, since shown() is dereferenced
    // unchecked.
    std::string selectedName() {
        auto& selector = dynamic_cast<Gtk::ComboBox&>(named("lifeEvents.selector"));
        return shown()->page().model().nameAt(selector.get_active_row_number());
    }
};

TEST_F(LifeEventsDialogs, NavigationDeletionAndOk) {
    auto h = openChart("Anna", {"A", "B", "C"});
    LifeEventsDialog::open(h->lifeEvents[1]);
    settle();
    ASSERT_TRUE(shown());
    EXPECT_EQ(selectedName(), "B");
    button("lifeEvents.next").clicked();
    settle();
    EXPECT_EQ(selectedName(), "C");
    // C is the last of three events, so there is nothing to step on to.
    EXPECT_FALSE(button("lifeEvents.next").get_sensitive());

    // Deleting asks first; the last one gone, the new last is selected.
    button("lifeEvents.delete").clicked();
    settle();
    // This button belongs to the confirmation; the life-event dialog's own one is lifeEvents.ok,
    // pressed further down.
    button("dialog-ok").clicked();
    settle();
    ASSERT_TRUE(shown());
    EXPECT_EQ(shown()->page().model().count(), 2);
    EXPECT_EQ(selectedName(), "B");

    // The edits go to the selected event B, which is index 1 both before and after C is deleted.
    dynamic_cast<Gtk::CheckButton&>(named("lifeEvent.analogy.10")).set_active(true);
    dynamic_cast<Gtk::RadioButton&>(named("lifeEvent.direction.-1")).set_active(true);
    button("lifeEvents.ok").clicked();
    settle();
    EXPECT_FALSE(root->modalLayer().isOpen());
    // Asserted rather than expected, because the lines below index element 1.
    ASSERT_EQ(h->lifeEvents.size(), 2u);
    EXPECT_EQ(h->lifeEvents[1].analogies, std::vector<int>{10});
    // The radio button whose name ends in -1 stands for APPROACHING.
    EXPECT_EQ(h->lifeEvents[1].aspectDirection, LifeEventAspectDirection::APPROACHING);
    EXPECT_TRUE(h->isModified);
}

// Changes a tick, a planet and the name, three kinds of input, and none may reach the chart. The
// modified flag must stay false too, so cancelling does not leave the chart looking unsaved.
TEST_F(LifeEventsDialogs, CancelAfterTicksLeavesTheEventsAsTheyWere) {
    auto h = openChart("Béla", {"A"});
    LifeEventsDialog::open();
    settle();
    dynamic_cast<Gtk::CheckButton&>(named("lifeEvent.analogy.5")).set_active(true);
    dynamic_cast<Gtk::CheckButton&>(named("lifeEvent.planet.C")).set_active(true);
    type("lifeEvent.name", "Más");
    button("lifeEvents.cancel").clicked();
    settle();
    EXPECT_FALSE(root->modalLayer().isOpen());
    ASSERT_EQ(h->lifeEvents.size(), 1u);
    EXPECT_EQ(h->lifeEvents[0].name, "A");
    EXPECT_TRUE(h->lifeEvents[0].analogies.empty());
    EXPECT_FALSE(h->isModified);
}

TEST_F(LifeEventsDialogs, AnInactiveEventDisablesItsFormButNotTheHeader) {
    openChart("Cili", {"A"});
    // No event is given and the second argument asks for a new one: the list grows from 1 to 2,
    // the new entry at index 1 is selected, and the name field has the focus ready for typing.
    LifeEventsDialog::open(std::nullopt, true);
    settle();
    EXPECT_EQ(shown()->page().model().count(), 2);
    EXPECT_EQ(shown()->page().model().selectedIndex(), 1);
    EXPECT_TRUE(entry("lifeEvent.name").has_focus());
    dynamic_cast<Gtk::Switch&>(named("lifeEvent.active")).set_active(false);
    settle();
    EXPECT_FALSE(entry("lifeEvent.name").is_sensitive());
    EXPECT_FALSE(named("lifeEvent.analogy.1").is_sensitive());
    EXPECT_TRUE(button("lifeEvents.new").is_sensitive());
    // The switch has to stay usable, or an event once made inactive could not be made active
    // again.
    EXPECT_TRUE(named("lifeEvent.active").is_sensitive());
}

TEST_F(LifeEventsDialogs, WithASynastryCurrentTheOpenRadixHoroscopeIsEdited) {
    auto a = openChart("Dóra", {"A"});
    a->save();
    auto b = openChart("Edit");
    b->save();
    settle();
    HoroscopeManager::add(std::make_shared<SynastryHoroscope>(*a, *b));
    settle();
    LifeEventsDialog::open();
    settle();
    ASSERT_TRUE(shown());
    // Only the first chart has an event, so the name "A" tells which of the two horoscopes the
    // dialog took.
    EXPECT_EQ(selectedName(), "A");
    type("lifeEvent.name", "Átnevezve");
    button("lifeEvents.ok").clicked();
    settle();
    // Compares pointers: the chart edited is the very object opened first, and it is the current
    // one after OK.
    EXPECT_EQ(HoroscopeManager::current(), a);
    EXPECT_EQ(a->lifeEvents[0].name, "Átnevezve");
}

TEST_F(LifeEventsDialogs, NarrowTheDeleteButtonMovesBesideNewAndTheSectionsStack) {
    window->resize(560, 700);
    openChart("Feri", {"Házasság"});
    LifeEventsDialog::open();
    // The window takes its new size some time after resize(), so the layout can be judged only
    // once the root really is 560 wide.
    ASSERT_TRUE(waitFor([&] { return root->get_allocated_width() == 560; }));
    settle();
    runFor(100);
    auto& del = button("lifeEvents.delete");
    auto& add = button("lifeEvents.new");
    // Sharing a parent container is the sign that the delete button has moved.
    EXPECT_EQ(del.get_parent(), add.get_parent());
    auto& first = named("lifeEvent.analogy.1");
    auto& direction = named("lifeEvent.direction.0");
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    // The two widgets sit in different containers, so their origins are mapped into the root's
    // coordinates before they are compared.
    first.translate_coordinates(*root, 0, 0, x1, y1);
    direction.translate_coordinates(*root, 0, 0, x2, y2);
    EXPECT_GT(y2, y1 + 40);  // one below the other
    saveScreenshot(*root, "life_events_narrow_light.png");
}

TEST_F(LifeEventsDialogs, TheDateAndTimeFieldReportsWhatItsSixTextsGive) {
    DateTimeEdit edit("probe");
    std::vector<std::optional<DateTime>> reported;
    edit.onChanged = [&](std::optional<DateTime> v) { reported.push_back(v); };
    auto* holder = Gtk::manage(new Gtk::Box());
    holder->pack_start(edit);
    root->setHome(holder);
    holder->show_all();
    settle();
    // 2023 is no leap year, so 29 February rolls over to 1 March. Values set by the owner are not
    // reported back through onChanged.
    edit.setValues({2023, 2, 29, 12, 0, 0});
    EXPECT_TRUE(reported.empty());
    EXPECT_EQ(edit.value(), DateTime::utc(2023, 3, 1, 12));
    // An empty hour is no value at all, not midnight; the report is nullopt until the hour is
    // filled in again.
    type("probe.hour", "");
    ASSERT_FALSE(reported.empty());
    EXPECT_EQ(reported.back(), std::nullopt);
    type("probe.hour", "12");
    EXPECT_EQ(reported.back(), DateTime::utc(2023, 3, 1, 12));
    // Letters, a sign or a point leave the text as it was.
    for (const char* refused : {"a", "-", "."}) {
        auto& e = entry("probe.minute");
        int position = 1;
        // Each round starts again from "0", and insert_text at position 1 tries to append the
        // character as a keystroke would.
        e.set_text("0");
        e.insert_text(refused, 1, position);
        EXPECT_EQ(e.get_text(), "0") << refused;
    }
    // Twenty-five digits exceed a 64-bit integer. The text stays as typed, but the value must
    // become nullopt instead of a wrapped number.
    type("probe.year", "1234567890123456789012345");
    EXPECT_EQ(entry("probe.year").get_text(), "1234567890123456789012345");
    EXPECT_EQ(reported.back(), std::nullopt);
    // The owner's next values replace what was typed, without leading zeros.
    type("probe.day", "007");
    // "007" already means 7, so a comparison of numbers alone would see no change in the day; the
    // text itself has to be rewritten.
    edit.setValues({2020, 1, 7, 0, 0, 0});
    EXPECT_EQ(entry("probe.day").get_text(), "7");
}

TEST_F(LifeEventsDialogs, PicturesInBothThemes) {
    for (ThemeMode mode : {ThemeMode::light, ThemeMode::dark}) {
        makeRoot(mode);
        fillHome();
        auto h = openChart("Gizi", {"Testvér születése", "Házasság", "Költözés"});
        // Set on the chart before the dialog opens, so that the pictures show ticked boxes.
        h->lifeEvents[0].analogies = {3, 4};
        h->lifeEvents[0].determines = {Planet::MERCURY};
        h->lifeEvents[2].isActive = false;
        LifeEventsDialog::open(h->lifeEvents[0]);
        settle();
        runFor(100);
        saveScreenshot(*root, std::string("life_events_dialog_") + (mode == ThemeMode::dark ? "dark" : "light") + ".png");
        button("lifeEvents.cancel").clicked();
        settle();
        // The manager is emptied and started again so that the second theme does not begin with
        // the first one's chart still open.
        HoroscopeManager::resetForTests();
        HoroscopeManager::init();
    }
}

}  // namespace
}  // namespace nb::ui_test

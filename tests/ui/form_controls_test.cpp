// The form controls on screen: select-all on focus then typing, the number
// filters under real key presses, the suggestion panel (height, stale
// answers, choosing by keyboard and pointer) and the chip input's additions
// and removals.
#include <gdk/gdkkeysyms.h>

#include "ui/widgets/autocomplete_field.h"
#include "ui/widgets/chip_input.h"
#include "ui/widgets/text_form_field_select_all.h"
#include "ui_fixture.h"

namespace nb::ui_test {
namespace {

using Options = AutocompleteModel::Options;

// Each option is a JSON object with a "name" and nothing else. The fields below are given no other
// way to label an option, and the name is what ends up as their text once it is chosen.
Options namedOptions(const std::vector<std::string>& names) {
    Options out;
    for (const auto& n : names) out.push_back(Json{{"name", n}});
    return out;
}

// Tests call place() first, because an entry can take the focus and receive keys only once it sits
// in the window. Then focus() comes before type(), since the keys go to the window and not to a
// given widget.
class FormControls : public RootViewTest {
protected:
    // The widget in a plain box on the home layer, 20 pixels from the edges.
    template <class W>
    W& place(W* widget) {
        auto* box = Gtk::manage(new Gtk::Box(Gtk::ORIENTATION_VERTICAL, 12));
        box->set_margin_start(20);
        box->set_margin_end(20);
        box->set_margin_top(20);
        box->pack_start(*widget, false, false);
        box->show_all();
        root->setHome(box);
        pump();
        return *widget;
    }
    // Works for ASCII only: every byte becomes one key press, so a two-byte letter such as "é"
    // would arrive as two wrong characters. The cast keeps a byte above 127 from turning into a
    // negative number on its way to a code point.
    void type(const std::string& keys) {
        for (char c : keys) pressKey(*window, gdk_unicode_to_keyval(static_cast<unsigned char>(c)));
        pump();
    }
    // Lets the loop run on after the grab, because the tests read the selection or type right
    // after this call and need the field's reaction to the focus to be over.
    void focus(Gtk::Entry& entry) {
        entry.grab_focus();
        runFor(30);
    }
};

TEST_F(FormControls, TheFieldSelectsItsWholeTextOnFocusAndTypingReplacesIt) {
    std::vector<std::string> changes;
    auto& field = place(Gtk::manage(new TextFormFieldSelectAll(
        {.name = "year", .label = "Év", .initialValue = "1987", .onChanged = [&](const std::string& t) {
             changes.push_back(t);
         }})));
    focus(field.entry());
    int start = -1, end = -1;
    // Returns false when nothing is selected, so the bounds are worth reading only after this. The
    // end is exclusive: the four characters of "1987" give 0 and 4.
    ASSERT_TRUE(field.entry().get_selection_bounds(start, end));
    EXPECT_EQ(start, 0);
    EXPECT_EQ(end, 4);
    // The key replaces the selection. Without one, "2" would be inserted beside the old digits
    // instead of being the whole text.
    type("2");
    EXPECT_EQ(field.text(), "2");
    ASSERT_FALSE(changes.empty());
    EXPECT_EQ(changes.back(), "2");
    // the program's text calls nobody
    changes.clear();
    field.setText("1990");
    pump();
    EXPECT_TRUE(changes.empty());
    EXPECT_EQ(field.text(), "1990");
}

TEST_F(FormControls, AClickSelectsTheWholeTextToo) {
    auto* other = Gtk::manage(new TextFormFieldSelectAll({.name = "other"}));
    auto& field = place(Gtk::manage(new TextFormFieldSelectAll({.name = "year", .initialValue = "1987"})));
    dynamic_cast<Gtk::Box*>(field.get_parent())->pack_start(*other, false, false);
    // place() has already run show_all() on the box, so a widget packed later must be shown by
    // itself. It takes the focus first, which makes the click below a real move of the focus into
    // the year field.
    other->show_all();
    focus(other->entry());
    // The entry's text area has an input window of its own.
    GdkWindow* area = nullptr;
    for (GList* l = gdk_window_get_children(field.entry().get_window()->gobj()); l; l = l->next) {
        gpointer owner = nullptr;
        // A GDK window's user data is the widget it belongs to. Comparing it with the entry passes
        // over windows of other widgets under the same parent.
        gdk_window_get_user_data(GDK_WINDOW(l->data), &owner);
        if (owner == field.entry().gobj()) area = GDK_WINDOW(l->data);
    }
    ASSERT_TRUE(area);
    for (GdkEventType type : {GDK_BUTTON_PRESS, GDK_BUTTON_RELEASE}) {
        GdkEvent* ev = gdk_event_new(type);
        // gdk_event_free() drops a reference on the event's window, so the event needs one of its
        // own.
        ev->button.window = GDK_WINDOW(g_object_ref(area));
        // A point near the left edge of the text area. An ordinary click would only put the cursor
        // there and leave no selection, so the bounds checked below must come from the field's own
        // select-all.
        ev->button.x = 3;
        ev->button.y = 3;
        ev->button.button = 1;
        ev->button.time = GDK_CURRENT_TIME;
        gdk_event_set_device(ev, pointer());
        gtk_main_do_event(ev);
        gdk_event_free(ev);
    }
    runFor(30);
    int start = -1, end = -1;
    ASSERT_TRUE(field.entry().get_selection_bounds(start, end));
    EXPECT_EQ(start, 0);
    EXPECT_EQ(end, 4);
}

TEST_F(FormControls, NumberFiltersActOnTheKeysTyped) {
    struct Case {
        std::int64_t min, max;
        std::string start, keys, shown;
    };
    // With 1..12, "0" lies below the minimum and becomes "1", while in "13" the 1 is accepted and
    // the 3 is refused because 13 is above the maximum; the text stays "1" and is not pulled to
    // 12. With 0..59, "05" keeps its leading zero, "60" stops at "6", and "5x9" loses the x and
    // gives "59". The last case types nothing and shows that a valid starting text is left alone.
    const std::vector<Case> cases = {
        {1, 12, "", "0", "1"},   {1, 12, "", "13", "1"}, {0, 59, "", "05", "05"},
        {0, 59, "", "60", "6"},  {0, 59, "", "5x9", "59"}, {1, 12, "12", "", "12"},
    };
    for (const auto& c : cases) {
        auto& field = place(Gtk::manage(new TextFormFieldSelectAll(
            {.name = "n",
             .initialValue = c.start,
             .inputFormatters = {TextInputFormatters::digitsOnly(), NumericRangeFormatter(c.min, c.max)},
             .numeric = true})));
        focus(field.entry());
        type(c.keys);
        EXPECT_EQ(field.text(), c.shown) << c.min << ".." << c.max << " typing " << c.keys;
    }
    // deleting everything leaves the field empty
    auto& field = place(Gtk::manage(new TextFormFieldSelectAll(
        {.name = "n", .initialValue = "12", .inputFormatters = {NumericRangeFormatter(1, 12)}})));
    // The focus selects both digits, so a single BackSpace removes them together. The minimum of 1
    // must not be forced onto an empty text, or the user could never clear the field.
    focus(field.entry());
    pressKey(*window, GDK_KEY_BackSpace);
    pump();
    EXPECT_EQ(field.text(), "");
}

TEST_F(FormControls, ThePanelIsFiveRowsHighAndScrollsThroughTwentyOptions) {
    std::vector<std::string> twenty;
    for (int i = 1; i <= 20; ++i) twenty.push_back("Javaslat " + std::to_string(i));
    int asked = 0;
    auto& field = place(Gtk::manage(new AutocompleteField(
        {.name = "suggest",
         .fetchOptions = AutocompleteModel::immediate([&](const std::string&) {
             ++asked;
             return namedOptions(twenty);
         }),
         .hintText = "Keresés",
         .prefixIcon = "system-search-symbolic",
         .maxWidth = 600,
         .maxOptions = 5})));
    focus(field.entry());
    EXPECT_EQ(asked, 0);  // an empty text asks nobody
    EXPECT_FALSE(field.panelShown());
    type("ja");
    ASSERT_TRUE(waitFor([&] { return field.panelShown(); }));
    runFor(50);
    // One request for each key typed, "j" and then "ja"; the focus on the empty field added none.
    EXPECT_EQ(asked, 2);
    // maxOptions limits the height of the panel and not its contents: all twenty rows exist, and
    // five of them fit into view at a time.
    EXPECT_EQ(field.rows().get_children().size(), 20u);
    EXPECT_EQ(field.scroller().get_allocated_height(), 5 * AutocompleteField::ROW_HEIGHT);
    EXPECT_LE(field.get_allocated_width(), 600);
    saveScreenshot(*window, "autocomplete-panel-light.png");
    // the arrow keys go round; the highlighted row scrolls into view
    pressKey(*window, GDK_KEY_Up);
    runFor(250);
    // The highlight starts on the first row, index 0, so one Up wraps round to the last, index 19.
    // The scroll position is then at its greatest value, the full height less one page, give or
    // take a pixel.
    EXPECT_EQ(field.model().highlighted(), 19u);
    auto adj = field.scroller().get_vadjustment();
    EXPECT_NEAR(adj->get_value(), adj->get_upper() - adj->get_page_size(), 1.0);
}

TEST_F(FormControls, EnterChoosesTheHighlightedOptionAndThePanelStaysClosedUntilTheTextChanges) {
    std::vector<std::string> chosen;
    auto& field = place(Gtk::manage(new AutocompleteField(
        {.name = "suggest",
         .fetchOptions = AutocompleteModel::immediate(
             [](const std::string&) { return namedOptions({"Anna", "Annamária", "Hanna"}); }),
         .onSelected = [&](const Json& o) { chosen.push_back(o["name"]); }})));
    focus(field.entry());
    type("an");
    ASSERT_TRUE(waitFor([&] { return field.panelShown(); }));
    // Moves the highlight from "Anna" at index 0 to "Annamária" at index 1, which is the one Enter
    // takes.
    pressKey(*window, GDK_KEY_Down);
    pressKey(*window, GDK_KEY_Return);
    pump();
    EXPECT_EQ(chosen, (std::vector<std::string>{"Annamária"}));
    EXPECT_EQ(field.text(), "Annamária");
    EXPECT_TRUE(field.entry().has_focus());
    runFor(30);
    // Choosing writes the option into the entry, which is itself a change of text. That change
    // must not open the panel again; only the next typed key does.
    EXPECT_FALSE(field.panelShown());
    type("x");
    EXPECT_TRUE(waitFor([&] { return field.panelShown(); }));
    // a tap on a row
    auto* row = dynamic_cast<Gtk::ListBoxRow*>(findByName(field.rows(), "suggest-option-2"));
    // Rows are named after the field and a zero-based index, so number 2 is the third option,
    // "Hanna".
    ASSERT_TRUE(row);
    row->activate();
    pump();
    EXPECT_EQ(chosen.back(), "Hanna");
    EXPECT_EQ(field.text(), "Hanna");
}

TEST_F(FormControls, AnAnswerForAnOlderTextNeverReachesThePanel) {
    std::vector<std::pair<std::string, Reply<Options>>> held;
    auto& field = place(Gtk::manage(new AutocompleteField(
        {.name = "suggest", .fetchOptions = [&](const std::string& t, Reply<Options> r) {
             // Keeps the replies unanswered, so that the test decides when each one arrives and in
             // what order.
             held.emplace_back(t, std::move(r));
         }})));
    focus(field.entry());
    type("ab");
    ASSERT_EQ(held.size(), 2u);
    // Answers the request for "a" when the entry already holds "ab". The answer is a success with
    // two options, so only its age can keep the panel closed.
    held[0].second(Outcome<Options>::success(namedOptions({"a1", "a2"})));
    pump();
    EXPECT_FALSE(field.panelShown());
    held[1].second(Outcome<Options>::success(namedOptions({"ab1"})));
    ASSERT_TRUE(waitFor([&] { return field.panelShown(); }));
    // A single row shows that the late options "a1" and "a2" were not mixed in with "ab1".
    EXPECT_EQ(field.rows().get_children().size(), 1u);
    // the clear button empties the field and closes the panel
    field.entry().set_text("");
    pump();
    EXPECT_FALSE(field.panelShown());
    EXPECT_EQ(field.entry().get_icon_name(Gtk::ENTRY_ICON_SECONDARY), "");
}

TEST_F(FormControls, ChipsAreTrimmedDuplicatesIgnoredAndRemovedFirstOfEqual) {
    std::vector<std::vector<std::string>> reports;
    // Holds the address of the list handed to the callback, to be compared with the widget's own
    // list at the end.
    const std::vector<std::string>* reported = nullptr;
    auto* after = Gtk::manage(new TextFormFieldSelectAll({.name = "after"}));
    auto& chips = place(Gtk::manage(new ChipInput(
        {.chips = {"red", "blue", "red"},
         .onChanged =
             [&](const std::vector<std::string>& list) {
                 reports.push_back(list);
                 reported = &list;
             },
         .fetchSuggestions = AutocompleteModel::immediate([](const std::string&) { return Options{}; }),
         .name = "tags"})));
    dynamic_cast<Gtk::Box*>(chips.get_parent())->pack_start(*after, false, false);
    after->show_all();
    focus(chips.field().entry());
    // a duplicate with blanks, then leaving the field: nothing added, the text stays
    type("  blue  ");
    // Trimmed, the text equals the existing "blue", so leaving the field adds nothing. Equal chips
    // given at construction are kept, as the two reds show; only additions are checked for
    // duplicates.
    focus(after->entry());
    EXPECT_TRUE(reports.empty());
    EXPECT_EQ(chips.field().text(), "  blue  ");
    // green with blanks and Enter: added trimmed, the field emptied, the focus kept
    focus(chips.field().entry());
    chips.field().setText("");
    type(" green ");
    // The fetch above answers with no options, so Enter has no suggestion to choose and adds the
    // typed text.
    pressKey(*window, GDK_KEY_Return);
    pump();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports.back(), (std::vector<std::string>{"red", "blue", "red", "green"}));
    EXPECT_EQ(chips.field().text(), "");
    EXPECT_TRUE(chips.field().entry().has_focus());
    runFor(50);
    saveScreenshot(*window, "chip-input-light.png");
    // either equal chip's delete button removes the first entry
    button("tags-remove-2").clicked();
    pump();
    EXPECT_EQ(reports.back(), (std::vector<std::string>{"blue", "red", "green"}));
    EXPECT_EQ(reported, &chips.chips());  // the same list object each time
    // leaving the field with a new tag adds it
    focus(chips.field().entry());
    type("yellow");
    focus(after->entry());
    EXPECT_EQ(reports.back(), (std::vector<std::string>{"blue", "red", "green", "yellow"}));
}

}  // namespace
}  // namespace nb::ui_test

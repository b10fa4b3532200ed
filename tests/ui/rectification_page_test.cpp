// The rectification workbench in the workspace's side pane, opened by its
// frame id over a horoscope with life events: the empty state, the four
// tabs, selection mode, the search run to its end with the bar chart and
// the candidate table, picking and restoring; pictures light and dark.
#include <gtest/gtest.h>

#include "controllers/birth_time_search.h"
#include "controllers/rectification_model.h"
#include "controllers/search_result_rows.h"
#include "ui/layers/modal_layer.h"
#include "ui/pages/primary_correction/analysis_tab.h"
#include "ui/pages/primary_correction/direction_list.h"
#include "ui/pages/primary_correction/life_event_list.h"
#include "ui/pages/primary_correction/primary_correction_page.h"
#include "ui/pages/primary_correction/search_tab.h"
#include "ui/widgets/circular_progress.h"
#include "ui/widgets/stacked_bar_chart.h"
#include "budapest_event.h"
#include "gtk_log_capture.h"
#include "menus_fixture.h"

namespace nb::ui_test {
namespace {

LifeEvent event(bool active, int priority, DateTime when, const std::string& name, std::vector<int> analogies) {
    return budapestEvent(active, priority, when, name, std::move(analogies));
}

// Tests call useTheme first, then openWith, and then assert workbench before using it. Horoscope
// and page share their data, so a change made through the widgets is read back from the returned
// horoscope.
class RectificationPageTest : public MenusTest {
protected:
    static constexpr int W = 1280, H = 800;

    void SetUp() override {
        MenusTest::SetUp();
        PrimaryCorrectionPage::install();
    }
    // The language is set before Texts::init, and both come before the window is made, so that its
    // widgets are built with the right texts. The width is kept for openWith, which lays out the
    // workspace at the same size.
    void useTheme(ThemeMode mode, const std::string& language = "hu", int width = W) {
        App::language = language;
        Texts::init();
        width_ = width;
        makeWindow(mode, width, H);
    }
    // The events are attached before the horoscope is opened. The horoscope is returned even when
    // the page does not appear; workbench is then null, which is why callers assert it.
    std::shared_ptr<RadixHoroscope> openWith(std::vector<LifeEvent> events) {
        auto h = test_support::budapestChart("Rektifikált", DateTime::utc(1975, 3, 8, 8, 15));
        h->houseSystem = 'P';
        h->lifeEvents = std::move(events);
        HoroscopeManager::open(h);
        settle();
        showWorkspaceAt(width_);
        // From the calculation menu of the caption, as the user opens it.
        rightMenu().calculationsButton().clicked();
        settle();
        Gtk::Button* entry = menuEntry("calc-primary-correction");
        EXPECT_TRUE(entry) << "the calculation menu offers the workbench";
        // A fatal gtest assertion cannot be used in a function that returns a value, so the
        // failure is recorded above and the helper leaves early.
        if (!entry) return h;
        entry->clicked();
        settle(300);
        workbench = dynamic_cast<PrimaryCorrectionPage*>(findByName(*root, "primary-correction-page"));
        return h;
    }
    // Four active events and one inactive, given in neither date nor priority order, so that
    // sorting has work to do. After the sort the active ones fill indexes 0 to 3 and "Egyetem"
    // moves from 3 to 4. The last event has no name and no analogies, which covers empty cells.
    static std::vector<LifeEvent> fiveEvents() {
        auto wedding = event(true, 1, DateTime::utc(1994, 6, 2, 12, 0), "Házasság", {7});
        wedding.determines = {Planet::VENUS};
        return {wedding,
                event(true, 2, DateTime::utc(2001, 9, 14, 12, 0), "Költözés", {4, 10}),
                event(true, 1, DateTime::utc(1999, 3, 1, 9, 30), "Első gyermek", {5}),
                event(false, 3, DateTime::utc(1988, 9, 1, 8, 0), "Egyetem", {9}),
                event(true, 3, DateTime::utc(2010, 11, 20, 15, 0), "", {})};
    }
    void chooseTab(int index) {
        workbench->tab(index).set_active(true);
        settle(250);
    }
    void runSearch() {
        chooseTab(RectificationModel::TAB_SEARCH);
        dynamic_cast<Gtk::Button&>(named("rect-start-search")).clicked();
        settle(30);
        // A failed assertion here leaves only this helper, not the test, so callers check
        // searchResult themselves before they use it.
        ASSERT_TRUE(waitFor([&] { return !workbench->search().search().isSearching(); }, 180000));
        settle(400);
    }

    // Not owned: it points into the widget tree, is replaced by each openWith and must not be used
    // once the page is closed.
    PrimaryCorrectionPage* workbench = nullptr;
    int width_ = W;
};

TEST_F(RectificationPageTest, WithoutLifeEventsTheWorkbenchOffersToAddOne) {
    useTheme(ThemeMode::light);
    auto h = openWith({});
    ASSERT_TRUE(workbench) << "the frame id opens the workbench";
    EXPECT_FALSE(workbench->showsTabs());
    EXPECT_TRUE(has("rect-new-event"));
    saveScreenshot(*root, "rectification_empty.png");
    dynamic_cast<Gtk::Button&>(named("rect-new-event")).clicked();
    settle(300);
    ASSERT_TRUE(root->modalLayer().isOpen()) << "the life-event editor";
    // The editor starts on one new event; its OK brings the tabs with it.
    for (const auto& [part, text] : std::vector<std::pair<std::string, std::string>>{
             {"year", "1996"}, {"month", "4"}, {"day", "12"}, {"hour", "10"}}) {
        auto& field = dynamic_cast<Gtk::Entry&>(named("lifeEvent.dateTime." + part));
        // The main loop runs after each field, so that the editor has handled one change before
        // the next field is looked up.
        field.set_text(text);
        pump();
    }
    dynamic_cast<Gtk::CheckButton&>(named("lifeEvent.analogy.10")).set_active(true);
    dynamic_cast<Gtk::Button&>(named("lifeEvents.ok")).clicked();
    settle(400);
    // Fatal, because element 0 is read below.
    ASSERT_EQ(h->lifeEvents.size(), 1u);
    EXPECT_TRUE(workbench->showsTabs());
    EXPECT_EQ(workbench->events().table().rowCount(), 1);
    EXPECT_TRUE(h->lifeEvents[0].result) << "the new event is calculated";
}

TEST_F(RectificationPageTest, EventsTabSortsMarksAndSwitchesEventsInSelectionMode) {
    useTheme(ThemeMode::light);
    auto h = openWith(fiveEvents());
    ASSERT_TRUE(workbench);
    ASSERT_TRUE(workbench->showsTabs());
    auto& table = workbench->events().table();
    ASSERT_EQ(table.rowCount(), 5);
    // The sort reorders the horoscope's own vector, not just the view: this event was put in
    // fourth and is read back as the fifth.
    EXPECT_EQ(h->lifeEvents.back().name, "Egyetem") << "the inactive event last";
    EXPECT_EQ(table.rowHeightOf(0), LifeEventList::ROW_HEIGHT);
    EXPECT_TRUE(workbench->showsFloatingButton());
    saveScreenshot(*root, "rectification_events.png");

    // The signal is emitted directly, which stands for the gesture without its timing. It both
    // enters selection mode and switches the pressed event.
    table.signalRowLongPressed().emit(0);
    settle(200);
    EXPECT_TRUE(workbench->showsSelectionHeader());
    EXPECT_FALSE(workbench->showsFloatingButton());
    // Index 0 still means the pressed event, since rows keep their places until selection mode
    // ends.
    EXPECT_FALSE(h->lifeEvents[0].isActive) << "the long press switched it off";
    EXPECT_TRUE(h->isModified);
    EXPECT_EQ(table.columnCount(), 6) << "the check-box column";
    saveScreenshot(*root, "rectification_selection.png");
    // Taken before going back, because leaving selection mode sorts again and puts another event
    // at index 0.
    const std::string first = h->lifeEvents[0].name;
    dynamic_cast<Gtk::Button&>(named("rect-back")).clicked();
    settle(200);
    EXPECT_FALSE(workbench->showsSelectionHeader());
    EXPECT_NE(h->lifeEvents[0].name, first) << "re-sorted: the switched-off event went down";
    EXPECT_EQ(table.columnCount(), 5);
}

TEST_F(RectificationPageTest, AllFourTabsAndAFullSearchInPictures) {
    for (ThemeMode mode : {ThemeMode::light, ThemeMode::dark}) {
        const std::string suffix = mode == ThemeMode::dark ? "_dark" : "";
        useTheme(mode);
        auto h = openWith(fiveEvents());
        ASSERT_TRUE(workbench);
        saveScreenshot(*root, "rectification_events" + suffix + ".png");
        chooseTab(RectificationModel::TAB_DIRECTIONS);
        EXPECT_EQ(workbench->shownTab(), RectificationModel::TAB_DIRECTIONS);
        EXPECT_EQ(workbench->directions().table().rowHeightOf(0), DirectionList::ROW_HEIGHT);
        saveScreenshot(*root, "rectification_directions" + suffix + ".png");

        // An active event's row opens its analysis.
        workbench->directions().table().signalRowActivated().emit(2);
        settle(250);
        EXPECT_EQ(workbench->shownTab(), RectificationModel::TAB_ANALYSIS);
        // Row numbers and analysis indexes are the same. Row 2 is active, because the four active
        // events come before the inactive one.
        EXPECT_EQ(workbench->analysis().index(), 2);
        EXPECT_FALSE(workbench->showsFloatingButton());
        saveScreenshot(*root, "rectification_analysis" + suffix + ".png");

        // The search, with the loop drawing all the while.
        chooseTab(RectificationModel::TAB_SEARCH);
        int frames = 0;
        auto& progress = workbench->search().progress();
        // Returning true keeps the callback installed for the next frame. It captures a local by
        // reference, so it has to be removed before this loop pass ends.
        const guint tick = progress.add_tick_callback([&](const Glib::RefPtr<Gdk::FrameClock>&) {
            ++frames;
            return true;
        });
        // On one thread the search lasts long enough to be seen running.
        workbench->search().search().threads = 1;
        dynamic_cast<Gtk::Button&>(named("rect-start-search")).clicked();
        settle(30);
        // Checked after a short settle, while the search still runs; the start button is disabled
        // meanwhile, so a second search cannot be started over it.
        EXPECT_TRUE(workbench->search().search().isSearching());
        EXPECT_FALSE(dynamic_cast<Gtk::Button&>(named("rect-start-search")).get_sensitive());
        if (mode == ThemeMode::light) saveScreenshot(*root, "rectification_searching.png");
        ASSERT_TRUE(waitFor([&] { return !workbench->search().search().isSearching(); }, 180000));
        progress.remove_tick_callback(tick);
        settle(400);
        // Shows that the search did not block the main loop: a blocked loop would have drawn no
        // frames until the end.
        EXPECT_GT(frames, 2) << "frames were drawn during the search";
        ASSERT_TRUE(h->searchResult);
        ASSERT_FALSE(h->searchResult->items.empty());
        // One bar and one table row for each item, so a single index addresses the candidate in
        // all three; the picking test builds on this.
        EXPECT_EQ(workbench->search().chart().data().bars.size(), h->searchResult->items.size());
        EXPECT_EQ(workbench->search().candidates().rowCount(), static_cast<int>(h->searchResult->items.size()));
        EXPECT_TRUE(workbench->search().chart().get_mapped());
        saveScreenshot(*root, "rectification_search" + suffix + ".png");
    }
}

TEST_F(RectificationPageTest, PickingACandidateRowSetsTheBirthTimeAndRestoreBringsItBack) {
    useTheme(ThemeMode::light);
    auto h = openWith(fiveEvents());
    ASSERT_TRUE(workbench);
    // A copy, taken before the pick overwrites the birth time.
    const DateTime original = h->dateTime;
    runSearch();
    ASSERT_TRUE(h->searchResult);
    // With at least two candidates, the last row is certain to differ from the first.
    ASSERT_GE(h->searchResult->items.size(), 2u);
    const int last = static_cast<int>(h->searchResult->items.size()) - 1;
    workbench->search().candidates().signalRowActivated().emit(last);
    settle(300);
    EXPECT_TRUE(h->isModified);
    // One side is a calendar time of this horoscope and the other a fractional day number, so both
    // are brought to the same scale before they are compared.
    EXPECT_EQ(BirthTimePick::instantOf(h->dateTime, *h), BirthTimePick::secondsOf(h->searchResult->items[last].julianDay));
    EXPECT_EQ(workbench->search().candidates().selectedRow(), last) << "the picked candidate is the birth time";
    EXPECT_EQ(workbench->search().chart().data().bars[last].colour, SearchResultRows::kBirthBar);
    dynamic_cast<Gtk::Button&>(named("rect-restore")).clicked();
    settle(300);
    EXPECT_EQ(h->dateTime, original);
}

TEST_F(RectificationPageTest, AResultMadeStaleByAnEventSwitchedOffSaysSo) {
    useTheme(ThemeMode::light);
    auto h = openWith(fiveEvents());
    ASSERT_TRUE(workbench);
    runSearch();
    ASSERT_TRUE(h->searchResult);
    EXPECT_FALSE(workbench->search().staleNotice().get_visible()) << "fresh from its search";
    // A reference to the live list: it shows every later change and re-sort, so an index found in
    // it is good only until selection mode ends.
    const auto& events = workbench->model().lifeEvents();
    const int active = static_cast<int>(
        std::find_if(events.begin(), events.end(), [](const LifeEvent& e) { return e.isActive; }) - events.begin());
    // When nothing matches, find_if gives the end and the index equals the size, which this
    // catches before the element is read.
    ASSERT_LT(active, static_cast<int>(events.size()));
    // Copied, since the sort moves the elements and a reference could end up naming another event.
    const std::string switchedOff = events[active].name;
    workbench->model().beginSelectionMode(active);
    // Entering selection mode already switches the event it is given; setting the value outright
    // makes the result independent of that.
    workbench->model().setActive(active, false);
    workbench->model().endSelectionMode();
    settle(300);
    chooseTab(RectificationModel::TAB_SEARCH);
    ASSERT_TRUE(h->searchResult) << "the result stays until the next search";
    EXPECT_TRUE(workbench->search().staleNotice().get_visible());
    EXPECT_EQ(workbench->search().staleNotice().get_text(), Texts::get().rectResultOutOfDate());
    saveScreenshot(*root, "rectification_search_stale.png");
    // Switched on again: the events are those of the search once more.
    // (The list keeps its own order: the event is found again by its name.)
    const std::string& name = switchedOff;
    // Looked up again because the event went down the list when it was switched off.
    const int again = static_cast<int>(
        std::find_if(events.begin(), events.end(), [&](const LifeEvent& e) { return e.name == name; }) - events.begin());
    workbench->model().beginSelectionMode(again);
    workbench->model().setActive(again, true);
    workbench->model().endSelectionMode();
    settle(300);
    // The notice depends on whether the events match those of the search, not on whether something
    // was once changed, so undoing the change hides it without a new search.
    EXPECT_FALSE(workbench->search().staleNotice().get_visible());
}

TEST_F(RectificationPageTest, ClosingTheWorkbenchDuringASearchLeavesNothingBehind) {
    useTheme(ThemeMode::light);
    auto h = openWith(fiveEvents());
    ASSERT_TRUE(workbench);
    chooseTab(RectificationModel::TAB_SEARCH);
    // On one thread the search is still running when the page closes.
    workbench->search().search().threads = 1;
    dynamic_cast<Gtk::Button&>(named("rect-start-search")).clicked();
    settle(30);
    ASSERT_TRUE(workbench->search().search().isSearching());
    // Both conditions are required first: closing after the search had ended would prove nothing
    // about stopping its worker.
    ASSERT_TRUE(workbench->search().search().hasWorker());
    // Starts just before the close, so it catches only messages from the teardown and what
    // follows.
    const GtkLogCapture log;
    dynamic_cast<Gtk::Button&>(named("frame-close")).clicked();
    settle(300);
    // From here on the page is looked up by name, since the workbench pointer may no longer be
    // valid.
    EXPECT_FALSE(findByName(*root, "primary-correction-page"));
    // Gives a late result time to reach the main loop. The horoscope is still held by h, so such a
    // result would show up in it.
    runFor(500);
    EXPECT_FALSE(h->searchResult) << "nothing arrives from the ended search";
    EXPECT_TRUE(log.messages().empty()) << log.text();
}

TEST_F(RectificationPageTest, TheAnalysisArrowsSkipInactiveEventsAndStopAtTheEnds) {
    useTheme(ThemeMode::light);
    auto h = openWith(fiveEvents());
    ASSERT_TRUE(workbench);
    // In selection mode the rows stay where they are: an inactive event
    // between two active ones.
    workbench->model().beginSelectionMode(1);
    workbench->model().setTabIndex(RectificationModel::TAB_ANALYSIS);
    settle(250);
    // Entering selection mode on row 1 switched it off. The rows are now active, inactive, active,
    // active, inactive, and the steps below go 0 to 2, back to 0, and then stay there.
    ASSERT_FALSE(h->lifeEvents[1].isActive);
    auto& analysis = workbench->analysis();
    analysis.choose(0);
    dynamic_cast<Gtk::Button&>(named("rect-next")).clicked();
    settle(50);
    EXPECT_EQ(analysis.index(), 2) << "the inactive event is skipped forwards";
    dynamic_cast<Gtk::Button&>(named("rect-previous")).clicked();
    settle(50);
    EXPECT_EQ(analysis.index(), 0) << "and backwards";
    dynamic_cast<Gtk::Button&>(named("rect-previous")).clicked();
    settle(50);
    EXPECT_EQ(analysis.index(), 0) << "nothing before the first";
    analysis.choose(3);
    dynamic_cast<Gtk::Button&>(named("rect-next")).clicked();
    settle(50);
    // Index 4 is inactive and nothing follows it, so the arrow neither moves nor wraps round to
    // the start.
    EXPECT_EQ(analysis.index(), 3) << "the last active event: only an inactive one follows";
}

TEST_F(RectificationPageTest, TheHourBoxRollsPastMidnightIntoTheNextDay) {
    useTheme(ThemeMode::light);
    openWith(fiveEvents());
    ASSERT_TRUE(workbench);
    chooseTab(RectificationModel::TAB_SEARCH);
    auto& search = workbench->search();
    const DateTime before = search.search().searchDateTime();
    // One past the last hour of the day. A spin button clamps values to its range, so the range
    // has to admit 24 for the carry to happen.
    search.box(TimePart::hour).set_value(24);
    settle(100);
    EXPECT_EQ(search.box(TimePart::hour).get_value_as_int(), 0) << "the box shows the carried value";
    const DateTime after = search.search().searchDateTime();
    EXPECT_EQ(after.hour, 0);
    // Adding 1 to the day number works because the chart's date, 8 March, is far from the end of
    // its month.
    EXPECT_EQ(after.day, before.day + 1);
    EXPECT_EQ(after.minute, before.minute);
}

TEST_F(RectificationPageTest, InANarrowEnglishWindowATapOpensTheEditorAndChangesNothing) {
    // The width of 800 goes to the window and, through width_, to the workspace.
    useTheme(ThemeMode::light, "en", 800);
    auto h = openWith(fiveEvents());
    ASSERT_TRUE(workbench);
    const std::string first = h->lifeEvents[0].name;
    saveScreenshot(*root, "rectification_events_narrow_en.png");
    // Outside selection mode an activated row opens the editor; the long press is what switches an
    // event.
    workbench->events().table().signalRowActivated().emit(0);
    settle(300);
    EXPECT_TRUE(root->modalLayer().isOpen()) << "the life-event editor on the tapped event";
    // Merely opening the editor must not mark the horoscope as modified.
    EXPECT_FALSE(h->isModified);
    EXPECT_EQ(h->lifeEvents[0].name, first);
    EXPECT_TRUE(h->lifeEvents[0].isActive);
    ASSERT_TRUE(root->modalLayer().top());
    // Closed through the modal layer instead of the editor's OK, so no edit is applied before the
    // tabs are used.
    root->modalLayer().close(*root->modalLayer().top());
    settle(300);
    chooseTab(RectificationModel::TAB_ANALYSIS);
    saveScreenshot(*root, "rectification_analysis_narrow_en.png");
    chooseTab(RectificationModel::TAB_SEARCH);
    // A tab bar that had fallen back to its selector would make the position of the fourth tab
    // below meaningless.
    ASSERT_FALSE(workbench->tabBar().showsSelector()) << "the pane holds the whole row of tabs";
    int x = 0, y = 0;
    // Turns the tab's own corner into workbench coordinates; it fails when the two widgets have no
    // common ancestor, and x would then say nothing. In a pane 600 wide, a tab 120 wide may start
    // at 480 at most.
    ASSERT_TRUE(workbench->tab(3).translate_coordinates(*workbench, 0, 0, x, y));
    EXPECT_GE(x, 0);
    EXPECT_LE(x + workbench->tab(3).get_allocated_width(), workbench->get_allocated_width())
        << "the last tab inside the workbench";
    saveScreenshot(*root, "rectification_search_narrow_en.png");
}

}  // namespace
}  // namespace nb::ui_test

// The primary-directions and mundane-correction pages in the real
// workspace: the ribbon beside the chart follows the year the page publishes
// (at opening, on the step buttons, on a change of the horoscope, not on a
// new place of the solar), the Solar cell shows both houses of a run that
// changes returns, the chart of the page before does not linger, and the
// mundane readings stack in a narrow pane; each page opens from the
// calculation menu in a narrow window. Pictures light and dark.
#include <algorithm>
#include <functional>

#include "controllers/date_boxes.h"
#include "controllers/right_menu_model.h"
#include "base/event_names.h"
#include "ui/painters/derived_painters.h"
#include "ui/pages/frames/direction_pages_install.h"
#include "ui/pages/frames/mundane_correction_page.h"
#include "ui/pages/frames/primary_directions_page.h"
#include "ui/pages/frames/tertiary_page.h"
#include "ui/widgets/astrogram.h"
#include "ui/widgets/primary_directions_ribbon.h"
#include "place_dialog_picking.h"
#include "workspace_fixture.h"

namespace nb::ui_test {
namespace {

// GeoPosition takes the longitude first, while pickPlaceInDialog below is given the latitude
// first.
const GeoLocation kTokyo("Tokyo", "Japan", GeoPosition(139.6917, 35.6895), "Asia/Tokyo");

// Searches depth first and returns the first match, which may be the root itself, or null. Hidden
// children are skipped with everything below them; the root's own visibility is not checked.
// forall cannot be stopped early, so once something is found the remaining children are passed
// over by the test on found.
template <class W>
W* findWidget(Gtk::Widget& root) {
    if (auto* w = dynamic_cast<W*>(&root)) return w;
    W* found = nullptr;
    if (auto* c = dynamic_cast<Gtk::Container*>(&root))
        c->forall([&](Gtk::Widget& child) {
            if (!found && child.get_visible()) found = findWidget<W>(child);
        });
    return found;
}

// Runs the pages at a fixed date and records each year published as an event, so the tests can
// compare what the page sent with what the ribbon shows.
class DirectionPagesInWorkspace : public WorkspaceTest {
protected:
    void SetUp() override {
        // Set before the base SetUp, so whatever is built there already reads this date. The year
        // 2024 expected at opening comes from it.
        DateBoxes::setClockForTests([] { return DateTime::utc(2024, 3, 30, 12, 0, 0); });
        WorkspaceTest::SetUp();
        installDirectionPages();
        years_ = Events::on([this](const Event& e) {
            if (e.name != EventNames::YEAR_CHANGED) return;
            // An event of this name without an int in it gives a null pointer and is not recorded.
            if (const int* y = e.dataAs<int>()) published.push_back(*y);
        });
    }
    void TearDown() override {
        // The recorder captures this fixture, so it is dropped before the window goes, and nothing
        // sent during the teardown is recorded. The fixed clock stays until the window's teardown
        // is done.
        years_ = {};
        WorkspaceTest::TearDown();
        DateBoxes::setClockForTests(nullptr);
    }
    PrimaryDirectionsPage& openPage() {
        home->mainController().showFrame(std::string(FrameIds::PRIMARY_DIRECTIONS), "Primer direkciók");
        // EXPECT and not ASSERT, because a function that returns a value cannot use ASSERT. If the
        // page did not come, the lookup at the end is what fails.
        EXPECT_TRUE(waitFor([&] { return has("primary-directions-page") && has("primary-directions-ribbon"); }));
        settle(400);
        return dynamic_cast<PrimaryDirectionsPage&>(named("primary-directions-page"));
    }
    // Looked up afresh on each call, since a test may make a new window and with it a new ribbon.
    PrimaryDirectionsRibbon& ribbon() { return dynamic_cast<PrimaryDirectionsRibbon&>(named("primary-directions-ribbon")); }
    // Hands over the years published since the last call and empties the record. It settles first,
    // so events still on their way are counted with the action that caused them.
    std::vector<int> years() {
        settle(150);
        auto out = published;
        published.clear();
        return out;
    }

    std::vector<int> published;
    Subscription years_;
};

TEST_F(DirectionPagesInWorkspace, TheRibbonFollowsThePagesYear) {
    anna();
    showWorkspace();
    auto& page = openPage();
    EXPECT_EQ(page.yearLabel().get_text(), "2024");
    EXPECT_EQ(ribbon().year(), 2024);
    EXPECT_EQ(years(), std::vector<int>{2024});
    // Nothing of the chart page stands over the ribbon: it starts below the
    // floating tab header, and the zoom controls stand to its right.
    auto& chartPage = named("chart-page");
    // All three positions are translated into the chart page's coordinates, as allocations of
    // widgets with different parents could not be compared directly.
    int rx = 0, ry = 0, tx = 0, ty = 0, fx = 0, fy = 0;
    ASSERT_TRUE(ribbon().translate_coordinates(chartPage, 0, 0, rx, ry));
    // The local page hides the fixture's member of the same name, hence the qualified name for the
    // workspace page.
    ASSERT_TRUE(WorkspaceTest::page->tabs().translate_coordinates(chartPage, 0, 0, tx, ty));
    ASSERT_TRUE(named("chart-fit").translate_coordinates(chartPage, 0, 0, fx, fy));
    EXPECT_GE(ry, ty + WorkspaceTest::page->tabs().get_allocated_height());
    EXPECT_GE(fx, rx + ribbon().get_allocated_width());

    page.stepButton(+5).clicked();
    EXPECT_EQ(years(), std::vector<int>{2029});
    EXPECT_EQ(ribbon().year(), 2029);
    EXPECT_EQ(page.yearLabel().get_text(), "2029");
    // From 2029 the three clicks lead to 2028, 2029 and 2024. Each click must publish its own
    // year; events merged into the last one would fail here.
    page.stepButton(-1).clicked();
    page.stepButton(+1).clicked();
    page.stepButton(-5).clicked();
    EXPECT_EQ(years(), (std::vector<int>{2028, 2029, 2024}));
    EXPECT_EQ(ribbon().year(), 2024);

    // The year stays 2024, yet it has to be published again: a changed horoscope needs a new
    // ribbon even for the same year.
    HoroscopeManager::triggerChanged();
    EXPECT_EQ(years(), std::vector<int>{2024});

    // A new place of the solar, confirmed in the dialog, recalculates the
    // list but leaves the ribbon.
    page.stepButton(+1).clicked();
    // Throws away the 2025 of the step above, so that the later check for no events covers the
    // change of place alone.
    years();
    button("page-place").clicked();
    settle(300);
    ASSERT_TRUE(pickPlaceInDialog(named("place-of-stay-dialog"), kTokyo.position.latitude,
                                  kTokyo.position.longitude, kTokyo.city, kTokyo.country));
    settle();
    button("dialog-ok").clicked();
    settle(300);
    EXPECT_EQ(page.model().place().city, "Tokyo");
    EXPECT_TRUE(years().empty());
    EXPECT_EQ(ribbon().year(), 2025);
    EXPECT_EQ(page.placeLabel().get_text(), "Tokyo, Japan");
}

TEST_F(DirectionPagesInWorkspace, TheSolarCellShowsBothHousesOfARunThatChangesReturns) {
    anna();
    showWorkspace();
    auto& page = openPage();
    // Gives the index of the first row whose solar cell holds two houses, or -1 if there is none
    // this year.
    auto twoHouses = [&]() -> int {
        const auto rows = page.model().rows();
        for (std::size_t i = 0; i < rows.size(); ++i)
            if (rows[i].solar.size() == 2) return static_cast<int>(i);
        return -1;
    };
    // The condition is tested before each step, so the opening year counts too. The search goes on
    // through 2104 at the latest, and the lookup after the loop covers that last year.
    for (int i = 0; i < 80 && twoHouses() < 0; ++i) page.model().step(+1);
    const int row = twoHouses();
    ASSERT_GE(row, 0) << "no run across a change of return in 80 years";
    settle(200);
    // Read again after settling; the row index still fits because the year has not been stepped
    // since it was found.
    const auto solar = page.model().rows()[static_cast<std::size_t>(row)].solar;
    EXPECT_NE(solar[0], solar[1]);
    EXPECT_EQ(page.table().cellMarkup(row, 1), solar[0] + "\n" + solar[1]);
    shoot("page-primary-directions-two-houses-light.png");
}

TEST_F(DirectionPagesInWorkspace, ThePreviousPagesChartDoesNotLingerInTheView) {
    anna();
    showWorkspace();
    home->mainController().showFrame(std::string(FrameIds::TERTIARY_DIRECTIONS), "Tercier");
    ASSERT_TRUE(waitFor([&] { return has("tertiary-page"); }));
    settle(400);
    // The view is found once and asked again after the switch, so both checks are about the same
    // widget and the second proves that its painter was replaced.
    auto* view = findWidget<Astrogram>(*page);
    ASSERT_TRUE(view);
    EXPECT_TRUE(dynamic_cast<AstrogramTertiaryPainter*>(view->painter().get()));
    openPage();
    EXPECT_FALSE(dynamic_cast<AstrogramTertiaryPainter*>(view->painter().get()));
    EXPECT_EQ(chart().type(), AstrogramType::radix);
}

TEST_F(DirectionPagesInWorkspace, PicturesWithTheRibbonLightAndDark) {
    for (ThemeMode mode : {ThemeMode::light, ThemeMode::dark}) {
        makeWindow(mode, WIDTH, HEIGHT);
        anna();
        showWorkspace();
        openPage();
        // The ribbon loads on its own after the page is open, and a picture taken earlier would
        // show it unfinished. The wait has a high limit for that reason.
        ASSERT_TRUE(waitFor([&] { return !ribbon().isLoading(); }, 20000));
        settle(300);
        shoot(std::string("page-primary-directions-workspace-") + (mode == ThemeMode::dark ? "dark" : "light") +
              ".png");
    }
}

TEST_F(DirectionPagesInWorkspace, MundaneReadingsStackBelowFiveHundredPixelsOfBody) {
    // Budapest, 13 February 1985, 4:13.
    opened("Mundane", DateTime::utc(1985, 2, 13, 4, 13));
    showWorkspace();
    home->mainController().showFrame(std::string(FrameIds::MUNDANE_CORRECTION), "Mundánházas pontosítás");
    ASSERT_TRUE(waitFor([&] { return has("mundane-correction-page"); }));
    auto& mundane = dynamic_cast<MundaneCorrectionPage&>(named("mundane-correction-page"));
    // Moves the split, lets the layout follow and returns the width the page really got. A higher
    // ratio leaves the page less room: 0.3 must give at least 540 and 0.55 at most 500. The widths
    // are asserted first, since the orientation checks mean nothing at another width.
    auto paneWidth = [&](double ratio) {
        page->controller().splitController().setRatio(ratio);
        page->refresh();
        settle(400);
        return mundane.get_allocated_width();
    };
    ASSERT_GE(paneWidth(0.3), 540);
    ASSERT_FALSE(mundane.readings().empty());
    EXPECT_TRUE(mundane.sideBySide());
    EXPECT_EQ(mundane.readings()[0]->get_orientation(), Gtk::ORIENTATION_HORIZONTAL);
    shoot("page-mundane-side-by-side-light.png");
    ASSERT_LE(paneWidth(0.55), 500);
    EXPECT_FALSE(mundane.sideBySide());
    EXPECT_EQ(mundane.readings()[0]->get_orientation(), Gtk::ORIENTATION_VERTICAL);
    shoot("page-mundane-stacked-light.png");
    // This tab is opened while the pane is already narrow, so its readings have to stack without a
    // change of width to prompt them.
    mundane.tabButton(13).clicked();
    settle(300);
    for (Gtk::Box* reading : mundane.readings()) EXPECT_EQ(reading->get_orientation(), Gtk::ORIENTATION_VERTICAL);
}

TEST_F(DirectionPagesInWorkspace, EachPageOpensFromTheCalculationMenuInANarrowWindow) {
    // Below 650 the page takes the window's width: the date boxes stand in
    // one column, the wide lists scroll sideways, the readings stack.
    const std::pair<const char*, const char*> pages[] = {
        {FrameIds::SOLAR_INGRESS, "solar-ingress-page"},
        {FrameIds::TERTIARY_DIRECTIONS, "tertiary-page"},
        {FrameIds::ASPECT_PATTERNS, "aspect-patterns-page"},
        {FrameIds::PRIMARY_DIRECTIONS, "primary-directions-page"},
        {FrameIds::MUNDANE_CORRECTION, "mundane-correction-page"},
    };
    for (ThemeMode mode : {ThemeMode::light, ThemeMode::dark}) {
        makeWindow(mode, 420, HEIGHT);
        anna();
        showWorkspaceAt(420);
        // The items are made for the current horoscope, so a chart must be open before this line.
        const auto menu = CalculationMenu::items(RadixHoroscope::current());
        for (const auto& [id, name] : pages) {
            // The id is copied by an init-capture because a structured binding cannot be captured
            // by name before C++20. The wait below does the same with name.
            const auto item = std::find_if(menu.begin(), menu.end(), [id = id](const auto& i) { return i.id == id; });
            ASSERT_NE(item, menu.end()) << id << " is not in the calculation menu";
            CalculationMenu::choose(*item, home->mainController(), nullptr);
            ASSERT_TRUE(waitFor([&, name = name] { return has(name); })) << name;
            settle(300);
            auto& shown = named(name);
            // The upper bound catches a page that pushes past the window, the lower one a page
            // still confined to a share of the split.
            EXPECT_LE(shown.get_allocated_width(), 420) << name;
            EXPECT_GE(shown.get_allocated_width(), 380) << name;
            shoot(std::string("page-narrow-") + name + (mode == ThemeMode::dark ? "-dark" : "-light") + ".png");
        }
    }
}

}  // namespace
}  // namespace nb::ui_test

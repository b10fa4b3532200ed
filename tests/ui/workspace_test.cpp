// The workspace over a real horoscope: the CHART and TABLE tabs with their
// titles, the side pane with its divider, the ribbon beside the chart, the
// chart page's zoom, fit mode and stepper button, the table indexes without
// a table, and the width-limited table box; pictures light and dark.
#include "workspace_fixture.h"

#include "base/event_names.h"
#include "ui/frames/frame_container.h"
#include "ui/frames/frame_mixin.h"
#include "ui/pages/astrogram_page.h"
#include "ui/pages/tables/aspects_table.h"
#include "ui/widgets/astrogram.h"
#include "ui/widgets/primary_directions_ribbon.h"
#include "ui/widgets/responsive_container.h"
#include "ui/widgets/vertical_split_view.h"

namespace nb::ui_test {
namespace {

// A minimal side-pane page standing in for real result pages: one label for content, and a counter
// that lets a test see how often the pane announced it.
class ResultPage : public FrameBox {
public:
    ResultPage() {
        auto* l = Gtk::manage(new Gtk::Label("Tranzitok listája"));
        l->set_margin_top(20);
        pack_start(*l, Gtk::PACK_SHRINK);
        // GTK 3 creates widgets hidden, so without this the label would stay invisible in the pane
        // and in the screenshots.
        show_all();
    }
    // Counts the calls instead of setting a flag, so a test can tell one notification from two.
    void shownInPane() override { ++shows; }
    int shows = 0;
};

// Puts a ResultPage factory behind both frame ids used here. SetUp resets FramePages, so a test
// that opens a page calls this first, before its showFrame. The factory builds a new page at each
// call, which starts its counter at 0.
void registerPages() {
    for (const char* id : {FrameIds::TRANSITS, FrameIds::PRIMARY_DIRECTIONS})
        FramePages::registerPage(id, [](const auto&) { return std::make_shared<ResultPage>(); });
}

// Follows the tabs from the start state through a click on TABLE, then through a choice of chart
// and a choice of table. Each choice must change three things together: the tab's title, the
// active tab and the state behind it.
TEST_F(WorkspaceTest, TheChartAndTableTabsShowTheChartAndTheAspectsGrid) {
    anna();
    showWorkspace();
    using Tab = MainPage::Tab;
    // The caption names the tab itself, while the title names what it currently shows. Further
    // down the titles change to DEKÁDOK and POZÍCIÓK.
    EXPECT_EQ(page->tabs().caption(Tab::chart), "ÁBRA");
    EXPECT_EQ(page->tabs().title(Tab::chart), "KÖRDIAGRAM");
    EXPECT_EQ(page->tabs().caption(Tab::table), "TÁBLÁZAT");
    EXPECT_EQ(page->tabs().title(Tab::table), "FÉNYSZÖGEK");
    EXPECT_TRUE(page->tabs().menuButton(Tab::chart).get_visible()) << "a radix chart has the chart menu";
    EXPECT_EQ(page->activeTab(), Tab::chart);
    EXPECT_EQ(page->tableContainer(), nullptr) << "a hidden TABLE tab holds no table";
    EXPECT_TRUE(page->chartPage().chart().painter());
    saveScreenshot(*root, "workspace_chart_light.png");

    page->tabs().tabButton(Tab::table).clicked();
    settle();
    ASSERT_TRUE(page->tableContainer());
    auto* table = dynamic_cast<AspectsTable*>(page->tableContainer()->table());
    ASSERT_TRUE(table);
    EXPECT_FALSE(table->chooserShown()) << "one chart: no chooser";
    const AspectGrid& grid = table->grid().painter()->grid();
    // The count belongs to the exact moment and place of the chart that anna() opens; another
    // reading in the fixture would change it.
    EXPECT_EQ(grid.count(AspectGridCell::Kind::aspect), 77);
    for (const auto& c : grid.cells) {
        if (c.kind == AspectGridCell::Kind::label) {
            EXPECT_NE(c.body->glyph, "L") << "no descending node";
        }
    }
    saveScreenshot(*root, "aspects_grid_light.png");

    // A decades chart from the chart menu; the CHART tab comes back.
    page->chooseChart(1);
    settle();
    EXPECT_EQ(chart().type(), AstrogramType::decades);
    EXPECT_EQ(page->tabs().title(Tab::chart), "DEKÁDOK");
    EXPECT_EQ(page->activeTab(), Tab::chart);
    // The controller's index has to follow a choice made through the page, or the two would
    // disagree about which diagram is selected.
    EXPECT_EQ(home->mainController().currentDiagramIndex(), 1);
    // The given name comes back upper-cased as the tab's title, and the choice also brings the
    // TABLE tab forward from CHART.
    page->chooseTable(3, "Pozíciók");
    settle();
    EXPECT_EQ(page->tabs().title(Tab::table), "POZÍCIÓK");
    EXPECT_EQ(page->activeTab(), Tab::table);
}

TEST_F(WorkspaceTest, PicturesOfTheChartTheAspectsGridAndTheSidePaneInTheDarkTheme) {
    registerPages();
    // SetUp has already made a light window, so this makes another in the dark theme. It comes
    // before anna(), because opened() takes the page from the home screen's current body.
    useHungarian(ThemeMode::dark);
    anna();
    showWorkspace();
    saveScreenshot(*root, "workspace_chart_dark.png");
    page->showTab(MainPage::Tab::table);
    settle();
    saveScreenshot(*root, "aspects_grid_dark.png");
    page->showTab(MainPage::Tab::chart);
    home->mainController().showFrame(std::string(FrameIds::TRANSITS), std::string("Tranzitok"));
    settle(300);
    saveScreenshot(*root, "workspace_side_pane_dark.png");
}

TEST_F(WorkspaceTest, TableIndexesWithoutATableGiveAnEmptyPaneAndLeaveNothingListening) {
    anna();
    showWorkspace();
    // Both baselines are taken while the CHART tab is up and no table exists. Whatever the aspects
    // table subscribes to later shows as a surplus over them, and a count above the baseline after
    // its removal means a listener was left behind.
    const std::size_t base = Events::listenerCount();
    const std::size_t chartBase = AstrogramController::changeListenerCount();
    page->showTab(MainPage::Tab::table);
    settle();
    EXPECT_GT(Events::listenerCount(), base) << "the aspects table listens";
    EXPECT_GT(AstrogramController::changeListenerCount(), chartBase) << "to the chart too";
    // The indexes cover gaps among the table numbers and a negative value. For each of them the
    // container itself stays, but holds no table and no child widgets.
    for (int index : {8, 10, -1}) {
        home->mainController().setCurrentTableIndex(index);
        settle();
        ASSERT_TRUE(page->tableContainer()) << index;
        EXPECT_EQ(page->tableContainer()->table(), nullptr) << index;
        EXPECT_TRUE(page->tableContainer()->get_children().empty()) << index;
        EXPECT_EQ(Events::listenerCount(), base) << index;
        EXPECT_EQ(AstrogramController::changeListenerCount(), chartBase) << index;
        // Going back to index 0 between the tries means that the next one leaves a chosen table
        // again, instead of moving from one empty pane to another.
        home->mainController().setCurrentTableIndex(0);
        settle();
    }
    // A table not built in yet says so.
    home->mainController().setCurrentTableIndex(4);
    settle();
    EXPECT_TRUE(findByName(*page, "table-not-available"));
}

// Zooming is checked at both limits and in the middle, then the fit button's two gestures: a
// single click fits once, a double click switches the lasting mode.
TEST_F(WorkspaceTest, ZoomButtonsStayWithinTheRangeAndFitModeHidesThem) {
    anna();
    showWorkspace();
    auto& chartPage = page->chartPage();
    ASSERT_TRUE(chart().viewportSize);
    struct Case {
        double from;
        const char* button;
        double to;
    };
    // From 9 a step of 1.25 would give 11.25, so the result stops at 10; from 0.06 zooming out
    // stops at 0.05. Starting at 1 shows the plain step, 1.25.
    for (const Case c : {Case{9, "chart-zoom-in", 10}, Case{0.06, "chart-zoom-out", 0.05}, Case{1, "chart-zoom-in", 1.25}}) {
        chart().scale(c.from, true);
        button(c.button).clicked();
        EXPECT_NEAR(chart().scaleFactor, c.to, 1e-12) << c.from << " " << c.button;
    }
    // Fit leaves the mode; a double tap on it turns fit mode on.
    chart().scale(3, true);
    // The scale was moved to 3 just before, so reaching the fitted scale proves that the click did
    // the work.
    button("chart-fit").clicked();
    EXPECT_NEAR(chart().scaleFactor, chart().fittedScale({0, 56, 0, 0}), 1e-9);
    EXPECT_FALSE(chartPage.fitToView());
    // A double click is built by hand, since clicked() can only express a single one. The event is
    // handed straight to the button's widget.
    GdkEvent* ev = gdk_event_new(GDK_2BUTTON_PRESS);
    // gdk_event_free drops a reference on the event's window, so the event needs one of its own;
    // without the extra reference the button's window would lose one it still needs.
    ev->button.window = GDK_WINDOW(g_object_ref(chartPage.fitButton().get_window()->gobj()));
    ev->button.button = 1;
    gdk_event_set_device(ev, pointer());
    gtk_widget_event(GTK_WIDGET(chartPage.fitButton().gobj()), ev);
    gdk_event_free(ev);
    settle();
    EXPECT_TRUE(chartPage.fitToView());
    EXPECT_FALSE(chartPage.zoomInButton().get_visible());
    EXPECT_FALSE(chartPage.zoomOutButton().get_visible());
    // Off again: the buttons come back and the chart is fitted at once.
    chart().scale(4, true);
    // At scale 4 the chart is clearly not fitted, so the check below shows that leaving the mode
    // fits it again without another press.
    chartPage.toggleFitMode();
    settle();
    EXPECT_TRUE(chartPage.zoomInButton().get_visible());
    EXPECT_NEAR(chart().scaleFactor, chart().fittedScale({0, 56, 0, 0}), 1e-9);
}

// Runs the side pane's whole life: opening, sharing the width, collapsing and restoring by double
// tap, dragging, and closing.
TEST_F(WorkspaceTest, APageOpensInTheSidePaneBesideTheChartAndClosesByItsButton) {
    registerPages();
    anna();
    showWorkspace();
    auto& split = page->splitView();
    EXPECT_FALSE(split.dividerShown());
    home->mainController().showFrame(std::string(FrameIds::TRANSITS), std::string("Tranzitok"));
    settle();
    ASSERT_TRUE(page->frameContainer());
    EXPECT_EQ(page->frameContainer()->titleLabel().get_text(), "TRANZITOK");
    EXPECT_TRUE(split.dividerShown());
    // The cast confirms that the registered page is the one in the container, and the count that
    // it was told once that it is shown.
    EXPECT_EQ(dynamic_cast<ResultPage*>(page->frameContainer()->page())->shows, 1);
    // The divider takes 16 of the 1000 pixels and the left side gets 0.6 of the remaining 984:
    // 590.4, rounded to 590. The wait is needed because the allocation arrives after the ratio is
    // set.
    ASSERT_TRUE(waitFor([&] { return split.left()->get_allocated_width() == static_cast<int>((WIDTH - 16) * 0.6 + 0.5); }));
    EXPECT_EQ(split.divider().get_allocated_width(), 16);
    saveScreenshot(*root, "workspace_side_pane_light.png");

    // A double tap on the divider gives the tabs the whole width, another brings it back.
    split.doubleTap();
    EXPECT_DOUBLE_EQ(page->controller().splitController().ratio(), 1);
    split.doubleTap();
    EXPECT_DOUBLE_EQ(page->controller().splitController().ratio(), 0.6);
    split.dragBy(98.4);
    // The drag is measured against the same 984 pixels: 98.4 is a tenth of them, so 0.6 becomes
    // 0.7.
    EXPECT_NEAR(page->controller().splitController().ratio(), 0.7, 1e-9);

    page->frameContainer()->closeButton().clicked();
    // The container goes away some time after the click, so the test waits for it before checking
    // the divider and the regained width.
    ASSERT_TRUE(waitFor([&] { return !page->frameContainer(); }));
    EXPECT_FALSE(split.dividerShown());
    ASSERT_TRUE(waitFor([&] { return split.left()->get_allocated_width() == WIDTH; }));
}

// The order matters: the pane opens while the chart is hidden behind TABLE, so the chart's box
// narrows without the chart being on screen. Returning to CHART must then fit it to the new width.
TEST_F(WorkspaceTest, APageOpenedOnTheTableTabLeavesTheChartFittedBesideItsPane) {
    registerPages();
    anna();
    showWorkspace();
    using Tab = MainPage::Tab;
    page->tabs().tabButton(Tab::table).clicked();
    settle();
    home->mainController().showFrame(std::string(FrameIds::TRANSITS), std::string("Tranzitok"));
    settle();
    runFor(100);
    page->tabs().tabButton(Tab::chart).clicked();
    auto& view = page->chartPage().chart();
    // The limit of 700 lies between the full 1000 pixels and the roughly 590 left beside the pane,
    // so passing it means the narrower layout has arrived.
    ASSERT_TRUE(waitFor([&] { return view.get_allocated_width() < WIDTH * 0.7; }));
    settle();
    // The chart was fitted while the full-width tab was hidden; shown in the
    // narrower box beside the pane it is fitted to that box.
    EXPECT_EQ(chart().viewportSize->width, view.get_allocated_width());
    // Keeps the transformation as displayed, then fits explicitly. If the chart was already fitted
    // to this box, the second fit changes nothing and the matrices are equal.
    const Matrix4 shown = chart().transformationController->value();
    chart().fitScreen({0, 56, 0, 0});
    EXPECT_EQ(shown, chart().transformationController->value());
    saveScreenshot(*root, "workspace_fitted_beside_pane_light.png");
}

TEST_F(WorkspaceTest, TheTabHeaderShowsNoScrollbarOverTheTabTitles) {
    anna();
    resize(600, HEIGHT);
    showWorkspaceAt(600);
    auto* scroller = dynamic_cast<Gtk::ScrolledWindow*>(findByName(page->tabs(), "workspace-tabs-scroller"));
    ASSERT_TRUE(scroller);
    // Half the window each and the header's border: the tabs may be a little
    // wider than the header, which then scrolls without a bar over the titles.
    EXPECT_FALSE(scroller->get_hscrollbar()->get_child_visible());
    saveScreenshot(*root, "workspace_tabs_narrow_light.png");
}

// The ribbon depends on which page is open: it appears with the primary directions page, follows
// year events, and goes when another page replaces that one.
TEST_F(WorkspaceTest, TheRibbonStandsBesideTheChartWhileThePrimaryDirectionsPageIsOpen) {
    registerPages();
    anna();
    showWorkspace();
    EXPECT_EQ(page->chartPage().ribbon(), nullptr);
    home->mainController().showFrame(std::string(FrameIds::PRIMARY_DIRECTIONS), std::string("Primer direkciók"));
    settle();
    ASSERT_TRUE(page->chartPage().ribbon());
    EXPECT_EQ(page->chartPage().ribbon()->year(), page->controller().year());
    // The year is sent as a global event instead of being set on the ribbon, which tests the path
    // by which other parts of the program change it.
    Events::trigger(EventNames::YEAR_CHANGED, 1995);
    settle();
    EXPECT_EQ(page->chartPage().ribbon()->year(), 1995);
    home->mainController().showFrame(std::string(FrameIds::TRANSITS), std::string("Tranzitok"));
    settle();
    EXPECT_EQ(page->chartPage().ribbon(), nullptr);
}

TEST_F(WorkspaceTest, TheStepperButtonOpensTheBannerAndHidesWhileItIsOpen) {
    anna();
    showWorkspace();
    auto& chartPage = page->chartPage();
    EXPECT_TRUE(chartPage.stepperShown());
    chartPage.stepperButton().clicked();
    settle();
    EXPECT_TRUE(home->isStepperShown());
    EXPECT_FALSE(chartPage.stepperShown());
    // The button is hidden at this point, so the second press goes through the page's method,
    // which closes the banner and brings the button back.
    chartPage.pressStepper();
    settle();
    EXPECT_FALSE(home->isStepperShown());
    EXPECT_TRUE(chartPage.stepperShown());
}

TEST_F(WorkspaceTest, OnANarrowWindowAPageTakesTheWholeWidth) {
    registerPages();
    anna();
    resize(600, HEIGHT);
    showWorkspaceAt(600);
    home->mainController().showFrame(std::string(FrameIds::TRANSITS), std::string("Tranzitok"));
    // At ratio 0 the tabs get no share of the width. The divider still keeps its 16 pixels, which
    // leaves 584 of the 600 for the page.
    ASSERT_TRUE(waitFor([&] { return page->controller().splitController().ratio() == 0; }));
    ASSERT_TRUE(waitFor([&] { return page->frameContainer()->get_allocated_width() == 600 - 16; }));
    EXPECT_FALSE(page->splitView().left()->get_child_visible());
    saveScreenshot(*root, "workspace_narrow_pane_light.png");
}

// Both slots are filled before the first chart opens, so the workspace finds them when it is
// built. The test then moves from one horoscope to two, to a synastry, and back to a single chart.
TEST_F(WorkspaceTest, TheSlotsShowTheStripWithTwoHoroscopesAndTheSwitcherOverTwoCharts) {
    int strips = 0;
    WorkspaceSlots::get().verticalStrip = [&]() -> Gtk::Widget* {
        ++strips;
        auto* l = Gtk::manage(new Gtk::Label("képletek"));
        l->set_name("strip");
        l->set_size_request(80, -1);
        return l;
    };
    // Keeps the pointer the switcher was given. Comparing it with the controller's pointer proves
    // that both hold the same array, so a flag changed through one is seen by the other.
    std::shared_ptr<std::array<bool, 3>> given;
    WorkspaceSlots::get().synastrySwitcher = [&](std::shared_ptr<std::array<bool, 3>> flags) -> Gtk::Widget* {
        given = flags;
        auto* l = Gtk::manage(new Gtk::Label("váltó"));
        l->set_name("switcher");
        return l;
    };
    auto a = anna();
    showWorkspace();
    EXPECT_EQ(page->strip(), nullptr) << "one horoscope: no strip";
    auto b = opened("Béla", DateTime::utc(1970, 1, 2, 3, 4));
    showWorkspace();
    EXPECT_TRUE(page->strip()) << "two horoscopes at 1000 pixels";
    EXPECT_EQ(page->chartPage().synastrySwitcher(), nullptr);
    HoroscopeManager::add(std::make_shared<SynastryHoroscope>(*a, *b));
    settle();
    ASSERT_TRUE(page->chartPage().synastrySwitcher());
    EXPECT_EQ(given, page->controller().synastryFlags()) << "the workspace's own flags";
    // Leaving the synastry for a single horoscope has to clear the current synastry and remove the
    // switcher along with the chart type.
    HoroscopeManager::switchTo(a, HoroscopeManager::current());
    settle();
    EXPECT_EQ(chart().type(), AstrogramType::radix);
    EXPECT_EQ(SynastryHoroscope::current(), nullptr);
    EXPECT_EQ(page->chartPage().synastrySwitcher(), nullptr);
    // The strip was built once, although the chart changed twice after it appeared.
    EXPECT_EQ(strips, 1);
}

TEST_F(WorkspaceTest, TheTableBoxIsTheWholeWidthUpTo900ThenNarrower) {
    struct Case {
        int width, content;
    };
    auto* label = Gtk::manage(new Gtk::Label("táblázat"));
    ResponsiveContainer box(*label);
    Gtk::Window w;
    w.add(box);
    w.show_all();
    pump();
    auto* boxPtr = &box;
    // Up to 900 the content fills the box. At 901 it gets 85%, 765.85 cut to 765 pixels, and at
    // 1600 it gets 80%, 1280.
    for (const Case c : {Case{900, 900}, Case{901, 765}, Case{1600, 1280}}) {
        int m = 0, n = 0;
        // GTK expects a widget's preferred size to be asked for before it is allocated and warns
        // otherwise; the two results themselves are not used.
        boxPtr->get_preferred_width(m, n);
        Gtk::Allocation a(0, 0, c.width, 400);
        boxPtr->size_allocate(a);
        EXPECT_EQ(label->get_allocated_width(), c.content) << c.width;
    }
    // Checks the unrounded width, which the integer allocation above cannot show.
    EXPECT_DOUBLE_EQ(ResponsiveContainer::contentWidth(901), 765.85);
}

}  // namespace
}  // namespace nb::ui_test

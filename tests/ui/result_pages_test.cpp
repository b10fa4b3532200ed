// The result pages in the home screen under the virtual display: each opened
// by its frame id over a real horoscope with its chart drawn, the date boxes
// with their carry, the toolbars, the export and the place of stay, the
// lists' selections. Pictures of every page, light and dark.
#include "result_page_fixture.h"

#include <sstream>

#include "base/texts.h"
#include "gtk_log_capture.h"
#include "place_dialog_picking.h"
#include "ui/pages/frames/personars_page.h"
#include "ui/pages/frames/revolutions_page.h"
#include "ui/pages/frames/royal_transit_page.h"
#include "ui/pages/frames/synodic_lunations_page.h"
#include "ui/pages/frames/transits_page.h"

namespace nb::ui_test {
namespace {

// Drives the result pages through the same controls a user has (toolbar buttons, date boxes, table
// rows, dialogs) and checks that page model, table and chart agree afterwards. The pages share one
// chart controller, so a page or a chosen row shows its result by changing that controller's type,
// paint mode and outer result. The order is to open a page, wait for its worker where it has one,
// act, settle, and only then check. The fixed clock of the fixture makes dates and years
// predictable.
class ResultPagesScreen : public ResultPageScreenTest {
protected:
    // Opens every page in turn, checks its chart and saves its picture.
    void openEachPage(const std::string& theme) {
        // Not a warning from the toolkit while the pages open (a negative size, say).
        const GtkLogCapture log;
        // The capture has to exist before the first page opens, and the settling afterwards gives
        // late layout messages time to arrive before the log is checked.
        openPages(theme);
        settle(200);
        EXPECT_TRUE(log.messages().empty()) << log.text();
    }
    // Each block keeps its page reference to itself, because the next openPage puts another page
    // into the same container. A failed ASSERT here leaves only this function, so the caller still
    // checks the toolkit's log.
    void openPages(const std::string& theme) {
        {
            auto& page = openPage<TransitsPage>(FrameIds::TRANSITS, "Tranzitok");
            EXPECT_TRUE(waitFor([&] { return chart().type() == AstrogramType::synastry; }));
            EXPECT_EQ(chart().synastryPaintMode(), SynastryPaintMode::outerInner);
            // The chart must show the very result the model holds, not merely some synastry.
            EXPECT_EQ(chart().outerResult(), page.model().transits().result);
            EXPECT_EQ(chart().title(), "TRANSIT");
            EXPECT_GT(page.table().rowCount(), 0);
            expectChartDrawn(AstrogramType::synastry);
            shoot("page-transits-" + theme + ".png");
        }
        {
            auto& page = openPage<RoyalTransitPage>(FrameIds::ROYAL_TRANSIT, "Royal transit");
            EXPECT_TRUE(waitFor([&] { return chart().type() == AstrogramType::royalTransit; }));
            EXPECT_EQ(chart().synastryPaintMode(), SynastryPaintMode::innerOuter);
            ASSERT_TRUE(chart().painterSettings->visiblePlanets);
            EXPECT_EQ(chart().painterSettings->visiblePlanets->size(), 10u);
            EXPECT_EQ(page.table().rowCount(), static_cast<int>(page.model().result().items.size()));
            expectChartDrawn(AstrogramType::royalTransit);
            shoot("page-royal-transit-" + theme + ".png");
        }
        {
            auto& page = openPage<RevolutionsPage>(FrameIds::REVOLUTIONS, "Revolutions");
            settleWorker(page);
            // The worker being done is not enough: the chart changes to synastry only when the
            // page has passed the result on, so that is waited for separately.
            EXPECT_TRUE(waitFor([&] { return chart().type() == AstrogramType::synastry; }));
            EXPECT_EQ(chart().synastryPaintMode(), SynastryPaintMode::outerInner);
            EXPECT_EQ(chart().outerResult(), page.model().returnChart());
            EXPECT_EQ(page.table().rowCount(), 11);
            // Row 5 is the middle of the 11 rows, with five returns on either side.
            EXPECT_EQ(page.table().selectedRow(), 5);
            expectChartDrawn(AstrogramType::synastry);
            shoot("page-revolutions-" + theme + ".png");
        }
        {
            auto& page = openPage<PersonarsPage>(FrameIds::PERSONARS, "Personars");
            settleWorker(page);
            // With no row chosen yet the chart stays on the radix; activating a row is what turns
            // it into a synastry. The signal is emitted directly, which spares the test from
            // finding the row's position on screen.
            EXPECT_EQ(chart().type(), AstrogramType::radix);
            EXPECT_EQ(page.table().rowCount(), 13);
            page.table().signalRowActivated().emit(2);
            settle(200);
            EXPECT_EQ(chart().type(), AstrogramType::synastry);
            EXPECT_EQ(page.table().selectedRow(), 2);
            expectChartDrawn(AstrogramType::synastry);
            shoot("page-personars-" + theme + ".png");
        }
        {
            auto& page = openPage<SynodicLunationsPage>(FrameIds::SYNODIC_LUNATIONS, "Synodic lunations");
            settleWorker(page);
            EXPECT_EQ(chart().type(), AstrogramType::radix);
            EXPECT_GE(page.table().rowCount(), 12);
            page.table().signalRowActivated().emit(3);
            settle(200);
            EXPECT_EQ(chart().type(), AstrogramType::synastry);
            expectChartDrawn(AstrogramType::synastry);
            shoot("page-synodic-lunations-" + theme + ".png");
        }
    }
    // The painter is asserted first because without one nothing has been drawn. The width check
    // catches a chart squeezed to a sliver by the page beside it.
    void expectChartDrawn(AstrogramType type) {
        settle(100);
        ASSERT_TRUE(chartView().painter());
        EXPECT_EQ(chart().type(), type);
        EXPECT_GT(chartView().get_allocated_width(), 300);
    }
};

TEST_F(ResultPagesScreen, EachPageOpensByItsFrameIdWithItsChartLight) { openEachPage("light"); }

TEST_F(ResultPagesScreen, EachPageOpensByItsFrameIdWithItsChartDark) {
    // SetUp has already made a light window. This replaces it and sets workspace and natal anew,
    // so it must come before a page is opened.
    useWindow(ThemeMode::dark);
    openEachPage("dark");
}

TEST_F(ResultPagesScreen, TheRoyalTransitStarNamesShareTheirColumnsWidth) {
    auto& page = openPage<RoyalTransitPage>(FrameIds::ROYAL_TRANSIT, "Royal transit");
    settle(100);
    // Without a row the loop below would pass having checked nothing.
    ASSERT_GT(page.table().rowCount(), 0);
    // The two sides share the column's width (not one letter's each), so a
    // short name shows whole; only a long one may be cut in a narrow pane.
    for (int r = 0; r < page.table().rowCount(); ++r)
        for (const std::string side : {"natal-stars-", "transit-stars-"}) {
            auto* label = dynamic_cast<Gtk::Label*>(findByName(page, side + std::to_string(r)));
            ASSERT_TRUE(label) << side << r;
            EXPECT_GT(label->get_allocated_width(), 80) << label->get_text();
            // Pango answers for the whole label, so a single line over 8 characters takes the
            // label out of the check. Length is counted in characters, not bytes, since accented
            // letters take more than one byte in UTF-8. An empty label counts as short.
            bool shortLines = true;
            std::istringstream lines(label->get_text().raw());
            for (std::string line; std::getline(lines, line);)
                shortLines = shortLines && g_utf8_strlen(line.c_str(), -1) <= 8;
            if (shortLines) {
                EXPECT_FALSE(pango_layout_is_ellipsized(label->get_layout()->gobj())) << label->get_text();
            }
        }
    shoot("page-royal-transit-stars-light.png");
}

TEST_F(ResultPagesScreen, TheDateBoxesCarryAndTheToolbarSetsNow) {
    auto& page = openPage<TransitsPage>(FrameIds::TRANSITS, "Transits");
    EXPECT_EQ(page.dates().box(DateBox::year).get_value_as_int(), DateBoxes::now().year);
    EXPECT_EQ(page.dates().box(DateBox::hour).get_value_as_int(), DateBoxes::now().hour);
    // The 31st is chosen so that a month's step has no such day to land on. February 2023 has 28
    // days, so 31 February runs over by 3 and becomes 3 March. The hour step then goes from 23 to
    // 0 and carries into the day, giving the 4th.
    page.model().setDate(DateTime::utc(2023, 1, 31, 23, 0, 0));
    settle();
    page.dates().box(DateBox::month).spin(Gtk::SPIN_STEP_FORWARD, 1);
    settle();
    EXPECT_EQ(page.model().date(), DateTime::utc(2023, 3, 3, 23, 0, 0));
    EXPECT_EQ(page.dates().box(DateBox::month).get_value_as_int(), 3);
    EXPECT_EQ(page.dates().box(DateBox::day).get_value_as_int(), 3);
    page.dates().box(DateBox::hour).spin(Gtk::SPIN_STEP_FORWARD, 1);
    settle();
    EXPECT_EQ(page.dates().box(DateBox::hour).get_value_as_int(), 0);
    EXPECT_EQ(page.dates().box(DateBox::day).get_value_as_int(), 4);
    // Kept to compare with later: after the "now" button the chart must hold a different result,
    // not just a model with a new date.
    const auto transit = page.model().transits().result;
    EXPECT_EQ(chart().outerResult(), transit);

    const auto& t = Texts::get();
    EXPECT_EQ(toolbarButton("page-now").get_tooltip_text(), t.tipSetCurrentTime());
    EXPECT_EQ(toolbarButton("page-place").get_tooltip_text(), t.tipSetPlace());
    EXPECT_EQ(toolbarButton("page-export").get_tooltip_text(), t.tipExport());
    toolbarButton("page-now").clicked();
    settle();
    EXPECT_EQ(page.model().date(), DateBoxes::now());
    EXPECT_EQ(page.dates().box(DateBox::day).get_value_as_int(), DateBoxes::now().day);
    EXPECT_NE(chart().outerResult(), transit);
}

TEST_F(ResultPagesScreen, TheDateBoxesFollowThePaneWidth) {
    auto& page = openPage<TransitsPage>(FrameIds::TRANSITS, "Transits");
    EXPECT_EQ(page.dates().layout(), DateBoxesLayout::dateAboveTime);
    resize(760, 760);
    settle(300);
    // The expected layout is computed from the width the boxes really got, so the test holds the
    // page to the rule of dateTimeLayout without repeating its limits.
    EXPECT_EQ(page.dates().layout(), DateBoxes::dateTimeLayout(page.dates().get_allocated_width()));
    shoot("page-transits-narrow-light.png");
    resize(560, 760);
    settle(300);
    EXPECT_EQ(page.dates().layout(), DateBoxes::dateTimeLayout(page.dates().get_allocated_width()));
    shoot("page-transits-narrower-light.png");
}

TEST_F(ResultPagesScreen, ExportWritesTheChosenFileCancelWritesNothingAFailureIsTold) {
    auto& page = openPage<RoyalTransitPage>(FrameIds::ROYAL_TRANSIT, "Royal transit");
    // exportFile deletes a leftover of the same name, so the file's existence later proves that
    // this export wrote it.
    const auto file = exportFile("royal.xlsx");
    std::string askedTitle, askedName;
    SaveFileChooser::setAnswerForTests([&](const std::string& title, const std::string& name) {
        askedTitle = title;
        askedName = name;
        return std::optional<std::filesystem::path>(file);
    });
    toolbarButton("page-export").clicked();
    settle();
    EXPECT_EQ(askedTitle, Texts::get().lblChooseOutputFile());
    // The chart's name, the page and the page's date tell the files apart.
    EXPECT_EQ(askedName, "Budapest 1990 - Royal transit - 2024-03-30.xlsx");
    EXPECT_TRUE(std::filesystem::exists(file));
    EXPECT_EQ(root->toastLayer().count(), 0u);

    // Removed again, or the check after the cancelled export would find the file of the first one.
    std::filesystem::remove(file);
    SaveFileChooser::setAnswerForTests([](const std::string&, const std::string&) { return std::nullopt; });
    toolbarButton("page-export").clicked();
    settle();
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_EQ(root->toastLayer().count(), 0u);

    // A folder that cannot be made: the reason as an error toast.
    SaveFileChooser::setAnswerForTests([](const std::string&, const std::string&) {
        // Linux does not let directories be made under /proc, even for root, so this fails
        // whatever rights the test runs with.
        return std::optional<std::filesystem::path>("/proc/nembrasky/royal.xlsx");
    });
    toolbarButton("page-export").clicked();
    settle();
    // Asserted because the next check reads the first message. The count also shows that the two
    // earlier exports left no toast.
    ASSERT_EQ(root->toastLayer().count(), 1u);
    EXPECT_NE(root->toastLayer().messages()[0].find("/proc/nembrasky/royal.xlsx"), std::string::npos)
        << root->toastLayer().messages()[0];
    (void)page;
}

TEST_F(ResultPagesScreen, ThePlaceOfStayDialogKeepsThePlaceUnlessOnePicked) {
    auto& page = openPage<TransitsPage>(FrameIds::TRANSITS, "Transits");
    const auto rows = page.model().rows().size();
    toolbarButton("page-place").clicked();
    settle(300);
    ASSERT_TRUE(root->modalLayer().isOpen());
    shoot("page-place-of-stay-light.png");
    // OK without a pick must leave the horoscope without a place of stay, so the model goes on
    // using the birth place.
    dynamic_cast<Gtk::Button&>(named("dialog-ok")).clicked();
    settle(300);
    EXPECT_FALSE(root->modalLayer().isOpen());
    EXPECT_EQ(page.model().place(), natal->location);
    EXPECT_FALSE(natal->stayLocation);
    EXPECT_EQ(page.model().rows().size(), rows);

    toolbarButton("page-place").clicked();
    settle(300);
    ASSERT_TRUE(pickPlaceInDialog(named("place-of-stay-dialog"), 35.6895, 139.6917, "Tokyo", "Japan"));
    settle();
    dynamic_cast<Gtk::Button&>(named("dialog-ok")).clicked();
    settle(300);
    EXPECT_EQ(page.model().place().city, "Tokyo");
    // The pick is stored on the horoscope itself as well as in the page's model. The checks after
    // this one follow it to the card's label and to the location of the recalculated transit.
    ASSERT_TRUE(natal->stayLocation);
    EXPECT_EQ(natal->stayLocation->city, "Tokyo");
    EXPECT_EQ(page.placeCard().placeLabel().get_text(), "Tokyo, Japan");
    EXPECT_EQ(page.model().transits().result->location->city, "Tokyo");
}

TEST_F(ResultPagesScreen, RevolutionStepsKeepTheHighlightAndARowShowsItsReturn) {
    auto& page = openPage<RevolutionsPage>(FrameIds::REVOLUTIONS, "Revolutions");
    settleWorker(page);
    const auto shown = chart().outerResult();
    // Read before the step, because the results are replaced by it. Moving on by 5 makes the old
    // index 5 the new index 0.
    const double sixth = page.model().results()[5].julianDay;
    page.stepButton(5).clicked();
    settleWorker(page);
    EXPECT_EQ(page.table().rowCount(), 11);
    EXPECT_EQ(page.table().selectedRow(), 5);
    EXPECT_DOUBLE_EQ(page.model().results()[0].julianDay, sixth);
    // The highlight stays on row 5, which is now another return, yet the chart keeps the one it
    // showed until a row is activated.
    EXPECT_EQ(chart().outerResult(), shown);
    page.table().signalRowActivated().emit(2);
    settle(200);
    EXPECT_EQ(page.table().selectedRow(), 2);
    EXPECT_NE(chart().outerResult(), shown);
    EXPECT_DOUBLE_EQ(chart().outerResult()->julianDay, page.model().results()[2].julianDay);
    // The planet choice: the Moon's returns.
    page.planetChoice().set_active(1);
    settleWorker(page);
    EXPECT_EQ(page.model().planet(), Planet::MOON);
    EXPECT_EQ(page.table().rowCount(), 11);
    // Changing the planet keeps the highlight where the last activation put it, row 2, and not at
    // the middle row.
    EXPECT_EQ(page.table().selectedRow(), 2);
}

TEST_F(ResultPagesScreen, ADeselectedRowReturnsTheChartToTheRadix) {
    auto& page = openPage<SynodicLunationsPage>(FrameIds::SYNODIC_LUNATIONS, "Synodic lunations");
    settleWorker(page);
    EXPECT_EQ(page.yearLabel().get_text(), "2024");
    page.table().signalRowActivated().emit(1);
    settle(200);
    EXPECT_EQ(chart().currentResult(), page.model().lunationChart());
    // Activating the row that is already selected deselects it. Type, paint mode and current
    // result all have to go back, or traces of the lunation would stay on the chart.
    page.table().signalRowActivated().emit(1);
    settle(200);
    EXPECT_EQ(chart().type(), AstrogramType::radix);
    EXPECT_EQ(chart().synastryPaintMode(), SynastryPaintMode::innerOuter);
    EXPECT_EQ(chart().currentResult(), natal->result);
    EXPECT_FALSE(page.table().selectedRow());
    // The steps add up from the fixed clock's year: 2024 + 5 = 2029, then 2029 - 1 = 2028. The
    // toolbar button returns to 2024 however far the steps went.
    page.stepButton(5).clicked();
    settleWorker(page);
    EXPECT_EQ(page.yearLabel().get_text(), "2029");
    page.stepButton(-1).clicked();
    settleWorker(page);
    EXPECT_EQ(page.yearLabel().get_text(), "2028");
    toolbarButton("page-current-year").clicked();
    settleWorker(page);
    EXPECT_EQ(page.yearLabel().get_text(), "2024");
}

}  // namespace
}  // namespace nb::ui_test

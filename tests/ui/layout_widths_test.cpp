// The screens at the widths users have (1600, 1000, 700, 600 and 420
// pixels), light and dark, measured on the laid-out widgets: no text of the
// rectification workbench's tab bar, of its bar chart, of the planet-pair
// cells or of the direction cells outside its widget's visible box, their
// pages' titles and table headings whole, the workspace's tab header inside
// its pane. Pictures of the workspace with the
// strip, every tab of the workbench and the solar-ingress, tertiary and
// primary-direction pages at each width.
#include <algorithm>

#include "controllers/date_boxes.h"
#include "controllers/rectification_model.h"
#include "budapest_event.h"
#include "gtk_log_capture.h"
#include "menus_fixture.h"
#include "ui/pages/frames/direction_pages_install.h"
#include "ui/pages/frames/primary_directions_page.h"
#include "ui/pages/frames/solar_ingress_page.h"
#include "ui/pages/frames/tertiary_page.h"
#include "ui/pages/primary_correction/primary_correction_page.h"
#include "ui/pages/primary_correction/search_tab.h"
#include "ui/pages/astrogram_page.h"
#include "ui/pages/workspace_tabs.h"
#include "ui/widgets/astrogram.h"
#include "ui/widgets/data_table.h"
#include "ui/widgets/stacked_bar_chart.h"
#include "visible_box.h"

namespace nb::ui_test {
namespace {

constexpr int WIDTHS[] = {1600, 1000, 700, 600, 420};
constexpr int H = 800;

LifeEvent event(bool active, int priority, DateTime when, const std::string& name, std::vector<int> analogies) {
    return budapestEvent(active, priority, when, name, std::move(analogies));
}

std::string themeName(ThemeMode mode) { return mode == ThemeMode::dark ? "dark" : "light"; }

class LayoutWidths : public MenusTest {
protected:
    void SetUp() override {
        DateBoxes::setClockForTests([] { return DateTime::utc(2024, 3, 30, 12, 0, 0); });
        MenusTest::SetUp();
        PrimaryCorrectionPage::install();
        installDirectionPages();
    }
    void TearDown() override {
        MenusTest::TearDown();
        DateBoxes::setClockForTests(nullptr);
    }
    void at(ThemeMode mode, int width, const std::string& language = "hu") {
        App::language = language;
        Texts::init();
        language_ = language == "hu" ? "" : "_" + language;
        makeWindow(mode, width, H);
        width_ = width;
    }
    std::string suffix(ThemeMode mode) const {
        return "_" + std::to_string(width_) + "_" + themeName(mode) + language_ + ".png";
    }
    std::shared_ptr<RadixHoroscope> withEvents() {
        auto h = test_support::budapestChart("Rektifikált", DateTime::utc(1975, 3, 8, 8, 15));
        h->houseSystem = 'P';
        auto wedding = event(true, 1, DateTime::utc(1994, 6, 2, 12, 0), "Házasság", {7});
        wedding.determines = {Planet::VENUS};
        h->lifeEvents = {wedding, event(true, 2, DateTime::utc(2001, 9, 14, 12, 0), "Költözés", {4, 10}),
                         event(true, 1, DateTime::utc(1999, 3, 1, 9, 30), "Első gyermek", {5}),
                         event(false, 3, DateTime::utc(1988, 9, 1, 8, 0), "Egyetem", {9})};
        HoroscopeManager::open(h);
        settle();
        return h;
    }
    void showPage(const char* id, const std::string& title, const std::string& name) {
        home->mainController().showFrame(std::string(id), title);
        ASSERT_TRUE(waitFor([&] { return has(name); })) << name;
        settle(400);
    }
    // The texts of a cell inside the cell's own box (a cell clips what does not fit).
    void expectCellsHoldTheirTexts(DataTable& table, int column, const std::string& what) {
        for (int r = 0; r < table.rowCount(); ++r) {
            Gtk::Widget* cell = table.cellWidget(r, column);
            ASSERT_TRUE(cell);
            const ScreenBox box = boxOf(*cell);
            const auto outside = textsOutside(*cell, box);
            EXPECT_TRUE(outside.empty()) << what << " row " << r << " at " << width_ << ":\n" << joined(outside);
            // Nor below the cell: a crowded cell must not outgrow its row.
            forEachDrawn(*cell, [&](Gtk::Widget& w) {
                if (!dynamic_cast<Gtk::Label*>(&w)) return;
                const ScreenBox own = boxOf(w);
                EXPECT_LE(own.bottom, box.bottom) << what << " row " << r << " at " << width_;
                EXPECT_GE(own.top, box.top) << what << " row " << r << " at " << width_;
            });
        }
    }
    // The table's headings and the page's title are whole: no ellipsis, no text past its label or its pane.
    void expectHeadingsWhole(DataTable& table, const std::string& what) {
        EXPECT_EQ(root->get_allocated_width(), width_) << what << ": the page holds the window wider";
        for (int c = 0; c < table.columnCount(); ++c) {
            Gtk::Widget* heading = table.headingWidget(c);
            ASSERT_TRUE(heading);
            const auto outside = textsOutside(*heading, boxOf(*heading));
            EXPECT_TRUE(outside.empty()) << what << " heading " << c << " at " << width_ << ":\n" << joined(outside);
            forEachDrawn(*heading, [&](Gtk::Widget& w) {
                if (auto* l = dynamic_cast<Gtk::Label*>(&w)) {
                    EXPECT_FALSE(l->get_layout()->is_ellipsized()) << what << " \"" << l->get_text() << "\" at " << width_;
                }
            });
        }
        auto& title = dynamic_cast<Gtk::Label&>(named("frame-title"));
        EXPECT_FALSE(title.get_layout()->is_ellipsized()) << what << " title at " << width_;
        const auto outside = textsOutside(title, visibleBoxOf(title));
        EXPECT_TRUE(outside.empty()) << what << " title at " << width_ << ":\n" << joined(outside);
    }
    // The widget is not cut sideways by what holds it.
    void expectWhollyVisibleSideways(Gtk::Widget& w, const std::string& what) {
        const ScreenBox own = boxOf(w), seen = visibleBoxOf(w);
        EXPECT_EQ(seen.left, own.left) << what << " at " << width_;
        EXPECT_EQ(seen.right, own.right) << what << " at " << width_;
    }

    int width_ = 1000;
    std::string language_;  // the pictures' suffix: none for Hungarian
};

TEST_F(LayoutWidths, TheWorkspaceWithTheStripAndItsTabHeaderInsideThePane) {
    for (const char* language : {"hu", "en"})
    for (ThemeMode mode : {ThemeMode::light, ThemeMode::dark})
        for (int width : WIDTHS) {
            at(mode, width, language);
            anna();
            opened("Béla", DateTime::utc(1985, 1, 2, 3, 4));
            showWorkspaceAt(width);
            showPage(FrameIds::SOLAR_INGRESS, Texts::get().menuCalcSolarIngress(), "solar-ingress-page");
            auto& tabs = dynamic_cast<WorkspaceTabs&>(named("workspace-tabs"));
            if (tabs.get_mapped()) expectWhollyVisibleSideways(tabs, "the tab header");
            EXPECT_EQ(root->get_allocated_width(), width) << "the workspace holds the window wider";
            saveScreenshot(*root, "widths_workspace" + suffix(mode));
        }
}

TEST_F(LayoutWidths, TheDatedPagesPairCellsAndTheDirectionCellsHoldTheirTexts) {
    const GtkLogCapture log;
    for (const char* language : {"hu", "en"})
    for (ThemeMode mode : {ThemeMode::light, ThemeMode::dark})
        for (int width : WIDTHS) {
            at(mode, width, language);
            anna();
            showWorkspaceAt(width);
            showPage(FrameIds::SOLAR_INGRESS, Texts::get().menuCalcSolarIngress(), "solar-ingress-page");
            auto& ingress = dynamic_cast<SolarIngressPage&>(named("solar-ingress-page"));
            // A day with pairs to list (many days have none).
            for (int month = 1; month <= 12 && ingress.model().rows().empty(); ++month)
                for (int day = 1; day <= 28 && ingress.model().rows().empty(); day += 3) {
                    ingress.model().setBox(DateBox::month, month);
                    ingress.model().setBox(DateBox::day, day);
                    settle(20);
                }
            ASSERT_TRUE(waitFor([&] { return ingress.table().rowCount() > 0; }, 5000));
            settle(300);
            expectCellsHoldTheirTexts(ingress.table(), 0, "solar-ingress pair");
            expectHeadingsWhole(ingress.table(), "solar ingress");
            saveScreenshot(*root, "widths_solar_ingress" + suffix(mode));

            showPage(FrameIds::TERTIARY_DIRECTIONS, Texts::get().menuCalcTertiaryDirections(), "tertiary-page");
            auto& tertiary = dynamic_cast<TertiaryPage&>(named("tertiary-page"));
            expectCellsHoldTheirTexts(tertiary.table(), 0, "tertiary pair");
            expectHeadingsWhole(tertiary.table(), "tertiary");
            saveScreenshot(*root, "widths_tertiary" + suffix(mode));

            showPage(FrameIds::PRIMARY_DIRECTIONS, Texts::get().menuCalcPrimaryDirections(), "primary-directions-page");
            auto& directions = dynamic_cast<PrimaryDirectionsPage&>(named("primary-directions-page"));
            ASSERT_TRUE(waitFor([&] { return directions.table().rowCount() > 0; }, 5000));
            settle(300);
            for (int c = 1; c < directions.table().columnCount(); ++c)
                expectCellsHoldTheirTexts(directions.table(), c, "direction cell " + std::to_string(c));
            expectHeadingsWhole(directions.table(), "primary directions");
            saveScreenshot(*root, "widths_primary_directions" + suffix(mode));
        }
    EXPECT_TRUE(log.messages().empty()) << log.text();
}

TEST_F(LayoutWidths, EveryTabOfTheWorkbenchKeepsItsTextsInView) {
    // One search; the later windows' horoscopes carry its result.
    std::shared_ptr<PrimaryCorrectionSearchResult> found;
    for (ThemeMode mode : {ThemeMode::light, ThemeMode::dark})
        for (int width : WIDTHS) {
            at(mode, width);
            auto h = withEvents();
            h->searchResult = found;
            showWorkspaceAt(width);
            showPage(FrameIds::PRIMARY_CORRECTION, "Primer korrekció", "primary-correction-page");
            auto& workbench = dynamic_cast<PrimaryCorrectionPage&>(named("primary-correction-page"));
            for (int tab = 0; tab < RectificationModel::TAB_COUNT; ++tab) {
                workbench.tab(tab).set_active(true);
                settle(300);
                if (tab == RectificationModel::TAB_SEARCH && !h->searchResult) {
                    workbench.search().search().threads = 0;
                    dynamic_cast<Gtk::Button&>(named("rect-start-search")).clicked();
                    ASSERT_TRUE(waitFor([&] { return !workbench.search().search().isSearching(); }, 180000));
                    settle(500);
                    found = h->searchResult;
                    ASSERT_TRUE(found);
                }
                // The chosen tab's label is in view and whole (the bar scrolls to it).
                Gtk::ToggleButton& chosen = workbench.tab(tab);
                const auto cut = textsOutside(chosen, visibleBoxOf(chosen));
                EXPECT_TRUE(cut.empty()) << "tab " << tab << " at " << width << ":\n" << joined(cut);
                EXPECT_EQ(visibleBoxOf(chosen).width(), boxOf(chosen).width()) << "tab " << tab << " at " << width;
                saveScreenshot(*root, "widths_rectification_tab" + std::to_string(tab) + suffix(mode));
            }
            auto& chart = workbench.search().chart();
            ASSERT_TRUE(chart.get_mapped());
            expectWhollyVisibleSideways(chart, "the bar chart");
            // The texts above the candidate table (which scrolls sideways where it is narrow).
            const auto cut = textsOutside(workbench.search().settingsBox(), visibleBoxOf(workbench.search()));
            EXPECT_TRUE(cut.empty()) << "the search tab at " << width << ":\n" << joined(cut);
        }
}

TEST_F(LayoutWidths, TheWheelAtFourHundredByFourHundredIsWholeAndTheStepperButtonLeavesIt) {
    for (const char* language : {"hu", "en"})
    for (ThemeMode mode : {ThemeMode::light, ThemeMode::dark}) {
        App::language = language;
        Texts::init();
        makeWindow(mode, 400, 400);
        width_ = 400;
        anna();
        showWorkspaceAt(400);
        settle(300);
        auto& chartPage = page->chartPage();
        const auto& controller = *HoroscopeManager::astrogram();
        ASSERT_TRUE(controller.viewportSize);
        const double shown = 600 * controller.transformationController->value().scaleX();
        EXPECT_GE(shown, 0.6 * std::min(controller.viewportSize->width, controller.viewportSize->height - 56))
            << "the disc fills the view below the tab header";
        EXPECT_FALSE(chartPage.stepperShown() && chartPage.stepperWouldCoverWheel());
        const auto& m = controller.transformationController->value();
        const auto centre = m.transform(400, 400);
        EXPECT_TRUE(chartPage.stepperWouldCoverWheel())
            << "at 400 by 400 the corner is the wheel's: centre " << centre[0] << ", " << centre[1] << " scale "
            << m.scaleX() << " page " << chartPage.get_allocated_width() << "x" << chartPage.get_allocated_height()
            << " view " << controller.viewportSize->width << "x" << controller.viewportSize->height;
        EXPECT_FALSE(chartPage.stepperShown());
        settle(400);  // the button's fade
        // Drawn small, the wheel is readable: its glyphs grown, nothing under the least legible size.
        const double scale = m.scaleX();
        EXPECT_TRUE(CompactChart::applies(scale)) << scale;
        int glyphs = 0;
        for (const RecordedOp& op : chartPage.chart().frames().lastOperations()) {
            if (op.kind != RecordedOp::Kind::text) continue;
            const double pixels = op.text.style.fontSize * scale;
            EXPECT_GE(pixels, CompactChart::kSmallestPixels - 1e-9) << op.text.text;
            if (op.text.style.fontFamily == kGlyphFont && op.text.style.fontSize >= CompactChart::kGlyphSize) {
                ++glyphs;
                EXPECT_GE(pixels, 11) << op.text.text;
            }
        }
        EXPECT_GE(glyphs, 12 + 10) << "the signs and the planets";
        saveScreenshot(*root, std::string("widths_wheel_400x400_") + themeName(mode) +
                                  (std::string(language) == "hu" ? "" : "_en") + ".png");
    }
    // A roomy window keeps the button.
    makeWindow(ThemeMode::light, 1000, H);
    anna();
    showWorkspaceAt(1000);
    settle(300);
    EXPECT_TRUE(page->chartPage().stepperShown());
}

}  // namespace
}  // namespace nb::ui_test

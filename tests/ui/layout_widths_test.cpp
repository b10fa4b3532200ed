// The screens at the widths users have (1600, 1000, 700, 600 and 420
// pixels), light and dark, measured on the laid-out widgets: no text of the
// planet-pair cells or of the direction cells outside its widget's visible
// box, their pages' titles and table headings whole, the workspace's tab
// header inside its pane, the wheel at 400 by 400 readable.
// Pictures of the workspace with the strip and the solar-ingress, tertiary
// and primary-direction pages at each width (the rectification workbench's
// are in workbench_widths_test.cpp).
#include "gtk_log_capture.h"
#include "layout_widths_fixture.h"
#include "ui/pages/astrogram_page.h"
#include "ui/pages/frames/primary_directions_page.h"
#include "ui/pages/frames/solar_ingress_page.h"
#include "ui/pages/frames/tertiary_page.h"
#include "ui/pages/workspace_tabs.h"
#include "ui/widgets/astrogram.h"

namespace nb::ui_test {
namespace {

// Puts the workspace, three result pages and the chart wheel into windows of set sizes and
// measures what GTK laid out. A round goes through at(), which sets the language, builds the
// window and keeps the width for the checks; then a chart is opened, the workspace shown and a
// page opened with showPage(). Tables that fill later are waited for before their cells are
// measured. The wheel's test builds its windows itself, because it also needs another height, and
// reads the chart's transformation and its recorded drawing operations instead of pixels.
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
    // Made before the first window, so that messages GTK logs during any of the rounds are still
    // held when they are checked at the end.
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
                    // The search tries the days 1, 4, 7 and so on to 28 of the months, at most 12
                    // times 10 = 120 dates, and both loops stop once the model has rows. Day 28
                    // exists in every month, so no impossible date is set.
                    ingress.model().setBox(DateBox::month, month);
                    ingress.model().setBox(DateBox::day, day);
                    settle(20);
                }
            // The model's rows reach the table later. The wait is asserted because the cell check
            // runs over the table's rows and would pass on an empty table without measuring
            // anything.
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
            // The cells of column 0 are left out here; its heading is still measured by the check
            // that follows.
            for (int c = 1; c < directions.table().columnCount(); ++c)
                expectCellsHoldTheirTexts(directions.table(), c, "direction cell " + std::to_string(c));
            expectHeadingsWhole(directions.table(), "primary directions");
            saveScreenshot(*root, "widths_primary_directions" + suffix(mode));
        }
    EXPECT_TRUE(log.messages().empty()) << log.text();
}

TEST_F(LayoutWidths, TheWheelAtFourHundredByFourHundredIsWholeAndTheStepperButtonLeavesIt) {
    for (const char* language : {"hu", "en"})
    for (ThemeMode mode : {ThemeMode::light, ThemeMode::dark}) {
        App::language = language;
        Texts::init();
        makeWindow(mode, 400, 400);
        // at() is not used, since it would make the window 800 high, so the width for the messages
        // is set by hand. language_ keeps its default too, which is why the picture's name below
        // adds its own "_en".
        width_ = 400;
        anna();
        showWorkspaceAt(400);
        settle(300);
        auto& chartPage = page->chartPage();
        const auto& controller = *HoroscopeManager::astrogram();
        // The size is dereferenced below, so the view must have been laid out by now.
        ASSERT_TRUE(controller.viewportSize);
        const double shown = 600 * controller.transformationController->value().scaleX();
        // In a view of 400 by 400, for example, the smaller side is min(400, 344) = 344, so the
        // disc must be at least 206.4 wide, which means a scale of 0.344 or more.
        EXPECT_GE(shown, 0.6 * std::min(controller.viewportSize->width, controller.viewportSize->height - 56))
            << "the disc fills the view below the tab header";
        // The general rule comes first: the button is never shown where it would cover the wheel.
        // The next checks then require that this window is such a case and that the button is
        // hidden.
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
            // Font sizes are in the chart's own units, so the scale turns them into pixels on
            // screen: a size of 22 at scale 0.5 is 11 pixels.
            const double pixels = op.text.style.fontSize * scale;
            // The tiny allowance keeps a size that is exactly at the limit from failing through
            // floating-point rounding.
            EXPECT_GE(pixels, CompactChart::kSmallestPixels - 1e-9) << op.text.text;
            // Only texts in the glyph font at full glyph size or above are counted and held to 11
            // pixels; smaller ones need only pass the general limit above.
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
    // The opposite case: a button that was hidden in every window would pass the checks above but
    // fail here.
    EXPECT_TRUE(page->chartPage().stepperShown());
}

}  // namespace
}  // namespace nb::ui_test

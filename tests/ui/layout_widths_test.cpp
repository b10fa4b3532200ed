// The screens at the widths users have (1600, 1000, 700, 600 and 420
// pixels), light and dark, measured on the laid-out widgets: no text of the
// planet-pair cells or of the direction cells outside its widget's visible
// box, the workspace's tab header inside its pane, the wheel at 400 by 400.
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

namespace nb::ui_test {
namespace {

TEST_F(LayoutWidths, TheWorkspaceWithTheStripAndItsTabHeaderInsideThePane) {
    for (ThemeMode mode : {ThemeMode::light, ThemeMode::dark})
        for (int width : WIDTHS) {
            at(mode, width);
            anna();
            opened("Béla", DateTime::utc(1985, 1, 2, 3, 4));
            showWorkspaceAt(width);
            showPage(FrameIds::SOLAR_INGRESS, "Solar ingresszió", "solar-ingress-page");
            auto& tabs = dynamic_cast<WorkspaceTabs&>(named("workspace-tabs"));
            if (tabs.get_mapped()) expectWhollyVisibleSideways(tabs, "the tab header");
            saveScreenshot(*root, "widths_workspace" + suffix(mode));
        }
}

TEST_F(LayoutWidths, TheDatedPagesPairCellsAndTheDirectionCellsHoldTheirTexts) {
    const GtkLogCapture log;
    for (ThemeMode mode : {ThemeMode::light, ThemeMode::dark})
        for (int width : WIDTHS) {
            at(mode, width);
            anna();
            showWorkspaceAt(width);
            showPage(FrameIds::SOLAR_INGRESS, "Solar ingresszió", "solar-ingress-page");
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
            saveScreenshot(*root, "widths_solar_ingress" + suffix(mode));

            showPage(FrameIds::TERTIARY_DIRECTIONS, "Tercier direkciók", "tertiary-page");
            auto& tertiary = dynamic_cast<TertiaryPage&>(named("tertiary-page"));
            expectCellsHoldTheirTexts(tertiary.table(), 0, "tertiary pair");
            saveScreenshot(*root, "widths_tertiary" + suffix(mode));

            showPage(FrameIds::PRIMARY_DIRECTIONS, "Primer direkciók", "primary-directions-page");
            auto& directions = dynamic_cast<PrimaryDirectionsPage&>(named("primary-directions-page"));
            ASSERT_TRUE(waitFor([&] { return directions.table().rowCount() > 0; }, 5000));
            settle(300);
            for (int c = 1; c < directions.table().columnCount(); ++c)
                expectCellsHoldTheirTexts(directions.table(), c, "direction cell " + std::to_string(c));
            saveScreenshot(*root, "widths_primary_directions" + suffix(mode));
        }
    EXPECT_TRUE(log.messages().empty()) << log.text();
}

TEST_F(LayoutWidths, TheWheelAtFourHundredByFourHundredIsWholeAndTheStepperButtonLeavesIt) {
    for (ThemeMode mode : {ThemeMode::light, ThemeMode::dark}) {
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
        saveScreenshot(*root, std::string("widths_wheel_400x400_") + themeName(mode) + ".png");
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

// Pictures of the chart view for looking at: an ordinary chart, a stellium
// and a chart of the far north, at 400, 900 and 1600 pixels square, light on
// a light window, dark on a dark window and dark on a light window. Saved to
// build/screenshots/wheel-<chart>-<theme>-<size>.png.
#include <gtkmm.h>

#include <filesystem>

#include "chart_fixture.h"
#include "ui/widgets/astrogram.h"
#include "ui_fixture.h"

namespace nb::chart_test {
namespace {

class WheelPictures : public ChartTest {
protected:
    void SetUp() override {
        ChartTest::SetUp();
        ui_test::initGtk();
    }
};

// The view fitted as the chart page fits it, inside a window of the given
// colour (a 16-pixel frame of it shows around the view).
void savePicture(const CalculationResultPtr& chart, bool dark, const char* windowColour, int size,
                 const std::string& name) {
    auto controller = std::make_shared<AstrogramController>(
        AstrogramPainters::context([dark] { return dark ? DarkTheme::colors() : LightTheme::colors(); }));
    controller->setResult(chart);
    controller->setType(AstrogramType::radix);
    Gtk::OffscreenWindow window;
    auto css = Gtk::CssProvider::create();
    css->load_from_data(std::string("window { background-color: ") + windowColour + "; }");
    window.get_style_context()->add_provider(css, GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
    auto* view = Gtk::manage(new Astrogram(chart, controller));
    view->set_size_request(size - 32, size - 32);
    view->set_margin_start(16);
    view->set_margin_end(16);
    view->set_margin_top(16);
    view->set_margin_bottom(16);
    window.add(*view);
    window.show_all();
    for (int i = 0; i < 200 && view->get_allocated_width() != size - 32; ++i) {
        pump();
        g_usleep(2000);
    }
    ASSERT_EQ(view->get_allocated_width(), size - 32);
    controller->fitScreen({0, 56, 0, 0});
    view->queue_draw();
    pump();
    auto pixbuf = window.get_pixbuf();
    ASSERT_TRUE(pixbuf);
    const std::filesystem::path dir = NEMBRASKY_SCREENSHOT_DIR;
    std::filesystem::create_directories(dir);
    pixbuf->save((dir / name).string(), "png");
}

TEST_F(WheelPictures, OfTheWheelInEveryThemeAndSize) {
    struct Chart {
        const char* name;
        CalculationResultPtr chart;
    } charts[] = {{"ordinary", ordinaryChart()}, {"stellium", stelliumChart()}, {"north", northernChart()}};
    struct Look {
        const char* name;
        bool dark;
        const char* window;
    } looks[] = {{"light", false, "#FFFFFF"}, {"dark", true, "#1E1E1E"}, {"dark-on-light", true, "#FFFFFF"}};
    for (const auto& c : charts)
        for (const auto& l : looks)
            for (int size : {400, 900, 1600})
                savePicture(c.chart, l.dark, l.window, size,
                            std::string("wheel-") + c.name + "-" + l.name + "-" + std::to_string(size) + ".png");
}

}  // namespace
}  // namespace nb::chart_test

#pragma once
// The workspace in the home screen's body, in the real window, over real
// horoscopes of the test library: the Hungarian interface, a window of 1000
// by 700, and a stand-in for the radix stepper's content.
#include "calc/calc.h"
#include "controllers/astrogram_controller.h"
#include "controllers/frame_pages.h"
#include "controllers/workspace_controller.h"
#include "home_fixture.h"
#include "models/calculation_result.h"
#include "models/geo_location.h"
#include "models/radix_horoscope.h"
#include "models/synastry_horoscope.h"
#include "ui/pages/main_page.h"
#include "ui/pages/tables/table_container.h"
#include "ui/pages/workspace_slots.h"

namespace nb::ui_test {

class WorkspaceTest : public HomeScreenTest {
protected:
    static constexpr int WIDTH = 1000, HEIGHT = 700;

    void SetUp() override {
        HomeScreenTest::SetUp();
        FramePages::resetForTests();
        TableContainer::resetForTests();
        WorkspaceSlots::resetForTests();
        MainPage::install();
        HomeActions::get().radixStepper = [](HomeHost&) -> Gtk::Widget* {
            return Gtk::manage(new Gtk::Label("léptető"));
        };
        useHungarian(ThemeMode::light);
    }
    void TearDown() override {
        page = nullptr;
        FramePages::resetForTests();
        WorkspaceSlots::resetForTests();
        HomeScreenTest::TearDown();
    }
    void useHungarian(ThemeMode mode) {
        App::language = "hu";
        Texts::init();
        makeWindow(mode, WIDTH, HEIGHT);
    }

    // A Budapest chart at a reading, opened.
    std::shared_ptr<RadixHoroscope> opened(const std::string& name, DateTime reading) {
        auto h = test_support::budapestChart(name, reading);
        HoroscopeManager::open(h);
        settle();
        page = dynamic_cast<MainPage*>(home->body());
        return h;
    }
    // Venus and the Midheaven of this one read 1.4 (72%), applying.
    std::shared_ptr<RadixHoroscope> anna() { return opened("Anna", DateTime::utc(1990, 5, 17, 18, 20)); }

    // The workspace laid out, the chart fitted as after the home screen's start.
    void showWorkspace() { showWorkspaceAt(WIDTH); }
    void showWorkspaceAt(int width) {
        page = dynamic_cast<MainPage*>(home->body());
        ASSERT_TRUE(page) << "the workspace is the body";
        ASSERT_TRUE(waitFor([&] { return page->get_allocated_width() == width; }));
        settle();
        WorkspaceController::fitChart();
        settle();
    }
    static AstrogramController& chart() { return *HoroscopeManager::astrogram(); }
    Gtk::Button& button(const std::string& name) { return dynamic_cast<Gtk::Button&>(named(name)); }

    MainPage* page = nullptr;
};

}  // namespace nb::ui_test

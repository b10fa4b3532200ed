#pragma once
// The result pages in the real workspace of the home screen: a Budapest
// horoscope open and current, the present moment fixed, the pages asked
// for by frame id as the calculation menu asks (MainController::showFrame).
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "controllers/date_boxes.h"
#include "controllers/frame_controller.h"
#include "controllers/workspace_controller.h"
#include "session/horoscope_manager.h"
#include "home_fixture.h"
#include "ui/frames/frame_container.h"
#include "ui/frames/frame_mixin.h"
#include "ui/pages/astrogram_page.h"
#include "ui/pages/frames/result_pages_install.h"
#include "ui/pages/main_page.h"
#include "ui/pages/tables/table_container.h"
#include "ui/pages/workspace_slots.h"
#include "ui/widgets/astrogram.h"
#include "ui/widgets/save_file_chooser.h"

namespace nb::ui_test {

class ResultPageScreenTest : public HomeScreenTest {
protected:
    // 2024-03-30 12:00 universal time.
    static DateTime presentInstant() { return DateTime::utc(2024, 3, 30, 12, 0, 0); }

    void SetUp() override {
        DateBoxes::setClockForTests([] { return presentInstant(); });
        HomeScreenTest::SetUp();
        FramePages::resetForTests();
        TableContainer::resetForTests();
        WorkspaceSlots::resetForTests();
        MainPage::install();
        installResultPages();
        useWindow(ThemeMode::light);
    }
    void TearDown() override {
        SaveFileChooser::setAnswerForTests(nullptr);
        workspace = nullptr;
        FramePages::resetForTests();
        WorkspaceSlots::resetForTests();
        HomeScreenTest::TearDown();
        DateBoxes::setClockForTests(nullptr);
    }
    // A new window (1280 by 760) in the theme, the horoscope opened in it.
    void useWindow(ThemeMode mode) {
        workspace = nullptr;
        makeWindow(mode, 1280, 760);
        natal = test_support::budapestChart("Budapest 1990");
        HoroscopeManager::open(natal);
        ASSERT_TRUE(waitFor([&] {
            workspace = dynamic_cast<MainPage*>(home->body());
            return workspace && workspace->get_allocated_width() == 1280;
        }));
        settle(200);
        WorkspaceController::fitChart();
        settle();
    }
    FrameContainer& container() { return *workspace->frameContainer(); }
    // Asks for the page as the calculation menu does and waits for its
    // chart set-up after its first frame.
    template <class Page>
    Page& openPage(const char* id, const std::string& title) {
        home->mainController().showFrame(std::string(id), title);
        EXPECT_TRUE(waitFor([&] {
            return workspace->frameContainer() && dynamic_cast<Page*>(container().page()) != nullptr;
        }));
        settle(300);
        return *dynamic_cast<Page*>(container().page());
    }
    // Waits until the page's worker is done and the page has refreshed.
    template <class Page>
    void settleWorker(Page& page) {
        EXPECT_TRUE(waitFor([&] { return !page.model().isBusy(); }, 20000));
        settle(150);
    }
    AstrogramController& chart() { return *HoroscopeManager::astrogram(); }
    Astrogram& chartView() { return workspace->chartPage().chart(); }
    Gtk::Button& toolbarButton(const std::string& name) {
        for (Gtk::Widget* w : container().toolbarItems())
            if (w->get_name() == name) return dynamic_cast<Gtk::Button&>(*w);
        throw std::runtime_error("no toolbar button " + name);
    }
    std::filesystem::path exportFile(const std::string& name) {
        const auto dir = std::filesystem::temp_directory_path() / "nembrasky-page-exports";
        std::filesystem::create_directories(dir);
        const auto file = dir / name;
        std::filesystem::remove(file);
        return file;
    }

    MainPage* workspace = nullptr;
    std::shared_ptr<RadixHoroscope> natal;
};

}  // namespace nb::ui_test

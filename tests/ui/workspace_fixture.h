#pragma once
// A workspace on the virtual display over real horoscopes: a root view, the
// home screen's controller (which keeps the shared chart in step with the
// open horoscopes) and a stand-in host for the workspace.
#include "calc/calc.h"
#include "calc/ephemeris.h"
#include "controllers/astrogram_controller.h"
#include "controllers/frame_pages.h"
#include "controllers/home_controller.h"
#include "core/horoscope_manager.h"
#include "core/main_queue.h"
#include "core/paths.h"
#include "models/calculation_result.h"
#include "models/geo_location.h"
#include "models/radix_horoscope.h"
#include "models/synastry_horoscope.h"
#include "ui/pages/main_page.h"
#include "ui/pages/tables/table_container.h"
#include "ui/pages/workspace_host.h"
#include "ui/painters/radix_painter.h"
#include "ui_fixture.h"

namespace nb::ui_test {

// The home screen as far as the workspace sees it.
class StandInHomeView : public HomeView {
public:
    void redraw() override {}
    void afterNextFrame(std::function<void()> task) override { MainQueue::postDelayed(30, std::move(task)); }
    void askUnsavedChanges(const std::shared_ptr<RadixHoroscope>&, std::function<void(std::optional<bool>)>) override {}
    void confirmExit(std::function<void(bool)>) override {}
    void destroyWindow() override {}
    void setFullScreen(bool, std::function<void()> done) override { done(); }
    void showStepperBanner() override { ++banners; }
    void removeBanners() override { banners = 0; }
    void toast(const std::string&) override {}
    void toastError(const std::string&) override {}
    int banners = 0;
};

class StandInHost : public WorkspaceHost {
public:
    explicit StandInHost(HomeController& home) : home_(home) {}
    MainController& mainController() override { return home_.mainController(); }
    void showRadixStepper() override { home_.showRadixStepper(); }
    void toggleRadixStepper() override { home_.toggleRadixStepper(); }
    bool isStepperShown() const override { return home_.isStepperShown(); }
    void frameShown() override { ++framesShown; }
    int framesShown = 0;

private:
    HomeController& home_;
};

class WorkspaceTest : public RootViewTest {
protected:
    void SetUp() override {
        RootViewTest::SetUp();
        static const bool ready = [] {
            Ephemeris::setPath(Paths::assetsDir() / "sweph");
            return true;
        }();
        (void)ready;
        HoroscopeManager::resetForTests();
        FramePages::resetForTests();
        TableContainer::resetForTests();
        WorkspaceSlots::resetForTests();
        home = std::make_unique<HomeController>(
            homeView, std::make_shared<AstrogramController>(AstrogramPainters::context(&ThemeModeService::colors)));
        host = std::make_unique<StandInHost>(*home);
    }
    void TearDown() override {
        if (root) root->setHome(nullptr);
        page = nullptr;
        pump();
        host.reset();
        home.reset();
        HoroscopeManager::resetForTests();
        FramePages::resetForTests();
        WorkspaceSlots::resetForTests();
        RootViewTest::TearDown();
    }

    // A Budapest chart at a reading, calculated and opened (without the library).
    static std::shared_ptr<RadixHoroscope> opened(const std::string& name, DateTime reading) {
        auto h = std::make_shared<RadixHoroscope>(reading);
        h->name = name;
        h->location = GeoLocation("Budapest", "Magyarország", GeoPosition(19.0408, 47.4979), "Europe/Budapest");
        h->result = Calc::radixFromHoroscope(*h);
        HoroscopeManager::add(h);
        settle();
        return h;
    }
    // Venus and the Midheaven of this one read 1.4 (72%), applying.
    static std::shared_ptr<RadixHoroscope> anna() { return opened("Anna", DateTime::utc(1990, 5, 17, 18, 20)); }

    void showWorkspace() {
        page = Gtk::manage(new MainPage(*host));
        root->setHome(page);
        ASSERT_TRUE(waitFor([&] { return page->get_allocated_width() == WIDTH; }));
        settle();
        WorkspaceController::fitChart();
        settle();
    }
    static void settle() {
        pump();
        runFor(60);
    }
    static AstrogramController& chart() { return *HoroscopeManager::astrogram(); }

    StandInHomeView homeView;
    std::unique_ptr<HomeController> home;
    std::unique_ptr<StandInHost> host;
    MainPage* page = nullptr;
};

}  // namespace nb::ui_test

#pragma once
// The result pages in the real home screen: a stand-in for the workspace
// (the chart beside the side pane's card, made anew by the home screen like
// the workspace) answers the menus' frame requests as the workspace does:
// FrameController::show, the card refreshed, then the page's show(). A
// Budapest horoscope is open and current, the present moment fixed.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "controllers/date_boxes.h"
#include "controllers/frame_controller.h"
#include "core/horoscope_manager.h"
#include "home_fixture.h"
#include "ui/frames/frame_container.h"
#include "ui/frames/frame_mixin.h"
#include "ui/pages/frames/result_pages_install.h"
#include "ui/widgets/astrogram.h"
#include "ui/widgets/save_file_chooser.h"

namespace nb::ui_test {

class PagesWorkspace : public Gtk::Box {
public:
    explicit PagesWorkspace(HomeHost& host) : Gtk::Box(Gtk::ORIENTATION_HORIZONTAL, 0) {
        set_name("pages-workspace");
        auto controller = HoroscopeManager::astrogram();
        chart_ = std::make_unique<Astrogram>(controller->result(), controller);
        chart_->set_hexpand(true);
        chart_->set_vexpand(true);
        pack_start(*chart_, Gtk::PACK_EXPAND_WIDGET);
        container_ = std::make_unique<FrameContainer>(frames_, [this] { request({}); });
        container_->set_size_request(520, -1);
        pack_start(*container_, Gtk::PACK_SHRINK);
        frames_sub_ = host.mainController().showFrameListener([this](const FrameRequest& r) { request(r); });
        changes_ = HoroscopeManager::onChange([this](const HoroscopePtr&) {
            auto c = HoroscopeManager::astrogram();
            chart_->update(c->result(), c, false);
        });
        show_all();
    }
    void request(const FrameRequest& r) {
        frames_.show(r.id, r.payload);
        frames_.setTitle(r.title);
        container_->refresh();
        if (auto* page = frameMixin(frames_.frame())) page->show();
    }
    Astrogram& chart() { return *chart_; }
    FrameContainer& container() { return *container_; }
    FrameController& frames() { return frames_; }

private:
    FrameController frames_;
    std::unique_ptr<Astrogram> chart_;
    std::unique_ptr<FrameContainer> container_;
    Subscription frames_sub_, changes_;
};

class ResultPageScreenTest : public HomeScreenTest {
protected:
    // 2024-03-30 12:00 universal time.
    static DateTime presentInstant() { return DateTime::utc(2024, 3, 30, 12, 0, 0); }

    void SetUp() override {
        DateBoxes::setClockForTests([] { return presentInstant(); });
        FramePages::resetForTests();
        installResultPages();
        HomeScreenTest::SetUp();
        HomeActions::get().workspace = [this](HomeHost& host) {
            workspace = Gtk::manage(new PagesWorkspace(host));
            return workspace;
        };
        useWindow(ThemeMode::light);
    }
    // A new window (1280 by 760) in the theme, the horoscope opened in it.
    void useWindow(ThemeMode mode) {
        workspace = nullptr;
        makeWindow(mode, 1280, 760);
        openNatal();
    }
    void TearDown() override {
        SaveFileChooser::setAnswerForTests(nullptr);
        HomeScreenTest::TearDown();
        FramePages::resetForTests();
        DateBoxes::setClockForTests(nullptr);
    }
    void openNatal() {
        natal = test_support::budapestChart("Budapest 1990");
        HoroscopeManager::open(natal);
        ASSERT_TRUE(waitFor([&] { return workspace && workspace->get_mapped(); }));
        settle(200);
    }
    // Asks for the page as the calculation menu does and waits for its
    // chart set-up after its first frame.
    template <class Page>
    Page& openPage(const char* id, const std::string& title) {
        home->mainController().showFrame(std::string(id), title);
        EXPECT_TRUE(waitFor([&] { return dynamic_cast<Page*>(workspace->container().page()) != nullptr; }));
        settle(300);
        return *dynamic_cast<Page*>(workspace->container().page());
    }
    // Waits until the page's worker is done and the page has refreshed.
    template <class Page>
    void settleWorker(Page& page) {
        EXPECT_TRUE(waitFor([&] { return !page.model().isBusy(); }, 20000));
        settle(150);
    }
    AstrogramController& chart() { return *HoroscopeManager::astrogram(); }
    Gtk::Button& toolbarButton(const std::string& name) {
        for (Gtk::Widget* w : workspace->container().toolbarItems())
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

    PagesWorkspace* workspace = nullptr;
    std::shared_ptr<RadixHoroscope> natal;
};

}  // namespace nb::ui_test

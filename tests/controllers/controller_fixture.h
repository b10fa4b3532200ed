#pragma once
// What the controller tests share: a library database with the ephemeris
// (CoreFixture), the English texts, a chart controller whose painters are
// plain boxes of the chart types' sizes, and a home view that records what
// the controller asks of the screen.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "controllers/astrogram_controller.h"
#include "controllers/home_controller.h"
#include "models/app.h"
#include "session/core_fixture.h"
#include "session/horoscope_manager.h"
#include "base/texts.h"

namespace test_support {

class BoxPainter : public nb::AstrogramPainter {
public:
    BoxPainter(double w, double h) : nb::AstrogramPainter({}, nullptr), w_(w), h_(h) {}
    void paint(nb::Canvas&, nb::Size) override {}
    double width() const override { return w_; }
    double height() const override { return h_; }

private:
    double w_, h_;
};

// A chart controller whose synastry painter is 1024 wide, every other 800.
inline std::shared_ptr<nb::AstrogramController> boxChartController() {
    nb::AstrogramContext context;
    context.buildPainter = [](const nb::AstrogramPainterRequest& r) -> std::shared_ptr<nb::AstrogramPainter> {
        const double size = r.type == nb::AstrogramType::synastry ? 1024 : 800;
        return std::make_shared<BoxPainter>(size, size);
    };
    return std::make_shared<nb::AstrogramController>(context);
}

inline void useLanguage(const std::string& code) {
    nb::App::language = code;
    nb::Texts::init();
}

// The language and the active texts as a test found them, given back when
// it ends (loaded or not).
class TextsState {
public:
    TextsState() : language_(nb::App::language), loaded_(nb::Texts::isLoaded()) {}
    ~TextsState() {
        nb::App::language = language_;
        if (loaded_) nb::Texts::init();
        else nb::Texts::unload();
    }
    TextsState(const TextsState&) = delete;
    TextsState& operator=(const TextsState&) = delete;

private:
    std::string language_;
    bool loaded_;
};

// Records the controller's requests as lines; the answers of the questions
// and the after-frame tasks wait until the test gives them.
class RecordingHomeView : public nb::HomeView {
public:
    std::vector<std::string> log;
    int redraws = 0;
    std::vector<std::function<void()>> frameTasks;
    std::function<void(std::optional<bool>)> unsavedAnswer;
    std::function<void(bool)> exitAnswer;
    std::function<void()> fullScreenDone;
    std::vector<std::string> toasts, errors;

    void redraw() override { ++redraws; }
    void afterNextFrame(std::function<void()> task) override {
        log.push_back("afterNextFrame");
        frameTasks.push_back(std::move(task));
    }
    void askUnsavedChanges(const std::shared_ptr<nb::RadixHoroscope>&,
                           std::function<void(std::optional<bool>)> answer) override {
        log.push_back("askUnsaved");
        unsavedAnswer = std::move(answer);
    }
    void confirmExit(std::function<void(bool)> answer) override {
        log.push_back("confirmExit");
        exitAnswer = std::move(answer);
    }
    void destroyWindow() override { log.push_back("destroyWindow"); }
    void newHoroscope() override { log.push_back("newHoroscope"); }
    void setFullScreen(bool on, std::function<void()> done) override {
        log.push_back(on ? "fullScreen on" : "fullScreen off");
        fullScreenDone = std::move(done);
    }
    bool stepperAvailable = true;
    bool showStepperBanner() override {
        log.push_back("showStepper");
        return stepperAvailable;
    }
    void removeBanners() override { log.push_back("removeBanners"); }
    void toast(const std::string& m) override { toasts.push_back(m); }
    void toastError(const std::string& m) override { errors.push_back(m); }
    std::vector<std::string> alerts;
    void alert(const std::string& m) override { alerts.push_back(m); }
    void chartFitted() override { log.push_back("fit"); }

    // Draws "the next frame": runs the tasks waiting for it.
    void drawFrame() {
        auto tasks = std::exchange(frameTasks, {});
        for (auto& t : tasks) t();
    }
    std::vector<std::string> take() { return std::exchange(log, {}); }
};

// A library and manager per test, the English texts, and a home controller
// over a recording view with a laid-out 1200 x 800 chart viewport.
class HomeFixture : public CoreFixture {
protected:
    void SetUp() override {
        CoreFixture::SetUp();
        useLanguage("en");
        home = std::make_unique<nb::HomeController>(view, boxChartController());
        home->chart()->viewportSize = nb::Size{1200, 800};
    }
    void TearDown() override {
        home.reset();
        CoreFixture::TearDown();
    }
    // Stores a Budapest chart and gives its id.
    static int storedChart(const std::string& name, nb::DateTime reading = nb::DateTime::utc(1990, 5, 17, 14, 30)) {
        auto h = budapestChart(name, reading);
        h->save();
        pumpMainLoop();
        return *h->id;
    }

    RecordingHomeView view;
    std::unique_ptr<nb::HomeController> home;
};

}  // namespace test_support

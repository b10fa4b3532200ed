// Speed of the settings editor. BM_ReadStarCatalogue: reading and listing the
// installed fixed-star catalogue (about 1,350 stars) as one opening of the
// dialog does; target under 20 ms. BM_OpenSettingsDialog: a dialog opened
// over a 1280 x 800 window until OK is enabled (the catalogue read), then
// the Fixed stars tab shown with its rows in view; target under 150 ms, and
// "row_widgets" (the rows the list builds) stays a screenful, not one per
// star. Needs a display (xvfb-run).
#include <benchmark/benchmark.h>

#include "bench_support.h"
#include <gtkmm.h>

#include "calc/ephemeris.h"
#include "controllers/settings_editor_model.h"
#include "models/app.h"
#include "base/paths.h"
#include "base/texts.h"
#include "ui/dialogs/settings_dialog.h"
#include "ui/pages/settings/fixed_stars_settings.h"
#include "ui/platform/startup.h"
#include "ui/screens/my_app.h"

using namespace nb;

namespace {

void pump() {
    while (g_main_context_iteration(nullptr, FALSE)) {
    }
}

struct Scene {
    Gtk::Window window;
    MyApp* root = nullptr;

    Scene() {
        window.set_default_size(1280, 800);
        root = Gtk::manage(new MyApp(ThemeMode::light));
        window.add(*root);
        window.show_all();
        for (int i = 0; i < 500 && root->get_allocated_width() < 1280; ++i) {
            pump();
            g_usleep(2000);
        }
        pump();
    }
};

Scene& scene() {
    static Scene* s = [] {
        gtk_init_check(nullptr, nullptr);
        Gtk::Main::init_gtkmm_internals();
        Startup::registerFonts();
        App::language = "hu";
        Texts::init();
        Ephemeris::setPath(Paths::assetsDir() / "sweph");
        return new Scene();
    }();
    return *s;
}

}  // namespace

static void BM_ReadStarCatalogue(benchmark::State& state) {
    Ephemeris::setPath(Paths::assetsDir() / "sweph");
    std::size_t rows = 0;
    for (auto _ : state) {
        SettingsEditorModel model(App::settings, FIXED_STARS);
        model.setCatalogue(SettingsEditorModel::readCatalogue(SettingsEditorModel::catalogueFile()));
        rows = model.starRows().size();
        benchmark::DoNotOptimize(rows);
    }
    state.counters["stars"] = double(rows);
}
BENCHMARK(BM_ReadStarCatalogue)->Unit(benchmark::kMillisecond);

static void BM_OpenSettingsDialog(benchmark::State& state) {
    Scene& s = scene();
    std::size_t rowWidgets = 0;
    for (auto _ : state) {
        SettingsDialog::open();
        auto* dialog = dynamic_cast<SettingsDialog*>(s.root->modalLayer().top());
        while (!dialog->okButton().get_sensitive()) {
            pump();
            g_usleep(200);
        }
        dialog->page().selectTab(SettingsPage::FIXED_STARS);
        auto* stars = dynamic_cast<FixedStarsSettings*>(dialog->page().view(SettingsPage::FIXED_STARS));
        for (int i = 0; i < 2000 && stars->rowWidgetCount() == 0; ++i) {
            pump();
            g_usleep(200);
        }
        state.PauseTiming();
        rowWidgets = stars->rowWidgetCount();
        dialog->close();
        pump();
        state.ResumeTiming();
    }
    state.counters["row_widgets"] = double(rowWidgets);
}
BENCHMARK(BM_OpenSettingsDialog)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    const auto& summary = nb::bench::run(argc, argv);
    nb::bench::heading("Settings dialog");
    nb::bench::line("reading the star catalogue", summary.at("BM_ReadStarCatalogue"), "ms", 20);
    nb::bench::line("settings dialog to its star rows", summary.at("BM_OpenSettingsDialog"), "ms", 150);
    return 0;
}

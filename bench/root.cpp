// Speed of an in-window dialog: opening a card over a 1600 x 1000 window
// whose home holds a chart and a page of labels takes the snapshot of what
// is behind and blurs it (sigma 8) once. Target: under 30 ms. While the card
// stays open, redraws do no blur work ("blurs_while_open" must be 0).
// Needs a display (xvfb-run).
#include <benchmark/benchmark.h>

#include "bench_support.h"
#include <gtkmm.h>

#include "calc/calc.h"
#include "calc/ephemeris.h"
#include "controllers/astrogram_controller.h"
#include "models/app.h"
#include "session/horoscope_manager.h"
#include "base/paths.h"
#include "base/texts.h"
#include "extensions/blur.h"
#include "ui/dialogs/alert.h"
#include "ui/painters/radix_painter.h"
#include "ui/platform/startup.h"
#include "ui/screens/my_app.h"
#include "ui/themes/theme_mode_service.h"
#include "ui/widgets/astrogram.h"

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
        window.set_default_size(1600, 1000);
        root = Gtk::manage(new MyApp(ThemeMode::light));
        auto* box = Gtk::manage(new Gtk::Box(Gtk::ORIENTATION_HORIZONTAL, 0));
        Ephemeris::setPath(Paths::assetsDir() / "sweph");
        auto result = Calc::radix(47.4984, 19.0404, 'P', 2448058.0);
        auto controller = std::make_shared<AstrogramController>(AstrogramPainters::context(&ThemeModeService::colors));
        controller->setResult(result);
        controller->setType(AstrogramType::radix);
        auto* chart = Gtk::manage(new Astrogram(result, controller, true));
        box->pack_start(*chart, Gtk::PACK_EXPAND_WIDGET);
        auto* grid = Gtk::manage(new Gtk::Grid());
        grid->set_row_spacing(8);
        grid->set_column_spacing(16);
        for (int r = 0; r < 40; ++r)
            for (int c = 0; c < 4; ++c)
                grid->attach(*Gtk::manage(new Gtk::Label("Sor " + std::to_string(r) + " / " + std::to_string(c))), c, r);
        auto* scroller = Gtk::manage(new Gtk::ScrolledWindow());
        scroller->set_size_request(600, -1);
        scroller->add(*grid);
        box->pack_start(*scroller, Gtk::PACK_SHRINK);
        root->setHome(box);
        window.add(*root);
        window.show_all();
        for (int i = 0; i < 500 && root->get_allocated_width() < 1600; ++i) {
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
        return new Scene();
    }();
    return *s;
}

}  // namespace

static void BM_OpenCardOverBlurredWindow(benchmark::State& state) {
    Scene& s = scene();
    std::size_t blursWhileOpen = 0;
    for (auto _ : state) {
        confirm("Elmenti a változásokat?", [](bool) {});
        state.PauseTiming();
        const auto before = Blur::runs();
        // Frames while the card is open: drawn in full, backdrop included.
        auto frame = Cairo::ImageSurface::create(Cairo::FORMAT_ARGB32, 1600, 1000);
        for (int i = 0; i < 3; ++i) {
            auto cr = Cairo::Context::create(frame);
            gtk_widget_draw(GTK_WIDGET(s.root->gobj()), cr->cobj());
            pump();
        }
        blursWhileOpen += Blur::runs() - before;
        s.root->modalLayer().escape();
        pump();
        state.ResumeTiming();
    }
    state.counters["blurs_while_open"] = double(blursWhileOpen);
    state.counters["width"] = s.root->get_allocated_width();
    state.counters["height"] = s.root->get_allocated_height();
}
BENCHMARK(BM_OpenCardOverBlurredWindow)->Unit(benchmark::kMillisecond);

static void BM_BlurWindowSizedPicture(benchmark::State& state) {
    // The blur alone, at the quarter resolution a sigma-8 backdrop uses
    // (sigma 2 there).
    std::vector<std::uint8_t> px(400 * 250 * 4, 200);
    for (auto _ : state) Blur::gaussian(px.data(), 400, 250, 400 * 4, 2);
}
BENCHMARK(BM_BlurWindowSizedPicture)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    const auto& summary = nb::bench::run(argc, argv);
    nb::bench::heading("Modal card over the window");
    nb::bench::line("card over the blurred window", summary.at("BM_OpenCardOverBlurredWindow"), "ms", 30);
    return 0;
}

// The start of the home screen with a library of 10,000 charts: from the
// manager's start (it reads the recent list) through the root view and the
// home screen to the first drawn frame, in a window of 1280 by 720. Needs a
// display: run it as `xvfb-run -a build/bench/bench_home`. Prints the time
// of one start in milliseconds; the target is under 1000.
#include <benchmark/benchmark.h>
#include <gtkmm.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "bench_gui.h"
#include "bench_support.h"
#include "models/app.h"
#include "session/db.h"
#include "session/horoscope_manager.h"
#include "base/paths.h"
#include "base/sqlite.h"
#include "base/texts.h"
#include "ui/platform/startup.h"
#include "ui/screens/home_screen.h"
#include "ui/screens/my_app.h"

namespace {

constexpr int CHARTS = 10000;

using nb::bench::pump;
using Quiet = nb::bench::Quiet;

// A scratch home with a library of CHARTS horoscopes, each opened once.
void prepare() {
    static bool ready = [] {
        nb::bench::scratchHome();
        Quiet quiet;
        auto db = nb::DB::open(nb::DB::HOROSCOPES_DB);
        db.exec(
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " + std::to_string(CHARTS) +
            ") INSERT INTO horoscopes (name, city, country, date_time, time_zone_name, created_on, modified_on,"
            " last_opened_on, long_deg, long_min, lat_deg, lat_min)"
            " SELECT 'Chart ' || i, 'Budapest', 'Magyarország', 642090600 + i * 86400, 'Europe/Budapest',"
            " 1700000000, 1700000000, 1700000000 + i, 19, 2, 47, 29 FROM n");
        nb::bench::startGtk();
        return true;
    }();
    (void)ready;
}

void BM_HomeStartToFirstFrame(benchmark::State& state) {
    prepare();
    Quiet quiet;
    double total = 0, first = -1;
    for (auto _ : state) {
        nb::HoroscopeManager::resetForTests();
        const auto start = std::chrono::steady_clock::now();
        nb::HoroscopeManager::init();
        auto* window = new Gtk::Window();
        window->set_default_size(1280, 720);
        auto* root = Gtk::manage(new nb::MyApp(nb::ThemeMode::light));
        auto* home = Gtk::manage(new nb::HomeScreen());
        bool drawn = false;
        home->signal_draw().connect(
            [&](const Cairo::RefPtr<Cairo::Context>&) {
                drawn = true;
                return false;
            },
            true);
        root->setHome(home);
        window->add(*root);
        window->show_all();
        while (!drawn) g_main_context_iteration(nullptr, TRUE);
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(took.count());
        total += took.count();
        if (first < 0) first = took.count();
        delete window;
        pump();
    }
    state.counters["ms"] = 1000 * total / static_cast<double>(state.iterations());
    std::cerr << "home start to first frame with " << CHARTS << " charts: first start " << 1000 * first
              << " ms, mean " << 1000 * total / static_cast<double>(state.iterations()) << " ms" << std::endl;
    nb::bench::line("home start to first frame (first start)", 1000 * first, "ms", 1000);
}
BENCHMARK(BM_HomeStartToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

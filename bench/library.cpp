// The horoscope library with 10,000 charts: the open dialog from its
// showing to the first drawn frame of the list (the listing on its worker
// thread, the letter groups and the first layout), the listing alone, and
// one quick-search answer. Needs a display: run it as
// `xvfb-run -a build/bench/bench_library`. Prints milliseconds; the targets
// are under 300 for the dialog and under 20 for a quick-search answer.
#include <benchmark/benchmark.h>
#include <gtkmm.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "core/app.h"
#include "core/db.h"
#include "core/horoscope_manager.h"
#include "core/library_search.h"
#include "core/paths.h"
#include "core/sqlite.h"
#include "core/texts.h"
#include "ui/dialogs/open_horoscope_dialog.h"
#include "ui/platform/startup.h"
#include "ui/screens/my_app.h"

namespace {

constexpr int CHARTS = 10000;

// DB::open prints a line each; keep them off the figures.
struct Quiet {
    std::ostringstream sink;
    std::streambuf* old = std::cout.rdbuf(sink.rdbuf());
    ~Quiet() { std::cout.rdbuf(old); }
};

// A scratch home with a library of CHARTS horoscopes with Hungarian names,
// a third of them with two tags, a tenth with an aspect pattern.
void prepare() {
    static bool ready = [] {
        std::string tmpl = (std::filesystem::temp_directory_path() / "nembrasky-bench-XXXXXX").string();
        if (!mkdtemp(tmpl.data())) throw std::runtime_error("cannot create a scratch folder");
        setenv("XDG_DATA_HOME", (tmpl + "/data").c_str(), 1);
        setenv("XDG_CONFIG_HOME", (tmpl + "/config").c_str(), 1);
        setenv("XDG_CACHE_HOME", (tmpl + "/cache").c_str(), 1);
        std::filesystem::create_directories(nb::Paths::appSupportDir());
        std::ofstream(nb::Paths::appSupportDir() / nb::DB::GEONAMES_DB).close();
        Quiet quiet;
        nb::DB::init();
        auto db = nb::DB::open(nb::DB::HOROSCOPES_DB);
        const std::string n = std::to_string(CHARTS);
        db.exec(
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " + n +
            ") INSERT INTO horoscopes (name, city, country, date_time, time_zone_name, created_on, modified_on,"
            " last_opened_on, long_deg, long_min, lat_deg, lat_min)"
            " SELECT CASE i % 7 WHEN 0 THEN 'Ádám ' WHEN 1 THEN 'Éva ' WHEN 2 THEN 'Zsófia ' WHEN 3 THEN 'Őrs '"
            " WHEN 4 THEN 'Anna ' WHEN 5 THEN 'Béla ' ELSE 'Ödön ' END || i, 'Budapest', 'Magyarország',"
            " 642090600 + i * 86400, 'Europe/Budapest', 1700000000, 1700000000, 1700000000 + i, 19, 2, 47, 29 FROM n;"
            "INSERT INTO tags (horoscope_id, tag) SELECT id, 'család' FROM horoscopes WHERE id % 3 = 0;"
            "INSERT INTO tags (horoscope_id, tag) SELECT id, 'ügyfél ' || (id % 20) FROM horoscopes WHERE id % 3 = 0;"
            "INSERT INTO aspect_patterns (horoscope_id, pattern, planets) SELECT id, 'nagytrigon', 'ABC'"
            " FROM horoscopes WHERE id % 10 = 0;");
        gtk_init_check(nullptr, nullptr);
        Gtk::Main::init_gtkmm_internals();
        nb::Startup::registerFonts();
        nb::App::language = "hu";
        nb::Texts::init();
        return true;
    }();
    (void)ready;
}

void pump() {
    while (g_main_context_iteration(nullptr, FALSE)) {
    }
}

void BM_OpenDialogToFirstFrame(benchmark::State& state) {
    prepare();
    Quiet quiet;
    auto* window = new Gtk::Window();
    window->set_default_size(1280, 720);
    auto* root = Gtk::manage(new nb::MyApp(nb::ThemeMode::light));
    window->add(*root);
    window->show_all();
    while (root->get_allocated_width() < 1280) g_main_context_iteration(nullptr, TRUE);
    pump();
    double total = 0, worst = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        auto dialog = std::make_shared<nb::OpenHoroscopeDialog>();
        bool drawn = false;
        dialog->page().listView().canvas().signal_draw().connect(
            [&](const Cairo::RefPtr<Cairo::Context>&) {
                drawn = !dialog->page().listView().lines().empty();
                return false;
            },
            false);
        nb::AbstractDialog::show(dialog);
        while (!drawn) g_main_context_iteration(nullptr, TRUE);
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(took.count());
        total += took.count();
        worst = std::max(worst, took.count());
        dialog->close();
        dialog.reset();
        for (int i = 0; i < 20; ++i) pump();
    }
    state.counters["ms"] = 1000 * total / static_cast<double>(state.iterations());
    std::cerr << "open dialog to first drawn list with " << CHARTS << " charts: mean "
              << 1000 * total / static_cast<double>(state.iterations()) << " ms, worst " << 1000 * worst << " ms"
              << std::endl;
    delete window;
    pump();
}
BENCHMARK(BM_OpenDialogToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_Listing(benchmark::State& state) {
    prepare();
    Quiet quiet;
    for (auto _ : state) benchmark::DoNotOptimize(nb::HoroscopeManager::all());
}
BENCHMARK(BM_Listing)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_QuickSearchAnswer(benchmark::State& state) {
    prepare();
    Quiet quiet;
    const char* queries[] = {"a", "ádám 12", "ödön", "zsó", "999"};
    std::size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(nb::QuickSearch::suggestions(queries[i++ % 5]));
}
BENCHMARK(BM_QuickSearchAnswer)->Unit(benchmark::kMillisecond)->Iterations(25);

}  // namespace

// The horoscope library with 50,000 charts (generated once per run): the
// open dialog from its showing to the first drawn frame of the list (the
// listing on its worker thread, the letter groups and the first layout) and
// the memory it holds then, the listing alone, and the quick-search answers.
// Before the figures it checks that the answers and the order are the ones
// of the folding queries that read every name. Needs a display: run it as
// `xvfb-run -a build/bench/bench_library`. Prints milliseconds and its
// target lines.
#include <benchmark/benchmark.h>
#include <gtkmm.h>
#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <unistd.h>
#include <vector>

#include "bench_gui.h"
#include "bench_support.h"
#include "session/db.h"
#include "session/horoscope_manager.h"
#include "session/library_search.h"
#include "base/sqlite.h"
#include "models/radix_horoscope.h"
#include "ui/dialogs/open_horoscope_dialog.h"
#include "ui/pages/open_horoscope_page.h"
#include "ui/screens/my_app.h"

namespace {

constexpr int CHARTS = 50000;
const char* const QUERIES[] = {"a", "ádám 12", "ödön", "zsó", "999", "%", "_"};
constexpr int QUERY_COUNT = sizeof QUERIES / sizeof QUERIES[0];

using Quiet = nb::bench::Quiet;
using nb::bench::pump;

// The resident memory of the program in bytes, after the allocator gave
// back what it could (freed memory of the listing's worker would otherwise
// be counted).
double residentBytes() {
    malloc_trim(0);
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE));
}

// The library's order as the query that collates every name gives it.
std::vector<std::int64_t> collatedOrder() {
    auto db = nb::DB::open(nb::DB::HOROSCOPES_DB);
    auto st = db.prepare(
        "SELECT id FROM horoscopes ORDER BY TRIM(COALESCE(name, '')) COLLATE LOCALIZED ASC, date_time ASC, id ASC");
    std::vector<std::int64_t> ids;
    while (st.step()) ids.push_back(st.getInt64(0));
    return ids;
}

void check() {
    Quiet quiet;
    bool same = true;
    for (const char* q : QUERIES) same = same && nb::QuickSearch::suggestions(q) == nb::QuickSearch::foldingSuggestions(q);
    std::vector<std::int64_t> listed;
    for (const auto& h : nb::HoroscopeManager::all()) listed.push_back(*h->id);
    const bool sameOrder = listed == collatedOrder();
    std::fprintf(stderr, "quick-search answers as the folding query's: %s; listing order as the collating query's: %s\n",
                 same ? "same" : "DIFFERENT", sameOrder ? "same" : "DIFFERENT");
}

// A scratch home with a library of CHARTS horoscopes with Hungarian names
// (accents, capitals and small letters, "%" and "_" in some), a third of
// them with two tags, a tenth with an aspect pattern; then the start's
// checks, which index the names once.
void prepare() {
    static bool ready = [] {
        nb::bench::scratchHome();
        double took = 0;
        {
            Quiet quiet;
            auto db = nb::DB::open(nb::DB::HOROSCOPES_DB);
            const std::string n = std::to_string(CHARTS);
            db.exec(
                "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " + n +
                ") INSERT INTO horoscopes (name, city, country, date_time, time_zone_name, created_on, modified_on,"
                " last_opened_on, long_deg, long_min, lat_deg, lat_min)"
                " SELECT CASE i % 9 WHEN 0 THEN 'Ádám ' WHEN 1 THEN 'Éva ' WHEN 2 THEN 'Zsófia ' WHEN 3 THEN 'Őrs '"
                " WHEN 4 THEN 'anna ' WHEN 5 THEN 'Béla ' WHEN 6 THEN '100% Ödön ' WHEN 7 THEN 'ödön_'"
                " ELSE 'ÖDÖN ' END || i, 'Budapest', 'Magyarország',"
                " 642090600 + i * 86400, 'Europe/Budapest', 1700000000, 1700000000, 1700000000 + i, 19, 2, 47, 29"
                " FROM n;"
                "INSERT INTO tags (horoscope_id, tag) SELECT id, 'család' FROM horoscopes WHERE id % 3 = 0;"
                "INSERT INTO tags (horoscope_id, tag) SELECT id, 'ügyfél ' || (id % 20) FROM horoscopes WHERE id % 3 = 0;"
                "INSERT INTO aspect_patterns (horoscope_id, pattern, planets) SELECT id, 'nagytrigon', 'ABC'"
                " FROM horoscopes WHERE id % 10 = 0;");
            db.close();
            const auto start = std::chrono::steady_clock::now();
            nb::DB::init();
            took = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        }
        std::fprintf(stderr, "start with %d charts not yet indexed (the names indexed once): %.0f ms\n", CHARTS,
                     took);
        nb::bench::startGtk();
        return true;
    }();
    (void)ready;
}

double g_dialogMs = -1, g_dialogWorstMs = -1, g_dialogMiB = -1;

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
    const double empty = residentBytes();
    double total = 0, worst = 0, held = -1;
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
        if (held < 0) {
            pump();
            held = residentBytes() - empty;
        }
        dialog->close();
        dialog.reset();
        for (int i = 0; i < 20; ++i) pump();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["ms"] = 1000 * total / n;
    g_dialogMs = 1000 * total / n;
    g_dialogWorstMs = 1000 * worst;
    g_dialogMiB = held / (1024.0 * 1024.0);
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

// One answer of the quick search for each text.
void BM_QuickSearchAnswer(benchmark::State& state) {
    prepare();
    Quiet quiet;
    const char* text = QUERIES[state.range(0)];
    state.SetLabel(text);
    for (auto _ : state) benchmark::DoNotOptimize(nb::QuickSearch::suggestions(text));
}
BENCHMARK(BM_QuickSearchAnswer)->DenseRange(0, QUERY_COUNT - 1)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

int main(int argc, char** argv) {
    prepare();
    check();
    const auto& summary = nb::bench::run(argc, argv);
    double slowest = -1;
    std::string slowestText;
    for (int i = 0; i < QUERY_COUNT; ++i) {
        const double t = summary.at("BM_QuickSearchAnswer/" + std::to_string(i));
        if (t > slowest) slowest = t, slowestText = QUERIES[i];
    }
    nb::bench::heading(("Library figures, " + std::to_string(CHARTS) + " charts").c_str());
    nb::bench::line("quick-search answer (slowest text: \"" + slowestText + "\")", slowest, "ms", 10);
    nb::bench::line("listing", summary.at("BM_Listing"), "ms", 150);
    nb::bench::line("open dialog to first drawn rows (mean of 5)", g_dialogMs, "ms", 150);
    if (g_dialogWorstMs > 0) std::printf("  (worst of the 5: %.1f ms)\n", g_dialogWorstMs);
    nb::bench::line("open dialog's memory over the empty program's", g_dialogMiB, "MiB", 30);
    return 0;
}

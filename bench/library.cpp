// The horoscope library with 50,000 charts (generated once per run): the
// open dialog from its showing to the first drawn frame of the list (the
// listing of its entries on its worker thread, the letter groups and the
// first layout) and the memory it holds then, the listings alone (the full
// records of HoroscopeManager::all and the open dialog's entries), and the
// quick-search answers. Before the figures it checks that the answers and
// the order are the ones of the folding queries that read every name, and
// that the entries are the full records' rows. Needs a display: run it as
// `xvfb-run -a build/bench/bench_library`. Prints milliseconds (best and
// median of the iterations) and its target lines.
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
#include "models/library_entry.h"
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

// The milliseconds of each iteration of a benchmark.
struct Times {
    std::vector<double> ms;
    double best() const { return ms.empty() ? -1 : *std::min_element(ms.begin(), ms.end()); }
    double worst() const { return ms.empty() ? -1 : *std::max_element(ms.begin(), ms.end()); }
    double median() const {
        if (ms.empty()) return -1;
        std::vector<double> v = ms;
        std::sort(v.begin(), v.end());
        const std::size_t n = v.size();
        return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
    }
};

// Times each call of `read` into `times` (the benchmark's own time is their
// mean); the result of the call before is destroyed outside the time.
template <class Read>
void timed(benchmark::State& state, Times& times, Read&& read) {
    decltype(read()) kept;
    for (auto _ : state) {
        kept = {};
        const auto start = std::chrono::steady_clock::now();
        kept = read();
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(took.count());
        times.ms.push_back(1000 * took.count());
    }
}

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
    std::vector<nb::LibraryEntry> full;
    for (const auto& h : nb::HoroscopeManager::all()) {
        listed.push_back(*h->id);
        full.push_back(nb::LibraryEntry::of(*h));
    }
    const bool sameOrder = listed == collatedOrder();
    const nb::LibraryList entries = nb::HoroscopeManager::entries();
    bool sameEntries = entries.size() == full.size();
    for (std::size_t i = 0; sameEntries && i < entries.size(); ++i) sameEntries = *entries[i] == full[i];
    std::fprintf(stderr,
                 "quick-search answers as the folding query's: %s; listing order as the collating query's: %s; "
                 "the open dialog's entries as the full records': %s\n",
                 same ? "same" : "DIFFERENT", sameOrder ? "same" : "DIFFERENT", sameEntries ? "same" : "DIFFERENT");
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

Times g_dialog, g_listing, g_entries;
double g_dialogMiB = -1;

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
    double held = -1;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        auto dialog = std::make_shared<nb::OpenHoroscopeDialog>();
        bool drawn = false;
        dialog->page().listView().canvas().signal_draw().connect(
            [&](const Cairo::RefPtr<Cairo::Context>&) {
                drawn = dialog->page().listView().lineCount() > 0;
                return false;
            },
            false);
        nb::AbstractDialog::show(dialog);
        while (!drawn) g_main_context_iteration(nullptr, TRUE);
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(took.count());
        g_dialog.ms.push_back(1000 * took.count());
        if (held < 0) {
            pump();
            held = residentBytes() - empty;
        }
        dialog->close();
        dialog.reset();
        for (int i = 0; i < 20; ++i) pump();
    }
    g_dialogMiB = held / (1024.0 * 1024.0);
    delete window;
    pump();
}
BENCHMARK(BM_OpenDialogToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(9);

// The full records (HoroscopeManager::all).
void BM_Listing(benchmark::State& state) {
    prepare();
    Quiet quiet;
    timed(state, g_listing, [] { return nb::HoroscopeManager::all(); });
}
BENCHMARK(BM_Listing)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(9);

// The open dialog's entries (HoroscopeManager::entries).
void BM_ListingEntries(benchmark::State& state) {
    prepare();
    Quiet quiet;
    timed(state, g_entries, [] { return nb::HoroscopeManager::entries(); });
}
BENCHMARK(BM_ListingEntries)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(9);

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
    auto figures = [](const char* what, const Times& t) {
        const std::string n = std::to_string(t.ms.size());
        nb::bench::line(std::string(what) + " (median of " + n + ")", t.median(), "ms", 150);
        if (!t.ms.empty()) std::printf("  %-52s %9.3f ms, worst %.1f ms\n", "  best", t.best(), t.worst());
    };
    figures("listing, full records", g_listing);
    figures("listing, the open dialog's entries", g_entries);
    figures("open dialog to first drawn rows", g_dialog);
    nb::bench::line("open dialog's memory over the empty program's", g_dialogMiB, "MiB", 30);
    return 0;
}

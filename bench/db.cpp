// The cost of the per-operation database connection (open, eight callbacks,
// close), of a sort under the Hungarian collation, and of the settings
// document both ways. Each prints the time of one operation.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "bench_support.h"
#include "session/db.h"
#include "models/settings.h"

namespace {

// A scratch database directory (an empty place database is enough here).
const std::filesystem::path& scratch() {
    static const std::filesystem::path dir = nb::bench::scratchDatabases();
    return dir;
}

// DB::open prints a line per open; keep it off the benchmark's output.
using Quiet = nb::bench::Quiet;

void BM_OpenAndClose(benchmark::State& state) {
    scratch();
    Quiet quiet;
    for (auto _ : state) {
        auto db = nb::DB::open(nb::DB::HOROSCOPES_DB);
        benchmark::DoNotOptimize(db.handle());
        quiet.sink.str("");
    }
}
BENCHMARK(BM_OpenAndClose)->Unit(benchmark::kMicrosecond);

void BM_SortSchemesLocalized(benchmark::State& state) {
    scratch();
    Quiet quiet;
    auto db = nb::DB::open(nb::DB::HOROSCOPES_DB);
    auto st = db.prepare("SELECT name FROM life_event_schemes ORDER BY TRIM(name) COLLATE LOCALIZED");
    for (auto _ : state) {
        st.reset();
        int n = 0;
        while (st.step()) ++n;
        benchmark::DoNotOptimize(n);
    }
}
BENCHMARK(BM_SortSchemesLocalized)->Unit(benchmark::kMicrosecond);

void BM_SettingsDocumentRoundTrip(benchmark::State& state) {
    nb::Settings s;
    for (auto _ : state) {
        std::string text = s.toMap().dump();
        nb::Settings back = nb::Settings::fromMap(nb::Json::parse(text));
        benchmark::DoNotOptimize(back.themeMode);
    }
}
BENCHMARK(BM_SettingsDocumentRoundTrip)->Unit(benchmark::kMicrosecond);

}  // namespace

// Speed of the primary-directions page's list: one calendar year of the
// day-by-day direction scan with the three solar returns of every entry, on
// one thread as the page's worker computes it. Target: under 50 ms, the most
// a calculation may take before it would have to leave the interface thread
// (the page runs it on a worker all the same).
#include <benchmark/benchmark.h>

#include "bench_support.h"

#include "calc/calc.h"
#include "calc/directions.h"
#include "calc/ephemeris.h"
#include "base/paths.h"
#include "models/calculation_result.h"

using namespace nb;

static void BM_PrimaryDirectionsOfAYear(benchmark::State& state) {
    Ephemeris::setPath(Paths::assetsDir() / "sweph");
    const GeoPosition budapest(19.0404, 47.4984);
    const auto natal = Calc::radix(47.4984, 19.0404, 'P', 2448058.0);
    std::size_t entries = 0;
    for (auto _ : state) {
        const auto map = Directions::allPrimaryForYear(2024, budapest, budapest, natal->planets, 'P',
                                                       natal->julianDay, std::nullopt, 1);
        entries = map.size();
        benchmark::DoNotOptimize(map.data());
    }
    state.counters["entries"] = static_cast<double>(entries);
}
BENCHMARK(BM_PrimaryDirectionsOfAYear)->Unit(benchmark::kMillisecond)->Iterations(5);

int main(int argc, char** argv) {
    const auto& summary = nb::bench::run(argc, argv);
    nb::bench::heading("Primary directions of a year");
    nb::bench::line("a year of primary directions (one thread)", summary.at("BM_PrimaryDirectionsOfAYear"), "ms", 50);
    return 0;
}

// Speed of the primary-directions ribbon's data: the ten solar returns and
// the day-by-day direction scan of ten years, on one thread, as the ribbon's
// worker computes them. Target: under 300 ms.
#include <benchmark/benchmark.h>

#include "bench_support.h"

#include "calc/calc.h"
#include "calc/ephemeris.h"
#include "controllers/primary_directions_ribbon_data.h"
#include "base/paths.h"
#include "models/calculation_result.h"
#include "models/radix_horoscope.h"

using namespace nb;

namespace {

RibbonInput input() {
    Ephemeris::setPath(Paths::assetsDir() / "sweph");
    RadixHoroscopeArgs args;
    args.location.position = GeoPosition(19.0404, 47.4984);
    args.houseSystem = 80;
    RadixHoroscope h(DateTime::utc(1990, 6, 15, 14, 0), args);
    h.result = Calc::radix(47.4984, 19.0404, 'P', 2448058.0);
    return RibbonInput::of(h, 2024);
}

}  // namespace

static void BM_RibbonTenYears(benchmark::State& state) {
    const RibbonInput in = input();
    std::size_t directions = 0;
    for (auto _ : state) {
        RibbonData d = RibbonData::calculate(in);
        directions = 0;
        for (const auto& c : d.directions) directions += c.size();
        benchmark::DoNotOptimize(d.solarReturns.data());
    }
    state.counters["directions"] = static_cast<double>(directions);
}
BENCHMARK(BM_RibbonTenYears)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char** argv) {
    const auto& summary = nb::bench::run(argc, argv);
    nb::bench::heading("Primary directions ribbon");
    nb::bench::line("ten-year ribbon scan (one thread)", summary.at("BM_RibbonTenYears"), "ms", 300);
    return 0;
}

// Speed of a full radix chart (fixed stars and mundane correction included)
// against the bare ephemeris calls such a chart needs: obliquity, houses,
// the eleven bodies in ecliptic and equatorial coordinates, sidereal time.
// Prints both and their ratio.
#include <benchmark/benchmark.h>

#include <swephexp.h>

#include <cstdio>
#include <map>
#include <string>

#include "calc/calc.h"
#include "calc/ephemeris.h"
#include "core/paths.h"

namespace {

constexpr double START = 2448029.0;  // 1990-05-17
constexpr double STEP = 0.3719;      // a new moment every iteration (no library cache hits)

void BM_FullRadix(benchmark::State& state) {
    double jd = START;
    for (auto _ : state) {
        auto r = nb::Calc::radix(47.4979, 19.0402, 80, jd);
        benchmark::DoNotOptimize(r);
        jd += STEP;
    }
}
BENCHMARK(BM_FullRadix)->Unit(benchmark::kMicrosecond);

void BM_RadixWithoutStarsAndCorrection(benchmark::State& state) {
    double jd = START;
    for (auto _ : state) {
        auto r = nb::Calc::radix(47.4979, 19.0402, 80, jd, {false, false});
        benchmark::DoNotOptimize(r);
        jd += STEP;
    }
}
BENCHMARK(BM_RadixWithoutStarsAndCorrection)->Unit(benchmark::kMicrosecond);

void BM_BareEphemerisCalls(benchmark::State& state) {
    double jd = START;
    double x[6], cusps[13], ascmc[10], cuspSpeed[13], ascmcSpeed[10];
    char serr[AS_MAXCH];
    for (auto _ : state) {
        swe_calc_ut(jd, SE_ECL_NUT, 0, x, serr);
        swe_calc_ut(jd, SE_ECL_NUT, SEFLG_SWIEPH, x, serr);
        swe_houses_ex2(jd, SEFLG_SWIEPH | SEFLG_SPEED, 47.4979, 19.0402, 'P', cusps, ascmc, cuspSpeed,
                       ascmcSpeed, serr);
        for (int body = 0; body <= SE_MEAN_NODE; ++body) {
            swe_calc_ut(jd, body, SEFLG_SWIEPH | SEFLG_SPEED, x, serr);
            swe_calc_ut(jd, body, SEFLG_SWIEPH | SEFLG_SPEED | SEFLG_EQUATORIAL, x, serr);
        }
        benchmark::DoNotOptimize(swe_sidtime(jd));
        benchmark::DoNotOptimize(x);
        jd += STEP;
    }
}
BENCHMARK(BM_BareEphemerisCalls)->Unit(benchmark::kMicrosecond);

void BM_FixedStarsOfAChart(benchmark::State& state) {
    double jd = START;
    for (auto _ : state) {
        auto stars = nb::Calc::fixedStars(jd);
        benchmark::DoNotOptimize(stars);
        jd += STEP;
    }
}
BENCHMARK(BM_FixedStarsOfAChart)->Unit(benchmark::kMicrosecond);

// Collects the mean time per iteration of each benchmark for the summary.
class Summary : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> microseconds;
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const auto& run : runs)
            if (run.run_type == Run::RT_Iteration)
                microseconds[run.benchmark_name()] =
                    run.GetAdjustedRealTime() * 1e6 / benchmark::GetTimeUnitMultiplier(run.time_unit);
        ConsoleReporter::ReportRuns(runs);
    }
};

}  // namespace

int main(int argc, char** argv) {
    nb::Ephemeris::setPath(nb::Paths::assetsDir() / "sweph");
    // The first look-up of each star key on a thread finds its catalogue
    // line; charts after that take the fast path.
    nb::Calc::fixedStars(START);
    benchmark::Initialize(&argc, argv);
    Summary summary;
    benchmark::RunSpecifiedBenchmarks(&summary);
    benchmark::Shutdown();
    const double full = summary.microseconds["BM_FullRadix"];
    const double bare = summary.microseconds["BM_BareEphemerisCalls"];
    if (full > 0 && bare > 0) {
        std::printf("\nfull radix (fixed stars, mundane correction): %.1f us\n", full);
        std::printf("bare ephemeris calls of a radix:              %.1f us\n", bare);
        std::printf("ratio full / bare:                            %.2f\n", full / bare);
    }
    return 0;
}

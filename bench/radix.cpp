// Speed of a full radix chart (fixed stars and mundane correction included)
// against the bare ephemeris calls such a chart needs: obliquity, houses,
// the eleven bodies in ecliptic and equatorial coordinates, sidereal time.
// Prints both and their ratio against its target.
#include <benchmark/benchmark.h>

#include <swephexp.h>

#include <cstdio>
#include <map>
#include <string>

#include "bench_support.h"
#include "calc/calc.h"
#include "calc/ephemeris.h"
#include "base/constants.h"
#include "base/paths.h"

namespace {

constexpr double START = 2448029.0;  // 1990-05-17
constexpr double STEP = 0.3719;      // a new moment every iteration (no library cache hits)

void BM_FullRadix(benchmark::State& state) {
    double jd = START;
    for (auto _ : state) {
        auto r = nb::Calc::radix(47.4979, 19.0402, 80, jd);
        // The stars are computed on their first read: read them, as a chart
        // on screen does.
        benchmark::DoNotOptimize(r->fixedStars.size());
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

// The same bare calls and one catalogue call per fixed star of the table
// (equatorial with speeds, by designation: the fast catalogue path).
void BM_BareEphemerisCallsWithStars(benchmark::State& state) {
    std::vector<std::string> keys;
    for (const auto& e : nb::FIXED_STARS)
        keys.push_back(nb::Ephemeris::fixStarUt(e.lookupName, START, nb::Ephemeris::EQUATORIAL).name);
    for (auto& k : keys) k = "," + k.substr(k.find(',') + 1);
    double jd = START;
    double x[6], cusps[13], ascmc[10], cuspSpeed[13], ascmcSpeed[10];
    char serr[AS_MAXCH], star[AS_MAXCH];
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
        for (const auto& k : keys) {
            std::snprintf(star, sizeof star, "%s", k.c_str());
            swe_fixstar2_ut(star, jd, SEFLG_SWIEPH | SEFLG_SPEED | SEFLG_EQUATORIAL, x, serr);
        }
        benchmark::DoNotOptimize(x);
        jd += STEP;
    }
}
BENCHMARK(BM_BareEphemerisCallsWithStars)->Unit(benchmark::kMicrosecond);

void BM_FixedStarsOfAChart(benchmark::State& state) {
    double jd = START;
    for (auto _ : state) {
        auto stars = nb::Calc::fixedStars(jd);
        benchmark::DoNotOptimize(stars);
        jd += STEP;
    }
}
BENCHMARK(BM_FixedStarsOfAChart)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    nb::Ephemeris::setPath(nb::Paths::assetsDir() / "sweph");
    // The first look-up of each star key on a thread finds its catalogue
    // line; charts after that take the fast path.
    nb::Calc::fixedStars(START);
    const auto& summary = nb::bench::run(argc, argv);
    const double full = summary.at("BM_FullRadix") * 1e3;
    const double bare = summary.at("BM_BareEphemerisCalls") * 1e3;
    const double bareStars = summary.at("BM_BareEphemerisCallsWithStars") * 1e3;
    nb::bench::heading("Radix figures");
    if (full > 0) std::printf("  full radix (fixed stars read, mundane correction): %.1f us\n", full);
    if (bare > 0) std::printf("  bare ephemeris calls of a radix:                   %.1f us\n", bare);
    if (bareStars > 0) std::printf("  bare calls with the 96 fixed stars:                %.1f us\n", bareStars);
    if (full > 0 && bare > 0) std::printf("  ratio full / bare without stars:                   %.2f\n", full / bare);
    nb::bench::line("full radix / its bare calls with the stars", full > 0 && bareStars > 0 ? full / bareStars : -1,
                    "x", 1.5);
    return 0;
}

// What the result pages calculate at each input, and so whether it fits in
// one frame (16 ms) on the user-interface thread: a transit chart with its
// pairs and a royal transit (on the thread, at every box step), and the lists
// the pages leave to their worker: eleven returns of the Sun, of Saturn and
// of the ascending node, the personars and a year of synodic lunations.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>

#include "calc/calc.h"
#include "calc/ephemeris.h"
#include "calc/personars.h"
#include "calc/revolutions.h"
#include "calc/royal_transit.h"
#include "calc/synodic_lunations.h"
#include "calc/transits.h"
#include "models/geo_location.h"
#include "models/radix_horoscope.h"

namespace nb {
namespace {

const double NATAL = 2442578.8125;  // 15 June 1975, 07:30 UT
const double NOW = 2460400.0;       // 30 March 2024, 12:00 UT
const GeoLocation PLACE("Budapest", "Hungary", GeoPosition(19.04, 47.5, 0), "Europe/Budapest");

CalculationResultPtr natal() {
    static CalculationResultPtr chart = [] {
        Ephemeris::setPath(std::filesystem::path(NEMBRASKY_BUILD_ASSETS_DIR) / "sweph");
        auto c = Calc::radix(PLACE.position, 80, NATAL);
        (void)c->fixedStars.size();
        return c;
    }();
    return chart;
}

void BM_TransitChart(benchmark::State& state) {
    const auto n = natal();
    RadixHoroscope horoscope(DateTime::utc(1975, 6, 15, 8, 30));
    horoscope.location = PLACE;
    CuspCollection cusps;
    cusps.houses = n->houses;
    cusps.ASC = n->ASC;
    cusps.MC = n->MC;
    for (auto _ : state) benchmark::DoNotOptimize(getTransits(cusps, DateTime::utc(2024, 3, 30, 12), 80, n->planets,
                                                              PLACE, NOW, &horoscope));
}
BENCHMARK(BM_TransitChart)->Unit(benchmark::kMillisecond);

void BM_RoyalTransit(benchmark::State& state) {
    const auto n = natal();
    const std::vector<FixedStarObjectPtr>& stars = n->fixedStars;
    for (auto _ : state) benchmark::DoNotOptimize(getRoyalTransit(stars, n->planets, NOW));
}
BENCHMARK(BM_RoyalTransit)->Unit(benchmark::kMillisecond);

// The page's list: five returns from now and six before the first of them.
void elevenReturns(benchmark::State& state, Planet planet) {
    (void)natal();
    for (auto _ : state) {
        auto forward = calcRevolutions(planet, PLACE.position, 5, 1, NATAL, NOW);
        auto back = calcRevolutions(planet, PLACE.position, 6, -1, NATAL, forward.front().julianDay - 0.25);
        benchmark::DoNotOptimize(back);
    }
}
void BM_ElevenSolarReturns(benchmark::State& state) { elevenReturns(state, Planet::SUN); }
void BM_ElevenSaturnReturns(benchmark::State& state) { elevenReturns(state, Planet::SATURN); }
void BM_ElevenNodeReturns(benchmark::State& state) { elevenReturns(state, Planet::MOON_ASC_NODE); }
BENCHMARK(BM_ElevenSolarReturns)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ElevenSaturnReturns)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ElevenNodeReturns)->Unit(benchmark::kMillisecond);

void BM_Personars(benchmark::State& state) {
    const auto n = natal();
    for (auto _ : state)
        benchmark::DoNotOptimize(calcPersonars(n->planets, n->ASC->longitude, n->MC->longitude, NATAL,
                                               PLACE.position.latitude, PLACE.position.longitude));
}
BENCHMARK(BM_Personars)->Unit(benchmark::kMillisecond);

void BM_SynodicLunationsOfAYear(benchmark::State& state) {
    const auto n = natal();
    const double moon = n->planets[1]->longitude, sun = n->planets[0]->longitude;
    for (auto _ : state) benchmark::DoNotOptimize(calcSynodicLunations(n->houses, PLACE.position, 2024, moon, sun));
}
BENCHMARK(BM_SynodicLunationsOfAYear)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace nb

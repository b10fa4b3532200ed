// Forecasting families: a year of daily transits of a chart, the solar return
// of a year, the thirteen lunar returns of a year and a year of synodic
// lunations. Each prints what it found once, then its timing.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>

#include "calc/calc.h"
#include "calc/ephemeris.h"
#include "calc/revolutions.h"
#include "calc/synodic_lunations.h"
#include "extensions/number.h"
#include "models/geo_location.h"

namespace nb {
namespace {

const double NATAL = 2442578.8125;    // 15 June 1975, 07:30 UT
const double YEAR_START = 2460310.5;  // 1 January 2024, 0h UT
const GeoLocation PLACE("Budapest", "Hungary", GeoPosition(19.04, 47.5, 0), "Europe/Budapest");

void setUp() {
    static bool done = false;
    if (done) return;
    Ephemeris::setPath(std::filesystem::path(NEMBRASKY_BUILD_ASSETS_DIR) / "sweph");
    done = true;
}

std::string date(double julianDay) {
    const auto d = DoubleExtension::toDateTime(julianDay);
    return DateTimeExtension::YYMMDDHHmmss(d);
}

void BM_SolarReturnOfAYear(benchmark::State& state) {
    setUp();
    static bool printed = false;
    for (auto _ : state) {
        const auto r = Calc::solarRevolution(NATAL, YEAR_START + 200, 47.5, 19.04);
        benchmark::DoNotOptimize(r.julianDay);
        if (!printed) {
            std::printf("solar return 2024: %s UT, natal Sun in house %d\n",
                        date(r.julianDay).c_str(), r.house);
            printed = true;
        }
    }
}
BENCHMARK(BM_SolarReturnOfAYear)->Unit(benchmark::kMillisecond);

void BM_LunarReturnsOfAYear(benchmark::State& state) {
    setUp();
    static bool printed = false;
    for (auto _ : state) {
        const auto list = calcRevolutions(Planet::MOON, PLACE.position, 13, 1, NATAL, YEAR_START);
        benchmark::DoNotOptimize(list.data());
        if (!printed) {
            std::printf("lunar returns 2024:");
            for (const auto& r : list) std::printf(" %s", date(r.julianDay).c_str());
            std::printf("\n");
            printed = true;
        }
    }
}
BENCHMARK(BM_LunarReturnsOfAYear)->Unit(benchmark::kMillisecond);

void BM_SynodicLunationsOfAYear(benchmark::State& state) {
    setUp();
    const auto natal = Calc::radix(PLACE.position.latitude, PLACE.position.longitude, 80, NATAL);
    const double moon = natal->planets[1]->longitude, sun = natal->planets[0]->longitude;
    static bool printed = false;
    for (auto _ : state) {
        const auto list = calcSynodicLunations(natal->houses, PLACE.position, 2024, moon, sun);
        benchmark::DoNotOptimize(list.data());
        if (!printed) {
            std::printf("synodic lunations 2024 (%zu):", list.size());
            for (const auto& r : list) std::printf(" %s", date(r.julianDay).c_str());
            std::printf("\n");
            printed = true;
        }
    }
}
BENCHMARK(BM_SynodicLunationsOfAYear)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace nb

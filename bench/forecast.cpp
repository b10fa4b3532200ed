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
#include "calc/transits.h"
#include "extensions/number.h"
#include "models/geo_location.h"
#include "models/radix_horoscope.h"

namespace nb {
namespace {

// Julian days begin at noon, so the fraction .8125 is 19.5 hours past noon, which is 07:30 of the
// next civil day.
const double NATAL = 2442578.8125;    // 15 June 1975, 07:30 UT
const double YEAR_START = 2460310.5;  // 1 January 2024, 0h UT
// GeoPosition takes the longitude first, while the calls to Calc below take the latitude first.
const GeoLocation PLACE("Budapest", "Hungary", GeoPosition(19.04, 47.5, 0), "Europe/Budapest");

// Each benchmark calls this before its first calculation, because a filter on the command line may
// run any one of them alone. The flag keeps repeated calls from setting the path again.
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

// The natal chart and its cusps are made before the loop, so the timing leaves them out. The
// library may enter this function several times while it looks for an iteration count; the static
// flag keeps the result to one printed line.
void BM_TransitsOfAYear(benchmark::State& state) {
    setUp();
    const auto natal = Calc::radix(PLACE.position.latitude, PLACE.position.longitude, 80, NATAL);
    CuspCollection cusps;
    cusps.houses = natal->houses;
    cusps.ASC = natal->ASC;
    cusps.MC = natal->MC;
    // The same moment as NATAL, given as a UTC date; the two must change together.
    RadixHoroscope horoscope(DateTime::utc(1975, 6, 15, 7, 30));
    horoscope.timeZoneType = TimeZoneType::GMT;
    static bool printed = false;
    for (auto _ : state) {
        std::size_t items = 0;
        // 2024 is a leap year, hence 366 days.
        for (int day = 0; day < 366; ++day) {
            // The half day moves midnight to noon: day 0 gives 2460311.0, noon of 1 January, and
            // day 365 gives 2460676.0, noon of 31 December.
            const double t = YEAR_START + day + 0.5;
            const auto r = getTransits(cusps, DoubleExtension::toDateTime(t), 80, natal->planets,
                                       PLACE, t, &horoscope);
            items += r.items.size();
        }
        benchmark::DoNotOptimize(items);
        if (!printed) {
            std::printf("transits: 366 daily charts of 2024, %zu natal-transit aspects\n", items);
            printed = true;
        }
    }
}
BENCHMARK(BM_TransitsOfAYear)->Unit(benchmark::kMillisecond);

// The share of the transit charts themselves (with their fixed stars and
// mundane correction) in a year of transits.
void BM_TransitChartsOfAYear(benchmark::State& state) {
    setUp();
    for (auto _ : state) {
        for (int day = 0; day < 366; ++day) {
            // The same place and noons as in BM_TransitsOfAYear, so the two timings can be set
            // against each other.
            const auto r = Calc::radix(PLACE.position.latitude, PLACE.position.longitude, 80,
                                       YEAR_START + day + 0.5);
            benchmark::DoNotOptimize(r.get());
        }
    }
}
BENCHMARK(BM_TransitChartsOfAYear)->Unit(benchmark::kMillisecond);

void BM_SolarReturnOfAYear(benchmark::State& state) {
    setUp();
    static bool printed = false;
    for (auto _ : state) {
        // Day 200 after 1 January is 19 July 2024, about a month past the birthday in June.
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
        // A lunar return comes about every 27.3 days, so thirteen span some 355 days and fit in
        // the year.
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
    // The Sun is at index 0 and the Moon at 1, but the call below takes the Moon first; both are
    // doubles, so the compiler would not notice a swap.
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

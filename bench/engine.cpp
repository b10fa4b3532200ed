// The calculation engine's speed figures in one run, each against its
// target: the 30-minute birth-time search with ten events on one thread and
// on eight, the full-day search on eight, a year of daily transits, the data
// of the ten-year directions ribbon, and a full radix (fixed stars read)
// against the bare library calls it makes.
#include <benchmark/benchmark.h>

#include <swephexp.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "bench_support.h"
#include "calc/calc.h"
#include "calc/ephemeris.h"
#include "calc/primary_correction.h"
#include "calc/transits.h"
#include "controllers/primary_directions_ribbon_data.h"
#include "base/constants.h"
#include "base/paths.h"
#include "extensions/number.h"
#include "models/geo_location.h"
#include "models/radix_horoscope.h"

using namespace nb;

namespace {

constexpr double kLat = 47.4979, kLon = 19.0402;  // Budapest
const double kBirth = 2442479.7604166665;           // 1975-03-08 06:15 UT

std::vector<LifeEventInput> tenEvents() {
    struct Row {
        int priority, year, month, day;
        std::vector<int> houses;
    };
    const Row rows[] = {{1, 1994, 6, 2, {7}},      {1, 2001, 9, 14, {4, 10}}, {1, 1997, 1, 20, {10}},
                        {2, 1999, 2, 20, {5}},     {2, 2004, 5, 11, {2, 8}},  {2, 2008, 8, 30, {11}},
                        {3, 2010, 11, 3, {6, 12}}, {3, 2013, 4, 4, {3}},      {3, 2016, 7, 7, {9}},
                        {3, 2019, 10, 10, {1}}};
    std::vector<LifeEventInput> events;
    for (const auto& r : rows) {
        LifeEventInput e;
        e.priority = r.priority;
        e.julianDay = Ephemeris::julDay(r.year, r.month, r.day, 10.0);
        e.latitude = kLat;
        e.longitude = kLon;
        e.analogies = r.houses;
        events.push_back(e);
    }
    return events;
}

std::map<std::string, std::size_t> g_items;
std::map<std::string, double> g_cpuSeconds;  // the least processor time of a run, all threads

double processorSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

void search(benchmark::State& state, PrimaryCorrectionSearchMode mode, const char* name) {
    const auto events = tenEvents();
    const GeoPosition place(kLon, kLat);
    const std::string key = std::string(name) + " " + std::to_string(state.range(0));
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        const double cpu0 = processorSeconds();
        SearchControl control;
        control.threads = static_cast<unsigned>(state.range(0));
        auto r = PrimaryCorrection::search(place, 'P', events, mode, nullptr, kBirth, control);
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
        const double cpu = processorSeconds() - cpu0;
        if (!g_cpuSeconds.count(key) || cpu < g_cpuSeconds[key]) g_cpuSeconds[key] = cpu;
        g_items[name] = r ? r->items.size() : 0;
    }
}

void BM_Search30Minutes(benchmark::State& state) { search(state, PrimaryCorrectionSearchMode::all, "30 min"); }
BENCHMARK(BM_Search30Minutes)->Arg(1)->Arg(8)->Iterations(1)->Repetitions(3)->ComputeStatistics("min", bench::smallest)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_SearchFullDay(benchmark::State& state) { search(state, PrimaryCorrectionSearchMode::fullDay, "full day"); }
BENCHMARK(BM_SearchFullDay)->Arg(8)->Iterations(1)->Repetitions(2)->ComputeStatistics("min", bench::smallest)->UseManualTime()->Unit(benchmark::kMillisecond);

// 366 daily transit charts of 2024 against a natal chart.
void BM_TransitsOfAYear(benchmark::State& state) {
    const GeoLocation place("Budapest", "Hungary", GeoPosition(kLon, kLat, 0), "Europe/Budapest");
    const auto natal = Calc::radix(kLat, kLon, 80, kBirth);
    CuspCollection cusps;
    cusps.houses = natal->houses;
    cusps.ASC = natal->ASC;
    cusps.MC = natal->MC;
    RadixHoroscope horoscope(DateTime::utc(1975, 3, 8, 6, 15));
    horoscope.timeZoneType = TimeZoneType::GMT;
    for (auto _ : state) {
        std::size_t items = 0;
        for (int day = 0; day < 366; ++day) {
            const double t = 2460310.5 + day + 0.5;
            const auto r = getTransits(cusps, DoubleExtension::toDateTime(t), 80, natal->planets, place, t, &horoscope);
            items += r.items.size();
        }
        benchmark::DoNotOptimize(items);
    }
}
BENCHMARK(BM_TransitsOfAYear)->Repetitions(3)->ComputeStatistics("min", bench::smallest)->Unit(benchmark::kMillisecond);

// The ribbon of 2024: ten years of daily directions and their solar returns.
void BM_RibbonTenYears(benchmark::State& state) {
    RadixHoroscope h(DateTime::utc(1975, 3, 8, 7, 15));
    h.location = GeoLocation("Budapest", "Hungary", GeoPosition(kLon, kLat, 0), "Europe/Budapest");
    h.result = Calc::radix(kLat, kLon, 80, kBirth);
    const RibbonInput in = RibbonInput::of(h, 2024);
    for (auto _ : state) {
        auto data = RibbonData::calculate(in);
        benchmark::DoNotOptimize(data);
    }
}
BENCHMARK(BM_RibbonTenYears)->Repetitions(3)->ComputeStatistics("min", bench::smallest)->Unit(benchmark::kMillisecond);

// The library calls of the ribbon's daily scan alone: for every day of the
// ten years the true obliquity and the direct and converse angles.
void BM_LibraryCallsOfTheRibbonScan(benchmark::State& state) {
    const double first = swe_julday(2020, 1, 1, 0, SE_GREG_CAL), last = swe_julday(2030, 1, 1, 0, SE_GREG_CAL);
    double x[6], cusps[37], ascmc[10];
    char serr[AS_MAXCH];
    for (auto _ : state) {
        const double armc = swe_sidtime(kBirth) * 15 + kLon;
        for (double t = first; t <= last; t += 1) {
            swe_calc_ut(t, SE_ECL_NUT, SEFLG_SWIEPH, x, serr);
            const double arc = (t - kBirth) / 365.24219879 * 0.985647335364406;
            swe_houses_armc(armc + arc, kLat, x[0], 'P', cusps, ascmc);
            swe_houses_armc(armc - arc, kLat, x[0], 'P', cusps, ascmc);
        }
        benchmark::DoNotOptimize(ascmc);
    }
}
BENCHMARK(BM_LibraryCallsOfTheRibbonScan)->Repetitions(3)->ComputeStatistics("min", bench::smallest)->Unit(benchmark::kMillisecond);

constexpr double kRadixStart = 2448029.0;  // 1990-05-17
constexpr double kRadixStep = 0.3719;      // a new moment every iteration

// The library calls a full radix makes, straight: obliquity and nutation,
// the houses with the axes' equatorial places, each body in ecliptic and
// equatorial coordinates, sidereal time, ayanamsa and delta T, and each star
// of the table by its designation, turned onto the ecliptic.
void libraryCallsOfAFullRadix(double jd, const std::vector<std::string>& starKeys) {
    double x[6], y[6], cusps[37], ascmc[10], cuspSpeed[37], ascmcSpeed[10];
    char serr[AS_MAXCH], star[AS_MAXCH];
    swe_calc_ut(jd, SE_ECL_NUT, 0, x, serr);
    swe_calc_ut(jd, SE_ECL_NUT, SEFLG_SWIEPH, x, serr);
    const double eps = x[0];
    swe_houses_ex2(jd, SEFLG_SWIEPH | SEFLG_SPEED, kLat, kLon, 'P', cusps, ascmc, cuspSpeed, ascmcSpeed, serr);
    for (int i = 0; i < 2; ++i) {
        double in[3] = {ascmc[i], 0, 1};
        swe_cotrans(in, y, -eps);
    }
    for (int body = 0; body <= SE_MEAN_NODE; ++body) {
        swe_calc_ut(jd, body, SEFLG_SWIEPH | SEFLG_SPEED, x, serr);
        swe_calc_ut(jd, body, SEFLG_SWIEPH | SEFLG_SPEED | SEFLG_EQUATORIAL, x, serr);
    }
    benchmark::DoNotOptimize(swe_sidtime(jd));
    benchmark::DoNotOptimize(swe_get_ayanamsa_ut(jd));
    benchmark::DoNotOptimize(swe_deltat(jd));
    for (const auto& k : starKeys) {
        std::snprintf(star, sizeof star, "%s", k.c_str());
        swe_fixstar2_ut(star, jd, SEFLG_SWIEPH | SEFLG_SPEED | SEFLG_EQUATORIAL, x, serr);
        swe_cotrans_sp(x, y, eps);
    }
    benchmark::DoNotOptimize(y);
}

// A full radix (its stars read) and its library calls, taken in turns so
// that both see the same load of the machine; each at a new moment.
double g_radixMicroseconds = 0, g_libraryMicroseconds = 0;
void BM_FullRadixAndItsLibraryCalls(benchmark::State& state) {
    std::vector<std::string> keys;
    for (const auto& e : FIXED_STARS) {
        const std::string name = Ephemeris::fixStarUt(e.lookupName, kRadixStart, Ephemeris::EQUATORIAL).name;
        keys.push_back("," + name.substr(name.find(',') + 1));
    }
    using Clock = std::chrono::steady_clock;
    Clock::duration radix{}, library{};
    double jd = kRadixStart;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        auto r = Calc::radix(kLat, kLon, 80, jd);
        benchmark::DoNotOptimize(r->fixedStars.size());
        const auto t1 = Clock::now();
        libraryCallsOfAFullRadix(jd + kRadixStep / 2, keys);
        const auto t2 = Clock::now();
        radix += t1 - t0;
        library += t2 - t1;
        jd += kRadixStep;
    }
    const double n = static_cast<double>(state.iterations());
    g_radixMicroseconds = std::chrono::duration<double, std::micro>(radix).count() / n;
    g_libraryMicroseconds = std::chrono::duration<double, std::micro>(library).count() / n;
    state.counters["radix_us"] = g_radixMicroseconds;
    state.counters["library_us"] = g_libraryMicroseconds;
    state.counters["ratio"] = g_radixMicroseconds / g_libraryMicroseconds;
}
BENCHMARK(BM_FullRadixAndItsLibraryCalls)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    Ephemeris::setPath(Paths::assetsDir() / "sweph");
    // The first look-up of each star key on a thread finds its catalogue
    // line; charts after that take the fast path.
    Calc::fixedStars(kRadixStart);
    const auto& summary = bench::run(argc, argv);
    auto at = [&](const char* key) { return summary.at(key); };
    using bench::line;
    bench::heading("Engine figures");
    std::printf("  30-minute search, 10 events: %zu items; full-day search: %zu items\n", g_items["30 min"],
                g_items["full day"]);
    line("30-minute search, 10 events, 1 thread", at("BM_Search30Minutes/1") / 1e3, "s", 1.0);
    line("30-minute search, 10 events, 8 threads", at("BM_Search30Minutes/8") / 1e3, "s", 0.2);
    line("full-day search, 10 events, 8 threads", at("BM_SearchFullDay/8") / 1e3, "s", 3.0);
    for (const auto& [key, cpu] : g_cpuSeconds)
        std::printf("  (%s threads: %.2f s of processor time in all)\n", key.c_str(), cpu);
    line("a year of daily transits", at("BM_TransitsOfAYear"), "ms", 100);
    line("ten-year ribbon data (days on up to 8 threads)", at("BM_RibbonTenYears"), "ms", 40);
    if (at("BM_RibbonTenYears") > 0 && at("BM_LibraryCallsOfTheRibbonScan") > 0)
        std::printf("  (the library calls of its daily scan alone, on one thread: %.1f ms)\n", at("BM_LibraryCallsOfTheRibbonScan"));
    if (g_radixMicroseconds > 0)
        std::printf("  full radix %.1f us, its library calls %.1f us\n", g_radixMicroseconds, g_libraryMicroseconds);
    line("full radix / its library calls (stars included)",
         g_libraryMicroseconds > 0 ? g_radixMicroseconds / g_libraryMicroseconds : -1, "x", 1.5);
    return 0;
}

// The 30-minute birth-time search on a chart with ten active life events,
// on one thread and on every core, and the speed-up between the two.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <thread>

#include "calc/directions.h"
#include "calc/ephemeris.h"
#include "calc/primary_correction.h"
#include "base/paths.h"

using namespace nb;

namespace {

// The birth place and the place of every event are the same point.
constexpr double kLat = 47.4979, kLon = 19.0402;

// Turns a table of dates into the search's input: three events of priority 1, three of priority 2
// and four of priority 3. The houses of a row, one or two, become the event's analogies.
std::vector<LifeEventInput> tenEvents() {
    struct EventRow {
        int priority, year, month, day;
        std::vector<int> houses;
    };
    const EventRow rows[] = {{1, 1994, 6, 2, {7}},     {1, 2001, 9, 14, {4, 10}}, {1, 1997, 1, 20, {10}},
                             {2, 1999, 2, 20, {5}},    {2, 2004, 5, 11, {2, 8}},  {2, 2008, 8, 30, {11}},
                             {3, 2010, 11, 3, {6, 12}}, {3, 2013, 4, 4, {3}},      {3, 2016, 7, 7, {9}},
                             {3, 2019, 10, 10, {1}}};
    std::vector<LifeEventInput> events;
    for (const auto& s : rows) {
        LifeEventInput e;
        e.priority = s.priority;
        e.julianDay = Ephemeris::julDay(s.year, s.month, s.day, 10.0);
        e.latitude = kLat;
        e.longitude = kLon;
        e.analogies = s.houses;
        events.push_back(e);
    }
    return events;
}

// Seconds of the latest one-thread run, kept outside search() because each thread count is a
// separate call. While it is 0, no speed-up is reported.
double g_serialSeconds = 0;

void search(benchmark::State& state) {
    Ephemeris::setPath(Paths::assetsDir() / "sweph");
    const unsigned threads = static_cast<unsigned>(state.range(0));
    const auto events = tenEvents();
    // Longitude comes first here, the reverse of the constants' order.
    const GeoPosition place(kLon, kLat);
    const double birth = Ephemeris::julDay(1975, 3, 8, 6.25);
    std::size_t items = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        SearchControl control;
        control.threads = threads;
        auto r = PrimaryCorrection::search(place, 'P', events, PrimaryCorrectionSearchMode::all, nullptr, birth, control);
        double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        // The registration asks for manual time, so this value is the time reported and every
        // iteration has to set it.
        state.SetIterationTime(seconds);
        // A search that returns no result counts as 0 items.
        items = r ? r->items.size() : 0;
        if (threads == 1) g_serialSeconds = seconds;
        else if (g_serialSeconds > 0) {
            // With 12 s on one thread and 3 s on eight, the speed-up is 4.
            state.counters["speedup"] = g_serialSeconds / seconds;
            std::printf("30-minute search, 10 events: %.2f s on one thread, %.2f s on %u threads, speed-up %.2f\n",
                        g_serialSeconds, seconds, threads, g_serialSeconds / seconds);
        }
    }
    state.counters["items"] = static_cast<double>(items);
}

}  // namespace

// The one-thread run must stay first, since the others divide its time by theirs.
// hardware_concurrency() may return 0 when the count is unknown; max() then makes it 1.
BENCHMARK(search)->Arg(1)->Arg(8)->Arg(std::max(1u, std::thread::hardware_concurrency()))->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

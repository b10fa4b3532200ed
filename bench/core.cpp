// The horoscope library at the size of a long practice: listing 10,000 stored
// horoscopes through HoroscopeManager::all, and saving one horoscope with its
// chart (positions, aspects, aspect patterns) in one transaction.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "bench_support.h"
#include "calc/calc.h"
#include "calc/ephemeris.h"
#include "session/db.h"
#include "session/horoscope_manager.h"
#include "base/paths.h"
#include "base/sqlite.h"
#include "session/sync.h"
#include "models/geo_location.h"
#include "models/radix_horoscope.h"

namespace {

constexpr int LIBRARY_SIZE = 10'000;

// A library of LIBRARY_SIZE horoscopes with two tags each and some aspect
// patterns, in a home of its own.
void prepareLibrary() {
    // Both benchmarks call this, and the benchmark library may call each of them several times;
    // the flag keeps the library from being filled again.
    static bool ready = false;
    if (ready) return;
    ready = true;
    // Comes before the database is opened, so that the horoscopes go into the scratch home and not
    // into the user's own library.
    nb::bench::scratchHome();
    nb::Ephemeris::setPath(nb::Paths::assetsDir() / "sweph");
    nb::Sync::setRunner([] {});  // no account service here
    auto db = nb::DB::open("horoscopes.db");
    // One transaction around all the inserts; otherwise SQLite would commit each row separately,
    // which is far slower.
    nb::sql::Transaction tx(db);
    auto insert = db.prepare(
        "INSERT INTO horoscopes (name, date_time, time_zone_type, time_zone_name, city, country, long_deg, "
        "long_min, long_sec, lat_deg, lat_min, lat_sec, description) VALUES (?, ?, 0, 'Europe/Budapest', "
        "'Budapest', 'Magyarország', 19, 2, 27, 47, 29, 52, '')");
    auto tag = db.prepare("INSERT INTO tags (horoscope_id, tag) VALUES (?, ?)");
    auto pattern = db.prepare("INSERT INTO aspect_patterns (horoscope_id, pattern, planets) VALUES (?, ?, 'ABC')");
    static const char* first[] = {"Ábel", "Béla", "Éva", "Ödön", "Őze", "Zsófia", "anna", "Ilona", "Ugor", "Kata"};
    for (int i = 0; i < LIBRARY_SIZE; ++i) {
        insert.reset();
        // 7919 shares no factor with 10,000, so each number from 0 to 9,999 occurs once, in
        // scattered order: i = 1 gives "Béla 7919", i = 2 "Éva 5838". The time is widened before
        // multiplying, since 9,999 * 259,200 exceeds a 32-bit int.
        insert.bindAll(std::string(first[i % 10]) + " " + std::to_string(i * 7919 % LIBRARY_SIZE),
                       static_cast<long long>(i) * 86'400 * 3);
        insert.run();
        // Read before the tags are inserted, as their rows would replace the last row id.
        auto id = db.lastInsertRowId();
        // Every third horoscope, starting with the first, gets "barát" as its second tag, the
        // others "család".
        for (const char* t : {"kliens", i % 3 ? "család" : "barát"}) {
            tag.reset();
            tag.bindAll(id, t);
            tag.run();
        }
        if (i % 4 == 0) {
            pattern.reset();
            pattern.bindAll(id, "stellium");
            pattern.run();
        }
    }
    tx.commit();
}

void BM_ListLibrary(benchmark::State& state) {
    prepareLibrary();
    std::size_t listed = 0;
    for (auto _ : state) {
        auto list = nb::HoroscopeManager::all();
        listed = list.size();
        benchmark::DoNotOptimize(list);
    }
    state.counters["horoscopes"] = static_cast<double>(listed);
}
BENCHMARK(BM_ListLibrary)->Unit(benchmark::kMillisecond);

void BM_SaveWithChart(benchmark::State& state) {
    prepareLibrary();
    auto h = std::make_shared<nb::RadixHoroscope>(nb::DateTime::utc(1990, 5, 17, 14, 30));
    h->name = "Mentés";
    h->tags = {"kliens", "család"};
    h->location = nb::GeoLocation("Budapest", "Magyarország", nb::GeoPosition(19.0408, 47.4979), "Europe/Budapest");
    // The chart is calculated from the horoscope's own data, so the location must be set first. It
    // stays outside the loop, which times just the saving of this same object into the filled
    // library.
    h->result = nb::Calc::radixFromHoroscope(*h);
    for (auto _ : state) nb::RadixHoroscope::saveAll({h});
}
BENCHMARK(BM_SaveWithChart)->Unit(benchmark::kMillisecond);

}  // namespace

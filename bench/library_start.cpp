// What the checks of the start cost: the library's PRAGMA quick_check with
// the schema and scheme comparison (DB::init) on a library of 3000
// horoscopes with their stored charts, and the ephemeris files' check when
// the record spares the hashing (every later start) and when it does not
// (the first start, or after a file changed). Each prints the time of one
// start.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "bench_support.h"
#include "calc/ephemeris.h"
#include "calc/ephemeris_files.h"
#include "session/db.h"
#include "base/paths.h"
#include "base/sqlite.h"

namespace {

namespace fs = std::filesystem;

// Both output streams kept off the figures.
struct Quiet : nb::bench::Quiet {
    Quiet() : nb::bench::Quiet(true) {}
};

fs::path scratch() { return nb::bench::scratchFolder(); }

// A library of `count` horoscopes, each with 12 cusps, 13 planets, 40
// aspects, two life events and two tags.
const fs::path& library() {
    static const fs::path dir = [] {
        fs::path d = scratch();
        std::ofstream(d / nb::DB::GEONAMES_DB).close();
        Quiet quiet;
        nb::DB::init(d, d);
        auto db = nb::sql::Connection::open(d / nb::DB::HOROSCOPES_DB);
        nb::sql::Transaction tx(db);
        auto h = db.prepare("INSERT INTO horoscopes (name, date_time, city, country) VALUES (?, ?, 'Budapest', 'HU')");
        auto house = db.prepare("INSERT INTO house_positions VALUES (?, ?, ?, 'a', 'b')");
        auto planet = db.prepare("INSERT INTO planet_positions VALUES (?, ?, ?, 'a', 'b', 1)");
        auto aspect = db.prepare("INSERT INTO aspects VALUES (?, ?, ?, 'a', 1.5, 0.5, 'A', 1, '')");
        auto event = db.prepare("INSERT INTO life_events (horoscope_id, event, analogies, datetime) VALUES (?, ?, ?, ?)");
        auto tag = db.prepare("INSERT INTO tags VALUES (?, ?)");
        for (int i = 0; i < 3000; ++i) {
            h.reset();
            h.bindAll("Horoszkóp " + std::to_string(i), 1e8 + i * 1e5);
            h.run();
            const auto id = db.lastInsertRowId();
            for (int k = 1; k <= 12; ++k) (house.reset(), house.bindAll(id, k, k * 30.0).run());
            for (int k = 0; k < 13; ++k) (planet.reset(), planet.bindAll(id, std::string(1, char('A' + k)), k * 27.0).run());
            for (int k = 0; k < 40; ++k)
                (aspect.reset(), aspect.bindAll(id, std::string(1, char('A' + k % 13)), std::to_string(k)).run());
            for (int k = 0; k < 2; ++k) (event.reset(), event.bindAll(id, "esemény", std::to_string(k + 1), k).run());
            for (int k = 0; k < 2; ++k) (tag.reset(), tag.bindAll(id, "címke " + std::to_string(k)).run());
        }
        h = {}, house = {}, planet = {}, aspect = {}, event = {}, tag = {};
        tx.commit();
        return d;
    }();
    return dir;
}

void BM_LibraryCheckAtStart(benchmark::State& state) {
    const fs::path& dir = library();
    state.counters["MB"] = static_cast<double>(fs::file_size(dir / nb::DB::HOROSCOPES_DB)) / 1e6;
    Quiet quiet;
    for (auto _ : state) {
        nb::DB::init(dir, dir);
        quiet.sink.str("");
    }
}
BENCHMARK(BM_LibraryCheckAtStart)->Unit(benchmark::kMillisecond);

void BM_EphemerisCheckWithRecord(benchmark::State& state) {
    const fs::path dir = scratch();
    const auto source = nb::Paths::assetsDir() / "sweph";
    Quiet quiet;
    nb::EphemerisFiles::install(dir, source, nb::Ephemeris::dataFileNames());
    for (auto _ : state) {
        auto result = nb::EphemerisFiles::install(dir, source, nb::Ephemeris::dataFileNames());
        benchmark::DoNotOptimize(result.dataPath);
    }
}
BENCHMARK(BM_EphemerisCheckWithRecord)->Unit(benchmark::kMillisecond);

void BM_EphemerisCheckHashingEverything(benchmark::State& state) {
    const fs::path dir = scratch();
    const auto source = nb::Paths::assetsDir() / "sweph";
    Quiet quiet;
    nb::EphemerisFiles::install(dir, source, nb::Ephemeris::dataFileNames());
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove(dir / nb::EphemerisFiles::RECORD);
        state.ResumeTiming();
        auto result = nb::EphemerisFiles::install(dir, source, nb::Ephemeris::dataFileNames());
        benchmark::DoNotOptimize(result.dataPath);
    }
}
BENCHMARK(BM_EphemerisCheckHashingEverything)->Unit(benchmark::kMillisecond);

}  // namespace

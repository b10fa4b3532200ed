// Zone lookup by coordinates and place-name prefix search on the full place
// database. Each prints the time of one lookup or search. The place field
// searches at every key, so each search must stay well under a frame's time:
// BM_PlaceSearch (what the place field runs) aims at under 20 ms for any
// number of letters.
#include <benchmark/benchmark.h>

#include "bench_support.h"
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "session/db.h"
#include "base/paths.h"
#include "session/place_search.h"
#include "base/zone_lookup.h"

#include <filesystem>
#include <iostream>
#include <unistd.h>

namespace {

struct Point {
    double latitude, longitude;
};

sqlite3* openPlaces() {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(nb::ZoneLookup::placesFile().c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
        throw std::runtime_error("cannot open the place database");
    return db;
}

// 10,000 points on land: settlements of the place database picked at random,
// each moved by up to 0.05° so that the points are not the settlements'
// own coordinates.
const std::vector<Point>& landPoints() {
    static const std::vector<Point> points = [] {
        sqlite3* db = openPlaces();
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(db, "SELECT latitude, longitude FROM geonames", -1, &s, nullptr);
        std::vector<Point> all;
        while (sqlite3_step(s) == SQLITE_ROW) all.push_back({sqlite3_column_double(s, 0), sqlite3_column_double(s, 1)});
        sqlite3_finalize(s);
        sqlite3_close(db);
        std::mt19937 rng(1890);
        std::uniform_int_distribution<size_t> pick(0, all.size() - 1);
        std::uniform_real_distribution<double> jitter(-0.05, 0.05);
        std::vector<Point> out;
        for (int i = 0; i < 10000; ++i) {
            Point p = all[pick(rng)];
            out.push_back({p.latitude + jitter(rng), p.longitude + jitter(rng)});
        }
        return out;
    }();
    return points;
}

void BM_ZoneLookup10000LandPoints(benchmark::State& state) {
    const auto& points = landPoints();
    nb::ZoneLookup::zoneAt(47.4979, 19.0408);  // opens the asset
    size_t found = 0;
    for (auto _ : state) {
        for (const auto& p : points) found += nb::ZoneLookup::zoneAt(p.latitude, p.longitude).size();
    }
    benchmark::DoNotOptimize(found);
    state.counters["time_per_lookup"] = benchmark::Counter(
        static_cast<double>(state.iterations() * points.size()), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * points.size()));
}
BENCHMARK(BM_ZoneLookup10000LandPoints)->Unit(benchmark::kMillisecond);

// Where two zones' boundaries overlap the nearest settlement decides, which
// costs a query of the place database: 2,000 points spread over the West
// Bank and over Xinjiang. Prints the mean and the slowest lookup.
void BM_ZoneLookupSharedAreas(benchmark::State& state) {
    std::vector<Point> points;
    std::mt19937 rng(1967);
    std::uniform_real_distribution<double> u(0.0, 1.0);
    for (int i = 0; i < 1000; ++i) points.push_back({31.35 + 0.85 * u(rng), 34.95 + 0.5 * u(rng)});
    for (int i = 0; i < 1000; ++i) points.push_back({36.0 + 9.0 * u(rng), 76.0 + 16.0 * u(rng)});
    nb::ZoneLookup::zoneAt(47.4979, 19.0408);  // opens the assets
    nb::ZoneLookup::nearestPlaceZoneAt(47.4979, 19.0408);
    size_t found = 0;
    double slowest = 0;
    for (auto _ : state) {
        for (const auto& p : points) {
            const auto start = std::chrono::steady_clock::now();
            found += nb::ZoneLookup::zoneAt(p.latitude, p.longitude).size();
            slowest = std::max(slowest, std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
        }
    }
    benchmark::DoNotOptimize(found);
    state.counters["time_per_lookup"] = benchmark::Counter(
        static_cast<double>(state.iterations() * points.size()), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["slowest_us"] = slowest;
}
BENCHMARK(BM_ZoneLookupSharedAreas)->Unit(benchmark::kMillisecond);

// For comparison: one statement over the base tables (main and other names
// by a LIKE prefix, one country pattern, ten rows), which a search of one
// letter makes sort every name that begins with it. The place search reads
// the stored search tables instead (BM_PlaceSearch).
constexpr const char* kSearchSql =
    "SELECT g.id, g.name AS city, g.alternate, a.name AS area, co.name AS country, co.country_code, g.latitude, "
    "g.longitude, g.timezone, ((CASE WHEN co.country_code <> 'HU' THEN '_' ELSE '' END) || co.country_code) AS "
    "sorting, g.is_alt "
    "FROM ( "
    "SELECT c.id, c.name, '' AS alternate, c.admin_code, c.country_code, c.latitude, c.longitude, c.timezone, "
    "c.population, c.feature_class, false AS is_alt "
    "FROM geonames c "
    "WHERE c.name LIKE ? AND c.feature_class <> 'A' "
    "GROUP BY c.name "
    "UNION "
    "SELECT alt.geoname_id, c.name, alt.name, c.admin_code, c.country_code, c.latitude, c.longitude, c.timezone, "
    "c.population, c.feature_class, true AS is_alt "
    "FROM geonames_alternates alt, geonames c "
    "WHERE alt.name LIKE ? AND alt.geoname_id = c.id AND c.feature_class <> 'A' "
    ") g "
    "LEFT JOIN geonames_admincodes a ON g.admin_code = a.admin_code "
    ", geonames_countries co "
    "WHERE co.country_code = g.country_code AND co.name LIKE ? AND g.feature_class = 'P' "
    "GROUP BY city, area, country, g.feature_class "
    "ORDER BY (CASE WHEN co.capital = city THEN 1 ELSE 0 END) DESC, sorting DESC, is_alt ASC, LENGTH(city) ASC, "
    "city ASC, country ASC, (CASE WHEN g.feature_class='P' THEN 0 ELSE g.feature_class END) ASC, g.population DESC, "
    "(CASE WHEN area IS NULL THEN 1 ELSE 0 END) ASC, g.id ASC "
    "LIMIT 10";

// What is typed, by its length: the search runs at every key.
const std::vector<std::vector<std::pair<std::string, std::string>>> kTyped = {
    {{"B%", "%"}, {"S%", "%"}, {"L%", "%"}, {"K%", "%"}},
    {{"Bu%", "%"}, {"Sz%", "%"}, {"Lo%", "%"}, {"Ke%", "%"}},
    {{"Bud%", "%"}, {"Sze%", "%"}, {"Lon%", "%"}, {"Kec%", "%"}},
    {{"Buda%", "%"}, {"Debr%", "Hun%"}, {"New Y%", "%"}, {"Kecskem%", "%"}, {"Wien%", "%"}},
};

void BM_PlacePrefixSearch(benchmark::State& state) {
    const auto& typed = kTyped[static_cast<size_t>(state.range(0)) - 1];
    // Each search opens its own connection, as the place search does.
    size_t rows = 0;
    for (auto _ : state) {
        for (const auto& [name, country] : typed) {
            sqlite3* db = openPlaces();
            sqlite3_stmt* s = nullptr;
            if (sqlite3_prepare_v2(db, kSearchSql, -1, &s, nullptr) != SQLITE_OK)
                throw std::runtime_error(sqlite3_errmsg(db));
            sqlite3_bind_text(s, 1, name.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(s, 2, name.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(s, 3, country.c_str(), -1, SQLITE_TRANSIENT);
            while (sqlite3_step(s) == SQLITE_ROW) ++rows;
            sqlite3_finalize(s);
            sqlite3_close(db);
        }
    }
    benchmark::DoNotOptimize(rows);
    state.counters["time_per_search"] = benchmark::Counter(
        static_cast<double>(state.iterations() * typed.size()), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
// Argument: letters typed (4 stands for four or more).
BENCHMARK(BM_PlacePrefixSearch)->ArgName("letters")->DenseRange(1, 4)->Unit(benchmark::kMillisecond);

// The databases in a folder of their own, the place database linked to the
// built asset, as an installed copy would be.
void usePlaceDatabase() {
    static const bool ready = [] {
        namespace fs = std::filesystem;
        const fs::path dir = fs::temp_directory_path() / ("nembrasky-bench-places-" + std::to_string(getpid()));
        fs::create_directories(dir);
        fs::create_symlink(nb::ZoneLookup::placesFile(), dir / nb::DB::GEONAMES_DB);
        nb::DB::init(dir, nb::Paths::assetsDir());
        return true;
    }();
    (void)ready;
}

// What the place field runs at each key: the texts as typed, by their length
// (accents and capitals as people type them, some with a country part).
const std::vector<std::vector<std::string>> kTexts = {
    {"B", "s", "L", "k", "M", "a"},
    {"Bu", "sz", "Lo", "ke", "Ma", "Sa"},
    {"Bud", "Sze", "Lon", "kec", "Man", "San"},
    {"Buda", "Debr", "New Y", "Kecskem", "Wien", "gyor", "GYŐR", "Sain", "Paris, Fr", "Győr,", "B, Hu"},
};

void BM_PlaceSearch(benchmark::State& state) {
    usePlaceDatabase();
    const auto& texts = kTexts[static_cast<size_t>(state.range(0)) - 1];
    // DB::open reports every connection on standard output: keep the
    // figures readable.
    std::streambuf* out = std::cout.rdbuf(nullptr);
    size_t found = 0;
    double slowest = 0;
    for (auto _ : state) {
        for (const auto& text : texts) {
            const auto start = std::chrono::steady_clock::now();
            found += nb::PlaceSearch::suggestions(text).size();
            slowest = std::max(slowest, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        }
    }
    std::cout.rdbuf(out);
    benchmark::DoNotOptimize(found);
    state.counters["time_per_search"] = benchmark::Counter(
        static_cast<double>(state.iterations() * texts.size()), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["slowest_ms"] = slowest;
}
// Argument: letters typed (4 stands for four or more).
BENCHMARK(BM_PlaceSearch)->ArgName("letters")->DenseRange(1, 4)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    const auto& summary = nb::bench::run(argc, argv);
    nb::bench::heading("Place figures");
    for (int n = 1; n <= 4; ++n)
        nb::bench::line("place search, " + std::to_string(n) + " letters", summary.at("BM_PlaceSearch/letters:" + std::to_string(n)), "ms", 20);
    return 0;
}

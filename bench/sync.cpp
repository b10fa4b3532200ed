// The synchronisation's own work on a library of 2,000 horoscopes (three
// life events and two tags each): writing the upload of every horoscope,
// and checking and merging an answer that carries all of them back. Each
// prints the time of one whole operation; the network is not part of it.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "bench_support.h"
#include "session/db.h"
#include "base/files.h"
#include "session/horoscope_manager.h"
#include "base/json.h"
#include "session/sync_format.h"
#include "session/sync_merge.h"

namespace {

// Sets both the number of rows inserted and the "horoscopes" counter, so the two can't drift
// apart.
constexpr int HOROSCOPES = 2000;

using Quiet = nb::bench::Quiet;

// Fills the databases on the first call and returns the same folder afterwards. Both benchmarks
// share this data, so whatever one of them changes in it stays changed for the runs that follow in
// the same process.
const std::filesystem::path& scratch() {
    static const std::filesystem::path dir = [] {
        std::filesystem::path d = nb::bench::scratchDatabases("nembrasky-bench-sync");
        Quiet quiet;
        auto db = nb::DB::open(nb::DB::HOROSCOPES_DB);
        // One transaction spans all 10,000 INSERT statements (one horoscope, one tag and three
        // event statements for each of 2,000). Without it SQLite would commit after every
        // statement, and the set-up would take far longer.
        nb::sql::Transaction tx(db, "BEGIN TRANSACTION");
        for (int i = 1; i <= HOROSCOPES; ++i) {
            // Ids are given explicitly, 1 to 2000, so the tags and events below can refer to them.
            // Birth times lie an hour apart and each modified_on differs: horoscope 1 gets
            // 600003600 and 1700000001.
            db.run("INSERT INTO horoscopes (id, name, gender_id, date_time, house_system, time_zone_name, city, "
                   "country, long_deg, long_min, lat_deg, lat_min, created_on, modified_on) VALUES(?, ?, 1, ?, 80, "
                   "'Europe/Budapest', 'Budapest', 'Magyarország', 19, 2, 47, 29, 1600000000, ?)",
                   i, "Horoszkóp " + std::to_string(i), 600000000.0 + i * 3600.0, 1700000000 + i);
            db.run("INSERT INTO tags (horoscope_id, tag) VALUES(?, 'család'), (?, 'ügyfél')", i, i);
            for (int e = 0; e < 3; ++e) {
                // The three events of a horoscope fall on successive days, with the analogies
                // "1,7", "2,7" and "3,7".
                db.run("INSERT INTO life_events (horoscope_id, event, analogies, priority, determining, approaching, "
                       "datetime, city, country) VALUES(?, 'Házasság', ?, 2, 'DF', 0, ?, 'Szeged', 'Magyarország')",
                       i, std::to_string(e + 1) + ",7", 900000000 + e * 86400);
            }
        }
        tx.commit();
        return d;
    }();
    return dir;
}

void BM_ExportEveryHoroscope(benchmark::State& state) {
    // The library is built before the loop, so filling it isn't timed.
    const auto& dir = scratch();
    Quiet quiet;
    for (auto _ : state) {
        // The archive goes into the scratch folder, so writing the file is part of the measured
        // time.
        auto e = nb::HoroscopeManager::exportArchive(std::nullopt, dir);
        benchmark::DoNotOptimize(e.sent.size());
    }
    state.counters["horoscopes"] = HOROSCOPES;
}
BENCHMARK(BM_ExportEveryHoroscope)->Unit(benchmark::kMillisecond);

// The answer the service would give: every uploaded horoscope with a
// service id and its back-link.
std::string answerOf(const std::filesystem::path& upload) {
    std::vector<nb::SyncFormat::ArchiveEntry> entries;
    for (const auto& e : nb::SyncFormat::readArchive(nb::Files::readAll(upload))) {
        nb::Json up = nb::Json::parse(e.bytes);
        nb::Json a = nb::Json::object();
        // Service ids run from 100001 to 102000 and can't coincide with the local ids 1 to 2000.
        // Horoscope 7 comes back with id 100007 and localId 7.
        a["id"] = up["id"].get<int>() + 100000;
        a["localId"] = up["id"];
        a["name"] = up["name"];
        a["genderId"] = up["genderId"];
        // The answer is flatter than the upload: the coordinates move up from location.position
        // into location, and the time zone leaves location to become timezoneName.
        a["location"] = {{"city", up["location"]["city"]},
                         {"country", up["location"]["country"]},
                         {"longitude", up["location"]["position"]["longitude"]},
                         {"latitude", up["location"]["position"]["latitude"]}};
        a["dateTime"] = up["dateTime"];
        a["DST"] = up["DST"];
        a["timezoneName"] = up["location"]["timezone"];
        // Copied unchanged, so the answer carries the same modification time as the upload.
        a["modifiedOn"] = up["modifiedOn"];
        a["houseSystem"] = up["houseSystem"];
        a["tags"] = up["tags"];
        nb::Json events = nb::Json::array();
        // Events change keys too: name becomes event, and aspectDirection becomes approaching. The
        // determining value is the constant that scratch() stored for every event.
        for (const auto& ev : up["lifeEvents"]) {
            events.push_back({{"event", ev["name"]}, {"analogies", ev["analogies"]}, {"priority", ev["priority"]},
                              {"determining", "DF"}, {"approaching", ev["aspectDirection"]},
                              {"dateTime", ev["dateTime"]},
                              {"location", {{"city", ev["location"]["city"]},
                                            {"longitude", ev["location"]["position"]["longitude"]},
                                            {"latitude", ev["location"]["position"]["latitude"]}}}});
        }
        a["lifeEvents"] = events;
        // Each entry keeps the name it had in the upload.
        entries.push_back({e.name, false, a.dump()});
    }
    auto file = upload.parent_path() / "answer.zip";
    nb::SyncFormat::writeArchive(file, entries, 1700000000);
    return nb::Files::readAll(file);
}

void BM_ReadAndMergeAnAnswerOfEveryHoroscope(benchmark::State& state) {
    const auto& dir = scratch();
    Quiet quiet;
    // Export and answer are made before the loop, and the answer is held in memory, so the loop
    // times only unpacking, checking and merging. The library may call this function several times
    // to settle on an iteration count, and this preparation runs again each time.
    auto exported = nb::HoroscopeManager::exportArchive(std::nullopt, dir);
    const std::string answer = answerOf(exported.file);
    for (auto _ : state) {
        std::vector<nb::SyncFormat::AnswerEntry> parsed;
        for (const auto& e : nb::SyncFormat::readArchive(answer)) {
            parsed.push_back(nb::SyncFormat::readAnswerEntry(e.name, e.bytes));
        }
        // The merge gets the export as well as the parsed entries, so both must come from the same
        // upload.
        auto result = nb::SyncMerge::merge(parsed, exported, false);
        benchmark::DoNotOptimize(result.written);
    }
    state.counters["horoscopes"] = HOROSCOPES;
}
BENCHMARK(BM_ReadAndMergeAnAnswerOfEveryHoroscope)->Unit(benchmark::kMillisecond);

}  // namespace

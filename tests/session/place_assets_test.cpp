// The built place and zone assets: the tables the program reads, the indexes
// the searches rely on, and zone names the time-zone database knows.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "session/place_search.h"
#include "base/time_zones.h"
#include "base/zone_lookup.h"

namespace nb {
namespace {

// Checks the finished place and zone databases with plain SQLite calls, apart from the code that
// searches them. The tests read through rows(), which opens the file anew for each query and
// returns text, so numbers are compared as strings or converted first. Some tests look at the
// data, its columns, counts and links between tables; others ask SQLite for its query plan,
// because a lost index would leave the answers right and only make them slow. The folding and
// time-zone tests go through every stored name and compare it with what the program's own
// functions say.
class PlaceAssets : public ::testing::Test {
protected:
    static std::vector<std::vector<std::string>> rows(const std::filesystem::path& file, const std::string& sql) {
        sqlite3* db = nullptr;
        // Opened read-only, so a missing file is an error and not a new, empty database.
        EXPECT_EQ(sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK) << file;
        sqlite3_stmt* s = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(db, sql.c_str(), -1, &s, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
        std::vector<std::vector<std::string>> out;
        // After a failed prepare the statement is null; the failure is already noted, and the
        // caller gets no rows.
        while (s && sqlite3_step(s) == SQLITE_ROW) {
            std::vector<std::string> row;
            for (int i = 0; i < sqlite3_column_count(s); ++i) {
                const unsigned char* t = sqlite3_column_text(s, i);
                // NULL and an empty text both come out as "", so a query that must tell them apart
                // has to do so in its SQL.
                row.emplace_back(t ? reinterpret_cast<const char*>(t) : "");
            }
            out.push_back(row);
        }
        // The statement goes before the connection, since sqlite3_close refuses to close while one
        // is still open.
        sqlite3_finalize(s);
        sqlite3_close(db);
        return out;
    }
    static std::set<std::string> columns(const std::filesystem::path& file, const std::string& table) {
        std::set<std::string> out;
        // The table name becomes part of the SQL text, so it must be a plain literal. For a table
        // that does not exist the result is an empty set.
        for (const auto& r : rows(file, "SELECT name FROM pragma_table_info('" + table + "')")) out.insert(r[0]);
        return out;
    }
    static std::string plan(const std::filesystem::path& file, const std::string& sql) {
        std::string out;
        // The last column of a plan row is the readable description, the part the tests search;
        // its wording is SQLite's own.
        for (const auto& r : rows(file, "EXPLAIN QUERY PLAN " + sql)) out += r.back() + "\n";
        return out;
    }
};

TEST_F(PlaceAssets, PlaceDatabaseHasTheTablesAndColumnsThatAreRead) {
    const auto file = ZoneLookup::placesFile();
    const std::set<std::string> geonames = columns(file, "geonames");
    for (const char* c : {"id", "name", "admin_code", "country_code", "latitude", "longitude", "timezone",
                          "population", "feature_class"})
        EXPECT_TRUE(geonames.count(c)) << c;
    // From here on the sets must match exactly, so an added column fails too, while geonames above
    // may have more than those listed.
    EXPECT_EQ(columns(file, "geonames_alternates"), (std::set<std::string>{"geoname_id", "name"}));
    EXPECT_EQ(columns(file, "geonames_admincodes"), (std::set<std::string>{"admin_code", "name"}));
    EXPECT_EQ(columns(file, "geonames_countries"),
              (std::set<std::string>{"country_code", "name", "capital", "name_hu"}));
    // The whole world, each place in a country of the country table.
    EXPECT_GT(std::stoi(rows(file, "SELECT COUNT(*) FROM geonames")[0][0]), 100000);
    // The outer join keeps a place whose country is not in the table, with NULL for the country's
    // name; an inner join would drop it and always count 0.
    EXPECT_EQ(rows(file, "SELECT COUNT(*) FROM geonames g LEFT JOIN geonames_countries c "
                         "ON c.country_code = g.country_code WHERE c.name IS NULL")[0][0],
              "0");
    EXPECT_EQ(rows(file, "SELECT name, capital, name_hu FROM geonames_countries WHERE country_code = 'HU'"),
              (std::vector<std::vector<std::string>>{{"Hungary", "Budapest", "Magyarország"}}));
    // Other names: the plain-letter form of an accented name finds it.
    EXPECT_EQ(rows(file, "SELECT c.name FROM geonames_alternates a JOIN geonames c ON c.id = a.geoname_id "
                         "WHERE a.name = 'Szekesfehervar'"),
              (std::vector<std::vector<std::string>>{{"Székesfehérvár"}}));
}

TEST_F(PlaceAssets, NamePrefixesAndLatitudesAreSearchedThroughIndexes) {
    const auto file = ZoneLookup::placesFile();
    // SQLite can turn a LIKE with a fixed beginning into a range, here from "Buda" up to but not
    // including "Budb", if the index's collation suits it. The text looked for shows that it did.
    EXPECT_NE(plan(file, "SELECT id, feature_class FROM geonames WHERE name LIKE 'Buda%'")
                  .find("INDEX geonames_name_idx (name>? AND name<?)"),
              std::string::npos);
    // "Covering" means that the index holds the id as well, so the table itself is not read.
    EXPECT_NE(plan(file, "SELECT geoname_id FROM geonames_alternates WHERE name LIKE 'Buda%'")
                  .find("COVERING INDEX geonames_alternates_name_idx (name>? AND name<?)"),
              std::string::npos);
    EXPECT_NE(plan(file, "SELECT name FROM geonames WHERE latitude BETWEEN 47 AND 48").find("INDEX geonames_latitude_idx"),
              std::string::npos);
}

TEST_F(PlaceAssets, SettlementPointsAndZoneAreasForTheZoneLookup) {
    // Every settlement with a zone is in the R*Tree of points, at its place.
    const auto places = ZoneLookup::placesFile();
    // Equal counts alone would not show a misplaced point; the next check compares the coordinates
    // by id.
    EXPECT_EQ(rows(places, "SELECT COUNT(*) FROM geonames_points")[0][0],
              rows(places, "SELECT COUNT(*) FROM geonames WHERE feature_class = 'P' AND timezone <> ''")[0][0]);
    // An R*Tree stores 32-bit floats, which near 180 degrees lie about 0.000015 apart, so exact
    // equality cannot be asked for. The tolerance is well above that rounding.
    EXPECT_EQ(rows(places, "SELECT COUNT(*) FROM geonames_points p JOIN geonames g ON g.id = p.id "
                           "WHERE ABS(p.min_lat - g.latitude) > 1e-4 OR ABS(p.min_lon - g.longitude) > 1e-4")[0][0],
              "0");
    // Every zone has its area, Hungary's about 93,000 km².
    const auto zones = ZoneLookup::boundariesFile();
    EXPECT_EQ(rows(zones, "SELECT COUNT(*) FROM zones WHERE NOT area > 0")[0][0], "0");
    const double hungary = std::stod(rows(zones, "SELECT area FROM zones WHERE name = 'Europe/Budapest'")[0][0]);
    EXPECT_NEAR(hungary, 93'000, 1'000);
}

TEST_F(PlaceAssets, TheStoredSearchKeysAreTheProgramsFoldingOfEveryName) {
    // The set-up tool folds the names in Python, the program the typed text
    // in C++: both must give the same keys, for every name there is.
    const auto file = ZoneLookup::placesFile();
    // Sets drop the doubles that arise when several names fold to one key, and keep the keys
    // sorted for the comparison below.
    std::set<std::string> folded;
    for (const auto& r : rows(file, "SELECT name FROM geonames WHERE feature_class = 'P' UNION "
                                    "SELECT a.name FROM geonames_alternates a JOIN geonames g ON g.id = a.geoname_id "
                                    "WHERE g.feature_class = 'P'"))
        folded.insert(PlaceSearch::fold(r[0]));
    std::set<std::string> stored;
    for (const auto& r : rows(file, "SELECT DISTINCT key FROM geonames_search")) stored.insert(r[0]);
    // Guards against two nearly empty sets that would agree with each other.
    EXPECT_GT(stored.size(), 300000u);
    std::vector<std::string> onlyFolded, onlyStored;
    // Needs both ranges in the same order, which the sets provide. The two directions differ in
    // effect: a key missing from the asset hides a place from the search, while an extra one is
    // never reached by typed text.
    std::set_difference(folded.begin(), folded.end(), stored.begin(), stored.end(), std::back_inserter(onlyFolded));
    std::set_difference(stored.begin(), stored.end(), folded.begin(), folded.end(), std::back_inserter(onlyStored));
    // The text after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(onlyFolded.empty()) << onlyFolded.size() << " keys the program folds but the asset lacks, first: "
                                    << onlyFolded.front();
    EXPECT_TRUE(onlyStored.empty()) << onlyStored.size() << " stored keys the program never folds, first: "
                                    << onlyStored.front();
    // Every country's English name is a country key.
    EXPECT_EQ(rows(file, "SELECT COUNT(*) FROM geonames_countries c WHERE NOT EXISTS (SELECT 1 FROM "
                         "geonames_country_keys k WHERE k.country_code = c.country_code)")[0][0],
              "0");
    // The Hungarian name in its folded form, small letters without accents, leads to the country
    // too.
    EXPECT_EQ(rows(file, "SELECT country_code FROM geonames_country_keys WHERE key = 'magyarorszag'"),
              (std::vector<std::vector<std::string>>{{"HU"}}));
}

TEST_F(PlaceAssets, SearchesOfFewLettersReadStoredBestPlacesAndOthersARange) {
    const auto file = ZoneLookup::placesFile();
    // Every prefix of one letter that starts many names has its ten best.
    EXPECT_EQ(rows(file, "SELECT COUNT(*) FROM geonames_search_top WHERE prefix = 'b'")[0][0], "10");
    // The empty prefix has its own ten, so there is an answer before a letter is typed.
    EXPECT_EQ(rows(file, "SELECT COUNT(*) FROM geonames_search_top WHERE prefix = ''")[0][0], "10");
    // Any prefix not stored is shared by few enough names for a range.
    EXPECT_LT(std::stoi(rows(file, "SELECT COUNT(*) FROM geonames_search WHERE key >= 'bud' AND key < 'bue'")[0][0]),
              1500);
    // The upper end is the prefix with its last letter moved on by one: "budapest" lies between
    // "bud" and "bue", while "buenos aires" does not. Grouping gives a place with several matching
    // names once, with its lowest rank.
    EXPECT_NE(plan(file, "SELECT id, MIN(rank) FROM geonames_search WHERE key >= 'bud' AND key < 'bue' GROUP BY id")
                  .find("USING PRIMARY KEY (key>? AND key<?)"),
              std::string::npos);
}

// Both files are checked, as each holds zone names of its own; a name the time-zone database lacks
// would leave a place without usable time rules.
TEST_F(PlaceAssets, EveryZoneNameIsKnownToTheTimeZoneDatabase) {
    for (const auto& r : rows(ZoneLookup::boundariesFile(), "SELECT name FROM zones"))
        EXPECT_TRUE(TimeZones::isKnown(r[0])) << "boundaries: " << r[0];
    for (const auto& r : rows(ZoneLookup::placesFile(), "SELECT DISTINCT timezone FROM geonames"))
        EXPECT_TRUE(TimeZones::isKnown(r[0])) << "places: " << r[0];
}

}  // namespace
}  // namespace nb

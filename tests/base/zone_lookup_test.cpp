// The zone at a point: real boundaries (the built asset), the nearest
// settlement, the nautical zone.
#include "base/zone_lookup.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "base/error.h"
#include "base/time_zones.h"
#include "support/test_home.h"

namespace nb {
namespace {

TEST(ZoneLookupBoundaries, CitiesAndBorders) {
    struct Case {
        const char* what;
        double latitude, longitude;
        const char* zone;
    };
    const Case cases[] = {
        {"Budapest", 47.4979, 19.0408, "Europe/Budapest"},
        {"London, west of Greenwich", 51.5074, -0.1278, "Europe/London"},
        {"Badajoz", 38.8794, -6.9707, "Europe/Madrid"},
        {"Elvas", 38.8810, -7.1628, "Europe/Lisbon"},
        {"Debrecen", 47.5316, 21.6273, "Europe/Budapest"},
        {"Sydney", -33.8688, 151.2093, "Australia/Sydney"},
        {"New York", 40.7128, -74.0060, "America/New_York"},
        {"Oslo, its own zone before 1970", 59.9139, 10.7522, "Europe/Oslo"},
        {"Kolkata", 22.5726, 88.3639, "Asia/Kolkata"},
        {"Quito, south of the equator", -0.1807, -78.4678, "America/Guayaquil"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ZoneLookup::zoneAt(c.latitude, c.longitude), c.zone) << c.what;
        EXPECT_TRUE(TimeZones::isKnown(c.zone)) << c.what;
    }
}

TEST(ZoneLookupBoundaries, WhereZonesOverlapTheNearestSettlementDecides) {
    struct Case {
        const char* what;
        double latitude, longitude;
        const char* zone;
    };
    const Case cases[] = {
        // The West Bank lies within both Israel's and Palestine's boundaries.
        {"Sa'ir", 31.57855, 35.14017, "Asia/Hebron"},
        {"Tarqumya", 31.57551, 35.01223, "Asia/Hebron"},
        {"Biddu", 31.83478, 35.14947, "Asia/Hebron"},
        {"between Sa'ir and Bani Na'im", 31.5620, 35.1500, "Asia/Hebron"},
        {"Ariel, an Israeli town in the same area", 32.1065, 35.18449, "Asia/Jerusalem"},
        {"Kiryat Gat, west of it", 31.60998, 34.76422, "Asia/Jerusalem"},
        // The Moselle is German and Luxembourgish at once.
        {"Palzem", 49.56667, 6.36667, "Europe/Berlin"},
        // Mid-Taklamakan, far from any settlement: Xinjiang's own zone,
        // the smaller of the two that hold it.
        {"Taklamakan", 39.0, 83.5, "Asia/Urumqi"},
    };
    for (const auto& c : cases) EXPECT_EQ(ZoneLookup::zoneAt(c.latitude, c.longitude), c.zone) << c.what;
    const std::vector<std::string> both{"Asia/Hebron", "Asia/Jerusalem"};
    EXPECT_EQ(ZoneLookup::boundaryZonesAt(31.57855, 35.14017), both);
    EXPECT_EQ(ZoneLookup::boundaryZonesAt(31.60998, 34.76422), std::vector<std::string>{"Asia/Jerusalem"});
    EXPECT_FALSE(ZoneLookup::nearestPlaceZoneAt(39.0, 83.5));
}

TEST(ZoneLookupBoundaries, LongitudesWrap) {
    EXPECT_EQ(ZoneLookup::zoneAt(47.4979, 19.0408 + 360), "Europe/Budapest");
    EXPECT_EQ(ZoneLookup::zoneAt(40.7128, -74.0060 - 720), "America/New_York");
}

TEST(ZoneLookupBoundaries, MidOceanGivesTheNauticalZone) {
    EXPECT_FALSE(ZoneLookup::boundaryZoneAt(30.0, -40.0));
    EXPECT_FALSE(ZoneLookup::nearestPlaceZoneAt(30.0, -40.0));
    EXPECT_EQ(ZoneLookup::zoneAt(30.0, -40.0), "Etc/GMT+3");
    EXPECT_EQ(ZoneLookup::zoneAt(-40.0, 80.0), "Etc/GMT-5");
    EXPECT_EQ(ZoneLookup::zoneAt(0.0, 0.0), "Etc/GMT");
}

TEST(ZoneLookupBoundaries, BadCoordinatesAreErrors) {
    EXPECT_THROW(ZoneLookup::zoneAt(91, 0), AppError);
    EXPECT_THROW(ZoneLookup::zoneAt(std::nan(""), 0), AppError);
    EXPECT_THROW(ZoneLookup::zoneAt(0, INFINITY), AppError);
}

TEST(ZoneLookupSea, NauticalZoneOfTheLongitude) {
    struct Case {
        double longitude;
        const char* zone;
    };
    const Case cases[] = {
        {0, "Etc/GMT"},          {7.49, "Etc/GMT"},      {7.5, "Etc/GMT-1"},   {-7.5, "Etc/GMT"},
        {-7.51, "Etc/GMT+1"},    {-40, "Etc/GMT+3"},     {80, "Etc/GMT-5"},    {172.5, "Etc/GMT-12"},
        {179.99, "Etc/GMT-12"},  {180, "Etc/GMT-12"},    {-180, "Etc/GMT+12"}, {-172.6, "Etc/GMT+12"},
        {190, "Etc/GMT+11"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ZoneLookup::seaZone(c.longitude), c.zone) << c.longitude;
        EXPECT_TRUE(TimeZones::isKnown(c.zone)) << c.zone;
    }
}

// Small asset files of the same layout, made for one test.
class ZoneLookupFixture : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = test_support::freshDirectory("zone_lookup");
        boundaries_ = dir_ / "timezones.db";
        places_ = dir_ / "geonames.db";
        exec(boundaries_,
             "CREATE TABLE zones (id INTEGER PRIMARY KEY, name TEXT NOT NULL UNIQUE, area REAL NOT NULL DEFAULT 0);"
             "CREATE TABLE shapes (id INTEGER PRIMARY KEY, zone_id INTEGER NOT NULL, rings BLOB NOT NULL);"
             "CREATE VIRTUAL TABLE shape_boxes USING rtree(id, min_lon, max_lon, min_lat, max_lat);"
             "INSERT INTO zones VALUES (1, 'Europe/Budapest', 900), (2, 'Europe/Vienna', 500), "
             "(3, 'Asia/Dubai', 300), (4, 'Asia/Tokyo', 100);");
        // A square 10..20 E, 40..50 N with a hole 14..16 E, 44..46 N;
        // the hole and a strip west of it are another zone.
        addShape(1, {{{10, 40}, {20, 40}, {20, 50}, {10, 50}}, {{14, 44}, {16, 44}, {16, 46}, {14, 46}}});
        addShape(2, {{{14, 44}, {16, 44}, {16, 46}, {14, 46}}});
        addShape(2, {{{5, 40}, {10, 40}, {10, 50}, {5, 50}}});
        // Far away, two zones over one area, 0..2 E, 0..2 N, both listed
        // after the zones of the square; the smaller one in two pieces.
        addShape(3, {{{0, 0}, {2, 0}, {2, 2}, {0, 2}}});
        addShape(4, {{{0, 0}, {1, 0}, {1, 2}, {0, 2}}});
        addShape(4, {{{1, 0}, {2, 0}, {2, 2}, {1, 2}}});
        exec(places_,
             "CREATE TABLE geonames (id INTEGER PRIMARY KEY, name TEXT, admin_code TEXT, country_code TEXT, "
             "latitude REAL, longitude REAL, timezone TEXT, population INTEGER, feature_class TEXT);"
             "INSERT INTO geonames VALUES (1, 'Island', NULL, 'XX', 30.0, 30.0, 'Africa/Cairo', 1000, 'P');"
             "INSERT INTO geonames VALUES (2, 'Region', NULL, 'XX', 30.0, 30.2, 'Asia/Dubai', 0, 'A');"
             "INSERT INTO geonames VALUES (3, 'Far', NULL, 'XX', 30.0, 31.0, 'Asia/Tokyo', 1000, 'P');"
             // In the shared area: a Dubai settlement, a nearer one of a zone
             // that does not hold the area, and an administrative area.
             "INSERT INTO geonames VALUES (4, 'Shared', NULL, 'XX', 0.5, 0.5, 'Asia/Dubai', 1000, 'P');"
             "INSERT INTO geonames VALUES (5, 'Other', NULL, 'XX', 0.6, 0.6, 'Europe/Paris', 1000, 'P');"
             "INSERT INTO geonames VALUES (6, 'Area', NULL, 'XX', 0.62, 0.62, 'Asia/Tokyo', 0, 'A');"
             "CREATE VIRTUAL TABLE geonames_points USING rtree(id, min_lat, max_lat, min_lon, max_lon);"
             "INSERT INTO geonames_points SELECT id, latitude, latitude, longitude, longitude FROM geonames;");
        ZoneLookup::setAssetFiles(boundaries_, places_);
    }
    void TearDown() override { ZoneLookup::setAssetFiles({}, {}); }

    static void exec(const std::filesystem::path& file, const char* sql) {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
        char* err = nullptr;
        ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &err), SQLITE_OK) << (err ? err : "");
        sqlite3_close(db);
    }

    static void varint(std::vector<uint8_t>& out, uint64_t n) {
        while (n >= 0x80) {
            out.push_back(static_cast<uint8_t>((n & 0x7F) | 0x80));
            n >>= 7;
        }
        out.push_back(static_cast<uint8_t>(n));
    }
    static uint64_t zigzag(int64_t n) { return (static_cast<uint64_t>(n) << 1) ^ static_cast<uint64_t>(n >> 63); }

    void addShape(int zone, const std::vector<std::vector<std::pair<double, double>>>& rings) {
        std::vector<uint8_t> blob;
        varint(blob, rings.size());
        double minX = 1e9, maxX = -1e9, minY = 1e9, maxY = -1e9;
        for (const auto& ring : rings) {
            varint(blob, ring.size());
            int64_t px = 0, py = 0;
            for (auto [lon, lat] : ring) {
                const int64_t x = static_cast<int64_t>(lon * 1e6), y = static_cast<int64_t>(lat * 1e6);
                varint(blob, zigzag(x - px));
                varint(blob, zigzag(y - py));
                px = x;
                py = y;
                minX = std::min(minX, lon), maxX = std::max(maxX, lon);
                minY = std::min(minY, lat), maxY = std::max(maxY, lat);
            }
        }
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(boundaries_.c_str(), &db), SQLITE_OK);
        sqlite3_stmt* s = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(db, "INSERT INTO shapes (zone_id, rings) VALUES (?, ?)", -1, &s, nullptr), SQLITE_OK);
        sqlite3_bind_int(s, 1, zone);
        sqlite3_bind_blob(s, 2, blob.data(), static_cast<int>(blob.size()), SQLITE_TRANSIENT);
        ASSERT_EQ(sqlite3_step(s), SQLITE_DONE);
        sqlite3_finalize(s);
        const auto id = sqlite3_last_insert_rowid(db);
        ASSERT_EQ(sqlite3_prepare_v2(db, "INSERT INTO shape_boxes VALUES (?, ?, ?, ?, ?)", -1, &s, nullptr), SQLITE_OK);
        sqlite3_bind_int64(s, 1, id);
        sqlite3_bind_double(s, 2, minX);
        sqlite3_bind_double(s, 3, maxX);
        sqlite3_bind_double(s, 4, minY);
        sqlite3_bind_double(s, 5, maxY);
        ASSERT_EQ(sqlite3_step(s), SQLITE_DONE);
        sqlite3_finalize(s);
        sqlite3_close(db);
    }

    std::filesystem::path dir_, boundaries_, places_;
};

TEST_F(ZoneLookupFixture, PolygonsWithHolesAndSharedEdges) {
    EXPECT_EQ(ZoneLookup::zoneAt(42, 12), "Europe/Budapest");
    EXPECT_EQ(ZoneLookup::zoneAt(45, 15), "Europe/Vienna");      // in the hole
    EXPECT_EQ(ZoneLookup::zoneAt(45, 7), "Europe/Vienna");       // the western strip
    EXPECT_EQ(ZoneLookup::zoneAt(45, 17), "Europe/Budapest");
    // On the common edge at 10° E the point belongs to one side only.
    const auto edge = ZoneLookup::boundaryZoneAt(45, 10);
    ASSERT_TRUE(edge);
    EXPECT_EQ(*edge, "Europe/Budapest");
    // Beyond every shape.
    EXPECT_FALSE(ZoneLookup::boundaryZoneAt(55, 15));
}

TEST_F(ZoneLookupFixture, OutsideEveryPolygonTheNearestSettlementThenTheSea) {
    // 0.1° east of "Island" (about 6 miles): its zone. The administrative
    // area nearer by is no settlement.
    EXPECT_EQ(ZoneLookup::zoneAt(30.0, 30.1), "Africa/Cairo");
    EXPECT_EQ(*ZoneLookup::nearestPlaceZoneAt(30.0, 30.15), "Africa/Cairo");
    // 0.5° from both settlements (about 30 miles): the sea zone.
    EXPECT_FALSE(ZoneLookup::nearestPlaceZoneAt(30.0, 30.5));
    EXPECT_EQ(ZoneLookup::zoneAt(30.0, 30.5), "Etc/GMT-2");
    // North of it by 0.3° (20.7 miles) still counts, 0.4° (27.6) does not.
    EXPECT_EQ(ZoneLookup::nearestPlaceZoneAt(30.3, 30.0).value_or(""), "Africa/Cairo");
    EXPECT_FALSE(ZoneLookup::nearestPlaceZoneAt(30.4, 30.0));
}

TEST_F(ZoneLookupFixture, OverlappingZonesGoByTheNearestSettlementThenTheSmallerZone) {
    // Both zones hold the area, the smaller first.
    EXPECT_EQ(ZoneLookup::boundaryZonesAt(1.5, 1.5), (std::vector<std::string>{"Asia/Tokyo", "Asia/Dubai"}));
    // Near the Dubai settlement: its zone, although a settlement of another
    // zone and an administrative area of the smaller zone lie nearer.
    EXPECT_EQ(ZoneLookup::zoneAt(0.65, 0.65), "Asia/Dubai");
    EXPECT_EQ(*ZoneLookup::boundaryZoneAt(0.65, 0.65), "Asia/Dubai");
    EXPECT_FALSE(ZoneLookup::nearestPlaceZoneAmong(0.65, 0.65, {"Asia/Tokyo"}));
    // More than 25 miles from it (0.45° east, 0.45° north: 44 miles): the
    // smaller zone.
    EXPECT_EQ(ZoneLookup::zoneAt(0.95, 0.95), "Asia/Tokyo");
    // A single zone is taken without asking the settlements.
    EXPECT_EQ(ZoneLookup::zoneAt(45, 15), "Europe/Vienna");
}

TEST_F(ZoneLookupFixture, AnAssetWithoutZoneAreasIsAnError) {
    // Built by an earlier set-up: no area column.
    const auto old = dir_ / "old.db";
    exec(old,
         "CREATE TABLE zones (id INTEGER PRIMARY KEY, name TEXT NOT NULL UNIQUE);"
         "CREATE TABLE shapes (id INTEGER PRIMARY KEY, zone_id INTEGER NOT NULL, rings BLOB NOT NULL);"
         "CREATE VIRTUAL TABLE shape_boxes USING rtree(id, min_lon, max_lon, min_lat, max_lat);");
    ZoneLookup::setAssetFiles(old, places_);
    EXPECT_THROW(ZoneLookup::zoneAt(42, 12), AppError);
}

TEST_F(ZoneLookupFixture, AMissingAssetIsAnError) {
    ZoneLookup::setAssetFiles(dir_ / "absent.db", places_);
    EXPECT_THROW(ZoneLookup::zoneAt(42, 12), AppError);
}

}  // namespace
}  // namespace nb

#include "base/zone_lookup.h"

#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "base/error.h"
#include "base/num.h"
#include "base/paths.h"

namespace nb {

namespace {

std::mutex gFilesMutex;
std::filesystem::path gBoundaries;
std::filesystem::path gPlaces;
// Bumped by setAssetFiles so every thread reopens.
int gGeneration = 0;

struct StatementDeleter {
    void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

// One read-only connection with its prepared statement.
class ReadOnlyQuery {
public:
    ReadOnlyQuery(const std::filesystem::path& file, const char* sql) {
        if (!std::filesystem::is_regular_file(file))
            throw AppError("Asset not found: " + file.string());
        if (sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
            std::string message = db_ ? sqlite3_errmsg(db_) : "out of memory";
            sqlite3_close(db_);
            throw AppError("Cannot open " + file.string() + ": " + message);
        }
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db_, sql, -1, &s, nullptr) != SQLITE_OK) {
            std::string message = sqlite3_errmsg(db_);
            sqlite3_close(db_);
            throw AppError(file.string() + ": " + message);
        }
        stmt_.reset(s);
    }
    ~ReadOnlyQuery() {
        stmt_.reset();
        sqlite3_close(db_);
    }
    ReadOnlyQuery(const ReadOnlyQuery&) = delete;
    ReadOnlyQuery& operator=(const ReadOnlyQuery&) = delete;

    sqlite3_stmt* get() {
        sqlite3_reset(stmt_.get());
        return stmt_.get();
    }
    std::string error() const { return sqlite3_errmsg(db_); }

private:
    sqlite3* db_ = nullptr;
    Statement stmt_;
};

constexpr const char* kShapesSql =
    "SELECT s.zone_id, z.name, z.area, s.rings FROM shape_boxes b JOIN shapes s ON s.id = b.id "
    "JOIN zones z ON z.id = s.zone_id "
    "WHERE b.min_lon <= ?1 AND b.max_lon >= ?1 AND b.min_lat <= ?2 AND b.max_lat >= ?2 "
    "ORDER BY s.id";

// The settlements with a zone inside a box of latitudes (?1..?2) and
// longitudes (?3..?4), through the R*Tree of settlement points.
constexpr const char* kPlacesSql =
    "SELECT g.latitude, g.longitude, g.timezone FROM geonames_points p JOIN geonames g ON g.id = p.id "
    "WHERE p.max_lat >= ?1 AND p.min_lat <= ?2 AND p.max_lon >= ?3 AND p.min_lon <= ?4 "
    "AND g.feature_class = 'P' AND g.timezone IS NOT NULL AND g.timezone <> ''";

struct ThreadState {
    int generation = -1;
    std::unique_ptr<ReadOnlyQuery> shapes;
    std::unique_ptr<ReadOnlyQuery> places;
};
thread_local ThreadState tState;

void refresh() {
    std::lock_guard lock(gFilesMutex);
    if (tState.generation != gGeneration) {
        tState.shapes.reset();
        tState.places.reset();
        tState.generation = gGeneration;
    }
}

sqlite3_stmt* shapesQuery() {
    refresh();
    if (!tState.shapes) tState.shapes = std::make_unique<ReadOnlyQuery>(ZoneLookup::boundariesFile(), kShapesSql);
    return tState.shapes->get();
}

sqlite3_stmt* placesQuery() {
    refresh();
    if (!tState.places) tState.places = std::make_unique<ReadOnlyQuery>(ZoneLookup::placesFile(), kPlacesSql);
    return tState.places->get();
}

// Reader of the ring blobs: LEB128 varints, zigzag deltas (see the builder).
class BlobReader {
public:
    BlobReader(const unsigned char* p, int n) : p_(p), end_(p + n) {}
    uint64_t next() {
        uint64_t v = 0;
        int shift = 0;
        while (p_ < end_) {
            const unsigned char b = *p_++;
            v |= static_cast<uint64_t>(b & 0x7F) << shift;
            if (b < 0x80) return v;
            shift += 7;
            if (shift > 63) break;
        }
        throw AppError("Damaged zone boundary data");
    }
    int64_t delta() {
        const uint64_t v = next();
        return static_cast<int64_t>(v >> 1) ^ -static_cast<int64_t>(v & 1);
    }

private:
    const unsigned char* p_;
    const unsigned char* end_;
};

// Even-odd test over every ring of the shape (holes included), in millionths
// of a degree. Edges are taken half-open, so a point on the common edge of
// two neighbouring shapes falls into exactly one of them.
bool shapeHolds(const unsigned char* blob, int size, double x, double y) {
    BlobReader r(blob, size);
    const uint64_t rings = r.next();
    bool inside = false;
    for (uint64_t i = 0; i < rings; ++i) {
        const uint64_t n = r.next();
        if (n == 0) continue;
        int64_t px = 0, py = 0;
        int64_t firstX = 0, firstY = 0, prevX = 0, prevY = 0;
        for (uint64_t k = 0; k < n; ++k) {
            px += r.delta();
            py += r.delta();
            if (k == 0) {
                firstX = px;
                firstY = py;
            } else if ((prevY > y) != (py > y)) {
                const double xi = prevX + (y - prevY) * static_cast<double>(px - prevX) / static_cast<double>(py - prevY);
                if (x < xi) inside = !inside;
            }
            prevX = px;
            prevY = py;
        }
        // The ring closes back to its first point.
        if ((prevY > y) != (firstY > y)) {
            const double xi = prevX + (y - prevY) * static_cast<double>(firstX - prevX) / static_cast<double>(firstY - prevY);
            if (x < xi) inside = !inside;
        }
    }
    return inside;
}

void checkCoordinates(double latitude, double longitude) {
    if (!std::isfinite(latitude) || !std::isfinite(longitude))
        throw AppError("Not a position: " + num::toText(latitude) + ", " + num::toText(longitude));
    if (latitude < -90 || latitude > 90) throw AppError("Latitude out of range: " + num::toText(latitude));
}

double wrapLongitude(double longitude) {
    if (longitude >= -180 && longitude <= 180) return longitude;
    double w = std::fmod(longitude + 180.0, 360.0);
    if (w < 0) w += 360.0;
    return w - 180.0;
}

}  // namespace

void ZoneLookup::setAssetFiles(const std::filesystem::path& boundaries, const std::filesystem::path& places) {
    std::lock_guard lock(gFilesMutex);
    gBoundaries = boundaries;
    gPlaces = places;
    ++gGeneration;
}

std::filesystem::path ZoneLookup::boundariesFile() {
    {
        std::lock_guard lock(gFilesMutex);
        if (!gBoundaries.empty()) return gBoundaries;
    }
    return Paths::assetsDir() / "db" / "timezones.db";
}

std::filesystem::path ZoneLookup::placesFile() {
    {
        std::lock_guard lock(gFilesMutex);
        if (!gPlaces.empty()) return gPlaces;
    }
    return Paths::assetsDir() / "db" / "geonames.db";
}

std::vector<std::string> ZoneLookup::boundaryZonesAt(double latitude, double longitude) {
    checkCoordinates(latitude, longitude);
    longitude = wrapLongitude(longitude);
    // The boundary data ends a hair inside the poles and the date line.
    const double lat = std::clamp(latitude, -89.9999, 89.9999);
    const double lon = std::clamp(longitude, -179.9999, 179.9999);
    sqlite3_stmt* s = shapesQuery();
    sqlite3_bind_double(s, 1, lon);
    sqlite3_bind_double(s, 2, lat);
    const double x = lon * 1e6, y = lat * 1e6;
    struct Found {
        long long id;
        std::string name;
        double area;
    };
    std::vector<Found> found;
    int rc;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
        const long long id = sqlite3_column_int64(s, 0);
        // One holding shape is enough to count a zone in.
        if (std::any_of(found.begin(), found.end(), [id](const Found& f) { return f.id == id; })) continue;
        const auto* blob = static_cast<const unsigned char*>(sqlite3_column_blob(s, 3));
        const int size = sqlite3_column_bytes(s, 3);
        if (blob && shapeHolds(blob, size, x, y))
            found.push_back({id, reinterpret_cast<const char*>(sqlite3_column_text(s, 1)), sqlite3_column_double(s, 2)});
    }
    if (rc != SQLITE_DONE) throw AppError("Zone lookup failed: " + tState.shapes->error());
    sqlite3_reset(s);
    std::stable_sort(found.begin(), found.end(), [](const Found& a, const Found& b) { return a.area < b.area; });
    std::vector<std::string> zones;
    zones.reserve(found.size());
    for (auto& f : found) zones.push_back(std::move(f.name));
    return zones;
}

std::optional<std::string> ZoneLookup::boundaryZoneAt(double latitude, double longitude) {
    std::vector<std::string> zones = boundaryZonesAt(latitude, longitude);
    if (zones.empty()) return std::nullopt;
    if (zones.size() > 1) {
        if (auto zone = nearestPlaceZoneAmong(latitude, longitude, zones)) return zone;
    }
    return std::move(zones.front());
}

namespace {

// The zone of the nearest settlement within maxMiles whose zone passes `keep`.
template <class Keep>
std::optional<std::string> nearestSettlementZone(double latitude, double longitude, double maxMiles, Keep keep) {
    checkCoordinates(latitude, longitude);
    longitude = wrapLongitude(longitude);
    // Most points have a settlement within a few miles: a small box is read
    // first, and the full one only when it holds none (the nearest settlement
    // within the small radius is the nearest of all).
    for (const double radius : {std::min(4.0, maxMiles), maxMiles}) {
        // Within the radius the latitudes differ by at most radius / 69.1
        // degrees, the longitudes by that over the cosine of the settlement's
        // latitude, at its smallest at the band's edge nearer the pole (the
        // whole circle close to a pole). A little more is read so rounding
        // cannot drop a place. Longitudes are compared as they stand, across
        // the date line too, as the distance below does.
        const double band = radius / 69.1 + 0.01;
        const double edge = std::abs(latitude) + band;
        const double width = edge >= 89.0 ? 360.0 : radius / (69.1 * std::cos(edge / 57.3)) + 0.01;
        sqlite3_stmt* s = placesQuery();
        sqlite3_bind_double(s, 1, latitude - band);
        sqlite3_bind_double(s, 2, latitude + band);
        sqlite3_bind_double(s, 3, longitude - width);
        sqlite3_bind_double(s, 4, longitude + width);
        double best = radius;
        std::optional<std::string> zone;
        int rc;
        while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
            const double plat = sqlite3_column_double(s, 0);
            const double plon = sqlite3_column_double(s, 1);
            const double dy = 69.1 * (plat - latitude);
            const double dx = 69.1 * (longitude - plon) * std::cos(plat / 57.3);
            const double d = std::sqrt(dy * dy + dx * dx);
            if (d < best) {
                const char* name = reinterpret_cast<const char*>(sqlite3_column_text(s, 2));
                if (!keep(name)) continue;
                best = d;
                zone = name;
            }
        }
        if (rc != SQLITE_DONE) throw AppError("Place lookup failed: " + tState.places->error());
        sqlite3_reset(s);
        if (zone || radius >= maxMiles) return zone;
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> ZoneLookup::nearestPlaceZoneAt(double latitude, double longitude, double maxMiles) {
    return nearestSettlementZone(latitude, longitude, maxMiles, [](const char*) { return true; });
}

std::optional<std::string> ZoneLookup::nearestPlaceZoneAmong(double latitude, double longitude,
                                                             const std::vector<std::string>& zones,
                                                             double maxMiles) {
    return nearestSettlementZone(latitude, longitude, maxMiles, [&zones](const char* name) {
        return std::find(zones.begin(), zones.end(), name) != zones.end();
    });
}

std::string ZoneLookup::seaZone(double longitude) {
    if (!std::isfinite(longitude)) throw AppError("Not a longitude: " + num::toText(longitude));
    longitude = wrapLongitude(longitude);
    int hours = static_cast<int>(std::floor((longitude + 7.5) / 15.0));
    hours = std::clamp(hours, -12, 12);
    if (hours == 0) return "Etc/GMT";
    // tz names count west positive: 15° E is "Etc/GMT-1".
    return std::string("Etc/GMT") + (hours > 0 ? "-" : "+") + std::to_string(std::abs(hours));
}

std::string ZoneLookup::zoneAt(double latitude, double longitude) {
    if (auto zone = boundaryZoneAt(latitude, longitude)) return *zone;
    if (auto zone = nearestPlaceZoneAt(latitude, longitude)) return *zone;
    return seaZone(longitude);
}

}  // namespace nb

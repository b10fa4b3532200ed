#pragma once
// The time-zone database name of the zone at a point on Earth, offline.
//
// The zone comes from real zone boundaries (the polygons of the asset
// "db/timezones.db", found with an R*Tree of their bounding boxes and tested
// point-in-polygon). Where the boundaries of several zones hold the point (a
// disputed or shared area: the West Bank, the Moselle condominium, Xinjiang)
// the zone of the nearest settlement of the place database ("db/geonames.db")
// among those zones is taken, and with no such settlement within 25 miles the
// zone of the smallest area, the more local rule. Where no polygon holds the
// point (at sea, on a border sliver) the zone of the nearest settlement within
// 25 miles is taken, and failing that the nautical zone of the longitude
// ("Etc/GMT-1" for 7.5° E to 22.5° E).
//
// Both assets are opened read-only, once per thread.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace nb {

class ZoneLookup {
public:
    ZoneLookup() = delete;

    // The zone at (latitude, longitude), degrees, east and north positive.
    // Longitudes wrap into -180..180. AppError for a latitude outside -90..90,
    // a value that is not a number, or an asset that cannot be read.
    static std::string zoneAt(double latitude, double longitude);

    // The zone the boundaries give the point, if any polygon holds it: the
    // one zone that holds it, or the choice among several described above.
    static std::optional<std::string> boundaryZoneAt(double latitude, double longitude);
    // Every zone whose boundary holds the point, the smallest zone first
    // (equal areas by the order of the asset).
    static std::vector<std::string> boundaryZonesAt(double latitude, double longitude);
    // The zone of the nearest settlement within `maxMiles` (the flat-earth
    // distance of the nearest-place query: 69.1 miles a degree, longitudes
    // scaled by the cosine of the settlement's latitude).
    static std::optional<std::string> nearestPlaceZoneAt(double latitude, double longitude,
                                                         double maxMiles = 25.0);
    // The same, counting only settlements whose zone is one of `zones`.
    static std::optional<std::string> nearestPlaceZoneAmong(double latitude, double longitude,
                                                            const std::vector<std::string>& zones,
                                                            double maxMiles = 25.0);
    // The nautical zone of a longitude: "Etc/GMT" within 7.5° of Greenwich,
    // else "Etc/GMT-N" east and "Etc/GMT+N" west (the tz database's signs are
    // the reverse of the offsets), N up to 12.
    static std::string seaZone(double longitude);

    // The asset files in use: "db/timezones.db" and "db/geonames.db" in
    // Paths::assetsDir() unless set here (an empty path restores the default;
    // open connections of this thread are dropped).
    static void setAssetFiles(const std::filesystem::path& boundaries, const std::filesystem::path& places);
    static std::filesystem::path boundariesFile();
    static std::filesystem::path placesFile();
};

}  // namespace nb

#pragma once
// A point given by geographic coordinates.
#include <string>

#include "base/json.h"

namespace nb {

class GeoPosition {
public:
    double longitude = 0;  // degrees, east positive
    double latitude = 0;   // degrees, north positive
    double altitude = 0;   // carried through maps and copies only

    GeoPosition() = default;
    GeoPosition(double longitude, double latitude, double altitude = 0)
        : longitude(longitude), latitude(latitude), altitude(altitude) {}

    // The constant empty position (0, 0, 0).
    static GeoPosition empty() { return GeoPosition(); }

    // {"longitude", "latitude", "altitude"}, real numbers.
    Json toMap() const;
    // Each key absent or null gives 0. Whole numbers are read as well as
    // reals (other programs write 19 for 19.0); any other type, or a map that
    // is not an object, is an AppError.
    static GeoPosition fromMap(const Json& map);
    GeoPosition copyWith() const { return *this; }

    // A coordinate in degree/minute/second form. The sign is carried by the
    // degree part; for a coordinate between 0 and -1 degree, whose degree part
    // is 0, by its first non-zero part: the minutes, else the seconds
    // (0° -7' 40" is 7' 40" west or south). The other parts count by their
    // size.
    struct Triple {
        int degrees = 0;
        int minutes = 0;
        double seconds = 0;  // one decimal
        bool operator==(const Triple&) const = default;
    };
    static double fromTriple(int degrees, int minutes, double seconds);
    // The triple of a coordinate (seconds rounded to one decimal and carried),
    // its sign placed as fromTriple reads it.
    static Triple toTriple(double coordinate);

    // Longitude from the first three parts, latitude from the last three,
    // altitude 0.
    static GeoPosition angle(int longitudeDegrees, int longitudeMinutes, int longitudeSeconds,
                             int latitudeDegrees, int latitudeMinutes, int latitudeSeconds);

    // "N 47° 29' 52\" - E 19° 2' 26\"" (É/D and K/NY with the Hungarian texts).
    std::string toString() const;

    // The time-zone database name of the zone at this point (offline lookup).
    std::string toTimeZoneName() const;

    bool operator==(const GeoPosition&) const = default;
};

}  // namespace nb

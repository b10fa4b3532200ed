/*
 * Converts coordinates between signed decimal degrees, degree/minute/second triples, JSON maps and
 * display text. The delicate part is the sign of a coordinate between 0 and -1, whose degree part
 * is 0: toTriple moves the minus to the minutes or seconds and fromTriple looks for it there, so
 * the two must change together.
 */
#include "models/geo_position.h"

#include <cmath>
#include <cstdlib>

#include "base/dms.h"
#include "base/error.h"
#include "base/texts.h"
#include "base/zone_lookup.h"
#include "extensions/number.h"

namespace nb {

namespace {

double coordinate(const Json& map, const char* key) {
    auto it = map.find(key);
    if (it == map.end() || it->is_null()) return 0.0;
    if (!it->is_number())
        throw AppError(std::string("GeoPosition: \"") + key + "\" must be a number, not " + it->type_name());
    return it->get<double>();
}

}  // namespace

Json GeoPosition::toMap() const {
    Json m = Json::object();
    m["longitude"] = longitude;
    m["latitude"] = latitude;
    m["altitude"] = altitude;
    return m;
}

GeoPosition GeoPosition::fromMap(const Json& map) {
    if (!map.is_object()) throw AppError(std::string("GeoPosition: a map is needed, not ") + map.type_name());
    return GeoPosition(coordinate(map, "longitude"), coordinate(map, "latitude"), coordinate(map, "altitude"));
}

double GeoPosition::fromTriple(int degrees, int minutes, double seconds) {
    // Minutes count for the sign only when degrees are 0, and seconds only when minutes are 0 as
    // well. So 0, -7, 40 gives 0 + 0.11667 + 0.01111 = 0.12778, negated to -0.12778.
    const bool negative = degrees < 0 || (degrees == 0 && (minutes < 0 || (minutes == 0 && seconds < 0)));
    const double value = std::abs(degrees) + std::abs(minutes) / 60.0 + std::fabs(seconds) / 3600.0;
    return negative ? -value : value;
}

GeoPosition::Triple GeoPosition::toTriple(double coordinate) {
    const DMS dms = DMS::fromDouble(coordinate);
    Triple t{dms.degrees, dms.minutes, dms.seconds};
    // An int 0 cannot hold a minus, so -0.12778 leaves as 0, -7, 40.
    if (dms.isNegative() && t.degrees == 0) {
        if (t.minutes != 0)
            t.minutes = -t.minutes;
        else
            t.seconds = -t.seconds;
    }
    return t;
}

GeoPosition GeoPosition::angle(int longitudeDegrees, int longitudeMinutes, int longitudeSeconds,
                               int latitudeDegrees, int latitudeMinutes, int latitudeSeconds) {
    return GeoPosition(fromTriple(longitudeDegrees, longitudeMinutes, longitudeSeconds),
                       fromTriple(latitudeDegrees, latitudeMinutes, latitudeSeconds), 0);
}

std::string GeoPosition::toString() const {
    // Without loaded texts the English letters are used and isHungarian is not called.
    const bool hu = Texts::isLoaded() && Texts::isHungarian();
    // 0 counts as north and east; the letter carries the sign, so the absolute value is printed.
    const char* lat = latitude >= 0 ? (hu ? "É" : "N") : (hu ? "D" : "S");
    const char* lon = longitude >= 0 ? (hu ? "K" : "E") : (hu ? "NY" : "W");
    return std::string(lat) + " " + DoubleExtension::toAngleString(std::fabs(latitude)) + " - " + lon + " " +
           DoubleExtension::toAngleString(std::fabs(longitude));
}

// Latitude goes first here, the reverse of the constructor's order.
std::string GeoPosition::toTimeZoneName() const { return ZoneLookup::zoneAt(latitude, longitude); }

}  // namespace nb

#pragma once
// A named place: settlement, country, coordinates and zone name.
#include <optional>
#include <string>

#include "base/json.h"
#include "models/geo_position.h"

namespace nb {

class GeoLocation {
public:
    std::string city;
    std::string country;
    GeoPosition position;
    // The time-zone database name of the zone that holds the place.
    std::string timezone = "GMT";
    // Offset entered by hand, seconds east of universal time; the rule
    // MANUAL reads it.
    int timezoneOffset = 0;

    // The default place of a new horoscope: no names, (0, 0, 0), "GMT", 0.
    GeoLocation() = default;
    // An absent or empty `timezone` is filled with the zone at the position.
    GeoLocation(std::string city, std::string country, GeoPosition position,
                std::optional<std::string> timezone = std::nullopt, int timezoneOffset = 0);

    static GeoLocation defaultLocation() { return GeoLocation(); }

    // {"city", "country", "position", "timezone", "timezoneOffset"}.
    Json toMap() const;
    // Absent or null parts: empty texts, the empty position, the zone of the
    // position, offset 0. A part of the wrong type is an AppError.
    static GeoLocation fromMap(const Json& map);
    GeoLocation copyWith() const { return *this; }

    // The city, and ", " and the country when there is one.
    std::string toString() const;

    // The nearest settlement (feature class "P") of the place database within
    // 25 miles, or none. Database errors reach the caller. Defined with the
    // place search (session/place_search.cpp), which owns the database.
    static std::optional<GeoLocation> nearest(double latitude, double longitude);

    // A place at the degree/minute/second position (GeoPosition::angle), its
    // zone computed from the position, offset 0.
    static GeoLocation angle(int longitudeDegrees, int longitudeMinutes, int longitudeSeconds,
                             int latitudeDegrees, int latitudeMinutes, int latitudeSeconds,
                             std::string city, std::string country);

    bool operator==(const GeoLocation&) const = default;
};

}  // namespace nb

/*
 * Turns a place into a JSON map and back, filling a missing zone name from the coordinates.
 * fromMap checks the parts and hands them to the constructor, which is where the zone gets chosen;
 * angle takes the same route from degree, minute and second parts. Reading is lenient about absent
 * or null keys and strict about wrong types.
 */
#include "models/geo_location.h"

#include "base/error.h"

namespace nb {

namespace {

std::string text(const Json& map, const char* key) {
    auto it = map.find(key);
    if (it == map.end() || it->is_null()) return "";
    if (!it->is_string())
        throw AppError(std::string("GeoLocation: \"") + key + "\" must be a text, not " + it->type_name());
    return it->get<std::string>();
}

}  // namespace

// The zone lookup runs only when no usable name was given, so a stored name wins even if it does
// not match the position.
GeoLocation::GeoLocation(std::string city, std::string country, GeoPosition position,
                         std::optional<std::string> timezone, int timezoneOffset)
    : city(std::move(city)),
      country(std::move(country)),
      position(position),
      timezone(timezone && !timezone->empty() ? *timezone : position.toTimeZoneName()),
      timezoneOffset(timezoneOffset) {}

Json GeoLocation::toMap() const {
    Json m = Json::object();
    m["city"] = city;
    m["country"] = country;
    m["position"] = position.toMap();
    m["timezone"] = timezone;
    m["timezoneOffset"] = timezoneOffset;
    return m;
}

GeoLocation GeoLocation::fromMap(const Json& map) {
    if (!map.is_object()) throw AppError(std::string("GeoLocation: a map is needed, not ") + map.type_name());
    GeoPosition position;
    if (auto it = map.find("position"); it != map.end() && !it->is_null()) position = GeoPosition::fromMap(*it);
    int offset = 0;
    if (auto it = map.find("timezoneOffset"); it != map.end() && !it->is_null()) {
        // A real number such as 3600.0 is refused too, since the JSON type is tested and not the
        // value.
        if (!it->is_number_integer())
            throw AppError(std::string("GeoLocation: \"timezoneOffset\" must be a whole number, not ") +
                           it->type_name());
        const auto v = it->get<long long>();
        // One day either way in seconds (24 * 3600 = 86400), both ends allowed, tested on the wide
        // type before narrowing to int.
        if (v < -86400 || v > 86400) throw AppError("GeoLocation: \"timezoneOffset\" out of range");
        offset = static_cast<int>(v);
    }
    // A missing zone arrives as "" and so makes the constructor look it up from the position.
    return GeoLocation(text(map, "city"), text(map, "country"), position, text(map, "timezone"), offset);
}

std::string GeoLocation::toString() const { return country.empty() ? city : city + ", " + country; }

GeoLocation GeoLocation::angle(int longitudeDegrees, int longitudeMinutes, int longitudeSeconds,
                               int latitudeDegrees, int latitudeMinutes, int latitudeSeconds,
                               std::string city, std::string country) {
    return GeoLocation(std::move(city), std::move(country),
                       GeoPosition::angle(longitudeDegrees, longitudeMinutes, longitudeSeconds, latitudeDegrees,
                                          latitudeMinutes, latitudeSeconds));
}

}  // namespace nb

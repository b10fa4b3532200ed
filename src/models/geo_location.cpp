#include "models/geo_location.h"

#include "core/db.h"
#include "core/error.h"
#include "core/place_search.h"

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
        if (!it->is_number_integer())
            throw AppError(std::string("GeoLocation: \"timezoneOffset\" must be a whole number, not ") +
                           it->type_name());
        const auto v = it->get<long long>();
        if (v < -86400 || v > 86400) throw AppError("GeoLocation: \"timezoneOffset\" out of range");
        offset = static_cast<int>(v);
    }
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

namespace nb {

namespace {

// The nearest-place query. The latitude window (?3, ?4) only narrows the
// rows read, through the latitude index: no place outside it can lie within
// 25 miles, since 69.1 times the latitude difference is at most the
// distance.
std::string nearestSql() {
    return "SELECT g.name AS city, " + PlaceSearch::countryColumn("c") + " AS country, g.latitude, g.longitude, "
    "SQRT( POW(69.1 * (g.latitude - ?1), 2) + POW(69.1 * (?2 - g.longitude) * COS(g.latitude / 57.3), 2) ) "
    "AS distance FROM geonames g, geonames_countries c "
    "WHERE g.latitude BETWEEN ?3 AND ?4 AND distance < 25 AND g.feature_class = 'P' "
    "AND c.country_code = g.country_code ORDER BY distance LIMIT 1";
}

}  // namespace

std::optional<GeoLocation> GeoLocation::nearest(double latitude, double longitude) {
    constexpr double kBand = 25.0 / 69.1 + 0.01;
    std::optional<GeoLocation> found;
    {
        sql::Connection db = DB::open(DB::GEONAMES_DB);
        sql::Statement st = db.prepare(nearestSql());
        st.bind(1, latitude).bind(2, longitude).bind(3, latitude - kBand).bind(4, latitude + kBand);
        if (!st.step()) return std::nullopt;
        found = GeoLocation(st.getOptionalText(0).value_or(""), st.getOptionalText(1).value_or(""),
                            GeoPosition(st.getDouble(3), st.getDouble(2), 0));
    }
    return found;
}

}  // namespace nb

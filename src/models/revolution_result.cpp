/*
 * Writes a return as JSON, reads it back and duplicates it. toMap and fromMap have to agree on the
 * same five keys.
 */
#include "models/revolution_result.h"

#include "models/geo_location.h"

namespace nb {

Json RevolutionResult::toMap() const {
    Json map = Json::object();
    map["julianDay"] = julianDay;
    map["house"] = house;
    map["isRetrograde"] = isRetrograde;
    map["onCusp"] = onCusp;
    map["location"] = location ? location->toMap() : Json(nullptr);
    return map;
}

RevolutionResult RevolutionResult::fromMap(const Json& map) {
    RevolutionResult r;
    // The one required key: at throws when it is absent, while the other four fall back to 0,
    // false or no place.
    r.julianDay = map.at("julianDay").get<double>();
    r.house = map.value("house", 0);
    r.isRetrograde = map.value("isRetrograde", false);
    r.onCusp = map.value("onCusp", false);
    if (auto it = map.find("location"); it != map.end() && !it->is_null())
        r.location = std::make_shared<GeoLocation>(GeoLocation::fromMap(*it));
    return r;
}

RevolutionResult RevolutionResult::copyWith() const {
    RevolutionResult r = *this;
    // The member-wise copy above still shares the place through its pointer.
    if (location) r.location = std::make_shared<GeoLocation>(location->copyWith());
    return r;
}

}  // namespace nb

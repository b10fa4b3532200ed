/*
 * Turns a life event into a JSON map and back, and defines when two events are the same. Reading
 * checks the kind of a value before using it and throws an AppError that says which one is wrong.
 * The id and the result are not written, so an event read back has id 0 and no result. Equality
 * and hash rest on the same four things: id, name, instant and universal-time flag.
 */
#include "models/life_event.h"

#include <functional>

#include "base/error.h"

namespace nb {

LifeEvent::LifeEvent(DateTime dateTime_, GeoLocation location_)
    : dateTime(std::move(dateTime_)), location(std::move(location_)) {}

Json LifeEvent::toMap() const {
    Json determined = Json::array();
    for (Planet p : determines) determined.push_back(value(p));
    Json m = Json::object();
    m["isActive"] = isActive;
    m["name"] = name;
    m["priority"] = priority;
    // The universal-time flag is not written; fromMap builds every reading with DateTime::utc.
    m["year"] = dateTime.year;
    m["month"] = dateTime.month;
    m["day"] = dateTime.day;
    m["hour"] = dateTime.hour;
    m["minute"] = dateTime.minute;
    m["second"] = dateTime.second;
    m["analogies"] = analogies;
    m["determines"] = std::move(determined);
    m["location"] = location.toMap();
    m["aspectDirection"] = value(aspectDirection);
    return m;
}

namespace {

int requiredInt(const Json& map, const char* key) {
    auto it = map.find(key);
    // Null and a number written as 5.0 are refused here; optionalInt differs in taking null as
    // absent.
    if (it == map.end() || !it->is_number_integer())
        throw AppError(std::string("Life event: \"") + key + "\" must be a whole number");
    return it->get<int>();
}

int optionalInt(const Json& map, const char* key, int fallback) {
    auto it = map.find(key);
    if (it == map.end() || it->is_null()) return fallback;
    if (!it->is_number_integer())
        throw AppError(std::string("Life event: \"") + key + "\" must be a whole number");
    return it->get<int>();
}

}  // namespace

LifeEvent LifeEvent::fromMap(const Json& map) {
    if (!map.is_object()) throw AppError("Life event: not a map");
    // Date and place come first because the constructor needs them; the other fields are set on
    // the finished event.
    const int year = requiredInt(map, "year"), month = requiredInt(map, "month"),
              day = requiredInt(map, "day");
    auto loc = map.find("location");
    if (loc == map.end() || !loc->is_object()) throw AppError("Life event: \"location\" is required");
    LifeEvent e(DateTime::utc(year, month, day, optionalInt(map, "hour", 12),
                              optionalInt(map, "minute", 0), optionalInt(map, "second", 0)),
                GeoLocation::fromMap(*loc));
    // From here on a field that is absent or null keeps its default, while one of the wrong kind
    // throws.
    if (auto it = map.find("isActive"); it != map.end() && !it->is_null()) {
        if (!it->is_boolean()) throw AppError("Life event: \"isActive\" must be true or false");
        e.isActive = it->get<bool>();
    }
    if (auto it = map.find("name"); it != map.end() && !it->is_null()) {
        if (!it->is_string()) throw AppError("Life event: \"name\" must be a text");
        e.name = it->get<std::string>();
    }
    e.priority = optionalInt(map, "priority", 1);
    if (auto it = map.find("analogies"); it != map.end() && !it->is_null()) {
        if (!it->is_array()) throw AppError("Life event: \"analogies\" must be a list");
        for (const auto& v : *it) {
            if (!v.is_number_integer()) throw AppError("Life event: an analogy must be a whole number");
            e.analogies.push_back(v.get<int>());
        }
    }
    if (auto it = map.find("determines"); it != map.end() && !it->is_null()) {
        if (!it->is_array()) throw AppError("Life event: \"determines\" must be a list");
        for (const auto& v : *it) {
            if (!v.is_string()) throw AppError("Life event: a determining planet must be a glyph letter");
            e.determines.push_back(fromValue<Planet>(v.get<std::string>()));
        }
    }
    if (auto it = map.find("aspectDirection"); it != map.end() && !it->is_null()) {
        if (!it->is_number_integer()) throw AppError("Life event: \"aspectDirection\" must be -1, 0 or 1");
        e.aspectDirection = fromValue<LifeEventAspectDirection>(it->get<int>());
    }
    return e;
}

bool LifeEvent::operator==(const LifeEvent& other) const {
    if (this == &other) return true;
    // The flag is compared besides the instant, so equal instants with different flags make
    // different events. Place, priority and the lists take no part.
    return id == other.id && name == other.name && dateTime.isUtc == other.dateTime.isUtc &&
           dateTime.isAtSameMomentAs(other.dateTime);
}

std::size_t LifeEvent::hashCode() const {
    // Built from the fields operator== compares. A field added here alone would let equal events
    // hash differently and get lost in unordered containers; h * 31 makes the order of the fields
    // count.
    std::size_t h = std::hash<int>{}(id);
    h = h * 31 + std::hash<std::string>{}(name);
    h = h * 31 + std::hash<long long>{}(dateTime.microsecondsSinceEpoch());
    h = h * 31 + std::hash<bool>{}(dateTime.isUtc);
    return h;
}

}  // namespace nb

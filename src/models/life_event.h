#pragma once
// A dated event of the native's life, used by the rectification of the birth
// time.
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "base/enums.h"
#include "base/json.h"
#include "extensions/date_time.h"
#include "models/geo_location.h"

namespace nb {

class PrimaryCorrectionResult;

class LifeEvent {
public:
    LifeEvent(DateTime dateTime, GeoLocation location);

    int id = 0;  // always 0
    std::string name;
    DateTime dateTime;  // the local wall-clock reading, in universal-time form
    // The primary-correction result of the event; memory only.
    std::shared_ptr<PrimaryCorrectionResult> result;
    GeoLocation location;
    std::vector<int> analogies;     // house numbers 1..12
    std::vector<Planet> determines;
    LifeEventAspectDirection aspectDirection = LifeEventAspectDirection::ANY;
    int priority = 1;  // 1, 2 or 3
    bool isActive = true;

    // {"isActive", "name", "priority", "year" .. "second", "analogies",
    //  "determines" (glyph letters), "location", "aspectDirection"}.
    Json toMap() const;
    // "year", "month", "day" and "location" are required (AppError when
    // missing or of the wrong kind); "hour" defaults to 12.
    static LifeEvent fromMap(const Json& map);

    // Same id, name and date-time (same instant and same universal-time flag).
    bool operator==(const LifeEvent& other) const;
    std::size_t hashCode() const;
};

}  // namespace nb

template <> struct std::hash<nb::LifeEvent> {
    std::size_t operator()(const nb::LifeEvent& e) const { return e.hashCode(); }
};

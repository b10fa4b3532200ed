#pragma once
// A life event in Budapest for the rectification workbench's GUI tests.
#include <string>
#include <vector>

#include "extensions/date_time.h"
#include "models/geo_location.h"
#include "models/life_event.h"

namespace nb::ui_test {

inline LifeEvent budapestEvent(bool active, int priority, DateTime when, const std::string& name,
                               std::vector<int> analogies) {
    LifeEvent e(when, GeoLocation("Budapest", "Magyarország", GeoPosition(19.0408, 47.4979), "Europe/Budapest"));
    e.isActive = active;
    e.priority = priority;
    e.name = name;
    e.analogies = std::move(analogies);
    return e;
}

}  // namespace nb::ui_test

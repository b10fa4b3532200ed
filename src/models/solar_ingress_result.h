#pragma once
// Solar ingress: the planet pairs of a solar return whose separation in
// degrees equals the days elapsed between the return and a target date.
#include <memory>
#include <optional>
#include <vector>

#include "models/aspect_info.h"
#include "models/calculation_result.h"
#include "models/planet_info.h"

namespace nb {

class SolarIngressItem {
public:
    // The earlier planet of the pair in the standard order (return positions,
    // house 0).
    PlanetInfoPtr first;
    // The later planet.
    PlanetInfoPtr second;
    // The aspect of the pair, when the orbs give one.
    std::optional<AspectInfo> aspectInfo;
    // Sign numbers 1..12, ascending, without repeats: each planet's sign and
    // every sign ruled or co-ruled by one of the two.
    std::vector<int> signs;
};

class SolarIngressResult {
public:
    // The chart of the solar return at the place (fixed stars and mundane
    // correction included; location and gmt unset).
    CalculationResultPtr chart;
    std::vector<SolarIngressItem> items;
};

}  // namespace nb

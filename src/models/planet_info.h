#pragma once
// A planet or lunar node of a calculated chart.
#include <memory>
#include <string>

#include "models/astro_object.h"

namespace nb {

class PlanetInfo : public AstroObject {
public:
    PlanetInfo(Planet planet, int house, double longitude, double speed, double rightAscension,
               double declination);

    Planet planet = Planet::SUN;
    int house = 0;  // 1..12, 0 when computed without cusps
    bool isRetrograde = false;
    bool isStationary = false;

    // Speed at or below which a planet counts as stationary (degrees/day);
    // none for the nodes, which never are.
    static std::optional<double> stationaryThreshold(Planet planet);

    // The glyph, then "s" when stationary and "r" when retrograde.
    std::string toString() const;
};

using PlanetInfoPtr = std::shared_ptr<PlanetInfo>;

}  // namespace nb

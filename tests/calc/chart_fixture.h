#pragma once
// Hand-built charts for the interpretation rules: positions, houses, cusps
// and aspects written in the test, not taken from the ephemeris.
#include <memory>
#include <vector>

#include "base/enums.h"
#include "models/aspect_info.h"
#include "models/house_cusp_info.h"
#include "models/planet_info.h"

namespace test_support {

// Twelve cusps, house 1 at `first` degrees and each next one 30 degrees on.
inline std::vector<nb::HouseCuspInfo> evenCusps(double first = 5) {
    std::vector<nb::HouseCuspInfo> cusps;
    for (int h = 1; h <= 12; ++h) {
        double lon = first + 30.0 * (h - 1);
        while (lon >= 360) lon -= 360;
        cusps.push_back({h, lon, 0});
    }
    return cusps;
}

inline nb::PlanetInfoPtr planetAt(nb::Planet p, double longitude, int house, double speed = 1) {
    return std::make_shared<nb::PlanetInfo>(p, house, longitude, speed, 0.0, 0.0);
}

// An aspect between two bodies of the chart, with the strength given.
inline nb::AspectInfo aspectOf(nb::Aspect kind, const nb::AstroObjectPtr& a,
                               const nb::AstroObjectPtr& b, double ratio = 0.5) {
    nb::AspectInfo info;
    info.first = a;
    info.second = b;
    info.aspect = kind;
    info.ratio = ratio;
    info.pairUpper = info.upper = a;
    info.pairLower = info.lower = b;
    return info;
}

// The ten planets and two nodes, each at the given longitude and house.
struct Chart {
    std::vector<nb::HouseCuspInfo> houses = evenCusps();
    std::vector<nb::PlanetInfoPtr> planets;
    std::vector<nb::AspectInfo> aspects;

    nb::PlanetInfoPtr add(nb::Planet p, double longitude, int house) {
        auto info = planetAt(p, longitude, house);
        planets.push_back(info);
        return info;
    }
    nb::PlanetInfoPtr get(nb::Planet p) const {
        for (auto& info : planets)
            if (info->planet == p) return info;
        return nullptr;
    }
    void countPlanets() {
        for (auto& h : houses) h.planetCount = 0;
        for (auto& p : planets)
            if (p->house >= 1) houses[static_cast<size_t>(p->house - 1)].planetCount += 1;
    }
};

}  // namespace test_support

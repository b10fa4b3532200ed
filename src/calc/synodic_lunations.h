#pragma once
// Synodic lunations: the moments of a calendar year at which the Moon stands
// at its natal elongation from the Sun.
#include <vector>

#include "models/synodic_lunations_result.h"
#include "models/geo_position.h"
#include "models/house_cusp_info.h"

namespace nb {

// Every synodic lunation between 1 January 0h of `year` and 1 January 0h of
// the next year (universal time), in time order. Houses of the moment are
// Placidus at `position`; the natal houses come from `natalCusps`.
std::vector<SynodicLunationsResult> calcSynodicLunations(
    const std::vector<HouseCuspInfo>& natalCusps, const GeoPosition& position, int year,
    double natalMoon, double natalSun);

}  // namespace nb

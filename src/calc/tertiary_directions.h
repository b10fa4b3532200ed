#pragma once
// Tertiary directions: every natal planet moved backwards along the zodiac by
// a fixed arc per year of age, and the natal positions (or their opposite
// points) that the directed planets reach. The calculation is
// Directions::tertiary (directions.h), defined in tertiary_directions.cpp.
#include <memory>
#include <vector>

#include "models/tertiary_direction_result.h"
#include "models/planet_info.h"

namespace nb {

// Degrees of arc a planet is directed per tropical year of age.
inline constexpr double TERTIARY_ARC_PER_YEAR = 5.07284722222222;
inline constexpr double TERTIARY_TROPICAL_YEAR = 365.24219879;
// The largest separation, in degrees, that counts as reaching a point.
inline constexpr double TERTIARY_TOLERANCE = 0.75;

// Sign numbers 1..12, ascending and without repeats: the signs of the two
// longitudes and every sign whose ruler or co-ruler is one of the two planets.
std::vector<int> signsOfPair(const PlanetInfo& p, const PlanetInfo& q);

}  // namespace nb

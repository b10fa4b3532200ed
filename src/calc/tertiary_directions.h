#pragma once
// Tertiary directions: every natal planet moved backwards along the zodiac by
// a fixed arc per year of age, and the natal positions (or their opposite
// points) that the directed planets reach.
#include <memory>
#include <vector>

#include "calc/models/tertiary_direction_result.h"
#include "models/planet_info.h"

namespace nb {

class TertiaryDirections {
public:
    TertiaryDirections() = delete;

    // Degrees of arc per tropical year of age.
    static constexpr double ARC_PER_YEAR = 5.07284722222222;
    static constexpr double TROPICAL_YEAR = 365.24219879;
    // The largest separation, in degrees, that counts as reaching a point.
    static constexpr double TOLERANCE = 0.75;

    // The directions of the natal planets for the target date, in the order
    // of the directed planet, then of the planet reached. Both Julian days in
    // universal time; the nodes are neither directed nor reached.
    static std::vector<TertiaryDirectionResult> tertiary(const std::vector<PlanetInfoPtr>& planets,
                                                         double natalJulianDay,
                                                         double targetJulianDay);
};

// Sign numbers 1..12, ascending and without repeats: the signs of the two
// longitudes and every sign whose ruler or co-ruler is one of the two planets.
std::vector<int> signsOfPair(const PlanetInfo& p, const PlanetInfo& q);

}  // namespace nb

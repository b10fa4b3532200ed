#pragma once
// Royal transits: exact aspects between natal and transiting planets, kept
// only when a fixed star stands exactly conjunct one of the two.
#include <memory>
#include <vector>

#include "models/aspect_info.h"
#include "models/fixed_star_object.h"
#include "models/planet_info.h"

namespace nb {

class RoyalTransitResultItem {
public:
    PlanetInfoPtr natalPlanet;
    // Natal fixed stars exactly conjunct the natal planet (may be empty).
    std::vector<FixedStarObjectPtr> natalFixedStars;
    PlanetInfoPtr transitPlanet;
    // Fixed stars of the transit moment exactly conjunct the transit planet
    // (may be empty).
    std::vector<FixedStarObjectPtr> transitFixedStars;
    // The exact aspect, natal planet first, transit planet second.
    AspectInfo aspect;
};

class RoyalTransitResult {
public:
    // The Sun to Pluto at the transit moment (house 0, no nodes).
    std::vector<PlanetInfoPtr> planets;
    // Every fixed star of the transit moment exactly conjunct a transit
    // planet, each name once, in order of discovery.
    std::vector<FixedStarObjectPtr> fixedStars;
    std::vector<RoyalTransitResultItem> items;
};

}  // namespace nb

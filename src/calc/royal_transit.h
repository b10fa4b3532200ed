#pragma once
// Royal transits: exact aspects between a natal and a transiting planet (the
// Sun to Pluto) that a fixed star marks by standing exactly conjunct one of
// them, in the natal chart or at the transit moment.
#include <memory>
#include <vector>

#include "models/royal_transit_result.h"

namespace nb {

// `natalFixedStars` and `natalPlanets` are those of the horoscope's chart;
// `julianDay` is the transit moment in universal time.
RoyalTransitResult getRoyalTransit(const std::vector<FixedStarObjectPtr>& natalFixedStars,
                                   const std::vector<PlanetInfoPtr>& natalPlanets,
                                   double julianDay);

}  // namespace nb

#pragma once
// Named configurations of planets in one chart: T-squares, grand trines,
// grand crosses, kites, stelliums and the figures built on an opposition, a
// square or a trine.
#include <vector>

#include "models/aspect_info.h"
#include "models/aspect_pattern.h"
#include "models/planet_info.h"

namespace nb {

// From the aspect list and the planets of one chart; sorted by key (patterns
// with the same key in the order found). Figures with the Ascendant, the
// Midheaven or a node are not reported.
std::vector<AspectPattern> getAspectPatterns(const std::vector<AspectInfo>& aspects,
                                             const std::vector<PlanetInfoPtr>& planets);

}  // namespace nb

#pragma once
// The scoring grid of a chart: each body's two point values booked into the
// element and modality, season and polarity of its sign, the quarter and
// hemispheres it stands in and the life area and phase of its house.
#include <string>
#include <utility>
#include <vector>

#include "models/house_cusp_info.h"
#include "models/planet_info.h"
#include "models/scoring_item.h"

namespace nb::Calc {

// The 104 items, plain keys and the same keys with "_2", in their fixed
// order. Reads the scores and the angular cusp orb of the live settings.
ScoringMap scoring(const std::vector<HouseCuspInfo>& houses,
                   const std::vector<PlanetInfoPtr>& planets);

// The 104 keys in order.
const std::vector<std::string>& scoringKeys();

// The [first, second] points of a body in the live settings.
std::pair<int, int> scorePoints(const ScoreKey& body);

// Books one body into one column (0 plain keys, 2 the "_2" keys): its sign's
// divisions and, for planets, the quarter and hemispheres.
void addScore(const std::vector<HouseCuspInfo>& houses, ScoringMap& items, const ScoreKey& body,
              int column, int points, int secondPoints, double longitude);

}  // namespace nb::Calc

#pragma once
// House lords (in which house the ruler of each house's sign stands, when it
// acts for that house) and the activation years of the planets.
#include <map>
#include <optional>
#include <vector>

#include "core/enums.h"
#include "extensions/date_time.h"
#include "models/activation_item.h"
#include "models/aspect_info.h"
#include "models/house_cusp_info.h"
#include "models/planet_info.h"

namespace nb::Calc {

// House 1..12 → the house of its ruler (with `mundane`, the natural house of
// the sign the ruler stands in), or nothing when the ruler does not act for
// the house by the polarity-and-conjunction rule.
std::map<int, std::optional<int>> houseLords(
    const std::vector<HouseCuspInfo>& houses, const std::vector<PlanetInfoPtr>& planets,
    const std::vector<AspectInfo>& aspects,
    ConjunctionRule conjunctionRule = ConjunctionRule::HOUSE_AND_ZODIAC, bool mundane = false);

// Calendar year → the planets activated in it: each planet's degree within its
// sign read as an age, its complement to 30, and both again every 30 years.
std::map<int, ActivationItem> activations(const DateTime& birth,
                                          const std::vector<PlanetInfoPtr>& planets);

}  // namespace nb::Calc

#pragma once
// The fate type of a chart: the Neptune type ("self sacrificing") or the
// Uranus type ("vulnerable"), by the first of five rules that decides.
#include <vector>

#include "calc/models/fate_type_result.h"
#include "models/aspect_info.h"
#include "models/house_cusp_info.h"
#include "models/planet_info.h"

namespace nb::Calc {

// Reads the first points of the live settings' scores (for the Pisces and
// Aquarius rule) and the interface language.
FateTypeResult fateType(const std::vector<PlanetInfoPtr>& planets,
                        const std::vector<HouseCuspInfo>& houses,
                        const std::vector<AspectInfo>& aspects);

}  // namespace nb::Calc

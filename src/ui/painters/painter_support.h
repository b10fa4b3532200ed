#pragma once
// Small pieces the chart painters share when they build their stacks.
#include "calc/calc.h"
#include "models/calculation_result.h"
#include "models/cusp_collection.h"
#include "ui/painters/layers/house_layers.h"

namespace nb::PainterSupport {

// The cusps layer's options with the ruled-house table filled from the
// chart's house lords when ruled houses are shown.
inline CuspsLayerOptions cuspsOptions(const CalculationResult& result, bool showRuledHouses) {
    CuspsLayerOptions options;
    if (showRuledHouses)
        for (const auto& [house, lordHouse] : Calc::houseLords(result.houses, result.planets, result.aspects))
            if (lordHouse) options.ruledHouses[house] = *lordHouse;
    return options;
}

// A chart's houses and axes gathered for the outer house ring.
inline CuspCollection cuspsOf(const CalculationResult& result) {
    CuspCollection c;
    c.houses = result.houses;
    c.ASC = result.ASC;
    c.MC = result.MC;
    return c;
}

}  // namespace nb::PainterSupport

#pragma once
// Transits: the chart of a transit moment and the natal–transit pairs that
// stand within one degree of an exact aspect.
#include <memory>
#include <vector>

#include "base/enums.h"
#include "models/astro_object.h"
#include "models/calculation_result.h"

namespace nb {

class TransitsResultItem {
public:
    // A natal planet, the natal Ascendant or the natal Midheaven.
    AstroObjectPtr natal;
    // A planet, the Ascendant or the Midheaven of the transit chart.
    AstroObjectPtr transit;
    Aspect aspect = Aspect::NONE;
};

class TransitsResult {
public:
    // The full chart of the transit moment at the transit place, with its
    // location and gmt set.
    CalculationResultPtr result;
    // In the order natal body, then transit body.
    std::vector<TransitsResultItem> items;
};

}  // namespace nb

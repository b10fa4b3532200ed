#pragma once
// A named configuration of three or more planets of one chart.
#include <string>
#include <vector>

#include "base/enums.h"

namespace nb {

struct AspectPattern {
    std::string name;              // the pattern key ("tkvadrat", "nagytrigon", ...)
    std::vector<Planet> planets;   // with conjunct partners, by glyph letter, no repeats
};

}  // namespace nb

#pragma once
// One pair of leading seasons of a chart, with the sign the pair stands for.
#include <string>

#include "base/enums.h"
#include "base/json.h"

namespace nb {

struct SeasonalDivisionEntry {
    std::string seasons;  // display text, "Spring - Summer"
    Zodiac zodiac = Zodiac::ARIES;
    // {"seasons": ..., "zodiac": the sign's value}
    Json toMap() const;
};

}  // namespace nb

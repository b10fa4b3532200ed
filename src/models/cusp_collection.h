#pragma once
// The houses and angles of one moment and place.
#include <optional>
#include <vector>

#include "models/astro_object.h"
#include "models/house_cusp_info.h"

namespace nb {

struct CuspCollection {
    std::vector<HouseCuspInfo> houses;  // twelve, in house order
    AstroObjectPtr ASC;                 // glyph "n"
    AstroObjectPtr MC;                  // glyph "o"
    double armc = 0;                    // local sidereal time, hours, [0, 24)
    std::optional<double> vertex;
    std::optional<double> equatorialAsc;
    std::optional<double> coAsc;     // after Munkasey
    std::optional<double> polarAsc;
};

}  // namespace nb

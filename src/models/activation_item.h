#pragma once
// One calendar year of the activations table: the planets whose degree in
// their sign, read as an age (and every 30 years after), falls in that year.
#include <vector>

#include "models/planet_info.h"

namespace nb {

struct ActivationItem {
    int age = 0;  // whole years of the first activation booked into the year
    std::vector<PlanetInfoPtr> planets;  // in booking order; a planet may repeat
};

}  // namespace nb

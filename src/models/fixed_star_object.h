#pragma once
// A fixed star of a calculated chart (glyph "").
#include <memory>
#include <string>
#include <vector>

#include "models/astro_object.h"

namespace nb {

class FixedStarObject : public AstroObject {
public:
    FixedStarObject(std::string name, std::vector<std::string> otherNames,
                    std::string designation, double longitude, double speed,
                    double rightAscension, double declination);

    std::string name;                     // display name
    std::vector<std::string> otherNames;  // further names, possibly none
    std::string designation;              // catalogue designation, "" when none
};

using FixedStarObjectPtr = std::shared_ptr<FixedStarObject>;

}  // namespace nb

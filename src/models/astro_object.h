#pragma once
// A point on the ecliptic: a planet, a node, an angle or a fixed star of a
// calculated chart. Chart records are held through shared pointers: the
// aspects of a chart refer to the chart's own body records (compared by
// identity), and the chart drawing moves `plotPosition` in place.
#include <memory>
#include <optional>
#include <string>

#include "base/enums.h"

namespace nb {

class AstroObject {
public:
    AstroObject() = default;
    // `plotPosition` starts at the longitude.
    AstroObject(std::string glyph, double longitude, double rightAscension, double declination,
                double speed);
    virtual ~AstroObject() = default;

    std::string glyph;          // planet letter, "n" Ascendant, "o" Midheaven, "" fixed star
    double longitude = 0;       // degrees, [0, 360)
    double rightAscension = 0;  // degrees
    double declination = 0;     // degrees, north positive
    double speed = 0;           // degrees per day in longitude
    std::optional<double> plotPosition;  // where the chart draws the glyph

    // A new plain AstroObject with the same six fields.
    std::shared_ptr<AstroObject> copyWith() const;
    // The planet of the glyph; AppError for "n", "o" and fixed stars.
    Planet toPlanet() const;
};

using AstroObjectPtr = std::shared_ptr<AstroObject>;

}  // namespace nb

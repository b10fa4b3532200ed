/*
 * Builds the body records of a chart and derives a planet's motion flags from its daily speed. The
 * planet and fixed star constructors both go through the base one, the first with the planet's own
 * value as glyph, the second with an empty glyph. toPlanet later turns that glyph back into a
 * planet, so an object with an empty one ends there in an AppError.
 */
#include "models/astro_object.h"

#include "models/fixed_star_object.h"
#include "models/planet_info.h"

#include <cmath>

namespace nb {

AstroObject::AstroObject(std::string glyph_, double longitude_, double rightAscension_,
                         double declination_, double speed_)
    : glyph(std::move(glyph_)),
      longitude(longitude_),
      rightAscension(rightAscension_),
      declination(declination_),
      speed(speed_),
      plotPosition(longitude_) {}

// Copies the base fields only, so a planet loses its house and flags and a star its names;
// plotPosition is set afterwards because the constructor resets it to the longitude.
std::shared_ptr<AstroObject> AstroObject::copyWith() const {
    auto copy = std::make_shared<AstroObject>(glyph, longitude, rightAscension, declination, speed);
    copy->plotPosition = plotPosition;
    return copy;
}

Planet AstroObject::toPlanet() const {
    if (auto p = tryFromValue<Planet>(glyph); p && !glyph.empty()) return *p;
    throw AppError("No planet has the glyph \"" + glyph + "\"");
}

PlanetInfo::PlanetInfo(Planet planet_, int house_, double longitude_, double speed_,
                       double rightAscension_, double declination_)
    : AstroObject(value(planet_), longitude_, rightAscension_, declination_, speed_),
      planet(planet_),
      house(house_),
      isRetrograde(speed_ < 0) {
    const auto threshold = stationaryThreshold(planet_);
    // The limit is inclusive and ignores direction: Mercury at -0.3 lies within 0.4129337175, so
    // it is both stationary and retrograde and toString appends "sr".
    isStationary = threshold && std::fabs(speed_) <= *threshold;  // false for NaN
}

// Limits in degrees per day; the nodes have none, so the constructor leaves them not stationary.
std::optional<double> PlanetInfo::stationaryThreshold(Planet planet) {
    switch (planet) {
        case Planet::SUN: return 0.098564733;
        case Planet::MOON: return 1.317639659;
        case Planet::MERCURY: return 0.4129337175;
        case Planet::VENUS: return 0.160213;
        case Planet::MARS: return 0.052404797;
        case Planet::JUPITER: return 0.008307781;
        case Planet::SATURN: return 0.003346907;
        case Planet::URANUS: return 0.001172352;
        case Planet::NEPTUNE: return 0.000597774;
        case Planet::PLUTO: return 0.000397292;
        case Planet::MOON_ASC_NODE:
        case Planet::MOON_DESC_NODE: return std::nullopt;
    }
    return std::nullopt;
}

std::string PlanetInfo::toString() const {
    std::string s = glyph;
    if (isStationary) s += "s";
    if (isRetrograde) s += "r";
    return s;
}

FixedStarObject::FixedStarObject(std::string name_, std::vector<std::string> otherNames_,
                                 std::string designation_, double longitude_, double speed_,
                                 double rightAscension_, double declination_)
    : AstroObject("", longitude_, rightAscension_, declination_, speed_),
      name(std::move(name_)),
      otherNames(std::move(otherNames_)),
      designation(std::move(designation_)) {}

}  // namespace nb

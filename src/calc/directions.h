#pragma once
// Primary directions by the Naibod key: the birth moment's sidereal angle
// turned forward (direct) or back (converse) by the Sun's mean daily motion
// for every tropical year of life, and the aspects the turned Midheaven and
// Ascendant form with the natal planets.
#include <vector>

#include "calc/models/primary_direction_result.h"
#include "models/planet_info.h"

namespace nb {

class Directions {
public:
    Directions() = delete;

    // Degrees of arc per tropical year (the Sun's mean daily motion).
    static constexpr double NAIBOD_KEY = 0.985647335364406;
    static constexpr double TROPICAL_YEAR_DAYS = 365.24219879;

    // The directions holding at `targetJulianDay` for a birth at the place
    // (degrees, east and north positive) and moment given. Reads the
    // primary-direction orb and the Midheaven's aspect orbs of the live
    // settings.
    static PrimaryDirectionResult primary(double latitude, double longitude,
                                          const std::vector<PlanetInfoPtr>& planets,
                                          double natalJulianDay, double targetJulianDay,
                                          char houseSystem = 'P');
};

}  // namespace nb

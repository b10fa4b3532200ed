#pragma once
// Returns (revolutions): the moments at which a body comes back to the
// ecliptic longitude it had at birth, the solar return of a solar year and the
// four quarter moments of a calendar year. Julian days are universal time.
#include <array>
#include <vector>

#include "calc/models/revolution_result.h"
#include "core/enums.h"
#include "extensions/date_time.h"
#include "models/geo_position.h"

namespace nb {

class Revolutions {
public:
    Revolutions() = delete;

    // The upper bound of search steps before a return search gives up. A step
    // is a tenth of a degree of the body's mean motion (at least half a day),
    // so this covers many whole cycles of every body.
    static constexpr int MAX_SEARCH_STEPS = 100000;

    // Mean daily motion in degrees of the bodies that have returns (the Sun
    // to Pluto and the ascending node); AppError for the descending node.
    static double meanMotion(Planet planet);

    // The Julian day of the first return of the body to its natal longitude
    // reached from `startJulianDay` in `direction` (+1 forward, -1 backward),
    // to one second. AppError when the search finds no return within
    // `maxSteps` steps, or for a direction other than +1 and -1.
    static double calcRevolutionJulDay(Planet planet, int direction, double natalJulianDay,
                                       double startJulianDay,
                                       int maxSteps = MAX_SEARCH_STEPS);

    // The solar return of the solar year that holds the target date, with the
    // house of the natal Sun among the Placidus cusps of the return at the
    // given place (degrees, north and east positive).
    static RevolutionResult solarRevolution(double natalJulianDay, double targetJulianDay,
                                            double latitude, double longitude);

    // The Julian days at which the Sun reaches 0, 90, 180 and 270 degrees in
    // the year, in this order.
    static std::array<double, 4> quarters(int year);

    // The first moment at or after `startJulianDay` at which the Sun reaches
    // the longitude. AppError when no crossing is found within two years.
    static double planetReturn(double longitude, double startJulianDay);

    // The calendar year of the last birthday on or before `date`, comparing
    // month and day only (the time of day is ignored).
    static int whichSolarYear(const DateTime& birth, const DateTime& date);
};

// `count` successive returns of the body from `startJulianDay` on in
// `direction`, each with the house of the natal longitude among the Placidus
// cusps of the return at `position`. Always in ascending time order.
std::vector<RevolutionResult> calcRevolutions(Planet planet, const GeoPosition& position,
                                              int count, int direction, double natalJulianDay,
                                              double startJulianDay);

}  // namespace nb

#pragma once
// Returns (revolutions): successive returns of a body to its natal longitude
// and the solar year of a date. The single-return search, the solar return,
// the quarters and the Sun's crossing of a longitude are members of Calc
// (calc.h), defined in revolutions.cpp. Julian days are universal time.
#include <vector>

#include "models/revolution_result.h"
#include "base/enums.h"
#include "extensions/date_time.h"
#include "models/geo_position.h"

namespace nb {

// Mean daily motion in degrees of the bodies that have returns (the Sun to
// Pluto and the ascending node); it sets the step of the return search.
// AppError for the descending node.
double revolutionMeanMotion(Planet planet);

// `count` successive returns of the body from `startJulianDay` on in
// `direction` (+1 or -1), each with the house of the natal longitude among
// the Placidus cusps of the return at `position`. Always in ascending time
// order; after each return the next search starts one day past it.
std::vector<RevolutionResult> calcRevolutions(Planet planet, const GeoPosition& position, int count,
                                              int direction, double natalJulianDay,
                                              double startJulianDay);

// The calendar year of the last birthday on or before `date`, comparing
// month and day only (the time of day is ignored).
int whichSolarYear(const DateTime& birth, const DateTime& date);

}  // namespace nb

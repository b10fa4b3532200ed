#pragma once
// The calculated chart of one moment at one place. Made by Calc::radix and
// owned through a shared pointer: its aspects refer to its own body records,
// and the chart drawing writes display positions into them.
#include <memory>
#include <vector>

#include "models/mundane_correction_result.h"
#include "models/aspect_info.h"
#include "models/astro_object.h"
#include "models/fixed_star_list.h"
#include "models/fixed_star_object.h"
#include "models/house_cusp_info.h"
#include "models/planet_info.h"

namespace nb {

class GeoLocation;
class TimeZoneInfo;

class CalculationResult {
public:
    AstroObjectPtr ASC;  // glyph "n", with speed and equatorial coordinates
    AstroObjectPtr MC;   // glyph "o"
    double julianDay = 0;                    // universal time
    std::shared_ptr<GeoLocation> location;   // set by the caller of Calc::radix
    std::shared_ptr<TimeZoneInfo> gmt;       // set by the caller of Calc::radix
    double armc = 0;              // local sidereal time, hours [0, 24)
    double siderialTime = 0;      // Greenwich sidereal time, hours
    double epsTrue = 0;           // true obliquity, degrees
    double obliquityEcliptic = 0; // mean obliquity, degrees
    double nutation = 0;          // nutation in longitude, degrees
    double vertex = 0;
    double equatorialAsc = 0;
    double coAsc = 0;             // after Munkasey
    double polarAsc = 0;
    double ayanamsa = 0;          // degrees
    double deltaT = 0;            // days
    std::vector<HouseCuspInfo> houses;  // twelve, with the planet counts
    std::vector<PlanetInfoPtr> planets;
    std::vector<AspectInfo> aspects;
    FixedStarList fixedStars;  // computed on the first read
    MundaneCorrectionResult mundaneCorrection;

    // A new record: copies of the angles, the place, the zone and the
    // mundane correction; new lists holding the same element objects.
    // AppError when the location or the zone was never set.
    std::shared_ptr<CalculationResult> copyWith() const;
};

using CalculationResultPtr = std::shared_ptr<CalculationResult>;

}  // namespace nb

#pragma once
// Transits: the sky of another moment against the natal chart.
#include <memory>
#include <vector>

#include "models/transits_result.h"
#include "extensions/date_time.h"
#include "models/cusp_collection.h"
#include "models/geo_location.h"
#include "models/planet_info.h"

namespace nb {

class RadixHoroscope;

// The aspect of two longitudes within the fixed transit orb of one degree:
// the first type, conjunction to opposition, whose exact angle lies within 1°
// of the separation (both ends included); NONE when there is none.
Aspect transitAspect(double natalLongitude, double transitLongitude);

// The full chart of the transit moment `julianDay` (universal time) at
// `location`, and every pair of a natal body (the planets, then Ascendant and
// Midheaven; nodes left out) and a transit body within 1° of an exact aspect.
// `dateTime` is the transit time as a wall-clock reading; it only gives the
// chart's gmt, resolved under the time-zone rule of `horoscope`; without
// one the call fails (the page passes the current radix horoscope).
TransitsResult getTransits(const CuspCollection& natalCusps, const DateTime& dateTime,
                           int houseSystem, const std::vector<PlanetInfoPtr>& natalPlanets,
                           const GeoLocation& location, double julianDay,
                           const RadixHoroscope* horoscope = nullptr);

}  // namespace nb

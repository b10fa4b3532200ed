#pragma once
// One return of a body to its natal longitude.
#include <memory>

#include "base/json.h"

namespace nb {

class GeoLocation;

class RevolutionResult {
public:
    // Julian day (universal time) of the return.
    double julianDay = 0.0;
    // House 1..12 of the body's natal longitude among the cusps of the return
    // chart, with the cusp orb; 0 when no house holds it.
    int house = 0;
    // The body moves backwards at the return (never set for a solar return).
    bool isRetrograde = false;
    // The natal longitude lies within the cusp orb before the next cusp.
    bool onCusp = false;
    // The place the revolutions page calculated for; set by the page.
    std::shared_ptr<GeoLocation> location;

    RevolutionResult() = default;
    RevolutionResult(double julianDay, int house, bool isRetrograde, bool onCusp)
        : julianDay(julianDay), house(house), isRetrograde(isRetrograde), onCusp(onCusp) {}

    Json toMap() const;
    static RevolutionResult fromMap(const Json& map);
    // A copy with its own copy of the place.
    RevolutionResult copyWith() const;
};

}  // namespace nb

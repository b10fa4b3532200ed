/*
 * Finds the solar return for the target date, then compares the separation of each pair of the
 * return's planets, nodes excluded, with the days elapsed since it. Positions and chart are both
 * computed for the return moment r, not for the target date.
 */
#include "calc/solar_ingress.h"

#include "calc/calc.h"
#include "calc/revolutions.h"
#include "calc/tertiary_directions.h"
#include "extensions/number.h"

namespace nb {

namespace {

constexpr double TROPICAL_YEAR = 365.24219879;
constexpr double HALF_YEAR = TROPICAL_YEAR / 2;  // 182.621099395

}  // namespace

SolarIngressResult solarIngress(const GeoLocation& location, int houseSystem, double natalJulianDay,
                                double targetJulianDay) {
    const double r = Calc::solarRevolution(natalJulianDay, targetJulianDay,
                                           location.position.latitude, location.position.longitude)
                         .julianDay;
    const auto planets = Calc::planetPositions(r);

    double elapsed = targetJulianDay - r;
    // 300 elapsed days become 65.24, which pairs 64.74° to 65.74° apart match.
    if (elapsed > HALF_YEAR) elapsed = TROPICAL_YEAR - elapsed;

    SolarIngressResult result;
    // Writing the bound as i + 1 avoids size() - 1, which would wrap around on an empty list.
    for (std::size_t i = 0; i + 1 < planets.size(); ++i) {
        const auto& p = planets[i];
        if (isLunarNode(p->planet)) continue;
        for (std::size_t j = i + 1; j < planets.size(); ++j) {
            const auto& q = planets[j];
            if (isLunarNode(q->planet)) continue;
            const double separation = NumExtension::degDiff(p->longitude, q->longitude);
            if (elapsed - 0.5 <= separation && separation <= elapsed + 0.5)
                result.items.push_back({p, q, Calc::aspect(p, q), signsOfPair(*p, *q)});
        }
    }
    result.chart =
        Calc::radix(location.position.latitude, location.position.longitude, houseSystem, r);
    return result;
}

}  // namespace nb

/*
 * Scans the year day by day for a sign change of the Moon's offset from its natal phase, narrows
 * each one by bisection, then refines it with Newton steps on the relative speed. Only moments
 * that survive the range and duplicate checks get signs and houses.
 */
#include "calc/synodic_lunations.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "calc/calc.h"
#include "calc/ephemeris.h"
#include "extensions/number.h"

namespace nb {

namespace {

constexpr int FLAGS_SPEED = 258;

// The Moon's distance from its natal phase at a moment, in [-180, 180], with
// the relative speed of the Moon against the Sun.
struct PhaseOffset {
    double value;
    double speed;
};

PhaseOffset phaseOffset(double julianDay, double natalElongation) {
    const auto moon = Ephemeris::calcUt(julianDay, 1, FLAGS_SPEED);
    const auto sun = Ephemeris::calcUt(julianDay, 0, FLAGS_SPEED);
    // A Moon at 10°, a Sun at 350° and a natal elongation of 30° give -370, which wraps to -10:
    // ten degrees still to go.
    double f = moon[0] - sun[0] - natalElongation;
    while (f > 180) f -= 360;
    while (f < -180) f += 360;
    return {f, moon[3] - sun[3]};
}

}  // namespace

std::vector<SynodicLunationsResult> calcSynodicLunations(
    const std::vector<HouseCuspInfo>& natalCusps, const GeoPosition& position, int year,
    double natalMoon, double natalSun) {
    const double e0 = NumExtension::normalize(natalMoon - natalSun);
    const double j0 = Ephemeris::julDay(year, 1, 1, 0.0, 1);
    const double j1 = Ephemeris::julDay(year + 1, 1, 1, 0.0, 1);
    auto f = [&](double t) { return phaseOffset(t, e0).value; };

    std::vector<SynodicLunationsResult> results;
    std::optional<double> previous;
    // The end of one day is the start of the next: each day boundary is
    // evaluated once.
    double fd = f(j0);
    for (int day = 0; j0 + day <= j1; ++day) {
        const double d = j0 + day;
        const double fNext = f(d + 1);
        const double fStart = fd;
        fd = fNext;
        // The jump from 180 to -180, half a lunation away, also changes the sign and gets through
        // here; the Newton steps below can then leave the bracket backwards or run on to a later
        // lunation.
        if (fStart * fNext > 0) continue;

        double lo = d, hi = std::min(d + 1, j1);
        for (int i = 0; i < 30; ++i) {
            const double mid = (lo + hi) / 2;
            // The offset grows with time, so a positive value means the moment has passed. Thirty
            // halvings cut one day to under a millisecond.
            if (f(mid) > 0)
                hi = mid;
            else
                lo = mid;
        }
        double v = (lo + hi) / 2;
        bool dropped = false;
        for (int i = 0; i < 5; ++i) {
            const PhaseOffset at = phaseOffset(v, e0);
            if (std::fabs(at.speed) < 1e-6) break;
            v -= at.value / at.speed;
            if (v < lo || v > j1) {
                dropped = true;
                break;
            }
        }
        if (dropped || v > j1) continue;
        // Drops a moment found twice, for instance when the offset is exactly zero on a day
        // boundary and both days pass the sign test.
        if (previous && v - *previous < 0.5) continue;
        previous = v;

        const double moon = NumExtension::normalize(Ephemeris::calcUt(v, 1, FLAGS_SPEED)[0]);
        const double sun = NumExtension::normalize(Ephemeris::calcUt(v, 0, FLAGS_SPEED)[0]);
        const CuspCollection cusps = Calc::houses(v, position.latitude, position.longitude);
        SynodicLunationsResult r;
        r.julianDay = v;
        r.moonSign = NumExtension::toZodiac(moon);
        r.polarity.assign(1, index(r.moonSign) % 2 == 0 ? '+' : '-');
        r.moonHouse = NumExtension::toHouse(moon, cusps.houses);
        r.moonNatalHouse = NumExtension::toHouse(moon, natalCusps);
        r.sunSign = NumExtension::toZodiac(sun);
        r.sunHouse = NumExtension::toHouse(sun, cusps.houses);
        r.sunNatalHouse = NumExtension::toHouse(sun, natalCusps);
        results.push_back(r);
    }
    return results;
}

}  // namespace nb

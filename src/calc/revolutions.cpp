#include "calc/revolutions.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "calc/calc.h"
#include "calc/ephemeris.h"
#include "base/error.h"
#include "base/texts.h"
#include "extensions/number.h"

namespace nb {

namespace {

constexpr int FLAGS_LONGITUDE = 2;  // data files
constexpr int FLAGS_SPEED = 258;    // data files | speed
constexpr double ONE_SECOND = 1.0 / 86400.0;
constexpr double ONE_HOUR = 1.0 / 24.0;
// The bracketing window around the natal longitude: keeps the point opposite
// it, where the difference jumps between +180 and -180, from passing for a
// return.
constexpr double BRACKET_WINDOW = 10.0;
// Hours searched by planetReturn: two years, twice what any crossing needs.
constexpr int MAX_RETURN_HOURS = 2 * 366 * 24;

// Whether messages are to be given in Hungarian (English before any catalogue
// is loaded).
bool hungarian() {
    return Texts::isLoaded() && Texts::isHungarian();
}

int swephBody(Planet planet) {
    return toSwephPlanet(planet);
}

// The body's longitude in [0, 360): residues below 1e-13 in size count as 0.
double longitudeAt(double julianDay, int body) {
    double lon = std::fmod(Ephemeris::calcUt(julianDay, body, FLAGS_LONGITUDE)[0], 360.0);
    if (std::fabs(lon) < 1e-13) lon = 0.0;
    if (lon < 0) lon += 360.0;
    return lon;
}

// Signed distance of the body from its natal longitude, in (-180, 180].
double differenceAt(double julianDay, int body, double natal) {
    double d = longitudeAt(julianDay, body) - natal;
    d = std::fmod(d, 360.0);
    if (d < 0) d += 360.0;
    if (d > 180.0) d -= 360.0;
    return d;
}

int signOf(double d) {
    return d > 0 ? 1 : (d < 0 ? -1 : 0);
}

double sunLongitude(double julianDay) {
    double lon = std::fmod(Ephemeris::calcUt(julianDay, 0, FLAGS_SPEED)[0], 360.0);
    return lon < 0 ? lon + 360.0 : lon;
}

// Whether the Sun's longitude crossed `target` between a and b (the longitudes
// at the two ends of an interval shorter than a day).
bool crosses(double a, double b, double target) {
    if (a <= b) return a <= target && target <= b;
    return target >= a || target <= b;  // wrapped past 360
}

// The Sun's crossing of `target` refined within [lo, hi] by thirty halvings.
double refineReturn(double target, double lo, double hi) {
    for (int i = 0; i < 30; ++i) {
        double m = (lo + hi) / 2;
        if (crosses(sunLongitude(lo), sunLongitude(m), target))
            hi = m;
        else
            lo = m;
    }
    return (lo + hi) / 2;
}

// The Julian day of a universal-time date-time's fields (Gregorian; whole
// seconds).
double julianDayOf(const DateTime& d) {
    return Ephemeris::julDay(d.year, d.month, d.day, d.hour + d.minute / 60.0 + d.second / 3600.0,
                             1);
}

}  // namespace

double revolutionMeanMotion(Planet planet) {
    switch (planet) {
        case Planet::SUN:
            return 0.98564733;
        case Planet::MOON:
            return 13.17639659;
        case Planet::MERCURY:
            return 4.092337175;
        case Planet::VENUS:
            return 1.60213;
        case Planet::MARS:
            return 0.524166667;
        case Planet::JUPITER:
            return 0.083085781;
        case Planet::SATURN:
            return 0.03346907;
        case Planet::URANUS:
            return 0.01172352;
        case Planet::NEPTUNE:
            return 0.005953704;
        case Planet::PLUTO:
            return 0.00397292;
        case Planet::MOON_ASC_NODE:
            return 0.0529538083;
        case Planet::MOON_DESC_NODE:
            break;
    }
    throw AppError("No returns are calculated for the body " + value(planet));
}

double Calc::calcRevolutionJulDay(Planet planet, int direction, double natalJulianDay,
                                  double startJulianDay, int maxSteps) {
    if (direction != 1 && direction != -1)
        throw AppError("The direction of a return search is +1 or -1, not " +
                       std::to_string(direction));
    const double step = std::max(0.5, 0.1 / revolutionMeanMotion(planet)) * direction;
    const int body = swephBody(planet);
    // The natal longitude is taken with the same flags as every step of the
    // search, so that a start on the natal moment differs from it by exactly 0.
    const double natal = longitudeAt(natalJulianDay, body);

    double t = startJulianDay;
    double d = differenceAt(t, body, natal);
    for (int i = 0;; ++i) {
        if (i >= maxSteps) {
            const std::string body(memberName(planet)), steps = std::to_string(maxSteps);
            throw AppError(
                hungarian() ? "A(z) " + body + " visszatérése a születési hosszúságára " + steps +
                                  " keresési lépésen belül nem található"
                            : "No return of " + body + " to its natal longitude was found within " +
                                  steps + " search steps");
        }
        double t2 = t + step;
        double d2 = differenceAt(t2, body, natal);
        if (signOf(d) != signOf(d2) && std::fabs(d) < BRACKET_WINDOW &&
            std::fabs(d2) < BRACKET_WINDOW) {
            // Halve the bracket down to one second; the sign at its start
            // stays the reference.
            const int startSign = signOf(d);
            while (std::fabs(t2 - t) > ONE_SECOND) {
                double m = (t + t2) / 2;
                if (signOf(differenceAt(m, body, natal)) != startSign)
                    t2 = m;
                else
                    t = m;
            }
            return (t + t2) / 2;
        }
        t = t2;
        d = d2;
    }
}

double Calc::solarReturnJulDay(double natalJulianDay, double startJulianDay) {
    // The Sun's apparent longitude always increases (by 0.95 to 1.02 degrees
    // a day), so its distance from the natal longitude does too near the
    // return. Where that distance is known, exactly, to be negative at one
    // moment, it is negative at every earlier moment near it, and where it
    // is known to be positive, positive at every later one: the search below
    // is the search of calcRevolutionJulDay step for step, but takes such
    // signs without asking the library. Only distances well clear of the
    // library's rounding serve (kClear), and only within the half-day
    // bracket of the return. Anything unusual goes the common way.
    constexpr double kStep = 0.5;  // max(0.5, 0.1 / mean motion) for the Sun
    constexpr double kClear = 1e-9;
    constexpr int kMostSteps = 64;
    const int body = swephBody(Planet::SUN);
    auto common = [&] { return calcRevolutionJulDay(Planet::SUN, 1, natalJulianDay, startJulianDay); };
    const double natal = longitudeAt(natalJulianDay, body);
    auto distance = [&](double t) { return differenceAt(t, body, natal); };

    // The moments of the stepping, summed as it sums them.
    std::array<double, kMostSteps + 2> grid{};
    grid[0] = startJulianDay;
    for (std::size_t j = 1; j < grid.size(); ++j) grid[j] = grid[j - 1] + kStep;
    const double d0 = distance(grid[0]);
    if (!(d0 < 0) || d0 <= -BRACKET_WINDOW) return common();
    // The first step whose end is not behind the natal longitude brackets
    // the return (every step before it lies wholly behind).
    int k = std::clamp(static_cast<int>(-d0 / (0.98 * kStep)), 0, kMostSteps - 1);
    double dk = k == 0 ? d0 : distance(grid[static_cast<std::size_t>(k)]);
    double dk1 = distance(grid[static_cast<std::size_t>(k) + 1]);
    while (dk >= 0) {
        if (k == 0) return common();
        --k;
        dk1 = dk;
        dk = k == 0 ? d0 : distance(grid[static_cast<std::size_t>(k)]);
    }
    while (dk1 < 0) {
        if (++k >= kMostSteps) return common();
        dk = dk1;
        dk1 = distance(grid[static_cast<std::size_t>(k) + 1]);
    }
    if (std::fabs(dk) >= BRACKET_WINDOW || std::fabs(dk1) >= BRACKET_WINDOW) return common();

    double t = grid[static_cast<std::size_t>(k)], t2 = grid[static_cast<std::size_t>(k) + 1];
    // Latest moment known behind, earliest known ahead.
    double behind = dk < -kClear ? t : -1e300;
    double ahead = dk1 > kClear ? t2 : 1e300;
    auto learn = [&](double m, double d) {
        if (d < -kClear && m > behind) behind = m;
        if (d > kClear && m < ahead) ahead = m;
    };
    // Two looks a couple of seconds either side of the straight-line
    // estimate of the return, so that the halving can take most signs as
    // known.
    const double estimate = t + (-dk) / (dk1 - dk) * (t2 - t);
    for (double probe : {estimate - 2.0 / 86400.0, estimate + 2.0 / 86400.0})
        if (probe > t && probe < t2) learn(probe, distance(probe));

    const int startSign = -1;
    while (std::fabs(t2 - t) > ONE_SECOND) {
        const double m = (t + t2) / 2;
        int sign;
        if (m < behind) {
            sign = -1;
        } else if (m > ahead) {
            sign = 1;
        } else {
            const double d = distance(m);
            sign = signOf(d);
            learn(m, d);
        }
        if (sign != startSign)
            t2 = m;
        else
            t = m;
    }
    return (t + t2) / 2;
}

std::vector<RevolutionResult> calcRevolutions(Planet planet, const GeoPosition& position, int count,
                                              int direction, double natalJulianDay,
                                              double startJulianDay) {
    const int body = toSwephPlanet(planet);
    const double natal = Ephemeris::calcUt(natalJulianDay, body, FLAGS_SPEED)[0];
    std::vector<RevolutionResult> results;
    results.reserve(count > 0 ? static_cast<std::size_t>(count) : 0);
    double t = startJulianDay;
    for (int i = 0; i < count; ++i) {
        t = Calc::calcRevolutionJulDay(planet, direction, natalJulianDay, t);
        const bool retrograde = Ephemeris::calcUt(t, body, FLAGS_SPEED)[3] < 0;
        const CuspCollection cusps = Calc::houses(t, position.latitude, position.longitude);
        const int house = NumExtension::toHouse(natal, cusps.houses);
        const int houseWithoutOrb = NumExtension::toHouse(natal, cusps.houses, true);
        RevolutionResult result(t, house, retrograde, house != houseWithoutOrb);
        if (direction == 1)
            results.push_back(result);
        else
            results.insert(results.begin(), result);
        t += direction;  // past the return found, so the next search finds the next one
    }
    return results;
}

int whichSolarYear(const DateTime& birth, const DateTime& date) {
    if (date.month > birth.month || (date.month == birth.month && date.day >= birth.day))
        return date.year;
    return date.year - 1;
}

RevolutionResult Calc::solarRevolution(double natalJulianDay, double targetJulianDay,
                                       double latitude, double longitude) {
    const double natalSun = Ephemeris::calcUt(natalJulianDay, 0, FLAGS_SPEED)[0];
    const DateTime birth = DoubleExtension::toDateTime(natalJulianDay);
    const DateTime target = DoubleExtension::toDateTime(targetJulianDay);
    const int year = whichSolarYear(birth, target);
    // The birthday of that year; a 29 February carries into 1 March of a
    // common year.
    const DateTime birthday =
        DateTime::utc(year, birth.month, birth.day, birth.hour, birth.minute, birth.second);
    const double start = julianDayOf(birthday) - 2.0;
    const double t = solarReturnJulDay(natalJulianDay, start);
    const CuspCollection cusps = Calc::houses(t, latitude, longitude);
    return RevolutionResult(t, NumExtension::toHouse(natalSun, cusps.houses), false, false);
}

double Calc::planetReturn(double longitude, double startJulianDay) {
    double target = std::fmod(longitude, 360.0);
    if (target < 0) target += 360.0;
    double t = startJulianDay;
    double a = sunLongitude(t);
    for (int i = 0; i < MAX_RETURN_HOURS; ++i) {
        double b = sunLongitude(t + ONE_HOUR);
        if (crosses(a, b, target)) return refineReturn(target, t, t + ONE_HOUR);
        a = b;
        t += ONE_HOUR;
    }
    throw AppError("The Sun does not reach " + std::to_string(target) +
                   " degrees within two years of the start moment");
}

std::vector<double> Calc::quarters(int year) {
    return {planetReturn(0, Ephemeris::julDay(year, 3, 1, 0.0, 1)),
            planetReturn(90, Ephemeris::julDay(year, 6, 1, 0.0, 1)),
            planetReturn(180, Ephemeris::julDay(year, 9, 1, 0.0, 1)),
            planetReturn(270, Ephemeris::julDay(year, 12, 1, 0.0, 1))};
}

}  // namespace nb

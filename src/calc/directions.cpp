#include "calc/directions.h"

#include <cmath>

#include "calc/calc.h"
#include "calc/ephemeris.h"
#include "core/app.h"

namespace nb {

namespace {

// Position within its sign, [0, 30).
double inSign(double longitude) {
    double r = std::fmod(longitude, 30.0);
    return r < 0 ? r + 30.0 : r;
}

// Distance of two positions within their signs, taken around the sign: 29.9
// of one sign and 0.1 of the next are 0.2 apart.
double withinSignDistance(double a, double b) {
    double d = std::fabs(inSign(a) - inSign(b));
    return std::min(d, 30.0 - d);
}

bool isNode(Planet p) { return p == Planet::MOON_ASC_NODE || p == Planet::MOON_DESC_NODE; }

}  // namespace

PrimaryDirectionResult Directions::primary(double latitude, double longitude,
                                           const std::vector<PlanetInfoPtr>& planets,
                                           double natalJulianDay, double targetJulianDay,
                                           char houseSystem) {
    const double orb = App::settings.orbises.primaryDirection;
    const double sidereal = Ephemeris::sidTime(natalJulianDay);
    const double eps = Ephemeris::calcUt(targetJulianDay, Ephemeris::ECL_NUT, Ephemeris::FLG_SWIEPH)[0];
    const double arc = (targetJulianDay - natalJulianDay) / TROPICAL_YEAR_DAYS * NAIBOD_KEY;
    // Passed on unreduced: the house calculation brings it into range.
    const double armc = sidereal * 15.0 + longitude;

    PrimaryDirectionResult r;
    r.julianDay = targetJulianDay;
    r.days = targetJulianDay - natalJulianDay;
    const auto direct = Ephemeris::housesArmc(armc + arc, latitude, eps, houseSystem);
    const auto converse = Ephemeris::housesArmc(armc - arc, latitude, eps, houseSystem);
    r.directAsc = direct[0];
    r.directMC = direct[1];
    r.converseAsc = converse[0];
    r.converseMC = converse[1];

    struct Angle {
        double longitude;
        std::vector<PrimaryDirectionListItem>* list;
    };
    const Angle angles[] = {{r.directMC, &r.directions.directMC},
                            {r.directAsc, &r.directions.directASC},
                            {r.converseMC, &r.directions.converseMC},
                            {r.converseAsc, &r.directions.converseASC}};
    // The first pass finds the aspects of whole multiples of 30 degrees, the
    // second (15 degrees on) the semisquare and the sesquisquare.
    for (double offset : {0.0, 15.0}) {
        for (const auto& planet : planets) {
            if (!planet || isNode(planet->planet)) continue;
            for (const Angle& angle : angles) {
                if (withinSignDistance(offset + angle.longitude, planet->longitude) > orb) continue;
                auto body = std::make_shared<AstroObject>("o", angle.longitude, 0.0, 0.0, 0.0);
                auto found = Calc::aspect(body, planet);
                if (!found) continue;
                angle.list->push_back({planet->planet, found->aspect, targetJulianDay, targetJulianDay});
            }
        }
    }
    return r;
}

}  // namespace nb

/*
 * Casts the chart of the transit moment and compares it body by body with the natal chart.
 * getTransits builds two lists of the same shape, planets then Ascendant and Midheaven, and runs
 * every pair without nodes through transitAspect.
 */
#include "calc/transits.h"

#include <cmath>

#include "calc/calc.h"
#include "base/error.h"
#include "base/texts.h"
#include "models/radix_horoscope.h"
#include "models/time_zone_info.h"

namespace nb {

namespace {

// The orb of a transit; fixed, it does not come from the settings.
constexpr double TRANSIT_ORB = 1.0;

}  // namespace

Aspect transitAspect(double natalLongitude, double transitLongitude) {
    double separation = std::fabs(natalLongitude - transitLongitude);
    // Takes the shorter way round: 350° and 10° differ by 340, which becomes 20. Both longitudes
    // must lie within one circle for this to hold.
    if (separation > 180) separation = 360 - separation;
    for (Aspect aspect : allValues<Aspect>()) {
        if (aspect == Aspect::NONE) continue;
        if (std::fabs(separation - *exactAngle(aspect)) <= TRANSIT_ORB) return aspect;
    }
    return Aspect::NONE;
}

TransitsResult getTransits(const CuspCollection& natalCusps, const DateTime& dateTime,
                           int houseSystem, const std::vector<PlanetInfoPtr>& natalPlanets,
                           const GeoLocation& location, double julianDay,
                           const RadixHoroscope* horoscope) {
    // Checked before any calculation, because the horoscope's time-zone rule is needed below. The
    // Hungarian wording is chosen only once the texts are loaded.
    if (!horoscope)
        throw AppError(Texts::isLoaded() && Texts::isHungarian() ? "A tranzitokhoz nyitott radix horoszkóp kell"
                                                                 : "Transits need an open radix horoscope");

    TransitsResult out;
    out.result = Calc::radix(location.position.latitude, location.position.longitude, houseSystem,
                             julianDay);
    // The result holds its own copy, so it does not depend on the caller's location staying alive.
    out.result->location = std::make_shared<GeoLocation>(location);
    // The place's zone name, position and entered offset under the
    // horoscope's rule.
    out.result->gmt = std::make_shared<TimeZoneInfo>(
        DateTimeExtension::toGMT(dateTime, horoscope->timeZoneType, location));

    std::vector<AstroObjectPtr> natal(natalPlanets.begin(), natalPlanets.end());
    natal.push_back(natalCusps.ASC);
    natal.push_back(natalCusps.MC);
    std::vector<AstroObjectPtr> transit(out.result->planets.begin(), out.result->planets.end());
    transit.push_back(out.result->ASC);
    transit.push_back(out.result->MC);

    // Natal bodies form the outer loop, so the items come grouped by natal body.
    for (const auto& n : natal) {
        if (isLunarNodeGlyph(n->glyph)) continue;
        for (const auto& t : transit) {
            if (isLunarNodeGlyph(t->glyph)) continue;
            const Aspect aspect = transitAspect(n->longitude, t->longitude);
            if (aspect != Aspect::NONE) out.items.push_back({n, t, aspect});
        }
    }
    return out;
}

}  // namespace nb

#include "calc/personars.h"

#include <cmath>

#include "calc/calc.h"
#include "calc/ephemeris.h"
#include "extensions/number.h"

namespace nb {

namespace {

constexpr double TROPICAL_YEAR = 365.24219879;
constexpr int FLAGS_SPEED = 258;

}  // namespace

void PersonarMap::set(const std::string& glyph, const PersonarResult& result) {
    for (auto& entry : entries_)
        if (entry.first == glyph) {
            entry.second = result;
            return;
        }
    entries_.emplace_back(glyph, result);
}

const PersonarResult* PersonarMap::find(const std::string& glyph) const {
    for (const auto& entry : entries_)
        if (entry.first == glyph) return &entry.second;
    return nullptr;
}

PersonarMap calcPersonars(const std::vector<PlanetInfoPtr>& planets, double ascendant,
                          double midheaven, double startJulianDay, double latitude,
                          double longitude) {
    PersonarMap result;
    // The points in the order they are checked each day.
    std::vector<std::pair<std::string, double>> points;
    points.emplace_back("n", ascendant);
    points.emplace_back("o", midheaven);
    for (const auto& p : planets) points.emplace_back(p->glyph, p->longitude);

    // The Sun at the start of each day; the end of one day is the start of
    // the next, so each day's position is asked for once.
    double sunAtT = Ephemeris::calcUt(startJulianDay, 0, FLAGS_SPEED)[0];
    for (int day = 0; startJulianDay + day <= startJulianDay + TROPICAL_YEAR; ++day) {
        const double t = startJulianDay + day;
        const double s0 = sunAtT;
        const double s1 = Ephemeris::calcUt(t + 1.0, 0, FLAGS_SPEED)[0];
        sunAtT = s1;
        for (const auto& [glyph, natal] : points) {
            if (!NumExtension::isDegBetween(natal, s0, s1)) continue;
            const double span = NumExtension::degDiff(s1, s0);
            const double f = span == 0 ? 0.0 : NumExtension::degDiff(natal, s0) / span;
            const double m = t + f;  // linear within the day
            if (m <= startJulianDay) continue;
            const CuspCollection cusps = Calc::houses(m, latitude, longitude);
            const int house = NumExtension::toHouse(natal, cusps.houses);
            const int houseWithoutOrb = NumExtension::toHouse(natal, cusps.houses, true);
            result.set(glyph, PersonarResult(m, house, houseWithoutOrb != house));
        }
    }
    return result;
}

}  // namespace nb

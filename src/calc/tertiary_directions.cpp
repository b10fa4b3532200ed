/*
 * Turns age into an arc, moves each planet back by it and records which natal planets, or their
 * opposite points, it reaches. signsOfPair adds the signs tied to a pair and also serves
 * solarIngress.
 */
#include "calc/tertiary_directions.h"

#include <algorithm>
#include <cmath>

#include "calc/directions.h"
#include "extensions/number.h"

namespace nb {

namespace {

bool isNode(Planet p) {
    return p == Planet::MOON_ASC_NODE || p == Planet::MOON_DESC_NODE;
}

int signNumber(double longitude) {
    // fmod keeps the sign of its argument, so -10 needs the correction to 350, which gives sign
    // 12.
    double l = std::fmod(longitude, 360.0);
    if (l < 0) l += 360.0;
    return static_cast<int>(std::floor(l / 30.0)) + 1;
}

}  // namespace

std::vector<int> signsOfPair(const PlanetInfo& p, const PlanetInfo& q) {
    std::vector<int> signs{signNumber(p.longitude), signNumber(q.longitude)};
    for (HouseLord lord : allValues<HouseLord>())
        if (planet(lord) == p.planet || planet(lord) == q.planet) signs.push_back(index(lord) + 1);
    for (AnalogicalLord lord : allValues<AnalogicalLord>()) {
        // A sign may have no co-ruler, so the value is tested before use.
        const auto ruler = planet(lord);
        if (ruler && (*ruler == p.planet || *ruler == q.planet)) signs.push_back(index(lord) + 1);
    }
    // unique removes only neighbouring repeats, so the list is sorted first.
    std::sort(signs.begin(), signs.end());
    signs.erase(std::unique(signs.begin(), signs.end()), signs.end());
    return signs;
}

std::vector<TertiaryDirectionResult> Directions::tertiary(const std::vector<PlanetInfoPtr>& planets,
                                                          double natalJulianDay,
                                                          double targetJulianDay) {
    // At age 30 the arc is about 152.19°, which takes a planet at 100° back to 307.81°.
    const double arc =
        (targetJulianDay - natalJulianDay) / TERTIARY_TROPICAL_YEAR * TERTIARY_ARC_PER_YEAR;
    std::vector<TertiaryDirectionResult> results;
    for (const auto& p : planets) {
        if (isNode(p->planet)) continue;
        const double directed = NumExtension::normalize(p->longitude - arc);
        for (const auto& q : planets) {
            // Besides nodes, only the planet itself is skipped; a pair is tested in both orders,
            // since either planet can be the directed one.
            if (q == p || isNode(q->planet)) continue;
            if (NumExtension::degDiff(directed, q->longitude) <= TERTIARY_TOLERANCE) {
                results.push_back(
                    {AspectInfo::create(Aspect::CONJUNCTION, p, q), signsOfPair(*p, *q)});
                continue;
            }
            const double opposite = NumExtension::normalize(q->longitude + 180.0);
            if (NumExtension::degDiff(directed, opposite) <= TERTIARY_TOLERANCE)
                results.push_back(
                    {AspectInfo::create(Aspect::OPPOSITION, p, q), signsOfPair(*p, *q)});
        }
    }
    return results;
}

}  // namespace nb

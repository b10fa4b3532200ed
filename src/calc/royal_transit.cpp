#include "calc/royal_transit.h"

#include <optional>
#include <set>
#include <span>
#include <string>

#include "calc/calc.h"

namespace nb {

namespace {

constexpr Planet SUN_TO_PLUTO[] = {
    Planet::SUN,     Planet::MOON,   Planet::MERCURY, Planet::VENUS,   Planet::MARS,
    Planet::JUPITER, Planet::SATURN, Planet::URANUS,  Planet::NEPTUNE, Planet::PLUTO};

bool isSunToPluto(Planet p) {
    return index(p) <= index(Planet::PLUTO);
}

// The stars of the list that stand exactly conjunct the body: a conjunction by
// the aspect test (within the fixed-star orb) with a deviation of at most 1°.
std::vector<FixedStarObjectPtr> exactlyConjunct(const std::vector<FixedStarObjectPtr>& stars,
                                                const PlanetInfoPtr& body) {
    std::vector<FixedStarObjectPtr> found;
    for (const auto& star : stars) {
        const auto aspect = Calc::aspect(star, body);
        if (aspect && aspect->aspect == Aspect::CONJUNCTION && aspect->isExact)
            found.push_back(star);
    }
    return found;
}

}  // namespace

RoyalTransitResult getRoyalTransit(const std::vector<FixedStarObjectPtr>& natalFixedStars,
                                   const std::vector<PlanetInfoPtr>& natalPlanets,
                                   double julianDay) {
    RoyalTransitResult out;
    out.planets = Calc::planetPositions(julianDay, nullptr, std::span<const Planet>(SUN_TO_PLUTO));
    const auto transitStars = Calc::fixedStars(julianDay);

    // The stars conjunct each transit planet do not depend on the natal
    // planet: find them once per transit planet.
    std::vector<std::vector<FixedStarObjectPtr>> starsOfTransit;
    starsOfTransit.reserve(out.planets.size());
    for (const auto& t : out.planets) starsOfTransit.push_back(exactlyConjunct(transitStars, t));

    std::set<std::string> seen;
    auto collect = [&](const std::vector<FixedStarObjectPtr>& stars) {
        for (const auto& star : stars)
            if (seen.insert(star->name).second) out.fixedStars.push_back(star);
    };

    for (const auto& n : natalPlanets) {
        if (!isSunToPluto(n->planet)) continue;
        std::optional<std::vector<FixedStarObjectPtr>> natalStars;
        for (std::size_t i = 0; i < out.planets.size(); ++i) {
            const auto& t = out.planets[i];
            const auto aspect = Calc::aspect(n, t);
            collect(starsOfTransit[i]);
            if (!aspect || !aspect->isExact) continue;
            if (!natalStars) natalStars = exactlyConjunct(natalFixedStars, n);
            if (natalStars->empty() && starsOfTransit[i].empty()) continue;
            out.items.push_back({n, *natalStars, t, starsOfTransit[i], *aspect});
        }
    }
    return out;
}

}  // namespace nb

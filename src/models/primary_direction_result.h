#pragma once
// Primary directions of one moment: the four directed angles and the natal
// planets each of them aspects.
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "base/enums.h"

namespace nb {

// One aspect of a directed angle to a natal planet, holding from its first
// to its last day. Items are equal when planet and aspect are; the days take
// no part.
struct PrimaryDirectionListItem {
    Planet planet = Planet::SUN;
    Aspect aspect = Aspect::NONE;
    double startJulianDay = 0;
    double endJulianDay = 0;

    bool operator==(const PrimaryDirectionListItem& o) const {
        return planet == o.planet && aspect == o.aspect;
    }
    std::size_t hashCode() const {
        return std::hash<int>()(index(planet)) * 31u + std::hash<int>()(index(aspect));
    }
    // The aspect's glyph, then the planet's ("MA": conjunction of the Sun).
    std::string toString() const { return value(aspect) + value(planet); }
};

// The aspects of the direct Midheaven, direct Ascendant, converse Midheaven
// and converse Ascendant.
struct PrimaryDirectionList {
    std::vector<PrimaryDirectionListItem> directMC;
    std::vector<PrimaryDirectionListItem> directASC;
    std::vector<PrimaryDirectionListItem> converseMC;
    std::vector<PrimaryDirectionListItem> converseASC;

    bool isEmpty() const {
        return directMC.empty() && directASC.empty() && converseMC.empty() && converseASC.empty();
    }
};

struct PrimaryDirectionResult {
    double julianDay = 0;  // the moment evaluated, universal time
    double days = 0;       // days since birth
    double directMC = 0;
    double directAsc = 0;
    double converseMC = 0;
    double converseAsc = 0;
    PrimaryDirectionList directions;

    bool isEmpty() const { return directions.isEmpty(); }
    bool isNotEmpty() const { return !isEmpty(); }
};

}  // namespace nb

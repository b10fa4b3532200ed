#pragma once
// Process-wide astrological tables: the default orbs and the fixed stars
// placed in every chart.
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "base/enums.h"
#include "base/json.h"

namespace nb {

// Orbs in degrees for each aspect (Aspect::NONE has none).
using AspectOrbs = std::map<Aspect, double>;

// An orb table: per body glyph ("n", "o", "A" to "L") the orbs of the aspects,
// the cusp orbs, the fixed-star orb and the primary-direction orb.
struct Orbises {
    // Body glyph -> aspect orbs, in table order (Ascendant, Midheaven, Sun ...).
    std::vector<std::pair<std::string, AspectOrbs>> planets;
    std::map<Cusp, double> cusps;
    double fixedStars = 1;
    double primaryDirection = 0.3;

    // The aspect orbs of a body glyph, or null when the table has none.
    const AspectOrbs* planetOrbs(std::string_view glyph) const;
    AspectOrbs* planetOrbs(std::string_view glyph);

    // {"planets": {"n": {"M": 5, ...}, ...}, "cusps": {"0": 5, "1": 3},
    //  "fixedStars": 1, "primaryDirection": 0.3}: glyph letters and the cusp
    // kinds' text forms as keys.
    Json toMap() const;

    bool operator==(const Orbises&) const = default;
};

// The default orbs. Immutable; shared by every thread.
const Orbises& OrbisDefaults();

// Fixed stars: the name under which the ephemeris catalogue finds the star
// (", " and a designation for a star found by its designation) and the names
// shown for it, the display name first.
struct FixedStarEntry {
    std::string lookupName;
    std::vector<std::string> names;

    bool operator==(const FixedStarEntry&) const = default;
};
using FixedStarTable = std::vector<FixedStarEntry>;

// The 96 built-in fixed stars, in the order in which charts list them.
const FixedStarTable& builtInFixedStars();

// The fixed stars of this thread's charts. It starts with the built-in stars;
// the settings editor replaces its content for the rest of the run. Every
// thread (the birth-time search's workers) has its own copy with the built-in
// content.
inline thread_local FixedStarTable FIXED_STARS = builtInFixedStars();

}  // namespace nb

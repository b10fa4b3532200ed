#pragma once
// One measured aspect between two bodies of a chart.
#include <string>

#include "base/enums.h"
#include "models/astro_object.h"
#include "models/planet_info.h"

namespace nb {

class AspectInfo {
public:
    AstroObjectPtr first;   // as passed to create
    AstroObjectPtr second;  // as passed to create
    double angle = 0;       // separation, [0, 180]
    double deviation = 0;   // distance from the exact angle, [0, 180]
    double ratio = 0;       // 1 exact, falling to 0 at the edge of the orb
    Aspect aspect = Aspect::NONE;
    AstroObjectPtr pairUpper;  // the body from which the other lies 0..180 degrees ahead
    AstroObjectPtr pairLower;
    AstroObjectPtr lower;  // the same body as pairLower
    AstroObjectPtr upper;  // the same body as pairUpper
    AspectDirection direction = AspectDirection::RECENDING;
    DeclinationType declinationType = DeclinationType::NONE;
    bool isExact = false;  // deviation at most 1 degree

    // Measures the pair for the aspect (it does not decide whether the
    // aspect holds: ratio 0 means outside the orb). Reads the orbs of the
    // live settings; AppError when a body's orb map is missing. Never gives
    // NaN: Aspect::NONE has ratio 0, and an orb of 0 at deviation 0 ratio 1.
    static AspectInfo create(Aspect aspect, const AstroObjectPtr& first,
                             const AstroObjectPtr& second, double orbisRatio = 1.0);

    // a when b lies at most 180 degrees ahead of a, otherwise b.
    static const PlanetInfoPtr& getUpper(const PlanetInfoPtr& a, const PlanetInfoPtr& b);

    // The body of the pair that is not p (by identity); pairUpper when p takes
    // no part.
    const AstroObjectPtr& other(const AstroObject* p) const;
    const AstroObjectPtr& other(const AstroObjectPtr& p) const { return other(p.get()); }
    const AstroObjectPtr& otherByGlyph(const std::string& glyph) const;
    bool isParticipateByGlyph(const std::string& glyph) const;
    // Whether the aspect joins exactly these two bodies (by identity, either order).
    bool joins(const AstroObject* a, const AstroObject* b) const;
    bool holds(const AstroObject* p) const { return first.get() == p || second.get() == p; }
};

}  // namespace nb

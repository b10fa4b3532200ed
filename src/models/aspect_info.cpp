/*
 * Builds the record of an aspect between two bodies: which is upper, how far the angle is from
 * exact, how strong the aspect is, whether it is closing, and how the declinations relate. The
 * same half-circle rule orders the pair in create and in getUpper, so both give the same upper
 * body for the same longitudes. The later queries only compare the stored pointers or glyphs.
 */
#include "models/aspect_info.h"

#include <cmath>

#include "base/angles.h"
#include "models/orbs.h"
#include "models/fixed_star_object.h"

namespace nb {

namespace {

double orbOf(const AstroObject& body, Aspect aspect) {
    if (dynamic_cast<const FixedStarObject*>(&body) != nullptr) return Orbs::fixedStar();
    return Orbs::planet(body.glyph, aspect);
}

// True when the body from `a` to `b` (counter-clockwise) is more than 180
// degrees, or not a number: then the second body is the upper one.
bool secondIsUpper(double a, double b) {
    // From 350 to 10 the difference is -340 + 360 = 20, so the first body is upper; from 10 to 350
    // it is 340, so the second is.
    double d = b - a;
    if (a > b) d += 360.0;
    // Written as a negation because a comparison with NaN is false, which makes the result true.
    return !(d <= 180.0);
}

}  // namespace

AspectInfo AspectInfo::create(Aspect aspect, const AstroObjectPtr& first,
                              const AstroObjectPtr& second, double orbisRatio) {
    AspectInfo info;
    info.first = first;
    info.second = second;
    info.aspect = aspect;
    const double a = first->longitude;
    const double b = second->longitude;

    if (secondIsUpper(a, b)) {
        info.pairUpper = second;
        info.pairLower = first;
    } else {
        info.pairUpper = first;
        info.pairLower = second;
    }
    info.upper = info.pairUpper;
    info.lower = info.pairLower;

    info.angle = angles::degDiff(a, b);
    const auto exactOpt = exactAngle(aspect);
    // An aspect without an exact angle is measured against its own angle.
    const double exact = exactOpt ? *exactOpt : info.angle;
    info.deviation = angles::degDiff(info.angle, exact);
    info.isExact = info.deviation <= 1.0;

    if (aspect == Aspect::NONE) {
        info.ratio = 0;  // no aspect, no strength
    } else {
        // Orbs of 8 and 6 with an orbisRatio of 1 give 7, so a deviation of 1.75 yields a ratio of
        // 0.75. Beyond the orb the ratio turns negative and is stored as 0.
        const double orb = (orbOf(*first, aspect) + orbOf(*second, aspect)) / 2.0 * orbisRatio;
        double ratio;
        if (orb > 0)
            ratio = 1.0 - info.deviation / orb;
        else
            ratio = info.deviation == 0 ? 1.0 : 0.0;  // an orb of 0 holds only the exact angle
        info.ratio = (ratio > 0 && !std::isnan(ratio)) ? ratio : 0.0;
    }

    // Direction: approaching when the faster body moves toward the exact angle.
    const bool firstFaster = std::fabs(first->speed) >= std::fabs(second->speed);
    double vF = firstFaster ? a : b;
    const double sF = firstFaster ? first->speed : second->speed;
    double vS = firstFaster ? b : a;
    // Unwraps the pair across 0 degrees so that plain comparison shows which body is ahead: 350
    // and 10 become 350 and 370.
    if (std::fabs(vS - vF) > 180.0) {
        if (vF < vS)
            vF += 360.0;
        else
            vS += 360.0;
    }
    const double separation = angles::degRawDiff(a, b);
    bool approaching = false;
    // Only the sign of the faster body's speed counts. With an exact angle of 0, a faster body at
    // 350 moving forward toward one at 370 is approaching. A separation equal to the exact angle
    // counts as receding.
    if (separation > exact)
        approaching = (vF < vS && sF > 0) || (vF > vS && sF < 0);
    else if (separation < exact)
        approaching = (vF < vS && sF < 0) || (vF > vS && sF > 0);
    info.direction = approaching ? AspectDirection::APPROACHING : AspectDirection::RECENDING;

    const double dP = first->declination, dQ = second->declination;
    // Compares distances from the equator, so 20.5 and -20 are contra-parallel; a declination of 0
    // counts as northern.
    if (std::fabs(std::fabs(dP) - std::fabs(dQ)) <= 1.0)
        info.declinationType =
            ((dP < 0) != (dQ < 0)) ? DeclinationType::CONTRA_PARALLEL : DeclinationType::PARALLEL;
    else
        info.declinationType = DeclinationType::NONE;
    return info;
}

const PlanetInfoPtr& AspectInfo::getUpper(const PlanetInfoPtr& a, const PlanetInfoPtr& b) {
    return secondIsUpper(a->longitude, b->longitude) ? b : a;
}

// Expects a member of the pair: any other pointer gets the upper body.
const AstroObjectPtr& AspectInfo::other(const AstroObject* p) const {
    return pairUpper.get() == p ? pairLower : pairUpper;
}

const AstroObjectPtr& AspectInfo::otherByGlyph(const std::string& glyph) const {
    return pairUpper->glyph == glyph ? pairLower : pairUpper;
}

bool AspectInfo::isParticipateByGlyph(const std::string& glyph) const {
    return pairUpper->glyph == glyph || pairLower->glyph == glyph;
}

bool AspectInfo::joins(const AstroObject* a, const AstroObject* b) const {
    return (first.get() == a && second.get() == b) || (first.get() == b && second.get() == a);
}

}  // namespace nb

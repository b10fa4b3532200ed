#pragma once
// The radix chart and its building blocks: houses, planet positions,
// aspects, fixed stars. Static, stateless and synchronous on the caller's
// thread; the orbs and the node kind are read from the calling thread's live
// settings at every call.
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "core/enums.h"
#include "models/aspect_info.h"
#include "models/calculation_result.h"
#include "models/cusp_collection.h"
#include "models/fixed_star_object.h"
#include "models/planet_info.h"

namespace nb {

class GeoPosition;
class RadixHoroscope;

// The aspects of one fixed star to the Ascendant ("n"), the Midheaven ("o")
// and the planets (their glyphs), in that order.
using FixedStarAspects = std::vector<std::pair<std::string, AspectInfo>>;

struct RadixOptions {
    bool doCalcFixedStars = true;
    bool doCalcMundaneCorrection = true;
};

class Calc {
public:
    Calc() = delete;

    // The chart of a moment (universal time) at a place. `location` and `gmt`
    // of the result are left unset.
    static CalculationResultPtr radix(double latitude, double longitude, int houseSystem,
                                      double julianDay, RadixOptions options = {});
    static CalculationResultPtr radix(const GeoPosition& position, int houseSystem,
                                      double julianDay, RadixOptions options = {});
    // The chart of a horoscope: its birth reading resolved to universal
    // time; `location` and `gmt` set.
    static CalculationResultPtr radixFromHoroscope(const RadixHoroscope& horoscope);

    // Houses and angles; codes 1..3 are the Sun-house systems, every other
    // code names a house system of the library by its letter; an unknown
    // code or a system the library refuses gives Porphyry.
    static CuspCollection houses(double julianDay, double latitude, double longitude,
                                 int houseSystem = 80);

    // Sun to Pluto, the ascending node (mean or true as the settings say)
    // and the descending node opposite it. Without cusps every house is 0.
    // With a filter only its planets are computed.
    static std::vector<PlanetInfoPtr> planetPositions(
        double julianDay, const std::vector<HouseCuspInfo>* cusps = nullptr,
        std::optional<std::span<const Planet>> planets = std::nullopt);

    // The first aspect type whose orb window holds the pair's separation, or
    // none. A fixed star is passed as `a`.
    static std::optional<AspectInfo> aspect(const AstroObjectPtr& a, const AstroObjectPtr& b,
                                            double orbisRatio = 1.0);
    // The aspect list of a chart, inherited conjunctions included.
    static std::vector<AspectInfo> aspects(const std::vector<PlanetInfoPtr>& planets,
                                           const AstroObject& ascendant,
                                           const AstroObject& midheaven);
    static void injectInheritedConjunctions(std::vector<AspectInfo>& aspects);

    // The stars of the fixed-star table at a moment, in table order; a star
    // the catalogue cannot supply is reported on standard output and left out.
    static std::vector<FixedStarObjectPtr> fixedStars(double julianDay);
    // Every star of the table with its aspects to the Ascendant, the
    // Midheaven and the planets, in table order.
    static std::vector<std::pair<FixedStarObjectPtr, FixedStarAspects>> fixedStarsAspects(
        const std::vector<PlanetInfoPtr>& planets, double julianDay, double ascendant,
        double midheaven);
};

}  // namespace nb

#pragma once
// The radix chart and its building blocks: houses, planet positions,
// aspects, fixed stars. Static, stateless and synchronous on the caller's
// thread; the orbs and the node kind are read from the calling thread's live
// settings at every call.
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "models/fate_type_result.h"
#include "models/injured_model_result.h"
#include "models/revolution_result.h"
#include "models/seasonal_division_entry.h"
#include "base/enums.h"
#include "extensions/date_time.h"
#include "models/activation_item.h"
#include "models/aspect_info.h"
#include "models/calculation_result.h"
#include "models/cusp_collection.h"
#include "models/fixed_star_object.h"
#include "models/planet_info.h"
#include "models/scoring_item.h"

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
    // The same for a table given.
    static std::vector<FixedStarObjectPtr> fixedStars(double julianDay, const FixedStarTable& table);
    // This thread's fixed-star table as it stands, as a shared copy that
    // stays the same while the table does.
    static std::shared_ptr<const FixedStarTable> fixedStarTable();
    // Every star of the table with its aspects to the Ascendant, the
    // Midheaven and the planets, in table order. When `chart` is given and
    // holds the stars of this moment and table, its own star objects are
    // taken (and its stars computed, when nobody had read them yet) instead
    // of computing the same stars again.
    static std::vector<std::pair<FixedStarObjectPtr, FixedStarAspects>> fixedStarsAspects(
        const std::vector<PlanetInfoPtr>& planets, double julianDay, double ascendant,
        double midheaven, const CalculationResult* chart = nullptr);

    // ---- rectification (primary_correction.cpp)

    // The ruler and co-ruler of the cusp's sign, the planets standing in its
    // house and, through the natal conjunctions in order, their partners;
    // lunar nodes left out, repeats removed.
    static std::vector<Planet> getHouseAnalogies(const HouseCuspInfo& cusp,
                                                 const std::vector<AspectInfo>& aspects,
                                                 const std::vector<PlanetInfoPtr>& planets);

    // ---- returns (revolutions.cpp)

    // The most steps a return search takes before it gives up. A step is a
    // tenth of a degree of the body's mean motion (at least half a day), so
    // this covers many whole cycles of every body.
    static constexpr int MAX_RETURN_SEARCH_STEPS = 100000;
    // The Julian day of the first return of the body (the Sun to Pluto, or
    // the ascending node) to its natal longitude reached from
    // `startJulianDay` in `direction` (+1 forward, -1 backward), to one
    // second. AppError when no return is found within `maxSteps` steps, for a
    // direction other than +1 or -1 and for the descending node.
    static double calcRevolutionJulDay(Planet planet, int direction, double natalJulianDay,
                                       double startJulianDay,
                                       int maxSteps = MAX_RETURN_SEARCH_STEPS);
    // calcRevolutionJulDay for the Sun, forward: the same moment to the last
    // bit, found with fewer looks at the Sun's place.
    static double solarReturnJulDay(double natalJulianDay, double startJulianDay);
    // The solar return of the solar year that holds the target date, with the
    // house of the natal Sun among the Placidus cusps of the return at the
    // place (degrees, north and east positive).
    static RevolutionResult solarRevolution(double natalJulianDay, double targetJulianDay,
                                            double latitude, double longitude);
    // The moments the Sun reaches 0, 90, 180 and 270 degrees in the year.
    static std::vector<double> quarters(int year);
    // The first moment at or after `startJulianDay` at which the Sun reaches
    // the longitude; AppError when it does not within two years.
    static double planetReturn(double longitude, double startJulianDay);

    // ---- interpretation tables (house_lords.cpp, horoscope_details.cpp,
    // fate_type.cpp, scoring.cpp)

    // House 1..12 → the house of its ruler (with `mundane`, the natural house
    // of the sign the ruler stands in), or nothing when the ruler does not act
    // for the house by the polarity-and-conjunction rule.
    static std::map<int, std::optional<int>> houseLords(
        const std::vector<HouseCuspInfo>& houses, const std::vector<PlanetInfoPtr>& planets,
        const std::vector<AspectInfo>& aspects,
        ConjunctionRule conjunctionRule = ConjunctionRule::HOUSE_AND_ZODIAC, bool mundane = false);
    // Calendar year → the planets activated in it: each planet's degree
    // within its sign read as an age, its complement to 30, and both again
    // every 30 years.
    static std::map<int, ActivationItem> activations(const DateTime& birth,
                                                     const std::vector<PlanetInfoPtr>& planets);

    // The sign of the leading element and modality unless it is the
    // Ascendant's own; nothing when either has no single leader.
    static std::optional<Zodiac> hiddenAsc(Zodiac ascendantSign, const ScoringMap& scoring);
    // The house of the leading life area and phase; nothing without leaders.
    static std::optional<int> hiddenHouse(const ScoringMap& scoring);
    // The Sun or the Moon (first in list order) in house 7, 9, 10 or 11,
    // else the Ascendant.
    static ScoreKey hyleg(const std::vector<PlanetInfoPtr>& planets);
    // The planet in the strongest opposition to the hyleg, else in the
    // strongest square; nodes and axes excluded.
    static std::optional<Planet> anareta(const ScoreKey& hyleg,
                                         const std::vector<AspectInfo>& aspects);
    // Nothing for gender 0 (not given); 1 male, 2 female.
    static std::optional<InjuredModelResult> injuredModel(
        int genderId, const std::vector<PlanetInfoPtr>& planets,
        const std::vector<AspectInfo>& aspects);
    // The house holding the most planets, −1 when that count is shared.
    static int strongestHouse(const std::vector<HouseCuspInfo>& houses);
    // The pairs of leading seasons, texts in the interface language.
    static std::vector<SeasonalDivisionEntry> seasonalDivision(const ScoringMap& scoring);

    // Neptune type or Uranus type by the first of five rules that decides;
    // reads the first points of the live scores and the interface language.
    static FateTypeResult fateType(const std::vector<PlanetInfoPtr>& planets,
                                   const std::vector<HouseCuspInfo>& houses,
                                   const std::vector<AspectInfo>& aspects);

    // The 104 scoring items, plain keys and the same keys with "_2", in
    // their fixed order. Reads the scores and the angular cusp orb of the
    // live settings.
    static ScoringMap scoring(const std::vector<HouseCuspInfo>& houses,
                              const std::vector<PlanetInfoPtr>& planets);
    static const std::vector<std::string>& scoringKeys();
    // The [first, second] points of a body in the live settings.
    static std::pair<int, int> scorePoints(const ScoreKey& body);
    // Books one body into one column (0 the plain keys, 2 the "_2" keys):
    // its sign's divisions and, for planets, the quarter and hemispheres.
    static void _addScore(const std::vector<HouseCuspInfo>& houses, ScoringMap& items,
                          const ScoreKey& body, int column, int points, int secondPoints,
                          double longitude);
};


}  // namespace nb

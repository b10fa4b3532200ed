#pragma once
// The primary correction of one life event: its solar return, house
// analogies, primary directions and, for each direction, how well the
// directed planet fits the event.
#include <string>
#include <vector>

#include "models/primary_direction_result.h"
#include "models/revolution_result.h"
#include "base/enums.h"
#include "base/json.h"

namespace nb {

// One natal aspect of a directed planet (or of a planet conjunct it), rated
// against the event.
struct PrimaryCorrectionAspect {
    std::string aspect;  // "<directed glyph>  <aspect glyph>  <other planet's text>"
    std::vector<int> analogies;  // the other planet's houses, ascending
    AspectDirection aspectDirection = AspectDirection::EXACT;
    bool isUpper = false;
    bool isWeakReference = false;
    PrimaryDirectionMatchingType matchingType = PrimaryDirectionMatchingType::NONE;
    Planet planet = Planet::SUN;  // whose aspects were searched
    Aspect aspectType = Aspect::NONE;

    // The aspect map, keys in the order of the fields.
    Json toMap() const;
};

struct PrimaryCorrectionDirectionDetail {
    Planet planet = Planet::SUN;  // the natal planet reached
    std::string direction;        // "un", "uo", "Zn" or "Zo"
    Aspect aspect = Aspect::NONE;
    std::vector<PrimaryCorrectionAspect> aspects;
    std::vector<int> analogies;  // the planet's houses, ascending
    PrimaryDirectionMatchingType type = PrimaryDirectionMatchingType::NONE;

    // VALID when the planet itself or one of its aspect maps is valid.
    PrimaryDirectionMatchingType matchingType() const;
    // "uo  S  B": code, aspect glyph, planet glyph.
    std::string toString() const;
};

struct PrimaryCorrectionResult {
    std::vector<Planet> houseAnalogies;
    std::vector<PrimaryCorrectionDirectionDetail> details;  // "un", "uo", "Zn", "Zo"
    PrimaryDirectionResult primaryDirections;
    RevolutionResult solarReturn;

    // The first detail that is VALID or WITH_CONJUNCTION decides; otherwise
    // the last detail's rating, NONE without details.
    PrimaryDirectionMatchingType matchingType() const;
    // The same over the details of one direction, planet and aspect.
    PrimaryDirectionMatchingType getMatchingType(const std::string& direction, Planet planet,
                                                 Aspect aspect) const;
    // Some direction fits the event.
    bool isValid() const;
};

}  // namespace nb

#pragma once
// The mundane correction of a chart: for each house and each axis, what the
// house stands for in the horizon frame (as cast) and in the natural frame
// (the n-th sign from Aries), and whether the two agree.
#include <memory>
#include <optional>
#include <variant>
#include <vector>

#include "base/enums.h"

namespace nb {

// A member of an analogy list: a sign, a house number or a planet.
using Analogy = std::variant<Zodiac, int, Planet>;

struct MundaneCorrectionHouseInfo {
    Zodiac sign = Zodiac::ARIES;
    std::vector<Planet> occupants;  // empty for an axis
    Planet lord = Planet::SUN;
    std::optional<Planet> coLord;
    Zodiac lordSign = Zodiac::ARIES;
    Zodiac lordDecan = Zodiac::ARIES;
    std::optional<Zodiac> coLordSign;
    std::optional<Zodiac> coLordDecan;
    int lordHouse = 0;
    std::optional<int> coLordHouse;
    std::vector<Planet> lordConjunctions;
    std::vector<Planet> coLordConjunctions;
    std::vector<Planet> aspectPairs;        // no repeats
    std::vector<Planet> coLordAspectPairs;  // no repeats
    std::vector<Analogy> analogies;         // no repeats (apart from the axis cross-check's additions)
};

struct MundaneCorrectionHouseSummary {
    MundaneCorrectionHouseInfo natural;
    MundaneCorrectionHouseInfo horizon;
    bool matches = false;
};

// Key of the result map: a house number 1..12 or an axis.
using MundaneCorrectionKey = std::variant<int, Axes>;

class MundaneCorrectionResult {
public:
    // In insertion order: houses 1..12, then ASC, MC, DSC, IC.
    std::vector<std::pair<MundaneCorrectionKey, std::shared_ptr<MundaneCorrectionHouseSummary>>>
        houses;
    bool allHousesMatch = false;
    bool anyAxisMatches = false;

    // The summary of a house or axis; null when absent.
    std::shared_ptr<MundaneCorrectionHouseSummary> find(const MundaneCorrectionKey& key) const {
        for (const auto& [k, v] : houses)
            if (k == key) return v;
        return nullptr;
    }
    // A new result with a new list holding the same summaries and the same flags.
    MundaneCorrectionResult copyWith() const { return *this; }
};

}  // namespace nb

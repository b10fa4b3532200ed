#pragma once
// Small interpretation rules of the horoscope details table: hidden ascendant
// and house, hyleg and anareta, injured model, strongest house and the
// seasonal division.
#include <optional>
#include <string>
#include <vector>

#include "calc/models/injured_model_result.h"
#include "core/enums.h"
#include "core/json.h"
#include "models/aspect_info.h"
#include "models/house_cusp_info.h"
#include "models/planet_info.h"
#include "models/scoring_item.h"

namespace nb {

// One pair of seasons with the sign it stands for.
struct SeasonalDivisionEntry {
    std::string seasons;  // display text, "Spring - Summer"
    Zodiac zodiac = Zodiac::ARIES;
    Json toMap() const;
};

namespace Calc {

// The sign of the leading element and the leading modality, unless that is
// the Ascendant's own sign; nothing when either has no single leader.
std::optional<Zodiac> hiddenAsc(Zodiac ascendantSign, const ScoringMap& scoring);
// The house of the leading life area and phase; nothing without leaders.
std::optional<int> hiddenHouse(const ScoringMap& scoring);
// The Sun or the Moon (first in list order) in house 7, 9, 10 or 11, else the
// Ascendant.
ScoreKey hyleg(const std::vector<PlanetInfoPtr>& planets);
// The planet in the strongest opposition to the hyleg, else in the strongest
// square; nodes and axes excluded.
std::optional<Planet> anareta(const ScoreKey& hyleg, const std::vector<AspectInfo>& aspects);
// Nothing for gender 0 (not given); 1 male, 2 female.
std::optional<InjuredModelResult> injuredModel(int genderId,
                                               const std::vector<PlanetInfoPtr>& planets,
                                               const std::vector<AspectInfo>& aspects);
// The house holding the most planets, −1 when that count is shared.
int strongestHouse(const std::vector<HouseCuspInfo>& houses);
// The pairs of leading seasons, texts in the interface language.
std::vector<SeasonalDivisionEntry> seasonalDivision(const ScoringMap& scoring);

}  // namespace Calc
}  // namespace nb

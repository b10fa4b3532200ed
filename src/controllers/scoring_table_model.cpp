/*
 * Describes the scoring table as data and derives its cell texts and sums from the chart's scoring
 * items. sections() sets out the labels and, in matching order, the keys under which the items are
 * found in the scoring map. rowSum() and columnSum() turn a row or column number into positions in
 * that key list, so labels, keys and index arithmetic have to change together.
 */
#include "controllers/scoring_table_model.h"

#include "base/texts.h"

namespace nb {

std::vector<ScoringSection> ScoringTableModel::sections() {
    const auto& t = Texts::get();
    using K = ScoringSection::Kind;
    // Rows form the outer loop, giving "fire_cardinal", "fire_fixed", "fire_mutable",
    // "earth_cardinal" and so on, twelve keys in the order the sums rely on.
    auto grid = [](std::vector<std::string> rows, std::vector<std::string> columns) {
        std::vector<std::string> keys;
        for (const auto& r : rows)
            for (const auto& c : columns) keys.push_back(r + "_" + c);
        return keys;
    };
    // Labels are translated, keys are not; they are paired by position alone, so reordering one
    // list without the other would put scores under the wrong label.
    return {
        {t.tblElementalDivision(), K::wide, {t.tblCardinal(), t.tblFixed(), t.tblMutable()},
         {t.tblFire(), t.tblEarth(), t.tblAir(), t.tblWater()},
         grid({"fire", "earth", "air", "water"}, {"cardinal", "fixed", "mutable"})},
        {t.tblThermalDivision(), K::shortList, {}, {t.tblPositive(), t.tblNegative()}, {"positive", "negative"}},
        {t.tblSeasonalDivision(), K::shortList, {}, {t.tblSpring(), t.tblSummer(), t.tblAutumn(), t.tblWinter()},
         {"spring", "summer", "autumn", "winter"}},
        {t.tblDirectionalDivision(), K::shortList, {}, {t.tblSouth(), t.tblNorth(), t.tblEast(), t.tblWest()},
         {"south", "north", "east", "west"}},
        {t.tblQuarterlyDivision(), K::shortList, {},
         {t.tblQuarter1(), t.tblQuarter2(), t.tblQuarter3(), t.tblQuarter4()},
         {"quarter_I", "quarter_II", "quarter_III", "quarter_IV"}},
        {t.tblHouseDivision(), K::wide, {t.tblHeel(), t.tblFollower(), t.tblDeclining()},
         {t.tblLife(), t.tblActivity(), t.tblContact(), t.tblTrial()},
         grid({"life", "activity", "contact", "trial"}, {"heel", "follower", "declining"})},
    };
}

std::string ScoringTableModel::glyphs(const ScoringItem& item) {
    std::string s;
    for (const auto& body : item.contributors) s += toString(body);
    return s;
}

std::string ScoringTableModel::gridCellScore(const ScoringItem& item) {
    // Decided by the contributors, not the score: an item with bodies and a score of 0 still shows
    // " (0)".
    if (item.contributors.empty()) return "";
    return " (" + std::to_string(item.score) + ")";
}

std::string ScoringTableModel::pair(int score, int secondScore) {
    return std::to_string(score) + " / " + std::to_string(secondScore);
}

// For a wide section only. Row 2 reads keys 6, 7 and 8, which are the air keys in the elements
// grid; a row outside 0 to 3 makes keys.at() throw.
AstroObjectScore ScoringTableModel::rowSum(const ScoringSection& section, const ScoringMap& scoring, int row) {
    std::vector<const ScoringItem*> items;
    for (int c = 0; c < 3; ++c) items.push_back(&scoring.at(section.keys.at(static_cast<size_t>(row * 3 + c))));
    return AstroObjectScore::sum(items);
}

AstroObjectScore ScoringTableModel::columnSum(const ScoringSection& section, const ScoringMap& scoring, int column) {
    // Pointers into the caller's map, used before this call returns.
    std::vector<const ScoringItem*> items;
    // Steps by the three columns: column 1 reads keys 1, 4, 7 and 10, the "fixed" entries of the
    // elements grid.
    for (int r = 0; r < 4; ++r) items.push_back(&scoring.at(section.keys.at(static_cast<size_t>(r * 3 + column))));
    return AstroObjectScore::sum(items);
}

}  // namespace nb

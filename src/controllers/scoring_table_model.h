#pragma once
// The sections of the scoring table and their cells: two grids (elements by
// modalities, life areas by phases) with row and column sums, and four
// lists (polarity, seasons, directions, quarters), each cell built from the
// scoring items of the chart.
#include <string>
#include <vector>

#include "models/astro_object_score.h"
#include "models/scoring_item.h"

namespace nb {

struct ScoringSection {
    enum class Kind { wide, shortList };
    std::string title;
    Kind kind = Kind::shortList;
    std::vector<std::string> columnLabels;  // wide: three
    std::vector<std::string> rowLabels;     // wide: four; list: one per key
    std::vector<std::string> keys;          // wide: row by row, three a row
};

class ScoringTableModel {
public:
    ScoringTableModel() = delete;

    // The six sections in their order, titles and labels in the active
    // language (not yet upper-cased).
    static std::vector<ScoringSection> sections();

    // The glyph letters of the item's bodies, joined without separator.
    static std::string glyphs(const ScoringItem& item);
    // What follows a grid cell's glyphs: " (score)"; empty without
    // contributors (the cell stays empty).
    static std::string gridCellScore(const ScoringItem& item);
    // "score / secondScore".
    static std::string pair(int score, int secondScore);
    static std::string pair(const AstroObjectScore& s) { return pair(s.score, s.secondScore); }

    // The sums of a grid section's row (over its three columns) and column
    // (over its four rows).
    static AstroObjectScore rowSum(const ScoringSection& section, const ScoringMap& scoring, int row);
    static AstroObjectScore columnSum(const ScoringSection& section, const ScoringMap& scoring, int column);
};

}  // namespace nb

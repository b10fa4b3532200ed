#pragma once
// The rows of the positions table: where the Ascendant, the Midheaven, the
// ten planets and the two nodes stand (with their houses and decans), and
// the twelve house cusps (with their decans).
#include <optional>
#include <string>
#include <vector>

#include "controllers/rich_text.h"
#include "base/enums.h"

namespace nb {

class CalculationResult;

struct PositionRow {
    std::string label;          // a glyph letter, or the house label "IV."
    bool labelIsGlyph = true;   // the label in the glyph font (else the interface font)
    double longitude = 0;
    RichText position;          // the sign glyph and the angle within the sign
    std::optional<int> house;   // none: the row has no house cell
    std::string houseText;      // "I", "2", ... ("" without a house)
    std::string decanGlyph;     // the decan sign's glyph letter
};

class PositionsTableModel {
public:
    PositionsTableModel() = delete;

    // Fourteen rows: the Ascendant ("n") and the Midheaven ("o") in the
    // houses of the cusps, the Sun to Pluto ("A" to "J"), the ascending and
    // descending nodes ("K" and "L", or "y" and "z" under true nodes).
    static std::vector<PositionRow> planetRows(const CalculationResult& chart, MoonNodeType nodes);
    // One row per cusp in the chart's order, labelled "I.", "2.", ...;
    // no house cell.
    static std::vector<PositionRow> houseRows(const CalculationResult& chart);
};

}  // namespace nb

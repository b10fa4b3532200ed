#pragma once
// The cells of the two aspect grids of the aspects table, without drawing:
// the triangular grid of one chart (the Ascendant, the Midheaven and the
// Sun to the ascending node, each pair once) and the square cross grid of
// two charts (every body of the inner chart against every body of the
// outer one, with half the usual orbs). Positions are in whole cells from
// the grid's top-left corner.
#include <optional>
#include <string>
#include <vector>

#include "base/enums.h"
#include "models/aspect_info.h"
#include "models/astro_object.h"
#include "models/planet_info.h"

namespace nb {

class CalculationResult;

struct AspectGridCell {
    enum class Kind { label, aspect, corner };
    Kind kind = Kind::corner;
    int row = 0;
    int column = 0;
    AstroObjectPtr body;              // label: the body named
    std::optional<AspectInfo> info;   // aspect: the pair (Aspect::NONE without an aspect)
};

struct AspectGrid {
    std::vector<AspectGridCell> cells;
    int rows = 0;
    int columns = 0;

    int count(AspectGridCell::Kind kind) const;
    // The cell at a place, or null.
    const AspectGridCell* at(int row, int column) const;

    // The Sun to the ascending node: the bodies of the grids' rows (the
    // descending node has none).
    static const std::vector<Planet>& bodies();

    // The triangular grid: a heading row with the Ascendant and the
    // Midheaven, then one row per body with its pairs to the Ascendant, the
    // Midheaven and the bodies before it, ending in its label. A pair takes
    // the last of the chart's aspects that joins the two glyphs; a pair
    // without one is measured without an aspect.
    static AspectGrid triangular(const CalculationResult& chart);
    // The body of a chart by glyph: "n" the Ascendant, "o" the Midheaven,
    // else the first planet of that glyph; null when there is none.
    static AstroObjectPtr findByGlyph(const std::string& glyph, const CalculationResult& chart);

    // The cross grid: a corner, the inner bodies along the top, the outer
    // bodies down the left; each cell the aspect of the outer body (row)
    // with the inner one (column) with half the orbs, else the pair measured
    // without an aspect.
    static AspectGrid synastry(const std::vector<PlanetInfoPtr>& innerPlanets,
                               const std::vector<PlanetInfoPtr>& outerPlanets, const AstroObjectPtr& innerAsc,
                               const AstroObjectPtr& outerAsc, const AstroObjectPtr& innerMc,
                               const AstroObjectPtr& outerMc);
};

// What an aspect cell shows, as texts.
struct AspectCellTexts {
    bool hasAspect = false;
    std::string glyph;        // the aspect's glyph ("M" to "W"); empty without one
    std::string separation;   // the separation, one decimal: "47.3"
    std::string strength;     // "1.4 (72%)": deviation, one decimal, and strength in per cent
    std::string pairGlyph;    // " " and the glyph of the upper body of the pair
    std::string declination;  // "X" parallel, "Y" contra-parallel, else empty
    bool exact = false;       // bordered (only with an aspect)
    bool approaching = false; // the corner mark (only with an aspect)

    static AspectCellTexts of(const AspectInfo& info, MoonNodeType nodes);
};

// A body's glyph as the tables show it: the ascending node "K" reads "y"
// with true nodes (the descending node "L" reads "z").
std::string shownGlyph(const std::string& glyph, MoonNodeType nodes);

}  // namespace nb

/*
 * Lays out aspect pairs as a flat list of cells that carry their own row and column, and turns a
 * pair into the texts of its cell. triangular reuses the aspects already in a chart, while
 * synastry calculates them anew for two charts; both fill a pair without an aspect through
 * AspectInfo::create with Aspect::NONE. Pairs that cannot be measured for want of a body get no
 * cell, so at can return null inside the grid's bounds.
 */
#include "controllers/aspect_grid.h"

#include "calc/calc.h"
#include "extensions/number.h"
#include "models/calculation_result.h"

namespace nb {

int AspectGrid::count(AspectGridCell::Kind kind) const {
    int n = 0;
    for (const auto& c : cells) n += c.kind == kind;
    return n;
}

// A linear search; the pointer leads into cells and must not be kept once that vector grows or is
// destroyed.
const AspectGridCell* AspectGrid::at(int row, int column) const {
    for (const auto& c : cells)
        if (c.row == row && c.column == column) return &c;
    return nullptr;
}

const std::vector<Planet>& AspectGrid::bodies() {
    static const std::vector<Planet> list = {Planet::SUN,     Planet::MOON,    Planet::MERCURY, Planet::VENUS,
                                             Planet::MARS,    Planet::JUPITER, Planet::SATURN,  Planet::URANUS,
                                             Planet::NEPTUNE, Planet::PLUTO,   Planet::MOON_ASC_NODE};
    return list;
}

namespace {

PlanetInfoPtr planetOf(const std::vector<PlanetInfoPtr>& planets, const std::string& glyph) {
    for (const auto& p : planets)
        if (p && p->glyph == glyph) return p;
    return nullptr;
}

AspectGridCell label(int row, int column, AstroObjectPtr body) {
    AspectGridCell c;
    c.kind = AspectGridCell::Kind::label;
    c.row = row;
    c.column = column;
    c.body = std::move(body);
    return c;
}

AspectGridCell aspect(int row, int column, AspectInfo info) {
    AspectGridCell c;
    c.kind = AspectGridCell::Kind::aspect;
    c.row = row;
    c.column = column;
    c.info = std::move(info);
    return c;
}

}  // namespace

AstroObjectPtr AspectGrid::findByGlyph(const std::string& glyph, const CalculationResult& chart) {
    if (glyph == "n") return chart.ASC;
    if (glyph == "o") return chart.MC;
    return planetOf(chart.planets, glyph);
}

AspectGrid AspectGrid::triangular(const CalculationResult& chart) {
    AspectGrid g;
    const auto& list = bodies();
    // Eleven bodies give 12 rows and 13 columns: the last body's label stands in row 11, column
    // 12.
    g.rows = static_cast<int>(list.size()) + 1;
    g.columns = static_cast<int>(list.size()) + 2;
    g.cells.push_back(label(0, 0, chart.ASC));
    g.cells.push_back(label(0, 1, chart.MC));
    for (int i = 0; i < static_cast<int>(list.size()); ++i) {
        const std::string rowGlyph = nb::value(list[i]);
        const PlanetInfoPtr rowBody = planetOf(chart.planets, rowGlyph);
        // A partner's index is also its column. For Mars, i is 4, so the partners fill columns 0
        // to 5 of row 5 and its label follows in column 6.
        std::vector<std::string> partners = {"n", "o"};
        for (int j = 0; j < i; ++j) partners.push_back(nb::value(list[j]));
        for (int k = 0; k < static_cast<int>(partners.size()); ++k) {
            const std::string& col = partners[k];
            const AspectInfo* found = nullptr;
            // Either body may come first in the stored aspect, so both orders are compared. There
            // is no break, which is what makes the last match win.
            for (const auto& a : chart.aspects) {
                const std::string& f = a.first->glyph;
                const std::string& s = a.second->glyph;
                if ((f == rowGlyph && s == col) || (f == col && s == rowGlyph)) found = &a;
            }
            if (found) {
                g.cells.push_back(aspect(i + 1, k, *found));
            } else if (rowBody) {
                // Measuring a pair needs both bodies; if either is missing, the place stays
                // without a cell.
                if (AstroObjectPtr other = findByGlyph(col, chart))
                    g.cells.push_back(aspect(i + 1, k, AspectInfo::create(Aspect::NONE, rowBody, other)));
            }
        }
        // Added even when rowBody is null, in which case the label has no body.
        g.cells.push_back(label(i + 1, i + 2, rowBody));
    }
    return g;
}

AspectGrid AspectGrid::synastry(const std::vector<PlanetInfoPtr>& innerPlanets,
                                const std::vector<PlanetInfoPtr>& outerPlanets, const AstroObjectPtr& innerAsc,
                                const AstroObjectPtr& outerAsc, const AstroObjectPtr& innerMc,
                                const AstroObjectPtr& outerMc) {
    AspectGrid g;
    std::vector<AstroObjectPtr> inner = {innerAsc, innerMc}, outer = {outerAsc, outerMc};
    for (Planet p : bodies()) {
        // Missing planets are kept as null entries so that an index means the same body in both
        // lists and matches the grid's rows and columns.
        inner.push_back(planetOf(innerPlanets, nb::value(p)));
        outer.push_back(planetOf(outerPlanets, nb::value(p)));
    }
    g.rows = g.columns = static_cast<int>(inner.size()) + 1;
    // A default cell is already a corner at row 0, column 0.
    AspectGridCell corner;
    g.cells.push_back(corner);
    for (int c = 0; c < static_cast<int>(inner.size()); ++c) g.cells.push_back(label(0, c + 1, inner[c]));
    for (int r = 0; r < static_cast<int>(outer.size()); ++r) {
        g.cells.push_back(label(r + 1, 0, outer[r]));
        // The label of a missing body stays, but its row gets no aspect cells.
        if (!outer[r]) continue;
        for (int c = 0; c < static_cast<int>(inner.size()); ++c) {
            if (!inner[c]) continue;
            std::optional<AspectInfo> found = Calc::aspect(outer[r], inner[c], 0.5);
            g.cells.push_back(aspect(r + 1, c + 1, found ? *found : AspectInfo::create(Aspect::NONE, outer[r], inner[c])));
        }
    }
    return g;
}

std::string shownGlyph(const std::string& glyph, MoonNodeType nodes) {
    if (nodes != MoonNodeType::TRUE_NODE) return glyph;
    if (glyph == "K") return "y";
    if (glyph == "L") return "z";
    return glyph;
}

AspectCellTexts AspectCellTexts::of(const AspectInfo& info, MoonNodeType nodes) {
    AspectCellTexts t;
    t.hasAspect = info.aspect != Aspect::NONE;
    t.separation = DoubleExtension::toStringAsFixed(info.angle, 1);
    t.declination = info.declinationType == DeclinationType::PARALLEL          ? "X"
                    : info.declinationType == DeclinationType::CONTRA_PARALLEL ? "Y"
                                                                               : "";
    // Separation and declination are set before this return, so a cell without an aspect still has
    // them; the rest keep their empty or false defaults.
    if (!t.hasAspect) return t;
    t.glyph = nb::value(info.aspect);
    // A deviation of 1.4 and a ratio of 0.72 give "1.4 (72%)".
    t.strength = DoubleExtension::toStringAsFixed(info.deviation, 1) + " (" +
                 DoubleExtension::toStringAsFixed(info.ratio * 100, 0) + "%)";
    if (info.pairUpper) t.pairGlyph = " " + shownGlyph(info.pairUpper->glyph, nodes);
    t.exact = info.isExact;
    t.approaching = info.direction == AspectDirection::APPROACHING;
    return t;
}

}  // namespace nb

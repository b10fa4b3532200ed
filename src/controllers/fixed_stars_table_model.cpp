/*
 * Turns a chart's fixed stars into the rows of two tables and keeps no state of its own. For the
 * first table the list from stars() goes into positionRows(); for the second the pairs from
 * aspects() go into aspectRows(), which crosses them with aspectColumns(). A column and an aspect
 * are matched by the column's key, and both tables build their first cell with starCell().
 */
#include "controllers/fixed_stars_table_model.h"

#include "controllers/table_texts.h"
#include "base/constants.h"
#include "extensions/number.h"
#include "models/calculation_result.h"

namespace nb {

RichText StarAspectCell::text() const {
    RichText r;
    // Without an aspect the other fields are not read, so they may stay at their defaults.
    if (!hasAspect) return r.plain("-");
    r.add({.text = aspectGlyph, .glyph = true, .tone = TextTone::colour, .colour = colour});
    r.plain("\n");
    r.add({.text = deviation, .size = 9});
    return r;
}

StarCell FixedStarsTableModel::starCell(const FixedStarObject& star) {
    StarCell cell;
    cell.name = star.name;
    for (const auto& other : star.otherNames) {
        if (!cell.otherNames.empty()) cell.otherNames += ", ";
        cell.otherNames += other;
    }
    return cell;
}

std::vector<FixedStarObjectPtr> FixedStarsTableModel::stars(const CalculationResult& chart) {
    // The chart's stored stars are used only if they fit both its present moment and this table,
    // so a list left from another moment is not shown.
    if (chart.fixedStars.isOf(chart.julianDay, FIXED_STARS)) return chart.fixedStars.get();
    return Calc::fixedStars(chart.julianDay);
}

std::vector<StarPositionRow> FixedStarsTableModel::positionRows(const std::vector<FixedStarObjectPtr>& stars) {
    std::vector<StarPositionRow> rows;
    rows.reserve(stars.size());
    for (const auto& star : stars) {
        // A null star gets no row, so a row's index can differ from the star's index in the input.
        if (!star) continue;
        rows.push_back({
            .star = starCell(*star),
            .designation = star->designation,
            .position = TableTexts::position(star->longitude, {.showSign = true, .showDecan = true}),
            .rightAscension = DoubleExtension::toAngleString(star->rightAscension),
            .declination = DoubleExtension::toAngleString(star->declination),
        });
    }
    return rows;
}

std::vector<std::pair<FixedStarObjectPtr, FixedStarAspects>> FixedStarsTableModel::aspects(
    const CalculationResult& chart) {
    const double asc = chart.ASC ? chart.ASC->longitude : 0;
    const double mc = chart.MC ? chart.MC->longitude : 0;
    return Calc::fixedStarsAspects(chart.planets, chart.julianDay, asc, mc, &chart);
}

std::vector<StarAspectColumn> FixedStarsTableModel::aspectColumns(MoonNodeType nodes) {
    // These two keys are not values of Planet, so they are put in by hand ahead of the loop.
    std::vector<StarAspectColumn> columns{{"n", "n"}, {"o", "o"}};
    for (Planet p : allValues<Planet>()) {
        // The loop ends here, so this node and whatever the enum lists after it get no column.
        if (p == Planet::MOON_DESC_NODE) break;
        columns.push_back({value(p), TableTexts::planetGlyph(p, nodes)});
    }
    return columns;
}

std::vector<StarAspectRow> FixedStarsTableModel::aspectRows(
    const std::vector<std::pair<FixedStarObjectPtr, FixedStarAspects>>& aspects,
    const std::map<Aspect, Argb>& colours) {
    // The node type changes only a column's title, and cells are found by key. The rows therefore
    // line up with the columns of either node type.
    const auto columns = aspectColumns(MoonNodeType::MEAN);
    std::vector<StarAspectRow> rows;
    rows.reserve(aspects.size());
    for (const auto& [star, found] : aspects) {
        if (!star) continue;
        StarAspectRow row;
        row.star = starCell(*star);
        for (const auto& column : columns) {
            StarAspectCell cell;
            for (const auto& [key, info] : found) {
                if (key != column.key) continue;
                cell.hasAspect = true;
                cell.aspectGlyph = value(info.aspect);
                const auto c = colours.find(info.aspect);
                // An aspect missing from the colour map is drawn in opaque black.
                cell.colour = c != colours.end() ? c->second : 0xFF000000;
                cell.deviation = TableTexts::deviation(info.deviation);
                break;
            }
            // A cell is added even where no aspect was found, so cells[i] always belongs to column
            // i.
            row.cells.push_back(std::move(cell));
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

}  // namespace nb

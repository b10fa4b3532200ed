/*
 * Builds the rows of the positions table from a calculated chart; both lists go through rowOf,
 * which derives the position text and the decan from the longitude alone.
 */
#include "controllers/positions_table_model.h"

#include "controllers/table_texts.h"
#include "extensions/number.h"
#include "models/calculation_result.h"

namespace nb {
namespace {

PositionRow rowOf(std::string label, bool glyph, double longitude, std::optional<int> house) {
    PositionRow row;
    row.label = std::move(label);
    row.labelIsGlyph = glyph;
    row.longitude = longitude;
    row.position = TableTexts::position(longitude);
    row.house = house;
    // Without a house the text stays empty, as in the rows of the cusps.
    if (house) row.houseText = NumExtension::toHouseString(*house);
    row.decanGlyph = value(NumExtension::toDecade(longitude));
    return row;
}

}  // namespace

std::vector<PositionRow> PositionsTableModel::planetRows(const CalculationResult& chart, MoonNodeType nodes) {
    std::vector<PositionRow> rows;
    for (const auto& axis : {chart.ASC, chart.MC}) {
        // A missing axis or planet is skipped rather than left blank, so the rows after it move
        // up.
        if (!axis) continue;
        // An axis has its house worked out from the cusps here, while a planet brings its own.
        rows.push_back(rowOf(axis->glyph, true, axis->longitude, NumExtension::toHouse(axis->longitude, chart.houses)));
    }
    for (const auto& p : chart.planets) {
        if (!p) continue;
        rows.push_back(rowOf(TableTexts::planetGlyph(p->planet, nodes), true, p->longitude, p->house));
    }
    return rows;
}

std::vector<PositionRow> PositionsTableModel::houseRows(const CalculationResult& chart) {
    std::vector<PositionRow> rows;
    for (const auto& cusp : chart.houses)
        rows.push_back(rowOf(NumExtension::toHouseString(cusp.house) + ".", false, cusp.longitude, std::nullopt));
    return rows;
}

}  // namespace nb

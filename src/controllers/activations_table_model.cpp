/*
 * Gets a chart's activations keyed by year and turns them into display rows; since a map iterates
 * in key order, the rows come out by ascending year.
 */
#include "controllers/activations_table_model.h"

#include "calc/calc.h"
#include "base/texts.h"
#include "extensions/number.h"
#include "models/calculation_result.h"

namespace nb {

std::map<int, ActivationItem> ActivationsTableModel::calculate(const DateTime& birth, const CalculationResult& chart) {
    return Calc::activations(birth, chart.planets);
}

std::vector<ActivationRow> ActivationsTableModel::rows(const std::map<int, ActivationItem>& activations) {
    std::vector<ActivationRow> rows;
    rows.reserve(activations.size());
    for (const auto& [year, item] : activations) {
        ActivationRow row;
        row.year = year;
        row.yearText = std::to_string(year);
        row.age = item.age;
        row.ageText = Texts::get().lblAge(item.age);
        // Each planet adds two pieces, its house label as plain text and then its symbol as a
        // glyph; null planets add nothing.
        for (const auto& p : item.planets) {
            if (!p) continue;
            row.planets.plain(NumExtension::toHouseString(p->house) + " ");
            row.planets.glyph(p->glyph + " ");
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

}  // namespace nb

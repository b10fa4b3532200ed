/*
 * Gets the rulers' houses of a chart from Calc under two conjunction rules and turns either result
 * into rows of display text. rows() works from the map alone, so a recalculated chart needs a new
 * calculate() before its rows are built again.
 */
#include "controllers/house_lords_table_model.h"

#include "calc/calc.h"
#include "base/texts.h"
#include "extensions/number.h"
#include "models/calculation_result.h"

namespace nb {

HouseLords HouseLordsTableModel::calculate(const CalculationResult& chart) {
    return {
        .horizon = Calc::houseLords(chart.houses, chart.planets, chart.aspects, ConjunctionRule::HOUSE),
        .mundane = Calc::houseLords(chart.houses, chart.planets, chart.aspects, ConjunctionRule::HOUSE_AND_ZODIAC,
                                    true),
    };
}

std::vector<HouseLordRow> HouseLordsTableModel::rows(const std::map<int, std::optional<int>>& lords) {
    std::vector<HouseLordRow> rows;
    // The map iterates by ascending key, which alone gives the house order; an empty map gives no
    // rows.
    for (const auto& [house, lord] : lords) {
        HouseLordRow row;
        row.house = house;
        row.label = NumExtension::toHouseString(house) + ".";
        row.lordHouse = lord;
        if (lord) {
            row.text = Texts::get().tblInHouse(NumExtension::toHouseString(*lord));
        } else {
            row.text = Texts::get().tblNoRuler();
            row.noRuler = true;
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

}  // namespace nb

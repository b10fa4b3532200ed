#pragma once
// The rows of the house rulers table: for each house the house its ruler
// stands in, among the horizon houses (the chart's cusps, conjunctions
// counted in the same house) and among the mundane houses (the signs as
// houses, conjunctions counted in the same house or sign), or that the house
// has no ruler.
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace nb {

class CalculationResult;

struct HouseLordRow {
    int house = 0;
    std::string label;           // "I.", "2.", ...
    std::optional<int> lordHouse;
    std::string text;            // "In the X. house", or "No ruler"
    bool noRuler = false;        // shown in the disabled colour
};

struct HouseLords {
    std::map<int, std::optional<int>> horizon;
    std::map<int, std::optional<int>> mundane;
};

class HouseLordsTableModel {
public:
    HouseLordsTableModel() = delete;

    static HouseLords calculate(const CalculationResult& chart);
    // Twelve rows in house order.
    static std::vector<HouseLordRow> rows(const std::map<int, std::optional<int>>& lords);
};

}  // namespace nb

#pragma once
// The rows of the activations table: each calendar year in which a planet
// of the chart is activated (its degree within the sign, and that degree's
// complement to 30, read as ages and repeated every 30 years), with the age
// and the planets and their houses.
#include <map>
#include <string>
#include <vector>

#include "controllers/rich_text.h"
#include "models/activation_item.h"

namespace nb {

class CalculationResult;
class DateTime;

struct ActivationRow {
    int year = 0;
    std::string yearText;
    int age = 0;
    std::string ageText;  // "10 years", "10 év"
    RichText planets;     // per planet: its house label and " ", its glyph and " "
};

class ActivationsTableModel {
public:
    ActivationsTableModel() = delete;

    // By year, ascending: the birth reading and the chart's planets (the
    // nodes are left out).
    static std::map<int, ActivationItem> calculate(const DateTime& birth, const CalculationResult& chart);
    static std::vector<ActivationRow> rows(const std::map<int, ActivationItem>& activations);
};

}  // namespace nb

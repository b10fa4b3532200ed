#pragma once
// Tables 4 and 5 of the TABLE tab: the fixed stars at the chart's moment
// with their names, designations, positions, right ascensions and
// declinations; and the same stars crossed with the Ascendant, the
// Midheaven, the Sun to Pluto and the ascending node. Both fill the pane
// below the gap and scroll inside themselves, the heading row and the star
// column kept in place.
#include <vector>

#include "controllers/fixed_stars_table_model.h"
#include "ui/pages/tables/analysis_table.h"
#include "ui/widgets/data_table.h"

namespace nb {

class FixedStarsTable : public AnalysisTable {
public:
    FixedStarsTable();
    DataTable& table() { return *table_; }
    const std::vector<StarPositionRow>& rows() const { return rows_; }

protected:
    void compute(const std::shared_ptr<CalculationResult>& chart) override;
    void render() override;

private:
    DataTable* table_ = nullptr;
    std::vector<StarPositionRow> rows_;
};

class FixedStarsAspectsTable : public AnalysisTable {
public:
    FixedStarsAspectsTable();
    DataTable& table() { return *table_; }
    const std::vector<StarAspectRow>& rows() const { return rows_; }

protected:
    void compute(const std::shared_ptr<CalculationResult>& chart) override;
    void render() override;

private:
    DataTable* table_ = nullptr;
    std::vector<std::pair<FixedStarObjectPtr, FixedStarAspects>> aspects_;
    std::vector<StarAspectRow> rows_;
};

namespace TableWidgets {
// The star cell: the name, and below it the other names in the primary
// colour at size 12.
DataCell starCell(const StarCell& star);
}  // namespace TableWidgets

}  // namespace nb

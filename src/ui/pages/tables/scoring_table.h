#pragma once
// Table 1 of the TABLE tab: how the axes and planets of the chart, weighted
// by their scores, fall into the elements and modalities, the polarities,
// seasons, directions and quarters, and the life areas and phases; two
// grids with row and column sums and four lists, at most 950 wide.
#include <vector>

#include "controllers/scoring_table_model.h"
#include "ui/pages/tables/analysis_table.h"
#include "ui/widgets/data_table.h"

namespace nb {

class ScoringTable : public AnalysisTable {
public:
    ScoringTable();
    // The six sections' tables in their order.
    DataTable& section(int i) { return *tables_.at(static_cast<std::size_t>(i)); }
    const ScoringMap& scoring() const { return scoring_; }

protected:
    void compute(const std::shared_ptr<CalculationResult>& chart) override;
    void render() override;

private:
    std::vector<DataRow> wideRows(const ScoringSection& section) const;
    std::vector<DataRow> listRows(const ScoringSection& section) const;

    Gtk::Box column_{Gtk::ORIENTATION_VERTICAL, 5};
    std::vector<Headline*> headings_;
    std::vector<DataTable*> tables_;
    ScoringMap scoring_;
};

}  // namespace nb

#pragma once
// Table 7 of the TABLE tab: the calendar years in which planets of the
// chart are activated, with the age and the planets and their houses; it
// fills the pane below the gap, its heading row kept while the rows scroll.
#include <map>

#include "models/activation_item.h"
#include "ui/pages/tables/analysis_table.h"
#include "ui/widgets/data_table.h"

namespace nb {

class ActivationsTable : public AnalysisTable {
public:
    ActivationsTable();
    DataTable& table() { return *table_; }
    const std::map<int, ActivationItem>& activations() const { return activations_; }

protected:
    void compute(const std::shared_ptr<CalculationResult>& chart) override;
    void render() override;

private:
    DataTable* table_ = nullptr;
    std::map<int, ActivationItem> activations_;
};

}  // namespace nb

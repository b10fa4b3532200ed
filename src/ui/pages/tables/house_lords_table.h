#pragma once
// Table 2 of the TABLE tab: for each house the house its ruler stands in,
// among the horizon houses and among the mundane houses (the signs as
// houses), or that it has no ruler; the two blocks side by side from a width
// of 470, else one above the other.
#include "controllers/house_lords_table_model.h"
#include "ui/pages/tables/analysis_table.h"
#include "ui/widgets/data_table.h"

namespace nb {

class HouseLordsTable : public AnalysisTable {
public:
    HouseLordsTable();
    DataTable& horizon() { return *horizon_; }
    DataTable& mundane() { return *mundane_; }
    bool sideBySide() const { return blocks_.get_orientation() == Gtk::ORIENTATION_HORIZONTAL; }

protected:
    void compute(const std::shared_ptr<CalculationResult>& chart) override;
    void render() override;
    int layoutFor(int width) const override;
    void applyLayout(int layout) override;

private:
    Gtk::Box blocks_{Gtk::ORIENTATION_VERTICAL, 10};
    Gtk::Box horizonBlock_{Gtk::ORIENTATION_VERTICAL, 0}, mundaneBlock_{Gtk::ORIENTATION_VERTICAL, 0};
    Headline* horizonHeading_ = nullptr;
    Headline* mundaneHeading_ = nullptr;
    DataTable* horizon_ = nullptr;
    DataTable* mundane_ = nullptr;
    HouseLords lords_;
};

}  // namespace nb

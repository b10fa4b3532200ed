#pragma once
// Table 3 of the TABLE tab: where the axes, planets and nodes stand (with
// their houses and decans) and the twelve house cusps (with their decans),
// in two cards side by side from a width of 550, else one above the other.
#include "ui/pages/tables/analysis_table.h"
#include "ui/widgets/data_table.h"

namespace nb {

class PositionsTable : public AnalysisTable {
public:
    PositionsTable();

    DataTable& planets() { return *planets_; }
    DataTable& houses() { return *houses_; }
    // Whether the two cards stand side by side.
    bool sideBySide() const { return cards_.get_orientation() == Gtk::ORIENTATION_HORIZONTAL; }

protected:
    void compute(const std::shared_ptr<CalculationResult>& chart) override;
    void render() override;
    int layoutFor(int width) const override;
    void applyLayout(int layout) override;

private:
    Gtk::Box cards_{Gtk::ORIENTATION_VERTICAL, 0};
    Gtk::Box planetsBlock_{Gtk::ORIENTATION_VERTICAL, 0}, housesBlock_{Gtk::ORIENTATION_VERTICAL, 0};
    Headline* planetsHeading_ = nullptr;
    Headline* housesHeading_ = nullptr;
    DataTable* planets_ = nullptr;
    DataTable* houses_ = nullptr;
};

}  // namespace nb

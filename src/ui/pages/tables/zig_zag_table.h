#pragma once
// Table 9 of the TABLE tab: Saturn with Neptune, Uranus with Jupiter and the
// Sun with Pluto, as sign beside house (positive experience) and as house
// beside sign (negative experience), arrows leading from planet to planet
// down each block; the blocks side by side from a width of 380.
#include <array>

#include "ui/pages/tables/analysis_table.h"
#include "ui/widgets/data_table.h"

namespace nb {

class ZigZagTable : public AnalysisTable {
public:
    ZigZagTable();
    // 0 the positive block, 1 the negative one.
    DataTable& block(int i) { return *tables_.at(static_cast<std::size_t>(i)); }
    bool sideBySide() const { return blocks_.get_orientation() == Gtk::ORIENTATION_HORIZONTAL; }

protected:
    void compute(const std::shared_ptr<CalculationResult>& chart) override;
    void render() override;
    int layoutFor(int width) const override;
    void applyLayout(int layout) override;

private:
    Gtk::Box blocks_{Gtk::ORIENTATION_VERTICAL, 20};
    std::array<Headline*, 2> headings_{};
    std::array<DataTable*, 2> tables_{};
    // The two cards as wide as each other.
    Glib::RefPtr<Gtk::SizeGroup> cards_ = Gtk::SizeGroup::create(Gtk::SIZE_GROUP_HORIZONTAL);
};

}  // namespace nb

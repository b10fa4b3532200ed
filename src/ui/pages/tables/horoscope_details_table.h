#pragma once
// Table 6 of the TABLE tab: the interpretive findings of the chart (with
// the gender prompt of the injured-model row while the gender is not given)
// beside its time data and its other data; the two halves side by side from
// a width of 600, else one above the other.
#include <optional>

#include "controllers/horoscope_details_model.h"
#include "ui/pages/tables/analysis_table.h"
#include "ui/widgets/data_table.h"

namespace nb {

class HoroscopeDetailsTable : public AnalysisTable {
public:
    HoroscopeDetailsTable();
    DataTable& summary() { return *summary_; }
    DataTable& time() { return *time_; }
    DataTable& other() { return *other_; }
    bool sideBySide() const { return halves_.get_orientation() == Gtk::ORIENTATION_HORIZONTAL; }
    const std::optional<HoroscopeFindings>& findings() const { return findings_; }

protected:
    void compute(const std::shared_ptr<CalculationResult>& chart) override;
    void render() override;
    int layoutFor(int width) const override;
    void applyLayout(int layout) override;

private:
    Gtk::Box halves_{Gtk::ORIENTATION_VERTICAL, 20};
    Gtk::Box left_{Gtk::ORIENTATION_VERTICAL, 0}, right_{Gtk::ORIENTATION_VERTICAL, 0};
    Headline* summaryHeading_ = nullptr;
    Headline* timeHeading_ = nullptr;
    Headline* otherHeading_ = nullptr;
    DataTable* summary_ = nullptr;
    DataTable* time_ = nullptr;
    DataTable* other_ = nullptr;
    // Kept while a chart is missing (the previous findings stay).
    std::optional<HoroscopeFindings> findings_;
};

}  // namespace nb

#pragma once
// The synodic lunations page without its widgets: the moments of a calendar
// year at which the Moon stands at its natal elongation from the Sun, cast
// for the birth place; a chosen row shows that moment's chart around the
// radix, chosen again the radix alone.
//
// The year is scanned on a worker thread; the page is busy meanwhile. When
// a year change leaves the selected row beyond the new year's list (twelve
// lunations after a year of thirteen), nothing is selected and the chart
// returns to the radix.
#include <optional>
#include <string>
#include <vector>

#include "models/synodic_lunations_result.h"
#include "controllers/page_worker.h"
#include "controllers/result_page_model.h"

namespace nb {

class SynodicLunationsPageModel : public ResultPageModel {
public:
    struct Side {
        std::string house;       // in the lunation chart
        std::string sign;        // glyph letter
        std::string natalHouse;  // among the natal cusps
    };
    struct Row {
        std::string day;     // "MM. DD."
        std::string time;    // HHmmss in the birth place's zone
        std::string offset;  // " (+1:00)" while that zone's offset is positive
        Side sun, moon;
        std::string polarity;  // "+" or "-"
    };

    SynodicLunationsPageModel();

    int year() const { return year_; }
    // Another year: its lunations, the row selected before shown again.
    void setYear(int year);
    // The stepper's verb: `by` years on.
    void step(int by) { setYear(year_ + by); }
    void setToCurrentYear();
    static int currentYear();

    const std::vector<SynodicLunationsResult>& results() const { return results_; }
    std::vector<Row> rows() const;
    int selectedIndex() const { return selected_; }
    const CalculationResultPtr& lunationChart() const { return lunationChart_; }
    bool isBusy() const { return worker_.isBusy(); }

    // A tap on a row: its lunation, or the radix when it was the one shown.
    void tapRow(int row);
    // The lunation at `index` around the radix, or the radix alone for -1
    // (and for an index outside the list).
    void showSynodicLunation(int index);

    void calculate();

protected:
    void horoscopeChanged() override;

private:
    void apply(int year, std::vector<SynodicLunationsResult> list);

    int year_;
    std::vector<SynodicLunationsResult> results_;
    int selected_ = -1;
    CalculationResultPtr lunationChart_;
    GeoLocation location_;  // the birth place of the horoscope the list belongs to
    PageWorker worker_;
};

}  // namespace nb

#pragma once
// The aspects table without its widgets: which chart's aspects the
// triangular grid shows, the three-segment chooser (inner chart, outer
// chart, the cross grid of both) that also sets the chart's paint mode, and
// the grid's place in the pane. Its subscriptions (the manager's changes
// and switches, the bus) end with it.
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "base/events.h"

namespace nb {

class CalculationResult;
class Horoscope;

class AspectsTableController {
public:
    // `redraw` writes the present state into the table's widgets.
    explicit AspectsTableController(std::function<void()> redraw);
    ~AspectsTableController();
    AspectsTableController(const AspectsTableController&) = delete;
    AspectsTableController& operator=(const AspectsTableController&) = delete;

    // The chart of the triangular grid.
    const std::shared_ptr<CalculationResult>& result() const { return result_; }
    // The chooser's segment: the index of a paint mode (inner-outer,
    // outer-inner, separated).
    int segment() const { return segment_; }
    // A new segment (the user's pick, or the chart's mode after
    // the chart's change); a change runs the reaction: the grid's chart,
    // the chart's paint mode (and a synastry's own), the chart's change.
    void selectSegment(int segment);

    // The chooser is shown while the chart holds two charts.
    static bool showsChooser();
    // The cross grid instead of the triangular one.
    bool showsCrossGrid() const;
    // The chooser's labels: the two charts', then "synastry" in lower case.
    static std::array<std::string, 3> chooserLabels();
    // The inner and outer charts of the cross grid.
    static std::pair<std::shared_ptr<CalculationResult>, std::shared_ptr<CalculationResult>> crossCharts();
    // Space above the grid: below the tab header, and below the chooser too.
    static int topMargin();

private:
    static std::shared_ptr<CalculationResult> chosenFor(const std::shared_ptr<Horoscope>& h);
    static std::shared_ptr<CalculationResult> currentRadixResult();
    void onEvent(const Event& e);

    std::function<void()> redraw_;
    std::shared_ptr<CalculationResult> result_;
    int segment_ = 0;
    Subscription onChange_, onSwitch_, onChartChange_, onEvent_;
};

}  // namespace nb

#pragma once
// A bar chart of stacked bars without a toolkit: what each bar holds, how
// the chart is laid out in a box of a given size and which bar a point
// hits. The widget (ui/widgets/stacked_bar_chart.h) only paints this.
//
// Each bar rises from 0 to its total; its lower part is a stack of parts
// (each with its own colour), the rest up to the total has the bar's own
// colour. The vertical axis runs from 0 to `axisMax` with a dashed line at
// each of `gridLines`, labelled at the left; some bars carry a label under
// them.
#include <optional>
#include <string>
#include <vector>

#include "extensions/color.h"

namespace nb {

struct StackedBar {
    double total = 0;
    std::vector<double> parts{};      // sizes from the bottom up
    std::vector<Argb> partColours{};  // one per part
    Argb colour = 0xFF59B6F2;         // the rest of the bar
    std::string label{};              // under the bar; empty: none
    std::string tooltipTitle{};       // the first line of its tooltip
    std::string tooltipText{};        // the second line
    bool operator==(const StackedBar&) const = default;
};

struct StackedBarChartData {
    std::vector<StackedBar> bars;
    double axisMax = 1;
    std::vector<int> gridLines;  // values with a dashed line and a label
    bool operator==(const StackedBarChartData&) const = default;
};

struct ChartRect {
    double x = 0, y = 0, width = 0, height = 0;
    bool operator==(const ChartRect&) const = default;
};

class StackedBarChartLayout {
public:
    static constexpr double AXIS_WIDTH = 28;     // the value labels at the left
    static constexpr double LABEL_HEIGHT = 18;   // the labels under the bars
    static constexpr double TOP_MARGIN = 6;

    StackedBarChartLayout(const StackedBarChartData& data, double width, double height);

    const ChartRect& plot() const { return plot_; }
    // The width of a bar: the box's width / 1.5 / the number of bars.
    double barWidth() const { return barWidth_; }
    // The bar's rectangle from 0 up to `value` (its total, or a part's top).
    ChartRect barUpTo(int index, double value) const;
    double xCentre(int index) const;
    // The height on screen of a value of the axis.
    double yOf(double value) const;
    // The bar whose slot holds the point; none outside the plot.
    std::optional<int> hit(double x, double y) const;

private:
    const StackedBarChartData& data_;
    ChartRect plot_;
    double barWidth_ = 0;
    double slot_ = 0;
};

// Interpolates the bars of two charts (for the chart's animation): totals
// and parts move from `from` to `to` by t in [0, 1]; colours and labels are
// the new ones. Bars that `from` lacks rise from 0.
StackedBarChartData interpolate(const StackedBarChartData& from, const StackedBarChartData& to, double t);

}  // namespace nb

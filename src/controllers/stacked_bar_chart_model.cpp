/*
 * Computes the geometry of a stacked bar chart, with y growing downwards, and blends two charts
 * for animation. The constructor fixes the plot area and the slot and bar widths, which the other
 * methods read. The layout only refers to its data, so the data must outlive it.
 */
#include "controllers/stacked_bar_chart_model.h"

#include <algorithm>
#include <cmath>

namespace nb {

StackedBarChartLayout::StackedBarChartLayout(const StackedBarChartData& data, double width, double height)
    : data_(data) {
    plot_ = {AXIS_WIDTH, TOP_MARGIN, std::max(0.0, width - AXIS_WIDTH),
             std::max(0.0, height - TOP_MARGIN - LABEL_HEIGHT)};
    const auto n = static_cast<double>(std::max<std::size_t>(1, data.bars.size()));
    slot_ = plot_.width / n;
    // A box 300 wide with 10 bars has slots of 27.2 and bars of 20; below a width of 84 the slot
    // caps the bar.
    barWidth_ = std::min(slot_, width / 1.5 / n);
}

double StackedBarChartLayout::xCentre(int index) const { return plot_.x + (index + 0.5) * slot_; }

double StackedBarChartLayout::yOf(double value) const {
    const double max = data_.axisMax > 0 ? data_.axisMax : 1;
    return plot_.y + plot_.height * (1 - std::clamp(value / max, 0.0, 1.0));
}

ChartRect StackedBarChartLayout::barUpTo(int index, double value) const {
    const double top = yOf(value), bottom = yOf(0);
    return {xCentre(index) - barWidth_ / 2, top, barWidth_, bottom - top};
}

std::optional<int> StackedBarChartLayout::hit(double x, double y) const {
    // The label strip under the plot still counts as a hit, while the right edge is already
    // outside.
    if (data_.bars.empty() || x < plot_.x || x >= plot_.x + plot_.width || y < plot_.y ||
        y > plot_.y + plot_.height + LABEL_HEIGHT)
        return std::nullopt;
    const int i = static_cast<int>((x - plot_.x) / slot_);
    return std::clamp(i, 0, static_cast<int>(data_.bars.size()) - 1);
}

StackedBarChartData interpolate(const StackedBarChartData& from, const StackedBarChartData& to, double t) {
    t = std::clamp(t, 0.0, 1.0);
    // Copying the new chart fixes the number of bars and parts, so bars only the old chart has
    // vanish at once.
    StackedBarChartData out = to;
    out.axisMax = from.axisMax + (to.axisMax - from.axisMax) * t;
    for (std::size_t i = 0; i < out.bars.size(); ++i) {
        const StackedBar* old = i < from.bars.size() ? &from.bars[i] : nullptr;
        StackedBar& bar = out.bars[i];
        const double oldTotal = old ? old->total : 0;
        bar.total = oldTotal + (to.bars[i].total - oldTotal) * t;
        for (std::size_t k = 0; k < bar.parts.size(); ++k) {
            const double was = old && k < old->parts.size() ? old->parts[k] : 0;
            bar.parts[k] = was + (to.bars[i].parts[k] - was) * t;
        }
    }
    return out;
}

}  // namespace nb

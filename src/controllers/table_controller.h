#pragma once
// What every analysis table shares: the chart it reads, when it reads it
// again, and the two-segment result switcher shown above a table while the
// shared chart holds two charts.
//
// A table that keeps computed values owns a TableController: it computes
// once at construction and again on the chart's change and "frame.closed"
// (each a later turn of the loop than its publication); destroying the
// controller ends that.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "base/events.h"

namespace nb {

class CalculationResult;

class TableController {
public:
    using Compute = std::function<void(const std::shared_ptr<CalculationResult>& chart)>;

    explicit TableController(Compute compute);

    // Computes from chart() now.
    void recompute();

    // The chart the tables read: the shared chart controller's current
    // result, else the current radix horoscope's; null with nothing open.
    static std::shared_ptr<CalculationResult> chart();

    // ---- result switcher
    // Shown while the shared chart is a synastry.
    static bool showsSwitcher();
    // The selected segment: the paint mode's position (inner-outer 0,
    // outer-inner 1, separated 2) limited to 0..1.
    static int switcherValue();
    // The two segment labels: "radix" and the chart title in lower case for
    // a radix horoscope; the names of the two charts for a synastry ("Unnamed"
    // for an empty one).
    static std::pair<std::string, std::string> switcherLabels();
    // The reaction to a new segment value (none counts as 0; limited to
    // 0..1): the chart's paint mode becomes inner-outer or outer-inner, then
    // the chart's change is published. Never writes the synastry's own mode.
    static void selectSegment(std::optional<int> value);

private:
    Compute compute_;
    Subscription chartChanges_, events_;
};

}  // namespace nb

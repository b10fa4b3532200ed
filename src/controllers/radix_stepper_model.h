#pragma once
// The radix stepper without its widgets: the step buttons of a window
// width, their two lines, and the step itself, which moves the birth time
// of the current radix chart, marks it modified and recalculates it at once.
#include <optional>
#include <string>
#include <vector>

#include "extensions/date_time.h"

namespace nb {

enum class StepUnit { day, hour, minute, second };

struct RadixStep {
    StepUnit unit = StepUnit::second;
    int count = 1;         // 1 or 10 units
    bool forward = true;

    // The step in seconds: +864000 for ten days forward ... -1 for a second back.
    long long seconds() const;
    // "+ 10", "- 1": the sign, a blank and the number of units.
    std::string countText() const;
    // The unit in the active language, after two blanks ("  nap").
    std::string unitText() const;

    bool operator==(const RadixStep&) const = default;
};

class RadixStepperModel {
public:
    RadixStepperModel() = delete;

    // The places of the row, left to right; none is a divider. Above 800
    // pixels (Widths::stepperAllButtons) the ±10 and ±1 steps of every unit
    // with a divider between units; otherwise the ±1 steps only, the day
    // and hour steps together.
    static std::vector<std::optional<RadixStep>> layout(int windowWidth);
    // The same by the rule's answer: all sixteen steps, or only the ±1 ones.
    static std::vector<std::optional<RadixStep>> places(bool allButtons);

    // The birth reading moved by whole seconds, counted in the calendar of
    // the horoscope (1 Gregorian, 0 Julian): the wall-clock reading moves by
    // exactly that much across month and year ends, whatever the clocks of
    // the place did meanwhile.
    static DateTime stepped(const DateTime& reading, long long seconds, int calendarType);

    // One press: the current radix chart's birth time moves by the step and
    // the chart is marked modified, then recalculated (its change announced).
    // A failing calculation raises its error; the new time and the mark stay,
    // and the chart keeps its earlier result. Nothing without a current radix
    // chart (a synastry, or nothing open).
    static void step(long long seconds);
};

}  // namespace nb

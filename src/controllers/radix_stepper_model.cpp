/*
 * Chooses the step buttons for a window width, builds their texts and moves the current radix
 * chart's birth time. A step's signed seconds are applied by step, which gets the new reading from
 * stepped and then has the horoscope manager recalculate. Nothing is kept here between presses;
 * the chart itself is the only state.
 */
#include "controllers/radix_stepper_model.h"

#include "controllers/widths.h"
#include "session/horoscope_manager.h"
#include "base/texts.h"
#include "base/time_zones.h"
#include "models/radix_horoscope.h"

namespace nb {

// Ten hours back give -1 * 10 * 3600 = -36000.
long long RadixStep::seconds() const {
    long long unitSeconds = 1;
    switch (unit) {
        case StepUnit::day: unitSeconds = 86400; break;
        case StepUnit::hour: unitSeconds = 3600; break;
        case StepUnit::minute: unitSeconds = 60; break;
        case StepUnit::second: unitSeconds = 1; break;
    }
    return (forward ? 1 : -1) * count * unitSeconds;
}

std::string RadixStep::countText() const { return std::string(forward ? "+" : "-") + " " + std::to_string(count); }

std::string RadixStep::unitText() const {
    const AppLocalizations& t = Texts::get();
    switch (unit) {
        case StepUnit::day: return "  " + t.lblStepDay();
        case StepUnit::hour: return "  " + t.lblStepHour();
        case StepUnit::minute: return "  " + t.lblStepMinute();
        case StepUnit::second: return "  " + t.lblStepSecond();
    }
    return {};
}

std::vector<std::optional<RadixStep>> RadixStepperModel::layout(int windowWidth) {
    return places(Widths::stepperAllButtons(windowWidth));
}

std::vector<std::optional<RadixStep>> RadixStepperModel::places(bool allButtons) {
    std::vector<std::optional<RadixStep>> out;
    auto ones = [&](StepUnit u) {
        out.push_back(RadixStep{u, 1, true});
        out.push_back(RadixStep{u, 1, false});
    };
    // Each unit gives +10, -10, +1, -1, with a divider before every unit but the first: 16 steps
    // and 3 dividers, 19 places.
    if (allButtons) {
        for (StepUnit u : {StepUnit::day, StepUnit::hour, StepUnit::minute, StepUnit::second}) {
            if (u != StepUnit::day) out.push_back(std::nullopt);
            out.push_back(RadixStep{u, 10, true});
            out.push_back(RadixStep{u, 10, false});
            ones(u);
        }
        return out;
    }
    // The narrow row has 8 steps and 2 dividers, 10 places.
    ones(StepUnit::day);
    ones(StepUnit::hour);
    out.push_back(std::nullopt);
    ones(StepUnit::minute);
    out.push_back(std::nullopt);
    ones(StepUnit::second);
    return out;
}

DateTime RadixStepperModel::stepped(const DateTime& reading, long long seconds, int calendarType) {
    // The microseconds are added separately so that the fraction of a second survives the step. 31
    // December 23:59:30 plus 60 seconds becomes 1 January 00:00:30.
    const long long micros =
        TimeZones::readingMicros(reading, calendarType) + reading.microsecond + seconds * TimeZones::kMicrosPerSecond;
    DateTime out = TimeZones::utcFromMicros(micros, calendarType);
    // A reading keeps its kind: only its fields move.
    out.isUtc = reading.isUtc;
    out.timeZone = reading.timeZone;
    out.offsetSeconds = reading.offsetSeconds;
    return out;
}

void RadixStepperModel::step(long long seconds) {
    const RadixHoroscopePtr h = RadixHoroscope::current();
    // reCalculate takes no chart, so the radix chart must also be the manager's current one;
    // otherwise one chart would be moved and another recalculated.
    if (!h || HoroscopeManager::current() != h) return;
    h->dateTime = stepped(h->dateTime, seconds, h->calendarType);
    h->isModified = true;
    HoroscopeManager::reCalculate();
}

}  // namespace nb

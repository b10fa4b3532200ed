/*
 * Turns a signed span into text, either as a clock-like offset or, after a split into years,
 * months and days, as words from the message catalogue.
 */
#include "extensions/duration.h"

#include <cmath>

#include "base/num.h"
#include "base/texts.h"

namespace nb::DurationExtension {

namespace {
std::string pad2(long long v) {
    std::string s = num::toText(v);
    if (s.size() < 2) s.insert(0, 2 - s.size(), '0');
    return s;
}
}  // namespace

std::string toShortString(Duration d, bool showSeconds) {
    long long t = std::chrono::duration_cast<std::chrono::seconds>(d).count();
    // Taken from the whole span, because the hours of -1800 seconds truncate to 0 and would lose
    // the minus.
    std::string sign = t < 0 ? "-" : "+";
    long long hours = t / 3600;
    long long r = t - hours * 3600;
    // For -5400 seconds the hours are -1 and the remainder -1800, made positive to give 30
    // minutes.
    if (r < 0) r = -r;
    long long minutes = r / 60;
    long long seconds = r - minutes * 60;
    std::string out = sign + num::toText(hours < 0 ? -hours : hours) + ":" + pad2(minutes);
    if (showSeconds) out += ":" + pad2(seconds);
    return out;
}

YearsMonthsDays toYearsMonthsDays(Duration d) {
    constexpr double kYear = 365.24219879;
    long long days = std::chrono::duration_cast<std::chrono::duration<long long, std::ratio<86400>>>(d).count();
    YearsMonthsDays out;
    out.years = static_cast<long long>(std::trunc(static_cast<double>(days) / kYear));
    // 400 days give 1 year and a rest of about 34.76, hence 1 month and 4.76 days, rounded to 5.
    double rest = static_cast<double>(days) - static_cast<double>(out.years) * kYear;
    out.months = static_cast<long long>(std::trunc(rest / 30));
    out.days = static_cast<long long>(std::round(rest - static_cast<double>(out.months) * 30));
    return out;
}

std::string format(Duration d) {
    YearsMonthsDays ymd = toYearsMonthsDays(d);
    return Texts::get().lblDuration(ymd.years, ymd.months, ymd.days);
}

}  // namespace nb::DurationExtension

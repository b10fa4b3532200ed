#pragma once
// Time spans and their text forms.
#include <chrono>
#include <string>

namespace nb {

// A signed time span with microsecond resolution.
using Duration = std::chrono::microseconds;

namespace DurationExtension {

// "+1:00:00", "-1:30:00", "-0:30" (without seconds): the sign, the whole
// hours and the padded minutes (and seconds) of the span.
std::string toShortString(Duration d, bool showSeconds = true);

// Years, months of 30 days and days of the span in words (the catalogue's
// lblDuration); AppError before the message catalogue is loaded.
std::string format(Duration d);

// The split used by format: whole years of 365.24219879 days, months of 30
// days and the remaining days rounded to the nearest day.
struct YearsMonthsDays {
    long long years = 0;
    long long months = 0;
    long long days = 0;
    bool operator==(const YearsMonthsDays&) const = default;
};
YearsMonthsDays toYearsMonthsDays(Duration d);

}  // namespace DurationExtension
}  // namespace nb

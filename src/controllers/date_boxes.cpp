/*
 * Supplies the date pages with the boxes' limits, labels and layouts, and turns an edited box into
 * a new date. withBox takes the limits from range, puts the held value among the six components
 * and leaves the carry to DateTime::utc. The present time comes from nowInstant, which asks the
 * replaceable clock first; now turns it into a local reading.
 */
#include "controllers/date_boxes.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "controllers/widths.h"
#include "session/horoscope_queries.h"
#include "base/texts.h"

namespace nb {
namespace {

// An empty function means the real clock. The static lives inside the function, so it is built at
// first use, whatever the start-up order of other statics.
std::function<DateTime()>& clock() {
    static std::function<DateTime()> instance;
    return instance;
}

}  // namespace

DateBoxRange DateBoxes::range(DateBox box) {
    switch (box) {
        case DateBox::year: return {};
        case DateBox::month: return {0, 13};
        case DateBox::day: return {0, 32};
        case DateBox::hour: return {-1, 24};
        case DateBox::minute: return {-1, 60};
        case DateBox::second: return {-1, 60};
    }
    return {};
}

std::string DateBoxes::label(DateBox box) {
    const auto& t = Texts::get();
    switch (box) {
        case DateBox::year: return t.lblPageYear();
        case DateBox::month: return t.lblPageMonth();
        case DateBox::day: return t.lblPageDay();
        case DateBox::hour: return t.lblPageHour();
        case DateBox::minute: return t.lblPageMinute();
        case DateBox::second: return t.lblPageSecond();
    }
    return {};
}

std::string DateBoxes::widgetName(DateBox box) {
    switch (box) {
        case DateBox::year: return "date-year";
        case DateBox::month: return "date-month";
        case DateBox::day: return "date-day";
        case DateBox::hour: return "date-hour";
        case DateBox::minute: return "date-minute";
        case DateBox::second: return "date-second";
    }
    return {};
}

int DateBoxes::valueOf(const DateTime& reading, DateBox box) {
    switch (box) {
        case DateBox::year: return reading.year;
        case DateBox::month: return reading.month;
        case DateBox::day: return reading.day;
        case DateBox::hour: return reading.hour;
        case DateBox::minute: return reading.minute;
        case DateBox::second: return reading.second;
    }
    return 0;
}

DateTime DateBoxes::withBox(const DateTime& reading, DateBox box, double value) {
    const DateBoxRange r = range(box);
    // NaN and infinities become 0, since converting them to int is undefined. Truncation goes
    // towards zero, so -0.5 also counts as 0.
    double whole = std::isfinite(value) ? std::trunc(value) : 0.0;
    // An unbounded box is still held to half the int range, so the cast below cannot overflow.
    const double lowest = r.lowest ? *r.lowest : static_cast<double>(std::numeric_limits<int>::min() / 2);
    const double highest = r.highest ? *r.highest : static_cast<double>(std::numeric_limits<int>::max() / 2);
    const int v = static_cast<int>(std::clamp(whole, lowest, highest));
    int fields[6] = {reading.year, reading.month, reading.day, reading.hour, reading.minute, reading.second};
    // The enum value is the index, so DateBox must keep the order of the six fields above.
    fields[static_cast<int>(box)] = v;
    // The other components stay as they were, so 31 January 2024 with month 2 is 31 February,
    // carried to 2 March.
    return DateTime::utc(fields[0], fields[1], fields[2], fields[3], fields[4], fields[5]);
}

DateBoxesLayout DateBoxes::dateTimeLayout(int pageWidth) {
    // The widest layout is tested first; the 320 limit decides only for pages too narrow for it.
    if (Widths::dateTimeInOneRow(pageWidth)) return DateBoxesLayout::dateAboveTime;
    if (pageWidth > 320) return DateBoxesLayout::sideBySide;
    return DateBoxesLayout::oneColumn;
}

DateBoxesLayout DateBoxes::dateOnlyLayout(int pageWidth) {
    return Widths::dateInOneRow(pageWidth) ? DateBoxesLayout::oneRow : DateBoxesLayout::oneColumn;
}

DateTime DateBoxes::now() {
    const DateTime local = HoroscopeRows::localTime(nowInstant());
    // Built again from the local fields to drop the fraction of a second and mark the reading as
    // universal time without shifting the hour.
    return DateTime::utc(local.year, local.month, local.day, local.hour, local.minute, local.second);
}

DateTime DateBoxes::nowInstant() { return clock() ? clock()() : DateTime::nowUtc(); }

void DateBoxes::setClockForTests(std::function<DateTime()> c) { clock() = std::move(c); }

}  // namespace nb

#pragma once
// The date and time boxes of the date pages (transits, royal transit, solar
// ingress, tertiary directions) without their widgets: which boxes there
// are, how far each may be stepped, how a stepped value rolls into the
// neighbouring unit, and how the boxes are laid out for a page width.
//
// The page's date is a wall-clock reading held in universal-time form
// (isUtc true, the fields as the clock shows them). A box may be stepped one
// past either end of its usual range (month 0 and 13, day 0 and 32, hour,
// minute and second -1 and 24/60); the date is then built again with the
// calendar's carry, so month 13 is January of the next year, day 0 the last
// day of the month before and second 60 the next minute. The boxes show the
// carried date at once.
#include <array>
#include <functional>
#include <optional>
#include <string>

#include "extensions/date_time.h"

namespace nb {

enum class DateBox { year, month, day, hour, minute, second };

struct DateBoxRange {
    std::optional<int> lowest;   // none: unbounded
    std::optional<int> highest;  // none: unbounded
};

// How the boxes sit in their block.
enum class DateBoxesLayout {
    dateAboveTime,  // year, month, day in one row above hour, minute, second
    sideBySide,     // the date column beside the time column
    oneColumn,      // every box under the other
    oneRow,         // the three date boxes in one row (date-only pages)
};

class DateBoxes {
public:
    DateBoxes() = delete;

    static constexpr std::array<DateBox, 6> ALL = {DateBox::year,   DateBox::month,  DateBox::day,
                                                   DateBox::hour,   DateBox::minute, DateBox::second};
    static constexpr std::array<DateBox, 3> DATE_ONLY = {DateBox::year, DateBox::month, DateBox::day};

    // The widest block of the six boxes, and of the three date boxes.
    static constexpr int MAX_WIDTH = 500;
    static constexpr int MAX_WIDTH_DATE_ONLY = 420;

    static DateBoxRange range(DateBox box);
    // The box's label in the active language.
    static std::string label(DateBox box);
    // A name for the box's widget ("date-year", ... "date-second").
    static std::string widgetName(DateBox box);

    // The box's component of the reading.
    static int valueOf(const DateTime& reading, DateBox box);
    // The reading with the box's component replaced by `value` (truncated
    // to a whole number and held within the box's range), carried into the
    // neighbouring units. The reading stays in universal-time form and keeps
    // no fraction of a second.
    static DateTime withBox(const DateTime& reading, DateBox box, double value);

    // The layout of the six boxes at a page width: date above time from 450,
    // side by side above 320, one column at 320 or less.
    static DateBoxesLayout dateTimeLayout(int pageWidth);
    // The layout of the three date boxes: one row from 420, else a column.
    static DateBoxesLayout dateOnlyLayout(int pageWidth);

    // The present moment as this computer's wall-clock reading, to the
    // second, in universal-time form.
    static DateTime now();
    // The present instant (universal time).
    static DateTime nowInstant();
    // Tests stand a clock of their own in, giving the present instant; none
    // restores the real one.
    static void setClockForTests(std::function<DateTime()> instant);
};

}  // namespace nb

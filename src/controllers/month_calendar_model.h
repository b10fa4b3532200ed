#pragma once
// The month page of the date picker without its widgets, in the program's
// language rather than the process locale's: the month's title, the
// weekday heads and the six weeks of day cells. Weeks start on Monday in
// Hungarian and on Sunday in English. Gregorian calendar.
//
//   MonthCalendarModel m(2024, 6);   // June 2024
//   m.title();                       // "2024. június" / "June 2024"
//   m.cells()[0];                    // {27, -1}: 27 May, before the month
#include <array>
#include <string>

namespace nb {

class MonthCalendarModel {
public:
    struct Cell {
        int day = 1;
        int offset = 0;  // -1 the month before, 0 this month, +1 the month after
    };
    static constexpr int WEEKS = 6;

    MonthCalendarModel(int year, int month);  // month 1..12

    int year() const { return year_; }
    int month() const { return month_; }
    // Another month (carries into the year: 0 is December of the year before).
    void show(int year, int month);
    void step(int months);

    std::string title() const;
    // Short weekday names in the order of the columns.
    std::array<std::string, 7> weekdayHeads() const;
    std::array<Cell, WEEKS * 7> cells() const;

    static bool mondayFirst();
    static int daysIn(int year, int month);
    // 0 Monday ... 6 Sunday.
    static int weekdayOf(int year, int month, int day);
    static std::string monthName(int month);

private:
    int year_, month_;
};

}  // namespace nb

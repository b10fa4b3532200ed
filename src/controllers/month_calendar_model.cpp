// The date picker's month page.
#include "controllers/month_calendar_model.h"

#include "base/texts.h"

namespace nb {

MonthCalendarModel::MonthCalendarModel(int year, int month) : year_(year), month_(month) { show(year, month); }

// Accepts any month number and carries the excess into the year, which is what lets step() simply
// add months.
void MonthCalendarModel::show(int year, int month) {
    int m0 = month - 1;
    // Division truncates toward zero, so negative months need their own form: month 0 of 2024 has
    // m0 = -1, takes (11 + 1) / 12 = 1 year off, and the next line turns -1 into 11, December
    // 2023.
    year += m0 >= 0 ? m0 / 12 : -((11 - m0) / 12);
    m0 = ((m0 % 12) + 12) % 12;
    year_ = year;
    month_ = m0 + 1;
}

void MonthCalendarModel::step(int months) { show(year_, month_ + months); }

bool MonthCalendarModel::mondayFirst() { return Texts::isHungarian(); }

int MonthCalendarModel::daysIn(int year, int month) {
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Century years are leap years only when divisible by 400: 2000 has 29 days in February, 1900
    // has 28.
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : days[(month - 1) % 12];
}

// Gives 0 for Monday to 6 for Sunday. January and February count to the year before, which puts
// the leap day at the end of the counted year.
int MonthCalendarModel::weekdayOf(int year, int month, int day) {
    // Days from the civil epoch (Howard Hinnant's algorithm); 1970-01-01 was a Thursday.
    year -= month <= 2;
    // The 399 makes the division round down for negative years.
    const int era = (year >= 0 ? year : year - 399) / 400;
    const int yoe = year - era * 400;
    const int doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    const long long days = static_cast<long long>(era) * 146097 + doe - 719468;
    // Day 0 is a Thursday, hence the 3; the second modulo keeps days before 1970 from giving a
    // negative weekday.
    return static_cast<int>(((days + 3) % 7 + 7) % 7);
}

std::string MonthCalendarModel::monthName(int month) {
    const auto& t = Texts::get();
    switch (month) {
        case 1: return t.calJanuary();
        case 2: return t.calFebruary();
        case 3: return t.calMarch();
        case 4: return t.calApril();
        case 5: return t.calMay();
        case 6: return t.calJune();
        case 7: return t.calJuly();
        case 8: return t.calAugust();
        case 9: return t.calSeptember();
        case 10: return t.calOctober();
        case 11: return t.calNovember();
        default: return t.calDecember();
    }
}

std::string MonthCalendarModel::title() const {
    if (Texts::isHungarian()) return std::to_string(year_) + ". " + monthName(month_);
    return monthName(month_) + " " + std::to_string(year_);
}

std::array<std::string, 7> MonthCalendarModel::weekdayHeads() const {
    const auto& t = Texts::get();
    const std::array<std::string, 7> mondayOn{t.calMon(), t.calTue(), t.calWed(), t.calThu(),
                                              t.calFri(), t.calSat(), t.calSun()};
    std::array<std::string, 7> out;
    // The shift must agree with lead in cells(), or the heads would stand over the wrong days.
    const int shift = mondayFirst() ? 0 : 6;  // Sunday first: Sunday, Monday, ...
    for (int i = 0; i < 7; ++i) out[i] = mondayOn[(i + shift) % 7];
    return out;
}

// June 2024 begins on a Saturday, so with Monday first lead is 5: cell 0 has d = -4 and shows 31 -
// 4 = 27 of May, cell 5 is the 1st, and cell 35 has d = 31 and shows July 1. The second member is
// the month offset: -1, 0 or +1.
std::array<MonthCalendarModel::Cell, MonthCalendarModel::WEEKS * 7> MonthCalendarModel::cells() const {
    const int firstWeekday = weekdayOf(year_, month_, 1);         // 0 Monday
    const int lead = mondayFirst() ? firstWeekday : (firstWeekday + 1) % 7;  // cells before the 1st
    const int prevMonth = month_ == 1 ? 12 : month_ - 1;
    const int prevYear = month_ == 1 ? year_ - 1 : year_;
    const int prevDays = daysIn(prevYear, prevMonth);
    const int days = daysIn(year_, month_);
    std::array<Cell, WEEKS * 7> out;
    for (int i = 0; i < WEEKS * 7; ++i) {
        const int d = i - lead + 1;
        if (d < 1) out[i] = {prevDays + d, -1};
        else if (d > days) out[i] = {d - days, +1};
        else out[i] = {d, 0};
    }
    return out;
}

}  // namespace nb

// The date picker's month page in the program's language.
#include "controllers/month_calendar_model.h"

#include <gtest/gtest.h>

#include "controller_fixture.h"
#include "models/app.h"

namespace nb {
namespace {

class MonthCalendarModelTest : public testing::Test {
protected:
    // The language is global to the program, so it is put back even when a test fails; otherwise
    // later tests would run in whichever language came last.
    void TearDown() override { test_support::useLanguage(saved_); }
    // Read when the fixture is constructed, before a test body can switch the language.
    std::string saved_ = App::language;
};

TEST_F(MonthCalendarModelTest, HungarianWeeksStartOnMondayAndEnglishOnesOnSunday) {
    const struct {
        const char* language;
        const char* title;
        const char* firstHead;
        const char* lastHead;
        // The cell of day 1 equals the number of May days shown before it: 27 to 31 May are five
        // cells with Monday first, 26 to 31 May six with Sunday first.
        int firstCellDay, firstOfMonthCell;
    } cases[] = {
        {"hu", "2024. június", "H", "V", 27, 5},  // 1 June 2024 was a Saturday
        {"en", "June 2024", "Su", "Sa", 26, 6},
    };
    for (const auto& c : cases) {
        test_support::useLanguage(c.language);
        MonthCalendarModel m(2024, 6);
        EXPECT_EQ(m.title(), c.title);
        EXPECT_EQ(m.weekdayHeads().front(), c.firstHead);
        EXPECT_EQ(m.weekdayHeads().back(), c.lastHead);
        const auto cells = m.cells();
        EXPECT_EQ(cells[0].day, c.firstCellDay) << c.language;
        EXPECT_EQ(cells[0].offset, -1);
        EXPECT_EQ(cells[c.firstOfMonthCell].day, 1) << c.language;
        EXPECT_EQ(cells[c.firstOfMonthCell].offset, 0);
        // June has 30 days, so in the Hungarian page cell 5 + 29 = 34 is the 30th and cell 35
        // belongs to July.
        EXPECT_EQ(cells[c.firstOfMonthCell + 29].day, 30);
        EXPECT_EQ(cells[c.firstOfMonthCell + 30].offset, 1);  // 1 July
        EXPECT_EQ(cells[c.firstOfMonthCell + 30].day, 1);
    }
}

TEST_F(MonthCalendarModelTest, WeekdaysLeapYearsAndSteppingAcrossYears) {
    // Weekdays count from Monday as 0, in either language.
    EXPECT_EQ(MonthCalendarModel::weekdayOf(1970, 1, 1), 3);  // Thursday
    EXPECT_EQ(MonthCalendarModel::weekdayOf(2000, 1, 1), 5);  // Saturday
    EXPECT_EQ(MonthCalendarModel::weekdayOf(2024, 12, 27), 4);  // Friday
    EXPECT_EQ(MonthCalendarModel::weekdayOf(1582, 10, 15), 4);  // Friday, the first Gregorian day
    EXPECT_EQ(MonthCalendarModel::daysIn(2024, 2), 29);
    // 1900 divides by 100 but not by 400, so it is no leap year; 2000 divides by 400 and is one.
    EXPECT_EQ(MonthCalendarModel::daysIn(1900, 2), 28);
    EXPECT_EQ(MonthCalendarModel::daysIn(2000, 2), 29);
    EXPECT_EQ(MonthCalendarModel::daysIn(2023, 4), 30);
    MonthCalendarModel m(2024, 6);
    m.step(-6);
    EXPECT_EQ(std::make_pair(m.year(), m.month()), std::make_pair(2023, 12));
    m.step(13);
    EXPECT_EQ(std::make_pair(m.year(), m.month()), std::make_pair(2025, 1));
    m.step(-24);
    EXPECT_EQ(std::make_pair(m.year(), m.month()), std::make_pair(2023, 1));
    // Month 0 is the month before January, so 1999/0 becomes December 1998.
    m.show(1999, 0);
    EXPECT_EQ(std::make_pair(m.year(), m.month()), std::make_pair(1998, 12));
}

}  // namespace
}  // namespace nb

// The date and time boxes of the date pages: a box stepped past its usual
// range rolls into the neighbouring unit, and the boxes' layout follows the
// page width.
#include "controllers/date_boxes.h"

#include <gtest/gtest.h>

#include "controllers/controller_fixture.h"
#include "session/horoscope_queries.h"

namespace nb {
namespace {

DateTime at(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) { return DateTime::utc(y, mo, d, h, mi, s); }

// One edit of one box: the reading before it, the value put into the box and the reading expected
// after it. The text in what only labels a failure.
struct Carry {
    const char* what;
    DateTime before;
    DateBox box;
    double value;
    DateTime after;
};

class DateBoxCarry : public testing::TestWithParam<Carry> {};

TEST_P(DateBoxCarry, RollsIntoTheNeighbouringUnit) {
    const Carry& c = GetParam();
    // The value replaces the box's whole number and is not a step: hour up from 23 arrives as 24,
    // and hour down from 0 as -1.
    const DateTime got = DateBoxes::withBox(c.before, c.box, c.value);
    EXPECT_EQ(got, c.after) << c.what << ": got " << got.toIso8601String();
    EXPECT_TRUE(got.isUtc);
}

INSTANTIATE_TEST_SUITE_P(
    Table, DateBoxCarry,
    testing::Values(
        Carry{"31 January, month up", at(2023, 1, 31, 10), DateBox::month, 2, at(2023, 3, 3, 10)},
        Carry{"31 January of a leap year, month up", at(2024, 1, 31, 10), DateBox::month, 2, at(2024, 3, 2, 10)},
        Carry{"23:00, hour up", at(2023, 5, 31, 23), DateBox::hour, 24, at(2023, 6, 1, 0)},
        Carry{"00:00, hour down", at(2023, 6, 1, 0, 30), DateBox::hour, -1, at(2023, 5, 31, 23, 30)},
        Carry{"December, month up", at(2023, 12, 15), DateBox::month, 13, at(2024, 1, 15)},
        Carry{"January, month down", at(2023, 1, 15), DateBox::month, 0, at(2022, 12, 15)},
        Carry{"day 0", at(2023, 3, 1, 8), DateBox::day, 0, at(2023, 2, 28, 8)},
        Carry{"day 0 of March in a leap year", at(2024, 3, 1), DateBox::day, 0, at(2024, 2, 29)},
        Carry{"31 April", at(2023, 4, 30), DateBox::day, 31, at(2023, 5, 1)},
        Carry{"day 32 of December", at(2023, 12, 31), DateBox::day, 32, at(2024, 1, 1)},
        Carry{"second 60", at(2023, 6, 1, 12, 0, 59), DateBox::second, 60, at(2023, 6, 1, 12, 1, 0)},
        Carry{"second 60 at the end of the year", at(2023, 12, 31, 23, 59, 59), DateBox::second, 60,
              at(2024, 1, 1, 0, 0, 0)},
        Carry{"second -1", at(2023, 6, 1, 12, 0, 0), DateBox::second, -1, at(2023, 6, 1, 11, 59, 59)},
        Carry{"minute 60", at(2023, 6, 1, 12, 59), DateBox::minute, 60, at(2023, 6, 1, 13, 0)},
        Carry{"minute -1", at(2023, 6, 1, 0, 0), DateBox::minute, -1, at(2023, 5, 31, 23, 59)},
        Carry{"a fraction is cut off", at(2023, 6, 1), DateBox::day, 7.9, at(2023, 6, 7)},
        Carry{"a value past the box's range is held at its end", at(2023, 6, 1), DateBox::month, 40,
              at(2024, 1, 1)},
        Carry{"year 29 February to a common year", at(2024, 2, 29), DateBox::year, 2023, at(2023, 3, 1)},
        Carry{"years before the common era", at(2023, 6, 1), DateBox::year, -500, at(-500, 6, 1)}));

TEST(DateBoxes, KeepTheirRangesLabelsAndNames) {
    test_support::useLanguage("hu");
    // The year has no unit above it to roll into, so it has no bounds, and -500 passes through
    // unchanged.
    EXPECT_FALSE(DateBoxes::range(DateBox::year).lowest);
    EXPECT_FALSE(DateBoxes::range(DateBox::year).highest);
    // The bounds lie one step outside the usual values, 0 and 13 for months 1 to 12. Without that
    // extra step at each end a box could not be moved past its range and roll over.
    EXPECT_EQ(*DateBoxes::range(DateBox::month).lowest, 0);
    EXPECT_EQ(*DateBoxes::range(DateBox::month).highest, 13);
    EXPECT_EQ(*DateBoxes::range(DateBox::day).highest, 32);
    EXPECT_EQ(*DateBoxes::range(DateBox::hour).lowest, -1);
    EXPECT_EQ(*DateBoxes::range(DateBox::second).highest, 60);
    EXPECT_EQ(DateBoxes::label(DateBox::second), "Mperc");
    // Labels follow the active texts, so the same box reads differently after the switch; the
    // widget name checked below is a fixed identifier.
    test_support::useLanguage("en");
    EXPECT_EQ(DateBoxes::label(DateBox::second), "Sec");
    EXPECT_EQ(DateBoxes::label(DateBox::year), "Year");
    EXPECT_EQ(DateBoxes::widgetName(DateBox::minute), "date-minute");
    EXPECT_EQ(DateBoxes::valueOf(at(2023, 6, 1, 12, 34, 56), DateBox::minute), 34);
}

// Each pair of widths sits on either side of a limit, and the limits are not all on the same side:
// 450 already belongs to the wider layout, while 320 still belongs to the narrow one. With the
// date alone, 420 is the first width that gives one row.
TEST(DateBoxes, LayOutByThePageWidth) {
    EXPECT_EQ(DateBoxes::dateTimeLayout(450), DateBoxesLayout::dateAboveTime);
    EXPECT_EQ(DateBoxes::dateTimeLayout(449), DateBoxesLayout::sideBySide);
    EXPECT_EQ(DateBoxes::dateTimeLayout(321), DateBoxesLayout::sideBySide);
    EXPECT_EQ(DateBoxes::dateTimeLayout(320), DateBoxesLayout::oneColumn);
    EXPECT_EQ(DateBoxes::dateOnlyLayout(420), DateBoxesLayout::oneRow);
    EXPECT_EQ(DateBoxes::dateOnlyLayout(419), DateBoxesLayout::oneColumn);
}

TEST(DateBoxes, TakeNowFromTheClockToTheSecond) {
    const DateTime instant = DateTime::utc(2024, 3, 30, 12, 15, 7, 250);
    // The clock is shared by the whole process, so the nullptr below must put the real one back,
    // or later tests would read this fixed instant.
    DateBoxes::setClockForTests([instant] { return instant; });
    const DateTime local = HoroscopeRows::localTime(instant);
    // now() takes the local wall-clock fields and stores them as a UTC value without the 250
    // milliseconds, while nowInstant() gives the instant untouched. Going through localTime lets
    // the check hold in whatever time zone the test runs.
    EXPECT_EQ(DateBoxes::now(), DateTime::utc(local.year, local.month, local.day, local.hour, local.minute,
                                              local.second));
    EXPECT_EQ(DateBoxes::nowInstant(), instant);
    DateBoxes::setClockForTests(nullptr);
    const DateTime real = DateBoxes::now();
    EXPECT_EQ(real.millisecond, 0);
    EXPECT_TRUE(real.isUtc);
}

}  // namespace
}  // namespace nb

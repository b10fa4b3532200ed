/*
 * Checks the radix stepper on two levels. The plain tests cover pure functions: the seconds of a
 * step, the button layout for a width, the label texts and the calendar arithmetic, with the
 * language set before a label is read. The fixture tests open charts through HoroscopeManager,
 * pump the main loop, call step on whatever is current, and then read the chart's time, its
 * modified mark and its result. Where change notices or recalculated values are expected, the loop
 * is pumped again before they are read.
 */
#include "controllers/radix_stepper_model.h"

#include <gtest/gtest.h>

#include "controllers/controller_fixture.h"
#include "models/calculation_result.h"
#include "models/synastry_horoscope.h"

namespace nb {
namespace {

using test_support::budapestChart;
using test_support::pumpMainLoop;

// Flattens a layout into one string, so that a single comparison covers the order of the buttons
// and the position of the gaps. An empty place becomes a bar.
std::string shape(const std::vector<std::optional<RadixStep>>& places) {
    std::string out;
    for (const auto& p : places) {
        if (!out.empty()) out += " ";
        if (!p) {
            out += "|";
            continue;
        }
        // The unit text starts with two blanks, so the character at offset 2 is the first letter
        // of the unit: "+ 10" and "  day" give "+ 10d". It takes one byte, which is enough for the
        // English unit names used here.
        out += p->countText() + p->unitText().substr(2, 1);
    }
    return out;
}

TEST(RadixStepperModel, EveryStepMovesByItsAmountInSeconds) {
    struct Case {
        StepUnit unit;
        int count;
        bool forward;
        long long seconds;
    };
    const Case cases[] = {
        {StepUnit::day, 10, true, 864000},  {StepUnit::day, 10, false, -864000}, {StepUnit::day, 1, true, 86400},
        {StepUnit::day, 1, false, -86400},  {StepUnit::hour, 10, true, 36000},   {StepUnit::hour, 1, false, -3600},
        {StepUnit::minute, 10, false, -600}, {StepUnit::minute, 1, true, 60},    {StepUnit::second, 10, true, 10},
        {StepUnit::second, 1, false, -1},
    };
    // The outer parentheses are needed: without them the preprocessor would split the braced
    // initializer at its commas into extra macro arguments.
    for (const auto& c : cases) EXPECT_EQ((RadixStep{c.unit, c.count, c.forward}.seconds()), c.seconds);
}

// The limit is exclusive: 801 gives the wide layout and 800 still the narrow one. The wide row has
// 16 buttons and three gaps, 19 places in all; the narrow one has 8 buttons and two gaps, because
// days and hours stand together without a bar.
TEST(RadixStepperModel, AboveEightHundredPixelsAllSixteenButtonsAreShownElseOnlyTheOnes) {
    test_support::useLanguage("en");
    struct Case {
        int width;
        int buttons;
        const char* shape;
    };
    const Case cases[] = {
        {801, 16,
         "+ 10d - 10d + 1d - 1d | + 10h - 10h + 1h - 1h | + 10m - 10m + 1m - 1m | + 10s - 10s + 1s - 1s"},
        {1280, 16,
         "+ 10d - 10d + 1d - 1d | + 10h - 10h + 1h - 1h | + 10m - 10m + 1m - 1m | + 10s - 10s + 1s - 1s"},
        {800, 8, "+ 1d - 1d + 1h - 1h | + 1m - 1m | + 1s - 1s"},
        {360, 8, "+ 1d - 1d + 1h - 1h | + 1m - 1m | + 1s - 1s"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        const auto places = RadixStepperModel::layout(c.width);
        EXPECT_EQ(std::count_if(places.begin(), places.end(), [](auto& p) { return p.has_value(); }), c.buttons);
        EXPECT_EQ(shape(places), c.shape);
    }
}

TEST(RadixStepperModel, TheUnitLineFollowsTheLanguageAfterTwoBlanks) {
    test_support::useLanguage("hu");
    EXPECT_EQ((RadixStep{StepUnit::day, 1, true}.unitText()), "  nap");
    EXPECT_EQ((RadixStep{StepUnit::second, 10, false}.unitText()), "  mperc");
    EXPECT_EQ((RadixStep{StepUnit::second, 10, false}.countText()), "- 10");
    // The text is looked up when it is asked for, so a switch of language shows in the next call.
    test_support::useLanguage("en");
    EXPECT_EQ((RadixStep{StepUnit::hour, 1, true}.unitText()), "  hour");
    EXPECT_EQ((RadixStep{StepUnit::hour, 1, true}.countText()), "+ 1");
}

TEST(RadixStepperModel, TheReadingMovesAcrossMonthAndYearEndsInItsOwnCalendar) {
    struct Case {
        const char* what;
        DateTime from;
        long long seconds;
        int calendar;
        DateTime to;
    };
    // The Budapest row moves the reading by a plain hour, 1:30 to 2:30: the hour that the local
    // clocks skip that night must not be added. The first row borrows through every field, from
    // 0:00:30 on 1 January to 23:59:30 on 31 December.
    const Case cases[] = {
        {"a minute back over new year", DateTime::utc(2000, 1, 1, 0, 0, 30), -60, 1, DateTime::utc(1999, 12, 31, 23, 59, 30)},
        {"a day on in a leap February", DateTime::utc(2024, 2, 28, 9, 0), 86400, 1, DateTime::utc(2024, 2, 29, 9, 0)},
        {"a day on in a common February", DateTime::utc(2023, 2, 28, 9, 0), 86400, 1, DateTime::utc(2023, 3, 1, 9, 0)},
        {"ten days on over a month end", DateTime::utc(1990, 5, 25, 23, 0), 864000, 1, DateTime::utc(1990, 6, 4, 23, 0)},
        {"an hour on over the spring change in Budapest", DateTime::utc(2024, 3, 31, 1, 30), 3600, 1,
         DateTime::utc(2024, 3, 31, 2, 30)},
        {"a second back at midnight", DateTime::utc(1990, 3, 1), -1, 1, DateTime::utc(1990, 2, 28, 23, 59, 59)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(RadixStepperModel::stepped(c.from, c.seconds, c.calendar), c.to);
    }
    // 1500 was a leap year of the Julian calendar: its 29 February is a day of its own.
    DateTime julian;
    julian.year = 1500;
    julian.month = 2;
    julian.day = 28;
    julian.hour = 12;
    // Calendar 0 is the Julian one here, 1 the Gregorian. In the Gregorian calendar 1500 is a
    // common year, so mixing the two up would land on 1 March already at this first step.
    const DateTime next = RadixStepperModel::stepped(julian, 86400, 0);
    EXPECT_EQ(next.month, 2);
    EXPECT_EQ(next.day, 29);
    EXPECT_EQ(next.hour, 12);
    const DateTime after = RadixStepperModel::stepped(next, 86400, 0);
    EXPECT_EQ(after.month, 3);
    EXPECT_EQ(after.day, 1);
}

// A separate suite name is required, since googletest does not let TEST and TEST_F share one
// suite.
class RadixStepperStepTest : public test_support::HomeFixture {};

TEST_F(RadixStepperStepTest, AStepMarksTheChartModifiedAndRecalculatesIt) {
    auto anna = budapestChart("Anna", DateTime::utc(1990, 5, 17, 14, 30));
    HoroscopeManager::open(anna);
    pumpMainLoop();
    const auto before = anna->result;
    const double ascendant = before->ASC->longitude;
    int changes = 0;
    // Subscribed only after the opening has been pumped, so that the count covers the step alone.
    // The comparison adds 1 for a notice about this chart and 0 for another.
    auto sub = HoroscopeManager::onChange([&](const HoroscopePtr& h) { changes += h == anna; });

    RadixStepperModel::step(3600);
    pumpMainLoop();
    EXPECT_EQ(anna->dateTime, DateTime::utc(1990, 5, 17, 15, 30));
    EXPECT_TRUE(anna->isModified);
    // This compares pointers: a recalculation has to put a new result object in place instead of
    // rewriting the old one.
    EXPECT_NE(anna->result, before);
    EXPECT_GT(std::abs(anna->result->ASC->longitude - ascendant), 5.0) << "an hour turns the ascendant by about 15°";
    EXPECT_EQ(changes, 1);

    // Back to the stored time: still modified.
    RadixStepperModel::step(-3600);
    pumpMainLoop();
    // The time equals the original again, yet the mark stays, so isModified cannot be derived from
    // comparing the two times.
    EXPECT_EQ(anna->dateTime, anna->_originalDateTime);
    EXPECT_TRUE(anna->isModified);
    EXPECT_NEAR(anna->result->ASC->longitude, ascendant, 1e-9);
}

TEST_F(RadixStepperStepTest, NothingStepsWhileASynastryIsCurrent) {
    auto anna = budapestChart("Anna");
    auto bela = budapestChart("Béla", DateTime::utc(1985, 1, 2, 3, 4));
    HoroscopeManager::open(anna);
    HoroscopeManager::open(bela);
    auto s = std::make_shared<SynastryHoroscope>(*anna, *bela);
    HoroscopeManager::add(s);
    pumpMainLoop();
    const DateTime inner = s->first->dateTime;
    RadixStepperModel::step(60);
    pumpMainLoop();
    EXPECT_EQ(s->first->dateTime, inner);
    EXPECT_FALSE(s->first->isModified);
    EXPECT_FALSE(anna->isModified);
}

TEST_F(RadixStepperStepTest, AFailedRecalculationKeepsTheNewTimeTheMarkAndTheOldResult) {
    auto anna = budapestChart("Anna");
    HoroscopeManager::open(anna);
    pumpMainLoop();
    const auto before = anna->result;
    // Far beyond the ephemeris: the calculation fails.
    anna->dateTime = DateTime::utc(99999, 5, 17, 14, 30);
    // The exception leaves step itself, without the loop being pumped. The checks below fix the
    // order inside it: time and mark are set before the calculation, and the result is replaced
    // only once that has succeeded.
    EXPECT_ANY_THROW(RadixStepperModel::step(1));
    EXPECT_EQ(anna->dateTime, DateTime::utc(99999, 5, 17, 14, 30, 1));
    EXPECT_TRUE(anna->isModified);
    EXPECT_EQ(anna->result, before);
}

}  // namespace
}  // namespace nb

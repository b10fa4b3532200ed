// The ribbon's ten years of solar returns and directions, and the worker
// that calculates them off the user-interface thread.
#include "controllers/primary_directions_ribbon_data.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "../calc/ephemeris_fixture.h"
#include "../base/main_loop.h"
#include "calc/calc.h"
#include "calc/directions.h"
#include "models/app.h"
#include "base/error.h"
#include "extensions/number.h"
#include "models/calculation_result.h"
#include "models/radix_horoscope.h"

namespace nb {
namespace {

constexpr double kLat = 47.4984, kLon = 19.0404;
// The same moment as the 14:00 that horoscope() sets: the horoscope keeps the local clock time,
// two hours ahead of universal time, while the chart is calculated from this Julian day.
constexpr double kBirth = 2448058.0;  // 1990-06-15 12:00 UT

class RibbonDataTest : public test_support::EphemerisTest {
protected:
    void SetUp() override {
        EphemerisTest::SetUp();
        // The settings are global and one test widens an orb, so each test starts again from the
        // defaults.
        App::settings = Settings{};
    }
    // The house system is a character code, 80 being 'P'. It goes into the horoscope alone: the
    // chart is calculated once with 'P' and shared by every horoscope made here, so two of them
    // with different codes differ in nothing else.
    static RadixHoroscope horoscope(int houseSystem = 80) {
        RadixHoroscopeArgs args;
        args.location.position = GeoPosition(kLon, kLat);
        args.houseSystem = houseSystem;
        RadixHoroscope h(DateTime::utc(1990, 6, 15, 14, 0), args);
        static const CalculationResultPtr chart = Calc::radix(kLat, kLon, 'P', kBirth);
        h.result = chart;
        return h;
    }
    // Runs the loop until the predicate holds (the worker's result arrives).
    template <class Pred>
    static bool waitFor(Pred done, int milliseconds = 20000) {
        // A steady clock keeps the time limit unaffected by changes of the system clock.
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
        while (!done() && std::chrono::steady_clock::now() < end) {
            test_support::pumpMainLoop();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        // Asked once more after the loop, so a result that arrived in the last round before the
        // time limit still counts.
        return done();
    }
};

TEST_F(RibbonDataTest, ABirthdayOnLeapDayFallsOnTheFirstOfMarchInOtherYears) {
    const DateTime birth = DateTime::utc(2000, 2, 29, 10, 30);
    struct Case {
        int year, calendar, month, day;
    } cases[] = {
        {2023, 1, 3, 1},  {2024, 1, 2, 29}, {1900, 1, 3, 1},  // 1900 is no Gregorian leap year
        {2000, 1, 2, 29}, {1900, 0, 2, 29},                   // but a Julian one
        {1901, 0, 3, 1},
    };
    // The expected hour 10.5 is the birth time 10:30; calendar 1 is Gregorian and 0 Julian. In the
    // Julian calendar every fourth year is a leap year, so 1900 keeps 29 February and 1901 moves
    // to 1 March.
    for (const auto& k : cases)
        EXPECT_DOUBLE_EQ(RibbonData::birthdayJulianDay(birth, k.year, k.calendar),
                         Ephemeris::julDay(k.year, k.month, k.day, 10.5, k.calendar))
            << k.year << " " << k.calendar;
    // Any other birthday keeps its day.
    EXPECT_DOUBLE_EQ(RibbonData::birthdayJulianDay(DateTime::utc(1990, 6, 15, 14), 2023, 1),
                     Ephemeris::julDay(2023, 6, 15, 14));
}

TEST_F(RibbonDataTest, ALeapDayBirthGetsAReturnInEveryYear) {
    auto h = horoscope();
    h.dateTime = DateTime::utc(1988, 2, 29, 8, 0);
    // The chart must be replaced along with the date, or the returns would still be sought for the
    // Sun of the June birth. 8:00 on the winter clock is 7:00 in universal time.
    h.result = Calc::radix(kLat, kLon, 'P', Ephemeris::julDay(1988, 2, 29, 7));
    const RibbonData d = RibbonData::calculate(RibbonInput::of(h, 2023));
    ASSERT_EQ(d.solarReturns.size(), 10u);
    for (int k = 0; k < 10; ++k) {
        const DateTime at = DoubleExtension::toDateTime(d.solarReturns[k].julianDay);
        // The ten years run from four before the chosen one to five after it: 2023 gives 2019 to
        // 2028.
        EXPECT_EQ(at.year, 2019 + k);
        // The return drifts by about six hours a year and jumps back after a leap day, so it may
        // fall a day or two off the birthday.
        EXPECT_TRUE((at.month == 2 && at.day >= 27) || (at.month == 3 && at.day <= 1)) << at.toIso8601String();
    }
}

TEST_F(RibbonDataTest, SunHouseSystemsTakeTheRadixFallbackForTheDirections) {
    EXPECT_EQ(RibbonData::directionHouseSystem(80), 'P');
    EXPECT_EQ(RibbonData::directionHouseSystem(75), 'K');
    // Codes that name no house system, such as 0 and 999, fall back to 'O' as well.
    for (int code : {1, 2, 3, 0, 999}) EXPECT_EQ(RibbonData::directionHouseSystem(code), 'O') << code;
}

TEST_F(RibbonDataTest, ASunHouseHoroscopeGetsTheDirectionsOfPorphyry) {
    const RibbonData sunHouses = RibbonData::calculate(RibbonInput::of(horoscope(1), 2024));
    const RibbonData porphyry = RibbonData::calculate(RibbonInput::of(horoscope('O'), 2024));
    for (int c = 0; c < 4; ++c) {
        ASSERT_EQ(sunHouses.directions[c].size(), porphyry.directions[c].size()) << c;
        for (std::size_t i = 0; i < porphyry.directions[c].size(); ++i) {
            EXPECT_EQ(sunHouses.directions[c][i].planet, porphyry.directions[c][i].planet);
            EXPECT_EQ(sunHouses.directions[c][i].startJulianDay, porphyry.directions[c][i].startJulianDay);
        }
    }
}

TEST_F(RibbonDataTest, TenYearsAroundTheChosenOneInTheirColumns) {
    const auto h = horoscope();
    const RibbonData d = RibbonData::calculate(RibbonInput::of(h, 2024));
    EXPECT_EQ(d.year, 2024);
    ASSERT_EQ(d.solarReturns.size(), 10u);
    for (int k = 0; k < 10; ++k) {
        // The search for each return starts from the birthday in that year at the birth's clock
        // hour, 14. With 2024 chosen, index 4 holds the chosen year itself.
        const RevolutionResult want =
            Calc::solarRevolution(kBirth, Ephemeris::julDay(2020 + k, 6, 15, 14), kLat, kLon);
        EXPECT_DOUBLE_EQ(d.solarReturns[k].julianDay, want.julianDay) << k;
        EXPECT_EQ(d.solarReturns[k].house, want.house) << k;
        EXPECT_EQ(DoubleExtension::toDateTime(want.julianDay).year, 2020 + k);
    }
    // The columns hold the runs of the ten years, converse Ascendant first.
    const auto map = Directions::allPrimaryForYear(2020, h.location.position, h.location.position, h.result->planets,
                                                   'P', kBirth, 2029);
    // Rebuilt from the year map in its own order, because the comparison below goes entry by entry
    // and so checks the order within a column too.
    std::array<std::vector<PrimaryDirectionListItem>, 4> want;
    for (const auto& [day, e] : map) {
        const auto& l = e.direction.directions;
        want[0].insert(want[0].end(), l.converseASC.begin(), l.converseASC.end());
        want[1].insert(want[1].end(), l.converseMC.begin(), l.converseMC.end());
        want[2].insert(want[2].end(), l.directASC.begin(), l.directASC.end());
        want[3].insert(want[3].end(), l.directMC.begin(), l.directMC.end());
    }
    std::size_t total = 0;
    for (int c = 0; c < 4; ++c) {
        ASSERT_EQ(d.directions[c].size(), want[c].size()) << c;
        for (std::size_t i = 0; i < want[c].size(); ++i) {
            const RibbonDirection& got = d.directions[c][i];
            EXPECT_EQ(got.planet, want[c][i].planet);
            EXPECT_EQ(got.aspect, want[c][i].aspect);
            EXPECT_EQ(got.startJulianDay, want[c][i].startJulianDay);
            EXPECT_EQ(got.endJulianDay, want[c][i].endJulianDay);
            EXPECT_LE(got.startJulianDay, got.endJulianDay);
            // The calculation leaves the position at 0.
            EXPECT_EQ(got.position, 0);
        }
        total += want[c].size();
    }
    // Guards against a comparison of empty columns, which would pass without checking anything.
    EXPECT_GT(total, 0u);
}

TEST_F(RibbonDataTest, AHoroscopeWithoutAChartIsAnError) {
    auto h = horoscope();
    h.result.reset();
    // The error comes while the input is built, on the calling thread, before any worker is
    // involved.
    EXPECT_THROW(RibbonInput::of(h, 2024), AppError);
}

TEST_F(RibbonDataTest, TheWorkerDeliversOnTheMainLoopWithTheSettingsOfItsRequest) {
    // Declared before the calculation, and so destroyed after it, because the callback writes here
    // by reference.
    std::vector<std::shared_ptr<RibbonData>> got;
    RibbonCalculation calc([&](std::shared_ptr<RibbonData> d) { got.push_back(d); });
    const RibbonInput in = RibbonInput::of(horoscope(), 2024);
    // A wider orb for the request: the worker uses the requesting thread's settings.
    App::settings.orbises.primaryDirection = 0.5;
    // The input carries no orb: the same input gives other runs once the global settings change,
    // so the settings have to be captured when the request is made.
    const RibbonData want = RibbonData::calculate(in);
    calc.request(in);
    // Put back while the request is still open; a worker reading the global settings late would
    // deliver the default orb's result and fail the comparison below.
    App::settings = Settings{};
    const RibbonData withDefaults = RibbonData::calculate(in);
    // The days the directions hold, in all.
    auto total = [](const RibbonData& d) {
        double days = 0;
        for (const auto& c : d.directions)
            for (const auto& e : c) days += e.endJulianDay - e.startJulianDay + 1;
        return days;
    };
    ASSERT_GT(total(want), total(withDefaults)) << "a wider orb holds the directions longer";
    // The main loop has not run since the request, so the calculation stays busy until delivery,
    // even if the thread has already finished its work.
    EXPECT_TRUE(calc.isBusy());
    EXPECT_TRUE(got.empty()) << "never inside the request";
    ASSERT_TRUE(waitFor([&] { return !got.empty(); }));
    EXPECT_FALSE(calc.isBusy());
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(total(*got[0]), total(want));
    for (int c = 0; c < 4; ++c) EXPECT_EQ(got[0]->directions[c].size(), want.directions[c].size()) << c;
    EXPECT_EQ(got[0]->solarReturns.size(), 10u);
}

TEST_F(RibbonDataTest, OnlyTheLatestRequestIsDelivered) {
    std::vector<int> years;
    RibbonCalculation calc([&](std::shared_ptr<RibbonData> d) { years.push_back(d->year); });
    const auto h = horoscope();
    calc.request(RibbonInput::of(h, 2020));
    calc.request(RibbonInput::of(h, 2021));
    calc.request(RibbonInput::of(h, 2022));
    ASSERT_TRUE(waitFor([&] { return !calc.isBusy(); }));
    // Runs the loop a little longer, so that a late result of the two replaced requests would show
    // up.
    test_support::runMainLoopFor(50);
    EXPECT_EQ(years, std::vector<int>{2022});
    // A cancelled request delivers nothing.
    calc.request(RibbonInput::of(h, 2023));
    calc.cancel();
    EXPECT_FALSE(calc.isBusy());
    // The thread gets time to finish while the loop stands still; the loop then runs, so a result
    // queued despite the cancelling would be delivered and noticed.
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    test_support::runMainLoopFor(50);
    EXPECT_EQ(years, std::vector<int>{2022});
}

TEST_F(RibbonDataTest, AWorkerDestroyedWhileCalculatingDeliversNothing) {
    int delivered = 0;
    {
        RibbonCalculation calc([&](std::shared_ptr<RibbonData>) { ++delivered; });
        calc.request(RibbonInput::of(horoscope(), 2024));
    }
    // The loop runs after the calculation is gone, while the counter still exists, so a delivery
    // left in the queue would be counted.
    test_support::runMainLoopFor(50);
    EXPECT_EQ(delivered, 0);
}

TEST_F(RibbonDataTest, AFailedCalculationIsReported) {
    std::string error;
    RibbonCalculation calc([](std::shared_ptr<RibbonData>) {}, [&](const std::string& m) { error = m; });
    RibbonInput in = RibbonInput::of(horoscope(), 2024);
    // Not a number as the birth moment makes the calculation fail in the worker, after the input
    // itself was built without error.
    in.natalJulianDay = std::nan("");
    calc.request(in);
    // A failure must end the busy state too, and by then the error callback has already run.
    ASSERT_TRUE(waitFor([&] { return !calc.isBusy(); }));
    EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace nb

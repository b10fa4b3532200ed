// Returns: exactness against the ephemeris, search direction and bounds, the
// solar year, the solar return and the quarters.
#include "calc/revolutions.h"

#include <gtest/gtest.h>
#include <swephexp.h>

#include <cmath>
#include <iomanip>
#include <utility>
#include <vector>
#include <filesystem>
#include <string>

#include "calc/calc.h"
#include "calc/ephemeris.h"
#include "base/error.h"

namespace nb {
namespace {

constexpr double ARC_SECOND = 1.0 / 3600.0;
constexpr double ONE_SECOND = 1.0 / 86400.0;

class RevolutionsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Ephemeris::setPath(std::filesystem::path(NEMBRASKY_BUILD_ASSETS_DIR) / "sweph");
    }
};

// The longitude straight from the library, bypassing the program's own code.
double libraryLongitude(double julianDay, int body) {
    double x[6];
    char err[256];
    if (swe_calc_ut(julianDay, body, SEFLG_SWIEPH | SEFLG_SPEED, x, err) < 0)
        throw std::runtime_error(err);
    return x[0];
}

double arcBetween(double a, double b) {
    double d = std::fmod(std::fabs(a - b), 360.0);
    return d > 180 ? 360 - d : d;
}

int bodyOf(Planet p) {
    return toSwephPlanet(p);
}

double julianDay(int y, int m, int d, double h) {
    return swe_julday(y, m, d, h, SE_GREG_CAL);
}

const double NATAL = julianDay(1975, 6, 15, 7.5);
const double START = julianDay(2024, 1, 1, 0.0);

TEST_F(RevolutionsTest, EveryBodyReturnsToItsNatalLongitudeToAnArcSecond) {
    const Planet bodies[] = {Planet::SUN,     Planet::MOON,    Planet::MERCURY,      Planet::VENUS,
                             Planet::MARS,    Planet::JUPITER, Planet::SATURN,       Planet::URANUS,
                             Planet::NEPTUNE, Planet::PLUTO,   Planet::MOON_ASC_NODE};
    for (Planet p : bodies) {
        for (int direction : {1, -1}) {
            SCOPED_TRACE(std::string(memberName(p)) + " direction " + std::to_string(direction));
            const double t = Calc::calcRevolutionJulDay(p, direction, NATAL, START);
            const double natal = libraryLongitude(NATAL, bodyOf(p));
            EXPECT_LE(arcBetween(libraryLongitude(t, bodyOf(p)), natal), ARC_SECOND);
            if (direction == 1) {
                EXPECT_GE(t, START);
            } else {
                EXPECT_LE(t, START);
            }
            // A second run gives the same moment to the second.
            EXPECT_NEAR(Calc::calcRevolutionJulDay(p, direction, NATAL, START), t, ONE_SECOND);
        }
    }
}

TEST_F(RevolutionsTest, TheOppositionIsNeverTakenForAReturn) {
    // Start each search right at the moment the body stands opposite its
    // natal longitude, where the difference jumps between +180 and -180.
    struct Case {
        Planet planet;
        double step;  // days, small enough to come within 0.1 degree
    };
    for (const Case c :
         {Case{Planet::SUN, 0.05}, Case{Planet::MOON, 0.004}, Case{Planet::MARS, 0.1}}) {
        SCOPED_TRACE(memberName(c.planet));
        const int body = bodyOf(c.planet);
        const double natal = libraryLongitude(NATAL, body);
        const double opposite = std::fmod(natal + 180.0, 360.0);
        double t = START;
        for (int i = 0; i < 40000 && arcBetween(libraryLongitude(t, body), opposite) > 0.1; ++i)
            t += c.step;
        ASSERT_LE(arcBetween(libraryLongitude(t, body), opposite), 0.1);
        const double found = Calc::calcRevolutionJulDay(c.planet, 1, NATAL, t);
        EXPECT_LE(arcBetween(libraryLongitude(found, body), natal), ARC_SECOND);
        EXPECT_GT(found, t);
    }
    // Thirteen lunar returns in a row all stand on the natal Moon.
    const auto moons =
        calcRevolutions(Planet::MOON, GeoPosition(19.04, 47.5, 0), 13, 1, NATAL, START);
    ASSERT_EQ(moons.size(), 13u);
    for (const auto& r : moons)
        EXPECT_LE(arcBetween(libraryLongitude(r.julianDay, 1), libraryLongitude(NATAL, 1)),
                  ARC_SECOND);
}

TEST_F(RevolutionsTest, AStartOnTheNatalLongitudeIsItsOwnReturn) {
    EXPECT_NEAR(Calc::calcRevolutionJulDay(Planet::SUN, 1, NATAL, NATAL), NATAL, ONE_SECOND);
    EXPECT_NEAR(Calc::calcRevolutionJulDay(Planet::MOON, -1, NATAL, NATAL), NATAL, ONE_SECOND);
}

// The natal longitude of a return search is taken with the search's own
// flags (position only), not with the flags of the chart (position and
// speed): the two can differ in the last bit, and a natal longitude a hair
// behind the searched one would put the start of a search at the natal
// moment already past the return, so that it reported the next cycle.
TEST_F(RevolutionsTest, ASearchFromTheNatalMomentFindsItEvenWhereTheChartsFlagsDiffer) {
    auto longitude = [](double jd, int flags) {
        double x[6];
        char err[256];
        if (swe_calc_ut(jd, 0, flags, x, err) < 0) throw std::runtime_error(err);
        return x[0];
    };
    int tried = 0;
    for (int i = 0; i < 400 && tried < 12; ++i) {
        const double natal = NATAL + i * 0.37;
        const double own = longitude(natal, SEFLG_SWIEPH);
        const double chart = longitude(natal, SEFLG_SWIEPH | SEFLG_SPEED);
        if (!(chart < own)) continue;
        ++tried;
        // Measured from the chart's value the Sun is already past it at the
        // natal moment and still past it a step later: no bracket there.
        ASSERT_GT(own - chart, 0.0);
        ASSERT_GT(longitude(natal + 0.5, SEFLG_SWIEPH) - chart, 0.0);
        EXPECT_NEAR(Calc::calcRevolutionJulDay(Planet::SUN, 1, natal, natal), natal, ONE_SECOND) << i;
    }
    EXPECT_EQ(tried, 12) << "natal moments whose two longitudes differ";
}

// The Sun's own return search gives the common search's moment to the last
// bit: births through three centuries (some with the Sun a hair either side
// of 0 Aries), starts from a few days before the birthday to the birthday
// itself, the natal moment, and a start just after a return.
TEST_F(RevolutionsTest, TheSunsReturnIsTheCommonSearchsToTheBit) {
    std::vector<std::pair<double, double>> cases;  // natal, start
    for (int i = 0; i < 300; ++i) {
        const double natal = julianDay(1800, 1, 1, 0) + i * 365.2422 + (i % 2) * 182.6211 + (i % 7) * 0.1379;
        for (int years : {1, 17, 60})
            for (double before : {2.0, 0.3, 5.5, 9.0})
                cases.emplace_back(natal, natal + years * 365.2422 - before + (i % 5) * 0.01);
    }
    // The Sun at 0 Aries: births around the March equinox of 2000.
    for (int i = 0; i < 200; ++i) {
        const double natal = julianDay(2000, 3, 20, 7.5) + (i - 100) * 0.0137;
        cases.emplace_back(natal, natal + 365.2422 * (1 + i % 3) - 2.0);
    }
    cases.emplace_back(NATAL, NATAL);                           // on the natal longitude
    cases.emplace_back(NATAL, NATAL + 365.2422 * 3 + 1.5);      // past a return
    cases.emplace_back(NATAL, NATAL + 365.2422 * 3 - 12.0);     // more than ten degrees before
    for (const auto& [natal, start] : cases) {
        const double common = Calc::calcRevolutionJulDay(Planet::SUN, 1, natal, start);
        ASSERT_EQ(Calc::solarReturnJulDay(natal, start), common)
            << std::setprecision(17) << "natal " << natal << " start " << start;
    }
}

TEST_F(RevolutionsTest, ListsAreInAscendingTimeOrderInBothDirections) {
    const GeoPosition place(19.04, 47.5, 0);
    const auto forward = calcRevolutions(Planet::MOON, place, 5, 1, NATAL, START);
    const auto backward = calcRevolutions(Planet::MOON, place, 5, -1, NATAL, START);
    ASSERT_EQ(forward.size(), 5u);
    ASSERT_EQ(backward.size(), 5u);
    EXPECT_GE(forward.front().julianDay, START);
    EXPECT_LE(backward.back().julianDay, START);
    for (std::size_t i = 1; i < 5; ++i) {
        // Successive lunar returns lie a sidereal month apart.
        EXPECT_NEAR(forward[i].julianDay - forward[i - 1].julianDay, 27.32, 0.5);
        EXPECT_NEAR(backward[i].julianDay - backward[i - 1].julianDay, 27.32, 0.5);
    }
    // Backward the newest return is the last one: the one nearest the start.
    EXPECT_LT(START - backward.back().julianDay, 28.0);
    for (const auto& r : forward) {
        EXPECT_GE(r.house, 1);
        EXPECT_LE(r.house, 12);
        EXPECT_FALSE(r.isRetrograde);  // the Moon never moves backwards
    }
}

TEST_F(RevolutionsTest, ARetrogradeReturnIsFlagged) {
    // Mercury moves backwards on 10 April 2024: a "natal" moment there
    // returns at once moving backwards; every later flag agrees with the
    // library's speed.
    const double natal = julianDay(2024, 4, 10, 12.0);
    const auto list =
        calcRevolutions(Planet::MERCURY, GeoPosition(0, 51.5, 0), 4, 1, natal, natal - 0.3);
    ASSERT_EQ(list.size(), 4u);
    EXPECT_NEAR(list[0].julianDay, natal, ONE_SECOND);
    EXPECT_TRUE(list[0].isRetrograde);
    for (const auto& r : list) {
        double x[6];
        char err[256];
        swe_calc_ut(r.julianDay, SE_MERCURY, SEFLG_SWIEPH | SEFLG_SPEED, x, err);
        EXPECT_EQ(r.isRetrograde, x[3] < 0);
        EXPECT_LE(arcBetween(x[0], libraryLongitude(natal, SE_MERCURY)), ARC_SECOND);
    }
}

TEST_F(RevolutionsTest, SearchesAreBoundedAndRejectBodiesWithoutReturns) {
    // Pluto needs centuries: a handful of steps cannot bracket its return.
    try {
        Calc::calcRevolutionJulDay(Planet::PLUTO, 1, NATAL, START, 10);
        FAIL() << "expected an error";
    } catch (const AppError& e) {
        EXPECT_NE(std::string(e.what()).find("10 search steps"), std::string::npos) << e.what();
    }
    EXPECT_THROW(Calc::calcRevolutionJulDay(Planet::MOON_DESC_NODE, 1, NATAL, START), AppError);
    EXPECT_THROW(Calc::calcRevolutionJulDay(Planet::SUN, 0, NATAL, START), AppError);
}

TEST(SolarYear, ComparesMonthAndDayOnly) {
    struct Case {
        DateTime birth, date;
        int year;
    };
    const Case cases[] = {
        {DateTime::utc(1980, 5, 17, 14), DateTime::utc(2024, 5, 17, 0),
         2024},  // birthday, earlier hour
        {DateTime::utc(1980, 5, 17, 14), DateTime::utc(2024, 5, 16, 23), 2023},
        {DateTime::utc(1980, 5, 17, 14), DateTime::utc(2024, 6, 1), 2024},
        {DateTime::utc(1980, 5, 17, 14), DateTime::utc(2024, 1, 30), 2023},
        {DateTime::utc(2000, 2, 29, 12), DateTime::utc(2023, 2, 28), 2022},
        {DateTime::utc(2000, 2, 29, 12), DateTime::utc(2023, 3, 1), 2023},
        {DateTime::utc(1990, 12, 31), DateTime::utc(2024, 12, 30), 2023},
    };
    for (const auto& c : cases)
        EXPECT_EQ(whichSolarYear(c.birth, c.date), c.year)
            << c.date.year << "-" << c.date.month << "-" << c.date.day;
}

TEST_F(RevolutionsTest, SolarReturnOfTheSolarYearHoldingTheTarget) {
    const double natalSun = libraryLongitude(NATAL, 0);
    struct Case {
        double target;
        int year;  // the calendar year of the return
    };
    const Case cases[] = {
        {julianDay(2024, 3, 1, 0), 2023},   // before the birthday
        {julianDay(2024, 6, 15, 0), 2024},  // on the birthday, before the birth hour
        {julianDay(2024, 11, 2, 0), 2024},
    };
    for (const auto& c : cases) {
        const RevolutionResult r = Calc::solarRevolution(NATAL, c.target, 47.5, 19.04);
        int y, m, d;
        double h;
        swe_revjul(r.julianDay, SE_GREG_CAL, &y, &m, &d, &h);
        EXPECT_EQ(y, c.year);
        EXPECT_EQ(m, 6);
        EXPECT_NEAR(d, 15, 1);
        EXPECT_LE(arcBetween(libraryLongitude(r.julianDay, 0), natalSun), ARC_SECOND);
        EXPECT_GE(r.house, 1);
        EXPECT_LE(r.house, 12);
        EXPECT_FALSE(r.isRetrograde);
        EXPECT_FALSE(r.onCusp);
    }
}

TEST_F(RevolutionsTest, BirthOnTheTwentyNinthOfFebruary) {
    const double natal = julianDay(2000, 2, 29, 12.0);
    const double natalSun = libraryLongitude(natal, 0);
    // In a common year the birthday carries to 1 March and the search starts
    // on 27 February; the return itself falls around the turn of the month.
    for (int year : {2021, 2023, 2024}) {
        SCOPED_TRACE(year);
        const auto r = Calc::solarRevolution(natal, julianDay(year, 7, 1, 0), 47.5, 19.04);
        EXPECT_GE(r.julianDay, julianDay(year, 2, 27, 0));
        EXPECT_LT(r.julianDay, julianDay(year, 3, 2, 0));
        EXPECT_LE(arcBetween(libraryLongitude(r.julianDay, 0), natalSun), ARC_SECOND);
    }
    // 28 February of a common year still belongs to the year before.
    const auto before = Calc::solarRevolution(natal, julianDay(2023, 2, 28, 18), 0, 0);
    EXPECT_LT(before.julianDay, julianDay(2022, 3, 2, 0));
    EXPECT_GE(before.julianDay, julianDay(2022, 2, 27, 0));
}

TEST_F(RevolutionsTest, QuartersIncreaseAndTheFirstFallsInMarch) {
    for (int year : {1900, 1975, 2000, 2024, 2100}) {
        SCOPED_TRACE(year);
        const auto q = Calc::quarters(year);
        ASSERT_EQ(q.size(), 4u);
        EXPECT_GE(q[0], julianDay(year, 3, 1, 0));
        EXPECT_LT(q[0], julianDay(year, 4, 1, 0));
        const double targets[] = {0, 90, 180, 270};
        for (int i = 0; i < 4; ++i) {
            if (i > 0) {
                EXPECT_GT(q[i], q[i - 1]);
            }
            EXPECT_LE(arcBetween(libraryLongitude(q[i], 0), targets[i]), ARC_SECOND / 100);
        }
    }
}

TEST_F(RevolutionsTest, SunAtALongitudeFromAnyStart) {
    const double start = julianDay(2024, 5, 1, 0);
    const double t = Calc::planetReturn(-30, start);  // 330 degrees
    EXPECT_GT(t, start);
    EXPECT_LE(arcBetween(libraryLongitude(t, 0), 330), ARC_SECOND / 100);
    EXPECT_LT(t - start, 366);
}

}  // namespace
}  // namespace nb

// Synodic lunations: the Moon back at its natal phase, year by year.
#include "calc/synodic_lunations.h"

#include <gtest/gtest.h>
#include <swephexp.h>

#include <cmath>
#include <filesystem>
#include <vector>

#include "calc/ephemeris.h"

namespace nb {
namespace {

class SynodicLunationsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Ephemeris::setPath(std::filesystem::path(NEMBRASKY_BUILD_ASSETS_DIR) / "sweph");
    }
};

double libraryLongitude(double julianDay, int body) {
    double x[6];
    char err[256];
    swe_calc_ut(julianDay, body, SEFLG_SWIEPH | SEFLG_SPEED, x, err);
    return x[0];
}

double arcBetween(double a, double b) {
    double d = std::fmod(std::fabs(a - b), 360.0);
    return d > 180 ? 360 - d : d;
}

std::vector<HouseCuspInfo> evenCusps(double first) {
    std::vector<HouseCuspInfo> cusps;
    for (int h = 1; h <= 12; ++h) cusps.push_back({h, std::fmod(first + 30 * (h - 1), 360.0), 0});
    return cusps;
}

TEST_F(SynodicLunationsTest, TwelveOrThirteenAYearAtTheNatalPhase) {
    struct Natal {
        double moon, sun;
    };
    // New moon, full moon (the phase where the difference jumps at the
    // opposite point is the new moon), and two phases in between.
    const Natal natals[] = {{84.2, 84.2}, {264.0, 84.0}, {10.0, 300.0}, {200.5, 20.25}};
    const GeoPosition place(19.04, 47.5, 0);
    for (const auto& natal : natals) {
        const double e0 = std::fmod(natal.moon - natal.sun + 360.0, 360.0);
        for (int year : {1901, 1950, 1988, 2000, 2023, 2024, 2077}) {
            SCOPED_TRACE("phase " + std::to_string(e0) + " year " + std::to_string(year));
            const double j0 = swe_julday(year, 1, 1, 0, SE_GREG_CAL);
            const double j1 = swe_julday(year + 1, 1, 1, 0, SE_GREG_CAL);
            const auto list =
                calcSynodicLunations(evenCusps(5), place, year, natal.moon, natal.sun);
            ASSERT_GE(list.size(), 12u);
            ASSERT_LE(list.size(), 13u);
            for (std::size_t i = 0; i < list.size(); ++i) {
                const auto& r = list[i];
                EXPECT_GE(r.julianDay, j0);
                EXPECT_LE(r.julianDay, j1);
                if (i > 0) {
                    EXPECT_NEAR(r.julianDay - list[i - 1].julianDay, 29.53, 0.6);
                }
                const double moon = libraryLongitude(r.julianDay, SE_MOON);
                const double sun = libraryLongitude(r.julianDay, SE_SUN);
                EXPECT_LE(arcBetween(moon - sun, e0), 1.0 / 3600);
                EXPECT_EQ(index(r.moonSign), static_cast<int>(std::floor(moon / 30)));
                EXPECT_EQ(index(r.sunSign), static_cast<int>(std::floor(sun / 30)));
                for (int h : {r.moonHouse, r.moonNatalHouse, r.sunHouse, r.sunNatalHouse}) {
                    EXPECT_GE(h, 1);
                    EXPECT_LE(h, 12);
                }
            }
            // The first of the year is less than a month after its start, so
            // none is missing at either end.
            EXPECT_LT(list.front().julianDay - j0, 29.9);
            EXPECT_LT(j1 - list.back().julianDay, 29.9);
        }
    }
}

TEST_F(SynodicLunationsTest, PolarityFollowsTheMoonsSign) {
    const auto list = calcSynodicLunations(evenCusps(0), GeoPosition(0, 51.5, 0), 2024, 150, 30);
    ASSERT_FALSE(list.empty());
    for (const auto& r : list) {
        // Aries, Gemini, Leo, Libra, Sagittarius and Aquarius are "+".
        const bool positive = r.moonSign == Zodiac::ARIES || r.moonSign == Zodiac::GEMINI ||
                              r.moonSign == Zodiac::LEO || r.moonSign == Zodiac::LIBRA ||
                              r.moonSign == Zodiac::SAGITTARIUS || r.moonSign == Zodiac::AQUARIUS;
        EXPECT_EQ(r.polarity, positive ? "+" : "-") << memberName(r.moonSign);
    }
}

TEST_F(SynodicLunationsTest, NatalHousesComeFromTheNatalCusps) {
    // With the natal cusps every 30 degrees from 0 Aries, a body well inside
    // a sign is in the house of that sign's number.
    const auto list = calcSynodicLunations(evenCusps(0), GeoPosition(0, 51.5, 0), 2023, 0, 0);
    for (const auto& r : list) {
        const double moon = std::fmod(libraryLongitude(r.julianDay, SE_MOON), 30.0);
        if (moon > 1 && moon < 25) {
            EXPECT_EQ(r.moonNatalHouse, index(r.moonSign) + 1);
        }
    }
}

}  // namespace
}  // namespace nb

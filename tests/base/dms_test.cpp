#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "base/dms.h"
#include "base/error.h"
#include "extensions/number.h"

using namespace nb;

TEST(DMS, SplitCarryAndSign) {
    struct Case {
        double x;
        int degrees, minutes;
        double seconds;
        bool negative;
        const char* text;
    };
    const std::vector<Case> cases{
        {19.99999, 20, 0, 0, false, "20°"},
        {-47.5, -47, 30, 0, true, "-47° 30'"},
        {47.5, 47, 30, 0, false, "47° 30'"},
        {0.5, 0, 30, 0, false, "30'"},
        {0.005, 0, 0, 18.0, false, "18.0\""},
        {0, 0, 0, 0, false, ""},
        {-0.5, 0, 30, 0, true, "-30'"},
        {-0.1278, 0, 7, 40.1, true, "-07' 40.1\""},
        {10.1, 10, 6, 0, false, "10° 06'"},
        {59.99999999, 60, 0, 0, false, "60°"},
    };
    for (const auto& c : cases) {
        DMS d = DMS::fromDouble(c.x);
        EXPECT_EQ(d.degrees, c.degrees) << c.x;
        EXPECT_EQ(d.minutes, c.minutes) << c.x;
        EXPECT_DOUBLE_EQ(d.seconds, c.seconds) << c.x;
        EXPECT_EQ(d.isNegative(), c.negative) << c.x;
        EXPECT_EQ(d.toString(), c.text) << c.x;
        EXPECT_EQ(DoubleExtension::toAngle(c.x), d);
    }
}

TEST(DMS, BackToDegrees) {
    for (double x : {-0.5, -47.5, 47.5, 0.25, -0.1, 123.75, 0.0}) {
        EXPECT_NEAR(DMS::fromDouble(x).toDouble(), x, 0.05 / 3600) << x;
    }
    EXPECT_DOUBLE_EQ(DMS::fromDouble(-0.5).toDouble(), -0.5);
    EXPECT_DOUBLE_EQ(DMS(0, 30, 0, true).toDouble(), -0.5);
    EXPECT_DOUBLE_EQ(DMS(-1, 30, 0).toDouble(), -1.5);
    EXPECT_TRUE(DMS(-3, 0, 0).isNegative());
}

TEST(DMS, NotANumberFails) {
    EXPECT_THROW(DMS::fromDouble(std::numeric_limits<double>::quiet_NaN()), AppError);
    EXPECT_THROW(DMS::fromDouble(std::numeric_limits<double>::infinity()), AppError);
}

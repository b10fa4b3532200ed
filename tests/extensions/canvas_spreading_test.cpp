#include "extensions/canvas_spreading.h"

#include <gtest/gtest.h>

#include <vector>

namespace nb {
namespace {

struct SpreadCase {
    std::vector<double> in;
    double minimum;
    std::vector<double> out;
};

class CircleSpreading : public testing::TestWithParam<SpreadCase> {};

TEST_P(CircleSpreading, GivesTheDisplayPositions) {
    auto p = GetParam().in;
    LabelSpreading::spreadOnCircle(p, GetParam().minimum);
    ASSERT_EQ(p.size(), GetParam().out.size());
    for (std::size_t i = 0; i < p.size(); ++i) EXPECT_DOUBLE_EQ(p[i], GetParam().out[i]) << i;
}

INSTANTIATE_TEST_SUITE_P(
    Examples, CircleSpreading,
    testing::Values(SpreadCase{{10, 12}, 8, {7, 15}},
                    SpreadCase{{10, 12, 14}, 8, {4.3125, 12.3125, 19.375}},
                    SpreadCase{{100, 103, 104, 200}, 8, {94.4296875, 102.4296875, 110.140625, 200}},
                    SpreadCase{{1, 359}, 8, {4, 356}},
                    SpreadCase{{355, 357, 359}, 8, {349.3125, 357.3125, 364.375}},
                    SpreadCase{{123.4}, 8, {123.4}},
                    SpreadCase{{10, 18, 40}, 8, {10, 18, 40}},  // exactly m apart: not moved
                    SpreadCase{{0, 120, 240}, 8, {0, 120, 240}},
                    SpreadCase{{}, 8, {}}));

TEST(LineSpreading, RibbonExampleKeepsItsSinglePass) {
    std::vector<double> p{0, 5, 10};
    LabelSpreading::spreadOnLine(p, 22);
    EXPECT_DOUBLE_EQ(p[0], -16.03125);
    EXPECT_DOUBLE_EQ(p[1], 5.96875);
    EXPECT_DOUBLE_EQ(p[2], 25.0625);
}

TEST(CircleSpreading, FiveBodiesWithinFourDegreesEndAtLeastTheMinimumApart) {
    for (double start : {10.0, 0.5, 355.5}) {
        std::vector<double> p{start, start + 1, start + 2, start + 3, start + 4};
        std::vector<double> once = p;
        LabelSpreading::spreadOnce(once, 8, true);
        ASSERT_LT(LabelSpreading::smallestGap(once, true), 6.0) << "one pass leaves them crowded";
        LabelSpreading::spreadOnCircle(p, 8);
        EXPECT_GE(LabelSpreading::smallestGap(p, true), 8 - 1e-6) << start;
        for (std::size_t i = 1; i < p.size(); ++i) EXPECT_LT(p[i - 1], p[i]) << "order kept";
    }
}

TEST(CircleSpreading, TooManyBodiesForTheCircleStopAfterABoundedNumberOfPasses) {
    std::vector<double> p;
    for (int i = 0; i < 60; ++i) p.push_back(i * 0.5);
    LabelSpreading::spreadOnCircle(p, 8);  // 60 x 8 > 360: cannot be satisfied, must end
    EXPECT_EQ(p.size(), 60u);
}

TEST(CircleSpreading, SmallestGapFoldsAcrossZero) {
    EXPECT_DOUBLE_EQ(LabelSpreading::smallestGap({1, 180, 359}, true), 2);
    EXPECT_DOUBLE_EQ(LabelSpreading::smallestGap({1, 180, 359}, false), 179);
}

}  // namespace
}  // namespace nb

#include "extensions/canvas_spreading.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numeric>
#include <vector>

namespace nb {
namespace {

// Displacement of a display position from its true one, across 0 degrees.
double displacement(double display, double truth) {
    const double d = std::fmod(display - truth, 360.0);
    return d > 180 ? d - 360 : d < -180 ? d + 360 : d;
}

double meanDisplacement(const std::vector<double>& display, const std::vector<double>& truth) {
    double sum = 0;
    for (std::size_t i = 0; i < display.size(); ++i) sum += displacement(display[i], truth[i]);
    return sum / static_cast<double>(display.size());
}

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

// The sky of 1994-01-11 18:00 UT: Mars, Moon, Venus, Neptune, Sun, Uranus
// and Mercury within nine degrees of Capricorn. The pass alone pushes the
// group about four degrees back (Mars 26 degrees, into Sagittarius).
TEST(CircleSpreading, ACrowdPushedToOneSideIsCentredBackOnItsBodies) {
    const std::vector<double> truth{287.299, 288.611, 290.020, 290.867, 291.294, 292.214, 296.205};
    std::vector<double> once = truth;
    LabelSpreading::spreadOnce(once, 8, true);
    ASSERT_LT(meanDisplacement(once, truth), -3.0) << "the pass alone drifts back";
    std::vector<double> p = truth;
    LabelSpreading::spreadOnCircle(p, 8);
    EXPECT_NEAR(meanDisplacement(p, truth), 0, 1e-9);
    EXPECT_GE(LabelSpreading::smallestGap(p, true), 8 - 1e-6);
    for (std::size_t i = 1; i < p.size(); ++i) EXPECT_LT(p[i - 1], p[i]) << "order kept";
}

struct BoundedCase {
    const char* name;
    std::vector<double> in;
    std::vector<double> out;
};

class SignBoundSpreading : public testing::TestWithParam<BoundedCase> {};

// Sign sectors narrowed by 2 degrees (never past the body itself).
TEST_P(SignBoundSpreading, KeepsEachGroupInItsSignsWhereTheyHoldIt) {
    auto p = GetParam().in;
    LabelSpreading::spreadOnCircle(p, 8, LabelSpreading::signSectors(GetParam().in, 2));
    ASSERT_EQ(p.size(), GetParam().out.size());
    // Crowded groups are spread by repeated passes, which converge to the
    // minimum distance within a few millionths of a degree.
    for (std::size_t i = 0; i < p.size(); ++i) EXPECT_NEAR(p[i], GetParam().out[i], 1e-6) << i;
}

INSTANTIATE_TEST_SUITE_P(
    Examples, SignBoundSpreading,
    testing::Values(
        // Without bounds the last ends at 364.375, in Aries; the group moves
        // back by 5.375 so that the body of 359 stays in Pisces.
        BoundedCase{"PiscesEnd", {355, 357, 359}, {343.9375, 351.9375, 359}},
        // Moved back into Pisces, the group comes too close to the body of
        // 338; the two are joined and placed in Pisces again.
        BoundedCase{"JoinsItsNeighbour", {338, 355, 357, 359}, {335.9375, 343.9375, 351.9375, 359}},
        // Across a sign boundary: each body stays in its own sign.
        BoundedCase{"TwoSigns", {25, 27, 29, 31, 33}, {13, 21, 29, 37, 45}},
        // Five bodies need 32 degrees: Aries cannot hold them, they stay centred.
        BoundedCase{"TooFull", {10, 11, 12, 13, 14}, {-4, 4, 12, 20, 28}},
        // Far enough apart: every body keeps its longitude.
        BoundedCase{"Apart", {10, 18, 40}, {10, 18, 40}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CircleSpreading, AGroupAcrossZeroIsCentredThere) {
    const std::vector<double> truth{0.5, 1.5, 358, 359};
    std::vector<double> p = truth;
    LabelSpreading::spreadOnCircle(p, 8);
    const std::vector<double> want{3.75, 11.75, 347.75, 355.75};
    for (std::size_t i = 0; i < p.size(); ++i) EXPECT_NEAR(p[i], want[i], 1e-6) << i;
    EXPECT_NEAR(meanDisplacement(p, truth), 0, 1e-9);
}

TEST(SignSectors, NarrowTheSignButNeverPastTheBody) {
    const auto b = LabelSpreading::signSectors({15, 29.5, 0.5, 359}, 2);
    EXPECT_DOUBLE_EQ(b[0].low, 2);
    EXPECT_DOUBLE_EQ(b[0].high, 28);
    EXPECT_DOUBLE_EQ(b[1].high, 29.5);
    EXPECT_DOUBLE_EQ(b[2].low, 0.5);
    EXPECT_DOUBLE_EQ(b[3].low, 332);
    EXPECT_DOUBLE_EQ(b[3].high, 359);
}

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

// The three-box approximation of a Gaussian: box widths, energy kept, and a
// point spread close to the Gaussian of the same sigma.
#include "extensions/blur.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numeric>
#include <vector>

namespace nb {
namespace {

TEST(Blur, BoxWidthsMatchTheGaussiansVariance) {
    for (double sigma : {1.0, 4.0, 8.0, 16.0}) {
        const auto sizes = Blur::boxSizes(sigma);
        ASSERT_EQ(sizes.size(), 3u);
        double variance = 0;
        for (int s : sizes) {
            EXPECT_EQ(s % 2, 1) << sigma;
            variance += (s * s - 1) / 12.0;
        }
        EXPECT_NEAR(std::sqrt(variance), sigma, 0.25 * sigma) << sigma;
    }
    EXPECT_EQ(Blur::boxSizes(8), (std::vector<int>{15, 15, 17}));
}

TEST(Blur, SpreadsAPointLikeAGaussianAndKeepsItsWeight) {
    const int w = 121, h = 121, stride = w * 4;
    std::vector<std::uint8_t> px(stride * h, 0);
    // A bright square in the middle (a single pixel would round away).
    for (int y = 50; y <= 70; ++y)
        for (int x = 50; x <= 70; ++x)
            for (int c = 0; c < 4; ++c) px[y * stride + x * 4 + c] = 255;
    const double before = std::accumulate(px.begin(), px.end(), 0.0);
    const auto runs = Blur::runs();
    Blur::gaussian(px.data(), w, h, stride, 4);
    EXPECT_EQ(Blur::runs(), runs + 1);
    const double after = std::accumulate(px.begin(), px.end(), 0.0);
    EXPECT_NEAR(after / before, 1.0, 0.02);
    // Symmetric about the centre, falling off outward, and nothing left far away.
    const auto at = [&](int x, int y) { return int(px[y * stride + x * 4]); };
    EXPECT_EQ(at(60 - 15, 60), at(60 + 15, 60));
    EXPECT_GT(at(60, 60), at(75, 60));
    EXPECT_GT(at(75, 60), at(85, 60));
    EXPECT_EQ(at(5, 5), 0);
    // The edge of a blurred square sits at half height.
    EXPECT_NEAR(at(50, 60), 128, 20);
}

TEST(Blur, SigmaZeroChangesNothing) {
    std::vector<std::uint8_t> px{1, 2, 3, 4, 200, 100, 50, 25};
    const auto copy = px;
    Blur::gaussian(px.data(), 2, 1, 8, 0);
    EXPECT_EQ(px, copy);
}

}  // namespace
}  // namespace nb

#include "extensions/canvas_bounds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace nb {
namespace {

void expectRect(const std::optional<Rect>& got, Rect want) {
    ASSERT_TRUE(got);
    EXPECT_NEAR(got->left, want.left, 1e-9);
    EXPECT_NEAR(got->top, want.top, 1e-9);
    EXPECT_NEAR(got->right, want.right, 1e-9);
    EXPECT_NEAR(got->bottom, want.bottom, 1e-9);
}

TEST(BoundsCanvas, HoldsStrokesWidenedByHalfTheirWidth) {
    RecordingCanvas measure;
    BoundsCanvas b(measure);
    EXPECT_FALSE(b.bounds());
    b.drawLine({10, 20}, {30, 40}, Paint::stroke(0xFF000000, 4));
    expectRect(b.bounds(), {8, 18, 32, 42});
    b.drawCircle({100, 100}, 10, Paint::fill(0xFF000000));
    expectRect(b.bounds(), {8, 18, 110, 110});
}

TEST(BoundsCanvas, TurnedTextsCountWithTheirTurnedCorners) {
    RecordingCanvas measure;  // 0.6 of the size per character, 1.2 of the size high
    BoundsCanvas b(measure);
    const TextLayout t = b.layoutText("abcde", TextStyle{0xFF000000, kTextFont, 10, 400, {}});  // 30 x 12
    b.save();
    b.translate(100, 100);
    b.rotate(ChartGeometry::kPi / 2);  // a quarter turn clockwise
    b.drawTextLayout(t, {0, 0});
    b.restore();
    // Runs downwards from (100, 100), its height to the left.
    expectRect(b.bounds(), {88, 100, 100, 130});
    b.drawTextLayout(t, {0, 0});
    expectRect(b.bounds(), {0, 0, 100, 130});
}

TEST(BoundsCanvas, ArcsCountWithTheirOutermostPoints) {
    // The upper half of the circle of radius 10 round (0, 0), from its left
    // end to its right end clockwise on the screen (through the top).
    auto top = BoundsCanvas::arcExtremes({-10, 0}, {10, 0}, 10, false, true);
    double minY = 0;
    for (Point p : top) minY = std::min(minY, p.y);
    EXPECT_NEAR(minY, -10, 1e-9);
    // Counter-clockwise the same ends give the lower half.
    auto bottom = BoundsCanvas::arcExtremes({-10, 0}, {10, 0}, 10, false, false);
    double maxY = 0;
    for (Point p : bottom) maxY = std::max(maxY, p.y);
    EXPECT_NEAR(maxY, 10, 1e-9);
    // A short arc near 3 o'clock reaches the circle's right point only.
    const double s = std::sin(0.1), c = std::cos(0.1);
    auto right = BoundsCanvas::arcExtremes({10 * c, -10 * s}, {10 * c, 10 * s}, 10, false, true);
    EXPECT_EQ(right.size(), 3u);
    EXPECT_NEAR(right[2].x, 10, 1e-9);
    EXPECT_NEAR(right[2].y, 0, 1e-9);
}

}  // namespace
}  // namespace nb

/*
 * Tests the canvas-to-view matrix, its inverse and the controller that holds the current one. A
 * composed matrix scales canvas points and then shifts them so that the focal point lands on the
 * view's centre; the inverse leads back.
 */
#include "base/matrix.h"

#include <gtest/gtest.h>

namespace nb {
namespace {

TEST(Matrix, ComposeShowsTheFocalPointAtTheCentre) {
    // The shift is centre minus focal point times scale: 500 - 400 * 2 = -300 and 400 - 400 * 2 =
    // -400.
    const Matrix4 m = composeMatrix(400, 400, 2, 500, 400);
    EXPECT_DOUBLE_EQ(m.scaleX(), 2);
    EXPECT_DOUBLE_EQ(m.translateX(), -300);
    EXPECT_DOUBLE_EQ(m.translateY(), -400);
    const auto p = m.transform(400, 400);
    EXPECT_DOUBLE_EQ(p[0], 500);
    EXPECT_DOUBLE_EQ(p[1], 400);
    EXPECT_EQ(composeMatrixFromOffsets({400, 400}, {500, 400}, 2), m);
}

TEST(Matrix, InverseMapsViewPointsBackToTheCanvas) {
    const Matrix4 m = composeMatrix(120, -30, 0.75, 640, 360);
    const auto inv = m.inverted();
    ASSERT_TRUE(inv);
    const auto v = m.transform(333, 444);
    const auto back = inv->transform(v[0], v[1]);
    EXPECT_NEAR(back[0], 333, 1e-9);
    EXPECT_NEAR(back[1], 444, 1e-9);
    const Matrix4 id = *inv * m;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) EXPECT_NEAR(id.at(r, c), r == c ? 1 : 0, 1e-12);
}

TEST(Matrix, SingularMatrixHasNoInverse) {
    // Scale 0 maps the whole canvas to one point, which cannot be undone.
    EXPECT_FALSE(Matrix4::scaleTranslate(0, 1, 1).inverted());
}

TEST(TransformationController, NotifiesOnEveryReplacementUntilRemoved) {
    TransformationController t;
    int calls = 0;
    const int id = t.addListener([&] { ++calls; });
    t.setValue(composeMatrix(0, 0, 2, 10, 10));
    EXPECT_EQ(calls, 1);
    // The shift is 10 on both axes, so (30 - 10) / 2 = 10 and (50 - 10) / 2 = 20.
    const auto s = t.toScene(30, 50);
    EXPECT_DOUBLE_EQ(s[0], 10);
    EXPECT_DOUBLE_EQ(s[1], 20);
    t.removeListener(id);
    t.setValue(Matrix4::identity());
    EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace nb

/*
 * Checks where chart drawing ends up on a screen whose y axis points down: longitudes turned into
 * points, sector outlines, anchored and turned texts, dashed lines and position labels. The
 * geometry tests inspect the points or path commands that the functions return. The drawing tests
 * hand a RecordingCanvas to the helpers and read back what it recorded, with a fresh canvas for
 * each case so that the counts and index 0 refer to that case alone.
 */
#include "extensions/canvas.h"

#include <gtest/gtest.h>

#include <cmath>

#include "extensions/canvas_recording.h"

namespace nb {
namespace {

constexpr double kEps = 1e-9;

void expectPoint(Point got, Point want, double eps = kEps) {
    EXPECT_NEAR(got.x, want.x, eps);
    EXPECT_NEAR(got.y, want.y, eps);
}

// Fixed metrics: every text is 40 x 20.
RecordingCanvas fixedCanvas() {
    // The measurer ignores text and style, so expected positions follow from half the box, 20
    // across and 10 down.
    return RecordingCanvas([](const std::string&, const TextStyle&) { return Size{40, 20}; });
}

// With d as the longitude minus the start longitude, the points follow x = cx - r cos d and y = cy
// + r sin d. For 213 from 123, d is 90, which gives (400, 700).
TEST(ChartGeometry, StartLongitudeLiesAtNineOClockAndLongitudesGrowCounterClockwise) {
    const Point c{400, 400};
    expectPoint(ChartGeometry::pointAt(c, 123, 123, 300), {100, 400});
    expectPoint(ChartGeometry::pointAt(c, 123, 213, 300), {400, 700});  // 90 further: 6 o'clock
    expectPoint(ChartGeometry::pointAt(c, 123, 303, 300), {700, 400});  // opposite: 3 o'clock
    expectPoint(ChartGeometry::pointAt(c, 123, 33, 300), {400, 100});
    // A negative radius is the opposite longitude.
    expectPoint(ChartGeometry::pointAt(c, 123, 123, -320), {720, 400});
    // Shifted centre.
    expectPoint(ChartGeometry::pointAt(ChartGeometry::center(1600, 1000, {-380, 0}), 0, 0, 10),
                {410, 500});
}

TEST(ChartGeometry, SectorRunsOutAlongTheOuterArcAndBack) {
    const Path p = ChartGeometry::sector({0, 0}, 0, 40, 300, 27, 30);
    const auto& c = p.commands();
    ASSERT_EQ(c.size(), 6u);
    EXPECT_EQ(c[0].kind, PathCommand::Kind::moveTo);
    expectPoint(c[0].to, ChartGeometry::pointAt({0, 0}, 0, 27, 40));
    expectPoint(c[1].to, ChartGeometry::pointAt({0, 0}, 0, 27, 300));
    EXPECT_EQ(c[2].kind, PathCommand::Kind::arcTo);
    EXPECT_EQ(c[2].radius, 300);
    EXPECT_FALSE(c[2].clockwise);  // towards higher longitudes: counter-clockwise on screen
    // The second arc has to run the other way round to lead back to the starting longitude, where
    // the path closes.
    EXPECT_TRUE(c[4].clockwise);
    EXPECT_EQ(c[5].kind, PathCommand::Kind::close);
}

// Centring the 40 x 20 box on (100, 100) puts its top-left corner at (80, 90); centre-right moves
// it left by the full width, to (60, 90).
TEST(CanvasExtension, DrawTextPlacesTheNamedPointOfTheBoxOnTheAnchor) {
    struct Case {
        Alignment a;
        Point topLeft;
    } cases[] = {
        {Alignment::center(), {80, 90}},      {Alignment::centerLeft(), {100, 90}},
        {Alignment::centerRight(), {60, 90}}, {Alignment::topLeft(), {100, 100}},
        {Alignment::topCenter(), {80, 100}},
    };
    for (const auto& c : cases) {
        auto canvas = fixedCanvas();
        DrawTextOptions o;
        o.alignment = c.a;
        const TextLayout l = CanvasExtension::drawText(canvas, "Abc", {100, 100}, 0xFF112233, o);
        EXPECT_EQ(l.width, 40);
        ASSERT_EQ(canvas.texts().size(), 1u);
        expectPoint(canvas.texts()[0].topLeft, c.topLeft);
        EXPECT_EQ(canvas.texts()[0].text.style.color, 0xFF112233u);
        // The options leave family, size and weight unset, so these are the defaults.
        EXPECT_EQ(canvas.texts()[0].text.style.fontFamily, "Poppins");
        EXPECT_EQ(canvas.texts()[0].text.style.fontSize, 25);
        EXPECT_EQ(canvas.texts()[0].text.style.fontWeight, 400);
    }
}

TEST(CanvasExtension, RotatedTextMirrorsTheHorizontalAlignment) {
    // Without an angle centre-left writes to the right of the anchor...
    auto plain = fixedCanvas();
    DrawTextOptions o;
    o.alignment = Alignment::centerLeft();
    CanvasExtension::drawText(plain, "x", {100, 100}, 0xFF000000, o);
    expectPoint(plain.texts()[0].textCenter(), {120, 100});
    // ...with the angle 0 it writes to the left.
    auto turned = fixedCanvas();
    // An angle of 0 differs from no angle: it selects the turned drawing with its mirrored
    // alignment, although nothing turns.
    o.angle = 0;
    CanvasExtension::drawText(turned, "x", {100, 100}, 0xFF000000, o);
    expectPoint(turned.texts()[0].textCenter(), {80, 100});
    // An unmatched save would let the turn leak into later drawing.
    EXPECT_EQ(turned.saveDepth(), 0);
    // Turned by 180 the text is upside down and extends to the right.
    auto flipped = fixedCanvas();
    const TextLayout l = flipped.layoutText("x", {});
    CanvasExtension::drawRotatedText(flipped, Alignment::centerLeft(), {100, 100}, l, 180);
    expectPoint(flipped.texts()[0].textCenter(), {120, 100});
    // A half turn may come out as 180 or -180, so the sign is dropped.
    EXPECT_NEAR(std::fabs(flipped.texts()[0].transform.rotationDegrees()), 180, 1e-9);
}

// The text centre starts at (20, 0), and the quarter turn takes it to (0, 20).
TEST(CanvasExtension, PositiveRotationTurnsClockwiseOnTheScreen) {
    auto canvas = fixedCanvas();
    const TextLayout l = canvas.layoutText("x", {});
    // centre-right: the left end on the anchor, text runs along +x before the turn
    CanvasExtension::drawRotatedText(canvas, Alignment::centerRight(), {0, 0}, l, 90);
    // +x turned clockwise on a y-down screen points down.
    expectPoint(canvas.texts()[0].textCenter(), {0, 20});
}

// The whole dashed line must arrive as one operation, whose points come in pairs: start and end of
// each dash.
std::vector<Point> dashes(Point from, Point to, std::vector<double> pattern) {
    RecordingCanvas canvas;
    CanvasExtension::drawDashedLine(canvas, from, to, pattern, Paint::stroke(0xFF000000, 1));
    EXPECT_EQ(canvas.ops().size(), 1u);
    return canvas.ops()[0].points;
}

// The dashes cover 0 to 5, 10 to 15 and 20 to 23; the last is cut to 3 by the end of the line.
TEST(CanvasExtension, DashedLineWalksThePattern) {
    const auto p = dashes({0, 0}, {23, 0}, {5, 5});
    ASSERT_EQ(p.size(), 6u);
    const double want[] = {0, 5, 10, 15, 20, 23};
    for (int i = 0; i < 6; ++i) expectPoint(p[static_cast<std::size_t>(i)], {want[i], 0});
}

TEST(CanvasExtension, DashLongerThanTheLineIsOneSegment) {
    const auto p = dashes({1, 1}, {4, 5}, {100, 3});
    ASSERT_EQ(p.size(), 2u);
    expectPoint(p[0], {1, 1});
    expectPoint(p[1], {4, 5});
}

// The sums of {0, 5} and {-1, 4} are positive, yet both must fall back to a solid line, so
// checking the sum of the pattern would not be enough.
TEST(CanvasExtension, PatternWithoutLengthDrawsASolidLineInsteadOfLooping) {
    for (std::vector<double> pattern : {std::vector<double>{0, 0}, {0, 5}, {-1, 4}, {}}) {
        RecordingCanvas canvas;
        CanvasExtension::drawDashedLine(canvas, {0, 0}, {10, 0}, pattern, Paint::stroke(0xFF000000, 1));
        ASSERT_EQ(canvas.ops().size(), 1u);
        EXPECT_EQ(canvas.ops()[0].kind, RecordedOp::Kind::line);
    }
}

// Minutes are padded to two digits, degrees are not.
TEST(CanvasExtension, PositionWritesDegreesAndRaisedMinutes) {
    struct Case {
        int d, m;
        const char *dt, *mt;
    } cases[] = {{5, 7, "5", "07"}, {29, 59, "29", "59"}};
    for (const auto& c : cases) {
        auto canvas = fixedCanvas();
        CanvasExtension::drawPosition(canvas, c.d, c.m, 0xFF909090, chartTextShadows(), 200, 300);
        const auto t = canvas.texts();
        ASSERT_EQ(t.size(), 2u);
        EXPECT_EQ(t[0].text.text, c.dt);
        EXPECT_EQ(t[0].text.style.fontSize, 15);
        EXPECT_EQ(t[0].text.style.fontWeight, 500);
        EXPECT_EQ(t[0].text.style.shadows, chartTextShadows());
        expectPoint(t[0].textCenter(), {200, 300});
        EXPECT_EQ(t[1].text.text, c.mt);
        EXPECT_EQ(t[1].text.style.fontSize, 10);
        EXPECT_EQ(t[1].text.style.fontWeight, 300);
        expectPoint(t[1].topLeft, {220, 290});  // top-left at the degrees' top-right corner
    }
}

}  // namespace
}  // namespace nb

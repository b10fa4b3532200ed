/*
 * Paints the layers that frame a chart wheel (element colours, zodiac signs, degree scale) onto a
 * recording canvas and checks the operations they leave there. Each test builds a layer, calls
 * paint() once with a diameter, the canvas size and a turn of the wheel, then picks operations by
 * kind or by text. Positions are compared with points worked out from an angle or a longitude and
 * a radius. A diameter of 600 puts the wheel's edge at radius 300, and the radii expected below
 * are counted outwards from there.
 */
#include "ui/painters/layers/frame_layers.h"

#include "chart_fixture.h"

namespace nb::chart_test {
namespace {

using Kind = RecordedOp::Kind;

// Adds nothing to the base fixture; it only gives these tests a group name.
class FrameLayers : public ChartTest {};

TEST_F(FrameLayers, ElementRingHasTwelveSegmentsInTheElementColours) {
    ElementColorsLayer layer(light, chart());
    RecordingCanvas c;
    layer.paint(c, 600, 800, 800, 0);
    const auto paths = c.ops(Kind::path);
    ASSERT_EQ(paths.size(), 12u);
    // Four colours serve twelve signs, since the elements repeat every four signs: segment 4 has
    // the colour of segment 0 again.
    const Argb want[] = {0xFFEF9A9A, 0xFFA5D6A7, 0xFFFFF59D, 0xFF81D4FA};
    for (std::size_t i = 0; i < 12; ++i) {
        EXPECT_EQ(paths[i].paint.color, want[i % 4]) << i;
        EXPECT_EQ(paths[i].paint.style, PaintStyle::fill);
        const auto& cmd = paths[i].path.commands();
        ASSERT_EQ(cmd.size(), 5u);
        // Aries (i = 0) runs from longitude 0 (9 o'clock) to longitude 30.
        const double h = -30.0 * static_cast<double>(i) - 105;
        // Angles grow clockwise with -90 at 9 o'clock, while longitudes run the other way. Segment
        // 0 has its middle at -105 and spans -120 to -90, segment 1 spans -150 to -120. The path
        // follows the inner edge clockwise at radius 300, crosses to 310 and comes back
        // anticlockwise, so that it encloses the band.
        expectNear(cmd[0].to, ChartGeometry::pointAtAngle(kCentre, 300, h - 15));
        expectNear(cmd[1].to, ChartGeometry::pointAtAngle(kCentre, 300, h + 15));
        EXPECT_TRUE(cmd[1].clockwise);
        EXPECT_EQ(cmd[1].radius, 300);
        expectNear(cmd[2].to, ChartGeometry::pointAtAngle(kCentre, 310, h + 15));
        EXPECT_FALSE(cmd[3].clockwise);
        EXPECT_EQ(cmd[3].radius, 310);
    }
    // Aries runs clockwise from longitude 30 down to 9 o'clock (longitude 0).
    expectNear(paths[0].path.commands()[0].to, at(0, 30, 300));
    expectNear(paths[0].path.commands()[1].to, {400 - 300, 400});
}

TEST_F(FrameLayers, ElementMissingFromAPartialColourMapTakesItsDefault) {
    // Replaces the whole map, leaving fire as its one entry. Segment 0 takes the new colour and
    // segment 1, with no entry, still gets the default.
    App::settings.colors.elements = {{AstroElement::FIRE, 0xFF010203}};
    ElementColorsLayer layer(light, chart());
    RecordingCanvas c;
    layer.paint(c, 600, 800, 800, 0);
    const auto paths = c.ops(Kind::path);
    EXPECT_EQ(paths[0].paint.color, 0xFF010203u);
    EXPECT_EQ(paths[1].paint.color, 0xFFA5D6A7u);
}

TEST_F(FrameLayers, ZodiacGlyphsRulersAndPolaritiesOnTheNatalWheel) {
    ZodiacsLayer layer(std::nullopt, light, chart());
    RecordingCanvas c;
    layer.paint(c, 600, 800, 800, 0);
    // Aries: middle at angle -105, radius 335, in the body text colour.
    const auto aries = c.texts("a");
    ASSERT_EQ(aries.size(), 1u);
    // The glyph's centre is compared and not its corner, so the check doesn't depend on how wide
    // the font draws it. Radius 335 is the edge at 300 plus 35.
    expectNear(aries[0].textCenter(), ChartGeometry::pointAtAngle(kCentre, 335, -105));
    EXPECT_EQ(aries[0].text.style.fontFamily, "Nembra");
    EXPECT_EQ(aries[0].text.style.fontSize, 25);
    EXPECT_EQ(aries[0].text.style.color, 0xFF333333u);
    for (char g = 'a'; g <= 'l'; ++g) EXPECT_EQ(countTexts(c, std::string(1, g)), 1) << g;
    // Rulers: Mars of Aries at longitude 25, radius 330, lightened by 50 on a light theme.
    const auto mars = c.texts("E");
    ASSERT_EQ(mars.size(), 2u);  // Aries and Scorpio
    expectNear(mars[0].textCenter(), at(0, 25, 330));
    // Scorpio begins at longitude 210, so its Mars stands 25 degrees into the sign, as in Aries.
    // Pluto shares the sign and stands at 231, four degrees away from Mars.
    expectNear(mars[1].textCenter(), at(0, 235, 330));
    EXPECT_EQ(mars[0].text.style.color, ColorExtension::lighten(0xFF333333, 50));
    EXPECT_EQ(mars[0].text.style.fontSize, 14);
    const auto pluto = c.texts("J");
    ASSERT_EQ(pluto.size(), 1u);
    expectNear(pluto[0].textCenter(), at(0, 231, 330));
    EXPECT_EQ(countTexts(c, "H"), 1);  // Uranus of Aquarius
    EXPECT_EQ(countTexts(c, "I"), 1);  // Neptune of Pisces
    // Polarities: "+" for the six odd-numbered signs, at 365, Poppins 20 / 300.
    const auto plus = c.texts("+");
    ASSERT_EQ(plus.size(), 6u);
    EXPECT_EQ(countTexts(c, "-"), 6);
    expectNear(plus[0].textCenter(), ChartGeometry::pointAtAngle(kCentre, 365, -105));
    EXPECT_EQ(plus[0].text.style.fontFamily, "Poppins");
    EXPECT_EQ(plus[0].text.style.fontSize, 20);
    EXPECT_EQ(plus[0].text.style.fontWeight, 300);
    // Twelve sign glyphs, twelve polarities and fifteen rulers: one ruler for each sign and a
    // second one for Scorpio, Aquarius and Pisces.
    EXPECT_EQ(c.texts().size(), 12u + 12u + 15u);
}

TEST_F(FrameLayers, ZodiacRulersDarkenOnADarkThemeAndOptionsSwitchThemOff) {
    ZodiacsLayerOptions o;
    o.showLords = false;
    o.showPolarities = false;
    ZodiacsLayer plain(0xFF445566, dark, chart(), o);
    RecordingCanvas c;
    plain.paint(c, 600, 800, 800, 0);
    // With rulers and polarities off, only the sign glyphs are left.
    EXPECT_EQ(c.texts().size(), 12u);
    EXPECT_EQ(c.texts("a")[0].text.style.color, 0xFF445566u);

    ZodiacsLayer lords(0xFF445566, dark, chart());
    RecordingCanvas d;
    lords.paint(d, 600, 800, 800, 0);
    EXPECT_EQ(d.texts("E")[0].text.style.color, ColorExtension::darken(0xFF445566, 50));
}

TEST_F(FrameLayers, ZodiacGlyphsAreDarkenedOnlyOffTheNatalOffset) {
    ZodiacsLayerOptions o;
    o.fontSize = 20;
    o.offset = 22.5;
    o.lordsOffset = 22;
    o.showPolarities = false;
    ZodiacsLayer transit(0xFF808080, light, chart(), o);
    RecordingCanvas c;
    transit.paint(c, 600, 900, 900, 0);
    const auto a = c.texts("a")[0];
    // An offset other than the default darkens the glyphs by 70. The centre moves with the canvas,
    // 900 / 2 = 450, and the radius is 300 + 22.5.
    EXPECT_EQ(a.text.style.color, ColorExtension::darken(0xFF808080, 70));
    EXPECT_EQ(a.text.style.fontSize, 20);
    expectNear(a.textCenter(), ChartGeometry::pointAtAngle({450, 450}, 322.5, -105));

    // The offset stays at 22.5 here, so this option alone makes the difference: without element
    // colours the glyphs keep the colour given.
    o.showElementColors = false;
    ZodiacsLayer synastry(0xFF808080, light, chart(), o);
    RecordingCanvas d;
    synastry.paint(d, 600, 900, 900, 0);
    EXPECT_EQ(d.texts("a")[0].text.style.color, 0xFF808080u);
}

// Segments of a recorded segments op as (from, to) pairs.
std::vector<std::pair<Point, Point>> pairs(const RecordedOp& op) {
    std::vector<std::pair<Point, Point>> v;
    // Points 0 and 1 make the first segment, 2 and 3 the second. The bound i + 1 leaves out a last
    // point without a partner.
    for (std::size_t i = 0; i + 1 < op.points.size(); i += 2) v.emplace_back(op.points[i], op.points[i + 1]);
    return v;
}

// Direction counts: a segment recorded from b to a does not match. The small tolerance takes up
// rounding in the sines and cosines.
bool hasSegment(const RecordedOp& op, Point a, Point b) {
    for (auto& [p, q] : pairs(op))
        if (std::hypot(p.x - a.x, p.y - a.y) < 1e-9 && std::hypot(q.x - b.x, q.y - b.y) < 1e-9) return true;
    return false;
}

TEST_F(FrameLayers, DegreeScaleTicksEveryDegree) {
    UnitsLayer layer(0xFF121212, light, chart());
    RecordingCanvas c;
    // A turn of 100 is no multiple of 30, so ticks that ignored the turn would miss the points
    // expected below.
    layer.paint(c, 600, 800, 800, 100);
    const auto circles = c.ops(Kind::circle);
    ASSERT_EQ(circles.size(), 2u);
    EXPECT_EQ(circles[0].radius, 300);
    EXPECT_EQ(circles[0].paint.strokeWidth, 2);
    EXPECT_EQ(circles[1].radius, 310);
    EXPECT_EQ(circles[1].paint.strokeWidth, 1);
    const auto seg = c.ops(Kind::segments);
    ASSERT_EQ(seg.size(), 2u);
    const RecordedOp& thin = seg[0];
    const RecordedOp& thick = seg[1];
    EXPECT_EQ(thin.paint.strokeWidth, 1);
    EXPECT_EQ(thick.paint.strokeWidth, 2);
    EXPECT_EQ(pairs(thin).size(), 324u);   // every degree but the 36 tens
    EXPECT_EQ(pairs(thick).size(), 36u);   // 12 sign boundaries and 24 tens
    // Tick lengths from the edge at 300: 40 at a sign boundary, 10 at the other tens, 8 at the
    // fives and 5 at the remaining degrees. Boundary lines run past the outer circle at 310.
    EXPECT_TRUE(hasSegment(thick, at(100, 30, 300), at(100, 30, 340)));
    EXPECT_TRUE(hasSegment(thick, at(100, 10, 300), at(100, 10, 310)));
    EXPECT_TRUE(hasSegment(thin, at(100, 15, 300), at(100, 15, 308)));
    EXPECT_TRUE(hasSegment(thin, at(100, 1, 300), at(100, 1, 305)));
}

TEST_F(FrameLayers, DegreeScaleWithoutStepsHasOnlyTheSignBoundaries) {
    UnitsLayerOptions o;
    o.showSteps = false;
    UnitsLayer layer(0xFF121212, light, chart(), o);
    RecordingCanvas c;
    layer.paint(c, 600, 800, 800, 0);
    EXPECT_EQ(c.ops(Kind::circle).size(), 2u);
    const auto seg = c.ops(Kind::segments);
    ASSERT_EQ(seg.size(), 1u);
    ASSERT_EQ(pairs(seg[0]).size(), 12u);
    for (int s = 0; s < 12; ++s) EXPECT_TRUE(hasSegment(seg[0], at(0, s * 30, 300), at(0, s * 30, 340)));
    // Two circles and one set of lines: the layer must not record an empty operation for the thin
    // ticks it leaves out.
    EXPECT_EQ(c.ops().size(), 3u);
}

TEST_F(FrameLayers, DoubleScaleTicksBothEdgesOfItsBand) {
    UnitsLayerOptions o;
    o.thickness = 90;
    o.type = UnitType::DOUBLE;
    UnitsLayer layer(0xFF121212, light, chart(), o);
    RecordingCanvas c;
    layer.paint(c, 600, 1024, 1024, 0);
    const Point cc{512, 512};
    // Half of the thickness is added to the edge: 300 + 90 / 2 = 345.
    EXPECT_EQ(c.ops(Kind::circle)[1].radius, 345);
    const auto seg = c.ops(Kind::segments);
    EXPECT_TRUE(hasSegment(seg[0], at(0, 15, 300, cc), at(0, 15, 308, cc)));
    // Ticks on the outer edge point inwards, from 345 to 337, facing those that go out from 300 to
    // 308. A sign boundary crosses the whole band as one line, so it counts once and each of the
    // 24 other tens twice, 60 in all.
    EXPECT_TRUE(hasSegment(seg[0], at(0, 15, 345, cc), at(0, 15, 337, cc)));
    EXPECT_TRUE(hasSegment(seg[1], at(0, 30, 300, cc), at(0, 30, 345, cc)));
    EXPECT_EQ(pairs(seg[1]).size(), 12u + 2u * 24u);
}

}  // namespace
}  // namespace nb::chart_test

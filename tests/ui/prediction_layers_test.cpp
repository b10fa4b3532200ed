// The brackets of the solar ingress and the arrows of the tertiary
// directions on arcs stepping outward from the rim of the disc.
#include "ui/painters/layers/prediction_layers.h"

#include "models/solar_ingress_result.h"
#include "models/tertiary_direction_result.h"
#include "chart_fixture.h"
#include "ui/painters/chart_settings.h"

namespace nb::chart_test {
namespace {

using Kind = RecordedOp::Kind;

// Paints the two prediction layers onto a RecordingCanvas and checks the recorded paths, lines and
// texts against points computed from longitude and radius. Each fixture's paint() uses one fixed
// size whose rim has radius 300, and strokes() then picks out the brackets or arcs by their stroke
// width of 2. In both layers the colour follows an item's index in the input, while the radius
// grows by 4 for each item drawn, so hidden planets shift the radii but not the colours. Settings
// are changed before the layer that is to obey them is built.
SolarIngressItem pair(PlanetInfoPtr a, PlanetInfoPtr b) {
    SolarIngressItem i;
    i.first = std::move(a);
    i.second = std::move(b);
    return i;
}

// Keeps the drawing order, which the tests rely on when they index the result. The widths are
// compared exactly; that works because the tests ask for the whole number the layer sets.
std::vector<RecordedOp> strokes(const RecordingCanvas& c, double width) {
    std::vector<RecordedOp> v;
    for (const auto& op : c.ops(Kind::path))
        if (op.paint.style == PaintStyle::stroke && op.paint.strokeWidth == width) v.push_back(op);
    return v;
}

class SolarIngress : public ChartTest {
protected:
    // The recording is returned by value, so a test can read it without keeping the layer's
    // drawing pass alive.
    RecordingCanvas paint(SolarIngressLayer& layer) {
        RecordingCanvas c;
        layer.paint(c, 600, 800, 800, 100);
        return c;
    }
};

TEST_F(SolarIngress, ItemsTakeThePaletteByIndexAndTheRadiusByItemsDrawn) {
    const Planet kinds[] = {Planet::SUN, Planet::MOON, Planet::MERCURY, Planet::VENUS, Planet::MARS, Planet::JUPITER,
                            Planet::SATURN};
    std::vector<SolarIngressItem> items;
    // Item i spans the 20 degrees from 10i to 10i + 20, so a bracket's starting longitude tells
    // which item it belongs to.
    for (int i = 0; i < 7; ++i) items.push_back(pair(planet(kinds[i], 10.0 * i), planet(Planet::PLUTO, 10.0 * i + 20)));
    // The third item's first planet (Mercury) is switched off.
    App::settings.showPlanets["C"] = false;
    SolarIngressLayer layer(light, items, chart(100));
    const auto brackets = strokes(paint(layer), 2);
    ASSERT_EQ(brackets.size(), 6u);
    // Five colours taken by item index modulo 5: items 0, 1, 3 and 4 have their own, then item 5
    // starts again with the first and item 6 takes the second. The third colour is missing because
    // item 2 is hidden.
    const Argb wantColor[] = {0xFF2196F3, 0xFFF44336, 0xFF7B68EE, 0xFF800080, 0xFF2196F3, 0xFFF44336};
    const int wantItem[] = {0, 1, 3, 4, 5, 6};
    for (int k = 0; k < 6; ++k) {
        EXPECT_EQ(brackets[k].paint.color, wantColor[k]) << k;
        const auto& cmd = brackets[k].path.commands();
        ASSERT_EQ(cmd.size(), 4u);
        // The radius counts drawn brackets instead: item 3 is the third one drawn (k = 2), so it
        // lies at 300 + 4 * 2 = 308, not at 312.
        const double lo = 10.0 * wantItem[k], r = 300 + 4.0 * k;
        expectNear(cmd[0].to, at(100, lo, 300));
        expectNear(cmd[1].to, at(100, lo, r));
        EXPECT_EQ(cmd[2].kind, PathCommand::Kind::arcTo);
        EXPECT_EQ(cmd[2].radius, r);
        expectNear(cmd[2].to, at(100, lo + 20, r));
        expectNear(cmd[3].to, at(100, lo + 20, 300));
    }
    // The first bracket lies on the rim itself: its ticks have no length.
    expectNear(brackets[0].path.commands()[0].to, brackets[0].path.commands()[1].to);
}

TEST_F(SolarIngress, PalettesOfBothLayersAreTheFiveBracketColours) {
    SolarIngressLayer a(light, {}, chart(100));
    TertiaryDirectionsLayer b(light, chart(100), {});
    const std::array<Argb, 5> want{0xFF2196F3, 0xFFF44336, 0xFF006400, 0xFF7B68EE, 0xFF800080};
    EXPECT_EQ(a.palette, want);
    EXPECT_EQ(b.palette, want);
}

TEST_F(SolarIngress, APairAcrossAriesTakesTheShortWay) {
    // lo and hi are the two longitudes reduced to one turn and put in rising order, whichever
    // planet came first. A gap over 180 degrees is drawn downward from lo: -20 and 370 become 340
    // and 10, a gap of 330, so the arc falls 30 degrees from 10 to 340.
    struct Case {
        double a, b, lo, hi;
        bool clockwise;  // on the screen: through falling longitude
    } cases[] = {
        {350, 10, 10, 350, true},    // 20 degrees across 0 Aries, not 340
        {10, 350, 10, 350, true},
        {20, 200, 20, 200, false},   // exactly opposite: through growing longitude
        {30, 100, 30, 100, false},
        {-20, 370, 10, 340, true},   // reduced modulo 360 first
    };
    for (const auto& k : cases) {
        SolarIngressLayer layer(light, {pair(planet(Planet::SUN, k.a), planet(Planet::MOON, k.b))}, chart(100));
        const auto brackets = strokes(paint(layer), 2);
        ASSERT_EQ(brackets.size(), 1u);
        const auto& cmd = brackets[0].path.commands();
        expectNear(cmd[0].to, at(100, k.lo, 300), 1e-9);
        expectNear(cmd[2].to, at(100, k.hi, 300), 1e-9);
        EXPECT_EQ(cmd[2].clockwise, k.clockwise) << k.a << " " << k.b;
        // Neither way round exceeds 180 degrees here, the opposite pair included, so the large-arc
        // flag stays off.
        EXPECT_FALSE(cmd[2].largeArc);
    }
}

TEST_F(SolarIngress, AnExactAspectIsDrawnInFullColourAndWidthFive) {
    auto sun = planet(Planet::SUN, 10);
    auto mars = planet(Planet::MARS, 130);
    auto item = pair(sun, mars);
    item.aspectInfo = aspect(Aspect::TRINE, sun, mars, 1.0, AspectDirection::EXACT);
    SolarIngressLayer layer(light, {item}, chart(100));
    const auto c = paint(layer);
    const auto lines = c.ops(Kind::line);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].paint.strokeWidth, 5);
    EXPECT_EQ(lines[0].paint.cap, StrokeCap::round);
    EXPECT_EQ(ColorExtension::alpha(lines[0].paint.color), 255);
    // The colour from the settings may carry another alpha, so it is forced to 255 before the
    // comparison; at full strength the line is opaque.
    EXPECT_EQ(lines[0].paint.color, ChartSettings::live().aspectColor(Aspect::TRINE) | 0xFF000000);
    expectNear(lines[0].points[0], at(100, 10, 240));
    expectNear(lines[0].points[1], at(100, 130, 240));
    const Point mid = (lines[0].points[0] + lines[0].points[1]) * 0.5;
    const auto glyph = c.texts(value(Aspect::TRINE));
    ASSERT_EQ(glyph.size(), 1u);
    expectNear(glyph[0].textCenter(), mid);
    EXPECT_TRUE(glyph[0].text.style.shadows.empty());
    const auto sign = c.texts("=");
    ASSERT_EQ(sign.size(), 1u);
    expectNear(sign[0].textCenter(), mid + Point{0, 10});
    EXPECT_EQ(sign[0].text.style.fontWeight, 600);
    // A weaker one in the dashed design: dashes shortened by its strength.
    App::settings.aspectLineDesign = AspectLineDesign::DASHED;
    item.aspectInfo = aspect(Aspect::TRINE, sun, mars, 0.5);
    // The layer is built anew from the changed item, since the earlier one was given a list made
    // before the change. Dashes come as one list of segments, where the solid design gave a single
    // line.
    SolarIngressLayer dashed(light, {item}, chart(100));
    const auto seg = paint(dashed).ops(Kind::segments);
    ASSERT_EQ(seg.size(), 1u);
    const auto& p = seg[0].points;
    EXPECT_NEAR(std::hypot(p[1].x - p[0].x, p[1].y - p[0].y), 4.5, 1e-9);
}

class TertiaryDirections : public ChartTest {
protected:
    // Mars stands at the directed longitude and Venus at the natal one, so a test can hide the
    // natal side alone by switching Venus off.
    std::shared_ptr<TertiaryDirectionResult> direction(Aspect kind, double directed, double natal) {
        auto d = std::make_shared<TertiaryDirectionResult>();
        d->aspectInfo = aspect(kind, planet(Planet::MARS, directed), planet(Planet::VENUS, natal), 0.5);
        return d;
    }
    RecordingCanvas paint(TertiaryDirectionsLayer& layer) {
        RecordingCanvas c;
        layer.paint(c, 600, 800, 800, 100);
        return c;
    }
};

TEST_F(TertiaryDirections, AnOppositionRunsBackToThePointOppositeTheNatalPlanet) {
    auto first = direction(Aspect::CONJUNCTION, 200, 190);  // takes radius 300
    // The target is the point opposite the natal planet, 250 - 180 = 70, and the arc falls from
    // 100 to 70. Being second in the list, it takes the second colour and the radius 300 + 4 =
    // 304.
    auto opposition = direction(Aspect::OPPOSITION, 100, 250);
    TertiaryDirectionsLayer layer(light, chart(100), {first, opposition});
    const auto c = paint(layer);
    // The straight line from the natal planet (radius 240) to the arc at 70.
    const auto lines = c.ops(Kind::line);
    // Only the opposition adds a straight line; the conjunction's arc already ends at the natal
    // planet's own longitude.
    ASSERT_EQ(lines.size(), 1u);
    expectNear(lines[0].points[0], at(100, 250, 240));
    expectNear(lines[0].points[1], at(100, 70, 304));
    EXPECT_EQ(lines[0].paint.strokeWidth, 1);
    EXPECT_EQ(lines[0].paint.color, 0xFFF44336u);
    const auto arcs = strokes(c, 2);
    ASSERT_EQ(arcs.size(), 2u);
    const auto& cmd = arcs[1].path.commands();
    expectNear(cmd[0].to, at(100, 100, 300));
    expectNear(cmd[1].to, at(100, 100, 304));
    expectNear(cmd[2].to, at(100, 70, 304));
    EXPECT_TRUE(cmd[2].clockwise);
    EXPECT_FALSE(cmd[2].largeArc);  // 30 degrees
    expectNear(cmd[3].to, at(100, 70, 300));
    // The arrowhead at 70, pointing the way the arc runs.
    std::vector<RecordedOp> heads;
    for (const auto& op : c.ops(Kind::path))
        if (op.paint.style == PaintStyle::fill) heads.push_back(op);
    ASSERT_EQ(heads.size(), 2u);
    const auto& h = heads[1].path.commands();
    // The tip is at 70 and the barbs trail at 73, 5 pixels outside and inside the arc, with the
    // notch between them at 72. The tail lies at the larger longitudes because the arc comes from
    // there.
    expectNear(h[0].to, at(100, 70, 304));
    expectNear(h[1].to, at(100, 73, 309));
    expectNear(h[2].to, at(100, 72, 304));
    expectNear(h[3].to, at(100, 73, 299));
    EXPECT_EQ(heads[1].paint.color, 0xFFF44336u);
}

TEST_F(TertiaryDirections, ATargetJustAboveTheDirectedPlanetTakesNearlyTheWholeCircle) {
    // The arc runs through falling longitude from the directed planet to the target and does not
    // take the short way as the ingress brackets do.
    TertiaryDirectionsLayer layer(light, chart(100), {direction(Aspect::CONJUNCTION, 10, 10.5)});
    const auto arcs = strokes(paint(layer), 2);
    ASSERT_EQ(arcs.size(), 1u);
    const auto& cmd = arcs[0].path.commands();
    expectNear(cmd[0].to, at(100, 10, 300));
    expectNear(cmd[2].to, at(100, 10.5, 300));
    EXPECT_TRUE(cmd[2].clockwise);
    EXPECT_TRUE(cmd[2].largeArc);  // 359.5 degrees down from 10 to 10.5
    EXPECT_EQ(arcs[0].paint.color, 0xFF2196F3u);
}

TEST_F(TertiaryDirections, AHiddenPlanetSkipsItsDirectionButKeepsTheColoursByIndex) {
    App::settings.showPlanets["D"] = false;  // Venus
    auto hidden = direction(Aspect::CONJUNCTION, 30, 20);
    auto other = std::make_shared<TertiaryDirectionResult>();
    other->aspectInfo = aspect(Aspect::CONJUNCTION, planet(Planet::SUN, 50), planet(Planet::MOON, 40), 0.5);
    TertiaryDirectionsLayer layer(light, chart(100), {hidden, other});
    const auto arcs = strokes(paint(layer), 2);
    ASSERT_EQ(arcs.size(), 1u);
    // The second colour shows that the hidden direction still used up index 0, while the radius of
    // 300 below shows that it took no place on the rim.
    EXPECT_EQ(arcs[0].paint.color, 0xFFF44336u);
    EXPECT_EQ(arcs[0].path.commands()[2].radius, 300);
}

}  // namespace
}  // namespace nb::chart_test

// The decan chart: planets regrouped by the sign of their decan, and the
// selection of a decan sign with its red and green slices and arrows.
#include "ui/painters/layers/decan_layers.h"

#include "chart_fixture.h"
#include "base/events.h"
#include "ui/painters/derived_painters.h"

namespace nb::chart_test {
namespace {

using Kind = RecordedOp::Kind;

class Decans : public ChartTest {
protected:
    static RecordingCanvas paint(Layer& layer) {
        RecordingCanvas c;
        layer.paint(c, 600, 800, 800, 0);
        return c;
    }
    static std::vector<RecordedOp> fills(const RecordingCanvas& c) {
        std::vector<RecordedOp> v;
        for (const auto& op : c.ops(Kind::path))
            if (op.paint.style == PaintStyle::fill) v.push_back(op);
        return v;
    }
    static std::vector<RecordedOp> arcs(const RecordingCanvas& c) {
        std::vector<RecordedOp> v;
        for (const auto& op : c.ops(Kind::path))
            if (op.paint.style == PaintStyle::stroke) v.push_back(op);
        return v;
    }
};

TEST_F(Decans, ADecanHoldsUpToAndIncludingItsTenthDegree) {
    // Aries 10.0 stays in Aries; Taurus 10.01 goes four signs on (Virgo);
    // Gemini 20.0 four on (Libra); Cancer 20.01 eight on (Pisces).
    auto r = chart(0, {planet(Planet::SUN, 10.0), planet(Planet::MOON, 40.01), planet(Planet::MARS, 80.0),
                       planet(Planet::VENUS, 110.01), planet(Planet::MOON_ASC_NODE, 5),
                       planet(Planet::MOON_DESC_NODE, 185)});
    const DecanGroups g = decanGroups(*r, true);
    const DecanGroups want{{0, {Planet::SUN}}, {5, {Planet::MOON}}, {6, {Planet::MARS}}, {11, {Planet::VENUS}}};
    EXPECT_EQ(g, want);  // the nodes never count
}

TEST_F(Decans, TheWheelShowsSignsNearTheCentreAndTheirPlanetsOutsideTheRim) {
    // Sun and Mercury in Aries' decan (left half), Moon in Virgo's (right half).
    auto r = chart(0, {planet(Planet::SUN, 3), planet(Planet::MOON, 45), planet(Planet::MERCURY, 8)});
    DecadesLayer layer(light, r);
    const auto c = paint(layer);
    const auto circles = c.ops(Kind::circle);
    ASSERT_EQ(circles.size(), 2u);
    EXPECT_EQ(circles[0].radius, 40);
    EXPECT_EQ(circles[1].radius, 2);
    const auto lines = c.ops(Kind::line);
    ASSERT_EQ(lines.size(), 12u);
    expectNear(lines[3].points[0], at(0, 90, 300));
    expectNear(lines[3].points[1], at(0, 90, 40));
    // 0 Aries at 9 o'clock.
    expectNear(lines[0].points[0], {100, 400});
    // Aries holds planets: primary colour, weight 500; Taurus none: faded, 400.
    const auto aries = c.texts("a");
    ASSERT_EQ(aries.size(), 1u);
    expectNear(aries[0].textCenter(), at(0, 15, 90));
    EXPECT_EQ(aries[0].text.style.color, light.primary);
    EXPECT_EQ(aries[0].text.style.fontWeight, 500);
    const auto taurus = c.texts("b");
    EXPECT_EQ(taurus[0].text.style.color, ColorExtension::withAlpha(light.primary, 50));
    EXPECT_EQ(taurus[0].text.style.fontWeight, 400);
    // Planet letters joined in list order: Aries' end at the point (left half),
    // Virgo's start at it (right half).
    const auto ariesPlanets = c.texts("AC");
    ASSERT_EQ(ariesPlanets.size(), 1u);
    const Point p = at(0, 15, 330);
    EXPECT_NEAR(ariesPlanets[0].topLeft.x + ariesPlanets[0].text.width, p.x, 1e-9);
    EXPECT_EQ(ariesPlanets[0].text.style.color, 0xFF2E7D32u);
    const auto virgo = c.texts("B");
    ASSERT_EQ(virgo.size(), 1u);
    EXPECT_NEAR(virgo[0].topLeft.x, at(0, 165, 330).x, 1e-9);
    EXPECT_EQ(c.texts().size(), 12u + 2u);
}

TEST_F(Decans, AHiddenPlanetIsNotDrawnButStillMakesItsSignSelectable) {
    App::settings.showPlanets["E"] = false;  // Mars
    auto r = chart(0, {planet(Planet::SUN, 3), planet(Planet::MARS, 5), planet(Planet::MOON, 100)});
    DecadesLayer wheel(light, r);
    EXPECT_EQ(countTexts(paint(wheel), "A"), 1);
    DecadeSlicesLayer slices(light, r, std::nullopt);
    // Aries (Sun, Mars) and Cancer (Moon): a glyph square and a planet row each.
    ASSERT_EQ(slices.touchableAreas.size(), 4u);
    const auto& glyph = slices.touchableAreas[0];
    EXPECT_EQ(glyph.rect, Rect::fromCenter(at(0, 15, 90), 28, 28));
    EXPECT_EQ(std::any_cast<int>(glyph.object), 0);
    const auto& row = slices.touchableAreas[1];
    const Point p = at(0, 15, 330);
    EXPECT_EQ(row.rect, (Rect{p.x - 50, p.y - 14, p.x, p.y + 14}));  // two planets wide, to the left
    const Point q = at(0, 105, 330);
    EXPECT_EQ(slices.touchableAreas[3].rect, (Rect{q.x, q.y - 14, q.x + 25, q.y + 14}));  // to the right
    // A sign without planets has no area.
    for (const auto& a : slices.touchableAreas) EXPECT_NE(std::any_cast<int>(a.object), 1);
}

TEST_F(Decans, SelectingCapricornShadesTheSquareAndOppositionRedAndArrowsTheOthers) {
    // Planets in Capricorn and in all six signs after it.
    auto r = chart(0, {planet(Planet::SUN, 275), planet(Planet::MOON, 305), planet(Planet::MERCURY, 335),
                       planet(Planet::VENUS, 5), planet(Planet::MARS, 35), planet(Planet::JUPITER, 65),
                       planet(Planet::SATURN, 95)});
    DecadeSlicesLayer slices(light, r, 10);
    const auto c = paint(slices);
    const auto slicesDrawn = fills(c);
    // Seven slices and four arrowheads.
    ASSERT_EQ(slicesDrawn.size(), 11u);
    const Argb want[] = {light.highlight, 0xFF4CAF50, 0xFF4CAF50, 0xFFF44336, 0xFF4CAF50, 0xFF4CAF50, 0xFFF44336};
    std::vector<Argb> sliceColours;
    for (const auto& op : slicesDrawn)
        if (ColorExtension::alpha(op.paint.color) == 80) sliceColours.push_back(op.paint.color);
    ASSERT_EQ(sliceColours.size(), 7u);
    for (int k = 0; k < 7; ++k) EXPECT_EQ(sliceColours[k], ColorExtension::withAlpha(want[k], 80)) << k;
    // The selected slice reaches 310, the others 300.
    const auto& selected = slicesDrawn[0].path.commands();
    expectNear(selected[0].to, at(0, 270, 310));
    expectNear(selected[1].to, at(0, 270, 40));
    expectNear(selected[2].to, at(0, 300, 40));
    expectNear(selected[3].to, at(0, 300, 310));
    EXPECT_EQ(selected[4].radius, 310);
    // Four green arrows from the middle of Capricorn to the middles of
    // Aquarius, Pisces, Taurus and Gemini, on 150, 170, 190 and 210.
    const auto arrows = arcs(c);
    ASSERT_EQ(arrows.size(), 4u);
    const double ends[] = {315, 345, 405, 435};
    for (int k = 0; k < 4; ++k) {
        const double J = 150 + 20.0 * k;
        const auto& cmd = arrows[k].path.commands();
        expectNear(cmd[0].to, at(0, 285, J), 1e-9);
        expectNear(cmd[1].to, at(0, ends[k], J), 1e-9);
        EXPECT_EQ(cmd[1].radius, J);
        EXPECT_FALSE(cmd[1].clockwise);  // through growing longitude
        EXPECT_EQ(arrows[k].paint.color, 0xFF4CAF50u);
        EXPECT_EQ(arrows[k].paint.strokeWidth, 2);
    }
    // Dots at the arrows' starts and the heads at their ends.
    const auto dots = c.ops(Kind::circle);
    ASSERT_EQ(dots.size(), 4u);
    expectNear(dots[3].points[0], at(0, 285, 210));
    EXPECT_EQ(dots[3].radius, 3);
    const auto& head = slicesDrawn[2].path.commands();  // after Aquarius' slice
    expectNear(head[0].to, at(0, 317, 150));
    expectNear(head[1].to, at(0, 314, 145));
    expectNear(head[2].to, at(0, 315, 150));
    expectNear(head[3].to, at(0, 314, 155));
}

TEST_F(Decans, EmptySignsAfterTheSelectionAreSkippedAndNothingIsDrawnWithoutOne) {
    auto r = chart(0, {planet(Planet::SUN, 5), planet(Planet::MOON, 95)});  // Aries, Cancer
    DecadeSlicesLayer none(light, r, std::nullopt);
    EXPECT_TRUE(paint(none).ops().empty());
    // Aries selected: Cancer (three on) is red; the empty signs are skipped.
    DecadeSlicesLayer aries(light, r, 1);
    const auto c = paint(aries);
    const auto f = fills(c);
    ASSERT_EQ(f.size(), 2u);
    EXPECT_EQ(f[1].paint.color, ColorExtension::withAlpha(0xFFF44336, 80));
    EXPECT_TRUE(arcs(c).empty());
    // An empty selected sign is still shaded.
    DecadeSlicesLayer taurus(light, r, 2);
    EXPECT_EQ(fills(paint(taurus)).size(), 3u);  // Taurus; Cancer in green with its arrowhead
}

TEST_F(Decans, TappingASignSelectsItAgainClearsAndATapOutsideClears) {
    int published = 0;
    auto sub = AstrogramController::onChanged([&](const AstrogramChange&) { ++published; });
    auto r = chart(0, {planet(Planet::SUN, 5), planet(Planet::MOON, 95)});
    AstrogramDecadesPainter painter(light, r, controller().painterSettings);
    auto* slices = dynamic_cast<DecadeSlicesLayer*>(painter.layers.back().get());
    ASSERT_TRUE(slices);
    const auto& cancerRow = slices->touchableAreas[3];
    ASSERT_EQ(std::any_cast<int>(cancerRow.object), 3);
    cancerRow.onTap();
    EXPECT_EQ(controller().painterSettings->selectedDecade, 4);
    pump();
    EXPECT_EQ(published, 1);
    // The next painter reads the selection; a tap on the same sign clears it.
    AstrogramDecadesPainter next(light, r, controller().painterSettings);
    auto* nextSlices = dynamic_cast<DecadeSlicesLayer*>(next.layers.back().get());
    EXPECT_EQ(nextSlices->selectedDecade, 4);
    nextSlices->touchableAreas[2].onTap();
    EXPECT_FALSE(controller().painterSettings->selectedDecade);
    pump();
    EXPECT_EQ(published, 2);
    // Tap outside clears whatever highlighting allows.
    controller().painterSettings->selectedDecade = 1;
    controller().setCanHighlight(false);
    AstrogramDecadesPainter third(light, r, controller().painterSettings);
    for (const auto& l : third.layers) l->onTapOutside();
    EXPECT_FALSE(controller().painterSettings->selectedDecade);
    pump();
    EXPECT_EQ(published, 2);  // the chart view publishes after a tap outside, not the layer
}

TEST_F(Decans, TheSelectedSignAndItsPlanetsTakeTheHighlightColour) {
    auto r = chart(0, {planet(Planet::SUN, 5)});
    auto sel = std::make_shared<AstrogramPainterSettings>();
    sel->selectedDecade = 1;
    DecadesLayer layer(dark, r, sel);
    const auto c = paint(layer);
    EXPECT_EQ(c.texts("a")[0].text.style.color, dark.highlight);
    EXPECT_EQ(c.texts("A")[0].text.style.color, dark.highlight);
    sel->selectedDecade = 2;  // read at paint time
    EXPECT_EQ(paint(layer).texts("a")[0].text.style.color, dark.primary);
}

}  // namespace
}  // namespace nb::chart_test

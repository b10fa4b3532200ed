// The rings of the second chart: its houses and axes beyond the degree band
// and its planets in red at radius 375.
#include "ui/painters/layers/outer_layers.h"

#include "chart_fixture.h"
#include "ui/painters/painter_support.h"

namespace nb::chart_test {
namespace {

using Kind = RecordedOp::Kind;
constexpr Point kBig{512, 512};  // the centre of a 1024 x 1024 comparison canvas

// The texts of the degree labels (size 15) of a recording.
std::vector<RecordedOp> degreeLabels(const RecordingCanvas& c) {
    std::vector<RecordedOp> v;
    for (const auto& t : c.texts())
        if (t.text.style.fontSize == 15) v.push_back(t);
    return v;
}

class OuterCusps : public ChartTest {
protected:
    RecordingCanvas paint(OuterCuspsLayer& layer, double start) {
        RecordingCanvas c;
        layer.paint(c, 600, 1024, 1024, start);
        return c;
    }
    // The scope bands, filled as one shape: one sub-path (starting with a
    // move) per band.
    static std::vector<std::vector<PathCommand>> bands(const RecordingCanvas& c) {
        std::vector<std::vector<PathCommand>> v;
        for (const auto& op : c.ops(Kind::path)) {
            if (op.paint.style != PaintStyle::fill || ColorExtension::alpha(op.paint.color) != 15) continue;
            for (const auto& cmd : op.path.commands()) {
                if (cmd.kind == PathCommand::Kind::moveTo) v.emplace_back();
                v.back().push_back(cmd);
            }
        }
        return v;
    }
};

TEST_F(OuterCusps, TwelfthHouseAcrossAriesHasItsNumberAtFiveDegrees) {
    // Ascendant 20: the twelfth cusp stands at 350, the first at 20.
    auto outer = chart(20);
    OuterCuspsLayer layer(light, PainterSupport::cuspsOf(*outer), chart(100), false);
    const auto c = paint(layer, 100);
    const auto twelve = c.texts("12");
    ASSERT_EQ(twelve.size(), 1u);
    expectNear(twelve[0].textCenter(), at(100, 5, 445, kBig));
    EXPECT_EQ(twelve[0].text.style.fontSize, 11);
    EXPECT_EQ(twelve[0].text.style.fontWeight, 500);
    EXPECT_EQ(twelve[0].text.style.fontFamily, "Poppins");
    EXPECT_EQ(twelve[0].text.style.color, ColorExtension::lighten(light.outlineVariantColor(), 30));
    // House I is in the middle of 20..50.
    expectNear(c.texts("I")[0].textCenter(), at(100, 35, 445, kBig));
}

TEST_F(OuterCusps, RingLinesAndAxesStandBeyondTheDegreeBand) {
    App::settings.showHouseScopes = false;
    auto outer = chart(20);
    OuterCuspsLayer layer(dark, PainterSupport::cuspsOf(*outer), chart(100), false);
    const auto c = paint(layer, 100);
    const auto circles = c.ops(Kind::circle);
    ASSERT_EQ(circles.size(), 2u);
    EXPECT_EQ(circles[0].radius, 435);
    EXPECT_EQ(circles[1].radius, 455);
    EXPECT_EQ(circles[0].paint.strokeWidth, 0.5);
    EXPECT_EQ(circles[0].paint.color, dark.outlineVariantColor());
    // Twelve cusp lines from 300 to 455 in one call, then two lines per axis
    // from 480 to 300.
    const auto lines = c.ops(Kind::segments);
    ASSERT_EQ(lines.size(), 3u);
    ASSERT_EQ(lines[0].points.size(), 24u);
    expectNear(lines[0].points[0], at(100, 20, 300, kBig));
    expectNear(lines[0].points[1], at(100, 20, 455, kBig));
    EXPECT_EQ(lines[0].paint.strokeWidth, 0.5);
    const double mc = outer->MC->longitude;
    ASSERT_EQ(lines[1].points.size(), 4u);
    expectNear(lines[1].points[0], at(100, 20, 480, kBig));
    expectNear(lines[1].points[1], at(100, 20, 300, kBig));
    expectNear(lines[1].points[2], at(100, 200, 480, kBig));
    expectNear(lines[2].points[1], at(100, mc, 300, kBig));
    EXPECT_EQ(lines[2].paint.strokeWidth, 3);
    // The arrowheads at the Ascendant and the Midheaven only.
    const auto heads = c.ops(Kind::path);
    ASSERT_EQ(heads.size(), 2u);
    const auto& cmd = heads[0].path.commands();
    ASSERT_EQ(cmd.size(), 5u);
    expectNear(cmd[0].to, at(100, 20, 490, kBig));
    expectNear(cmd[1].to, at(100, 19, 475, kBig));
    expectNear(cmd[2].to, at(100, 20, 480, kBig));
    expectNear(cmd[3].to, at(100, 21, 475, kBig));
    const auto asc = c.texts("n");
    ASSERT_EQ(asc.size(), 1u);
    expectNear(asc[0].textCenter(), at(100, 20, 510, kBig));
    EXPECT_EQ(asc[0].text.style.fontFamily, "Nembra");
    EXPECT_EQ(asc[0].text.style.fontSize, 25);
    expectNear(c.texts("o")[0].textCenter(), at(100, mc, 510, kBig));
}

TEST_F(OuterCusps, OnlySixCuspPositionsAreWritten) {
    auto outer = chart(20);
    OuterCuspsLayer layer(light, PainterSupport::cuspsOf(*outer), chart(100), true);
    const auto labels = degreeLabels(paint(layer, 100));
    ASSERT_EQ(labels.size(), 6u);
    // Houses 10, 11, 12, 1, 2, 3 in that order, at radius 390.
    const double want[] = {290, 320, 350, 20, 50, 80};
    for (int i = 0; i < 6; ++i) {
        expectNear(labels[i].textCenter(), at(100, want[i], 390, kBig), 1e-6);
        EXPECT_EQ(labels[i].text.style.shadows, chartTextShadows());
    }
}

TEST_F(OuterCusps, ScopeBandsSkipOnlyCuspsOnTheInnerChartsShownAxes) {
    App::settings.showHouseScopes = true;
    // A chart compared with itself: cusps 1, 4, 7 and 10 lie on its own axes.
    auto same = chart(20);
    OuterCuspsLayer self(light, PainterSupport::cuspsOf(*same), same, false);
    const auto drawn = bands(paint(self, 20));
    EXPECT_EQ(drawn.size(), 8u);
    // The band spans the intermediate orb before the cusp, from 300 to 455.
    ASSERT_EQ(drawn[0].size(), 6u);
    expectNear(drawn[0][0].to, at(20, 50 - 3, 300, kBig));
    expectNear(drawn[0][1].to, at(20, 50 - 3, 455, kBig));
    expectNear(drawn[0][2].to, at(20, 50, 455, kBig));
    App::settings.showMcIc = false;
    EXPECT_EQ(bands(paint(self, 20)).size(), 10u);
    App::settings.showMcIc = true;
    // Another chart's cusps all get their bands.
    OuterCuspsLayer other(light, PainterSupport::cuspsOf(*same), chart(100), false);
    EXPECT_EQ(bands(paint(other, 100)).size(), 12u);
    App::settings.showHouseScopes = false;
    EXPECT_TRUE(bands(paint(other, 100)).empty());
}

class OuterPlanets : public ChartTest {
protected:
    RecordingCanvas paint(OuterPlanetsLayer& layer, double start) {
        RecordingCanvas c;
        layer.paint(c, 600, 1024, 1024, start);
        return c;
    }
};

TEST_F(OuterPlanets, GlyphsInRedAt375TiedToTheirTrueLongitudes) {
    auto sun = planet(Planet::SUN, 10);
    auto moon = planet(Planet::MOON, 12);
    OuterPlanetsLayer layer(light, {moon, sun}, chart(100), true, std::nullopt, 1024, 1024);
    ASSERT_EQ(layer.planets.size(), 2u);
    EXPECT_EQ(layer.planets[0], sun);  // sorted by longitude
    EXPECT_DOUBLE_EQ(layer.plotted[0], 7);
    EXPECT_DOUBLE_EQ(layer.plotted[1], 15);
    EXPECT_DOUBLE_EQ(*sun->plotPosition, 7);  // written into the chart's records too
    const auto c = paint(layer, 100);
    const auto glyph = c.texts("A");
    ASSERT_EQ(glyph.size(), 1u);
    expectNear(glyph[0].textCenter(), at(100, 7, 375, kBig));
    EXPECT_EQ(glyph[0].text.style.color, 0xFFFF5252u);
    const auto paths = c.ops(Kind::path);
    ASSERT_EQ(paths.size(), 2u);
    const auto& cmd = paths[0].path.commands();
    ASSERT_EQ(cmd.size(), 3u);
    expectNear(cmd[0].to, at(100, 7, 362.5, kBig));
    expectNear(cmd[1].to, at(100, 10, 345, kBig));
    expectNear(cmd[2].to, at(100, 10, 300, kBig));
    EXPECT_EQ(paths[0].paint.strokeWidth, 0.5);
    // The degree label of the true longitude at the plotted position.
    const auto labels = degreeLabels(c);
    ASSERT_EQ(labels.size(), 2u);
    EXPECT_EQ(labels[0].text.text, "10");
    expectNear(labels[0].textCenter(), at(100, 7, 410, kBig));
    // Hover areas of 30 x 30 around the glyphs, without a tap action.
    ASSERT_EQ(layer.touchableAreas.size(), 2u);
    EXPECT_EQ(layer.touchableAreas[0].rect, Rect::fromCenter(at(100, 7, 375, kBig), 30, 30));
    EXPECT_FALSE(layer.touchableAreas[0].onTap);
}

TEST_F(OuterPlanets, APlanetOutsideTheVisibleOnesIsDimmedButStaysHoverable) {
    auto sun = planet(Planet::SUN, 10);
    auto mars = planet(Planet::MARS, 200, -0.1);
    OuterPlanetsLayer layer(light, {sun, mars}, chart(100), false, std::vector<Planet>{Planet::SUN}, 1024, 1024);
    ASSERT_EQ(layer.touchableAreas.size(), 2u);
    EXPECT_EQ(std::any_cast<PlanetInfoPtr>(layer.touchableAreas[1].object), mars);
    const auto c = paint(layer, 100);
    EXPECT_EQ(ColorExtension::alpha(c.texts("A")[0].text.style.color), 255);
    EXPECT_EQ(ColorExtension::alpha(c.texts("E")[0].text.style.color), 26);
    EXPECT_EQ(ColorExtension::alpha(c.texts("r")[0].text.style.color), 26);
    EXPECT_EQ(ColorExtension::alpha(c.ops(Kind::path)[1].paint.color), 26);
    // An empty list dims every planet.
    OuterPlanetsLayer none(light, {sun, mars}, chart(100), false, std::vector<Planet>{}, 1024, 1024);
    for (const auto& t : paint(none, 100).texts()) EXPECT_EQ(ColorExtension::alpha(t.text.style.color), 26);
}

TEST_F(OuterPlanets, HiddenPlanetsAreLeftOutAndTrueNodesShowTheirOwnGlyphs) {
    App::settings.showPlanets["B"] = false;
    App::settings.moonNodeType = MoonNodeType::TRUE_NODE;
    auto sun = planet(Planet::SUN, 10);
    auto moon = planet(Planet::MOON, 11);
    auto asc = planet(Planet::MOON_ASC_NODE, 100);
    auto desc = planet(Planet::MOON_DESC_NODE, 280);
    OuterPlanetsLayer layer(light, {sun, moon, asc, desc}, chart(100), false, std::nullopt, 1024, 1024);
    ASSERT_EQ(layer.planets.size(), 3u);
    EXPECT_DOUBLE_EQ(layer.plotted[0], 10);  // the hidden Moon takes no room
    const auto c = paint(layer, 100);
    EXPECT_EQ(countTexts(c, "y"), 1);
    EXPECT_EQ(countTexts(c, "z"), 1);
    EXPECT_EQ(countTexts(c, "B"), 0);
}

TEST_F(OuterPlanets, TheRingDrawsItsOwnSpreadWhenTheRecordsAreSpreadAgain) {
    // A chart compared with itself: the inner ring spreads the same records
    // after the outer ring was built.
    auto sun = planet(Planet::SUN, 10);
    auto moon = planet(Planet::MOON, 12);
    OuterPlanetsLayer layer(light, {sun, moon}, chart(100), false, std::nullopt, 1024, 1024);
    sun->plotPosition = 10;
    moon->plotPosition = 12;
    const auto c = paint(layer, 100);
    expectNear(c.texts("A")[0].textCenter(), at(100, 7, 375, kBig));
    expectNear(c.texts("B")[0].textCenter(), at(100, 15, 375, kBig));
}

}  // namespace
}  // namespace nb::chart_test

/*
 * Checks what the aspect, planet and fixed star layers draw by painting them on a recording canvas
 * and comparing the recorded lines, paths and texts with points worked out from longitude and
 * radius. Small charts are made by hand, usually with the Ascendant at 100 degrees; crowded cases
 * use a stellium chart. A test changes App::settings or the chart first, then builds the layer,
 * then paints. Building a planets layer already spreads the bodies and stores plotPosition in the
 * shared planet objects. Taps write the selection to the chart controller, which publishes the
 * change later.
 */
#include "ui/painters/layers/body_layers.h"

#include "chart_fixture.h"
#include <glib.h>

#include "base/events.h"
#include "extensions/canvas_spreading.h"
#include "extensions/number.h"
#include "ui/painters/chart_settings.h"

namespace nb::chart_test {
namespace {

using Kind = RecordedOp::Kind;

// Three planets 120 degrees apart, so none is near another. A test fills r->aspects itself and
// builds its layer only then.
class AspectLayer : public ChartTest {
protected:
    PlanetInfoPtr sun = planet(Planet::SUN, 10);
    PlanetInfoPtr moon = planet(Planet::MOON, 130);
    PlanetInfoPtr mars = planet(Planet::MARS, 250);
    CalculationResultPtr r = chart(100, {sun, moon, mars});

    RecordingCanvas paint(AspectsLayer& layer) {
        // 600 is the width of the wheel, so its rim is at radius 300 round the middle (400, 400),
        // and 100 is the longitude turned to 9 o'clock. Lines between planets end at radius 240.
        RecordingCanvas c;
        layer.paint(c, 600, 800, 800, 100);
        return c;
    }
    // No highlight, no selection and no list of visible planets. std::nullopt means no limit,
    // which is not the same as an empty list.
    AspectsLayer all() { return AspectsLayer(light, std::nullopt, r, std::nullopt, std::nullopt); }
};

TEST_F(AspectLayer, OpacityDesignShowsStrengthByAlphaAndWidth) {
    // A ratio of 0.9 gives 0.9 * 255 = 229.5, cut to 229, and a width of 4 * 0.9 = 3.6. For 0.1
    // the same sums give 25 and 0.4, which are held at 128 and 1. A ratio of exactly 1 gets width
    // 5, not 4.
    struct Case {
        double ratio;
        int alpha;
        double width;
    } cases[] = {{0.9, 229, 3.6}, {0.5, 128, 2}, {0.1, 128, 1}, {1.0, 255, 5}};
    for (const auto& k : cases) {
        r->aspects = {aspect(Aspect::TRINE, sun, moon, k.ratio)};
        auto layer = all();
        const auto c = paint(layer);
        const auto lines = c.ops(Kind::line);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(ColorExtension::alpha(lines[0].paint.color), k.alpha) << k.ratio;
        EXPECT_NEAR(lines[0].paint.strokeWidth, k.width, 1e-12) << k.ratio;
        EXPECT_EQ(lines[0].paint.cap, StrokeCap::round);
        // The mask drops the alpha byte, which has its own check above.
        EXPECT_EQ(lines[0].paint.color & 0xFFFFFF, 0x2196F3u);
        expectNear(lines[0].points[0], at(100, 10, 240));
        expectNear(lines[0].points[1], at(100, 130, 240));
        // Glyph and direction at the middle, in the line's colour.
        const Point mid = (lines[0].points[0] + lines[0].points[1]) * 0.5;
        const auto glyph = c.texts("S");
        ASSERT_EQ(glyph.size(), 1u);
        expectNear(glyph[0].textCenter(), mid);
        EXPECT_EQ(glyph[0].text.style.fontFamily, "Nembra");
        EXPECT_EQ(glyph[0].text.style.fontSize, 10);
        EXPECT_EQ(glyph[0].text.style.color, lines[0].paint.color);
        EXPECT_EQ(glyph[0].text.style.shadows, chartTextShadows());
        const auto dir = c.texts("+");
        ASSERT_EQ(dir.size(), 1u);
        // The direction sign stands 10 below the glyph, as y grows downward.
        expectNear(dir[0].textCenter(), mid + Point{0, 10});
        EXPECT_EQ(dir[0].text.style.fontWeight, 600);
    }
}

TEST_F(AspectLayer, DashedDesignShowsStrengthByDashLength) {
    App::settings.aspectLineDesign = AspectLineDesign::DASHED;
    // Dash and gap shrink as the ratio grows: for 0.5 they are 9 * (1 - 0.5) = 4.5 and 10 * (1 -
    // 0.5) = 5, for 0 the full 9 and 10.
    struct Case {
        double ratio, dash, gap;
    } cases[] = {{0.5, 4.5, 5}, {0.0, 9, 10}};
    for (const auto& k : cases) {
        r->aspects = {aspect(Aspect::SQUARE, sun, moon, k.ratio, AspectDirection::RECENDING)};
        auto layer = all();
        const auto c = paint(layer);
        const auto seg = c.ops(Kind::segments);
        ASSERT_EQ(seg.size(), 1u);
        // The points come in pairs, a start and an end for a dash, so p[0] to p[1] is a dash and
        // p[1] to p[2] the gap after it.
        const auto& p = seg[0].points;
        EXPECT_NEAR(std::hypot(p[1].x - p[0].x, p[1].y - p[0].y), k.dash, 1e-9);
        EXPECT_NEAR(std::hypot(p[2].x - p[1].x, p[2].y - p[1].y), k.gap, 1e-9);
        EXPECT_EQ(seg[0].paint.strokeWidth, 1);
        EXPECT_EQ(seg[0].paint.cap, StrokeCap::butt);
        EXPECT_EQ(countTexts(c, "-"), 1);
    }
    // At ratio 1 the gap has shrunk to 0, and the aspect is drawn as one plain line instead of
    // segments.
    r->aspects = {aspect(Aspect::SQUARE, sun, moon, 1.0)};
    auto layer = all();
    const auto c = paint(layer);
    ASSERT_EQ(c.ops(Kind::line).size(), 1u);
    EXPECT_EQ(c.ops(Kind::line)[0].paint.strokeWidth, 1);
    EXPECT_EQ(c.ops(Kind::line)[0].paint.cap, StrokeCap::butt);
}

TEST_F(AspectLayer, AscendantAspectEndsAt190AndFollowsItsAxisAndTheHighlight) {
    // The Ascendant's end of the line lies at radius 190, while the Sun's stays at 240.
    r->aspects = {aspect(Aspect::SEXTILE, r->ASC, sun, 0.5)};
    {
        auto layer = all();
        const auto c = paint(layer);
        ASSERT_EQ(c.ops(Kind::line).size(), 1u);
        expectNear(c.ops(Kind::line)[0].points[0], at(100, 100, 190));
        expectNear(c.ops(Kind::line)[0].points[1], at(100, 10, 240));
    }
    {
        // Having the Sun in the highlight is not enough to keep the line: the aspect to the
        // Ascendant is left out.
        AspectsLayer layer(light, std::vector<Planet>{Planet::SUN}, r, std::nullopt, std::nullopt);
        EXPECT_TRUE(paint(layer).ops().empty());
    }
    App::settings.showAscDesc = false;
    auto layer = all();
    EXPECT_TRUE(paint(layer).ops().empty());
}

TEST_F(AspectLayer, VisiblePlanetsAndShownPlanetsFilterTheLines) {
    r->aspects = {aspect(Aspect::TRINE, sun, moon, 0.5), aspect(Aspect::SQUARE, moon, mars, 0.5),
                  aspect(Aspect::SEXTILE, r->ASC, sun, 0.5)};
    {
        // The trine and the square both need the Moon, which is not in the list. The Ascendant's
        // aspect needs only the Sun.
        AspectsLayer layer(light, std::nullopt, r, std::nullopt, std::vector<Planet>{Planet::SUN, Planet::MARS});
        const auto c = paint(layer);
        EXPECT_EQ(c.ops(Kind::line).size(), 1u);  // only the Ascendant-Sun aspect
        EXPECT_EQ(countTexts(c, "P"), 1);
    }
    // The settings name a planet by its glyph letter, here the Moon's. The switch wins over the
    // list below, which still has the Moon in it.
    App::settings.showPlanets["B"] = false;
    AspectsLayer layer(light, std::nullopt, r, std::nullopt, std::vector<Planet>{Planet::SUN, Planet::MOON});
    const auto c = paint(layer);
    EXPECT_EQ(c.ops(Kind::line).size(), 1u);
    EXPECT_EQ(countTexts(c, "S"), 0);
}

TEST_F(AspectLayer, HighlightAndSelectionKeepTheSelectedPlanetsAspects) {
    r->aspects = {aspect(Aspect::TRINE, sun, moon, 0.5), aspect(Aspect::SQUARE, sun, mars, 0.5),
                  aspect(Aspect::OPPOSITION, moon, mars, 0.5)};
    const std::vector<Planet> hl{Planet::SUN, Planet::MOON, Planet::MARS};
    {
        // With a selection it is not enough that both ends are highlighted: the opposition of Moon
        // and Mars does not touch the Sun and drops out. Without a selection, below, the three
        // lines are back.
        AspectsLayer layer(light, hl, r, Planet::SUN, std::nullopt);
        const auto c = paint(layer);
        EXPECT_EQ(countTexts(c, "S"), 1);
        EXPECT_EQ(countTexts(c, "R"), 1);
        EXPECT_EQ(countTexts(c, "W"), 0);
    }
    AspectsLayer layer(light, hl, r, std::nullopt, std::nullopt);
    EXPECT_EQ(paint(layer).ops(Kind::line).size(), 3u);
    // An empty list highlights no planet and so hides the lines, where std::nullopt would show
    // them.
    AspectsLayer none(light, std::vector<Planet>{}, r, std::nullopt, std::nullopt);
    EXPECT_TRUE(paint(none).ops().empty());
}

TEST_F(AspectLayer, SwitchedOffAspectsAndMissingColours) {
    r->aspects = {aspect(Aspect::TRINE, sun, moon, 0.5), aspect(Aspect::SQUARE, sun, mars, 0.5)};
    App::settings.showAspects["S"] = false;
    // Replaces the whole map, so the square has no entry and must fall back to its default colour.
    App::settings.colors.aspects = {{Aspect::TRINE, 0xFF000001}};  // a partial stored map
    auto layer = all();
    const auto c = paint(layer);
    ASSERT_EQ(c.ops(Kind::line).size(), 1u);
    EXPECT_EQ(c.ops(Kind::line)[0].paint.color & 0xFFFFFF, 0xF44336u);  // the square's default
}

TEST_F(AspectLayer, GlyphsStandOnAHaloInTheDiscsColourOverEveryLine) {
    r->aspects = {aspect(Aspect::TRINE, sun, moon, 0.9), aspect(Aspect::SQUARE, moon, mars, 0.4)};
    for (const ThemeColors& theme : {light, dark}) {
        AspectsLayer layer(theme, std::nullopt, r, std::nullopt, std::nullopt);
        const auto c = paint(layer);
        const auto& ops = c.ops();
        // firstText starts past the last index so that std::min can lower it, while lastLine keeps
        // the highest index seen.
        std::size_t lastLine = 0, firstText = ops.size();
        for (std::size_t i = 0; i < ops.size(); ++i) {
            if (ops[i].kind == Kind::line) lastLine = i;
            if (ops[i].kind == Kind::text) firstText = std::min(firstText, i);
        }
        EXPECT_LT(lastLine, firstText) << "a later line would cross an earlier glyph";
        for (const char* g : {"S", "R"}) {  // the trine and the square
            const auto glyph = c.texts(g);
            ASSERT_EQ(glyph.size(), 1u) << g;
            const Point m = glyph[0].textCenter();
            // Filled in the disc's colour before the glyphs: a disc round the
            // glyph and one round its sign (each two half-circle arcs).
            int halos = 0;
            // Only what is drawn before the first text counts, as a halo laid later would cover a
            // glyph.
            for (std::size_t i = 0; i < firstText; ++i) {
                const auto& op = ops[i];
                if (op.kind != Kind::path || op.paint.style != PaintStyle::fill) continue;
                EXPECT_EQ(op.paint.color, theme.tertiaryContainer);
                const auto& cmd = op.path.commands();
                // A disc begins with a moveTo and an arc of half a turn. Such an arc ends opposite
                // its start, so the middle of the two points is the centre: from (394, 400) to
                // (406, 400) it is (400, 400).
                for (std::size_t k = 0; k + 2 < cmd.size(); ++k) {
                    if (cmd[k].kind != PathCommand::Kind::moveTo || cmd[k + 1].kind != PathCommand::Kind::arcTo) continue;
                    const Point centre = (cmd[k].to + cmd[k + 1].to) * 0.5;
                    const double radius = cmd[k + 1].radius;
                    // The glyph's disc is centred on the glyph with a radius of 6 or more, the
                    // sign's 10 lower with 4 or more. One of each makes the 2 expected below.
                    if (std::hypot(centre.x - m.x, centre.y - m.y) < 1e-9 && radius >= 6) ++halos;
                    if (std::hypot(centre.x - m.x, centre.y - m.y - 10) < 1e-9 && radius >= 4) ++halos;
                }
            }
            EXPECT_EQ(halos, 2) << g;
        }
    }
}

TEST_F(AspectLayer, GlyphsOfAStelliumAreLeftOutWhereTheyWouldCoverEachOther) {
    auto chartWithStellium = stelliumChart();
    AspectsLayer layer(light, std::nullopt, chartWithStellium, std::nullopt, std::nullopt);
    RecordingCanvas c;
    layer.paint(c, 600, 800, 800, chartWithStellium->ASC->longitude);
    // Both kinds count as lines, so the sum holds whether an aspect is drawn plain or dashed.
    const std::size_t lines = c.ops(Kind::line).size() + c.ops(Kind::segments).size();
    std::vector<Rect> glyphs;
    for (const auto& t : c.texts())
        if (t.text.style.fontFamily == kGlyphFont) glyphs.push_back(Rect::fromCenter(t.textCenter(), 10, 10));
    // The two lower limits make sure that the chart is really crowded; with few glyphs the overlap
    // test would have little to find.
    EXPECT_GT(lines, 20u);
    EXPECT_GT(glyphs.size(), 10u);
    EXPECT_LT(glyphs.size(), lines) << "the crowded conjunctions keep their lines only";
    // Compares each pair once, as squares of 10 by 10 about the glyph centres, 10 being the font
    // size of an aspect glyph.
    for (std::size_t i = 0; i < glyphs.size(); ++i)
        for (std::size_t j = i + 1; j < glyphs.size(); ++j) EXPECT_FALSE(overlap(glyphs[i], glyphs[j])) << i << " " << j;
}

// ------------------------------------------------------------------ planets

class PlanetLayer : public ChartTest {};

TEST_F(PlanetLayer, GlyphTicksAndDegreeLabelOfAPlanet) {
    // Taurus starts at 30, so this is 15.5125 degrees into it, or 15 degrees 30.75 minutes. The
    // label shows 15 and 30: the rest is cut off, not rounded up to 31.
    auto venus = planet(Planet::VENUS, 45.5125);
    auto r = chart(100, {venus});
    PlanetsLayer layer(light, r, true, std::nullopt);
    RecordingCanvas c;
    layer.paint(c, 600, 800, 800, 100);
    const auto glyph = c.texts("D");
    ASSERT_EQ(glyph.size(), 1u);
    expectNear(glyph[0].textCenter(), at(100, 45.5125, 270));
    EXPECT_EQ(glyph[0].text.style.fontFamily, "Nembra");
    EXPECT_EQ(glyph[0].text.style.fontSize, 25);
    EXPECT_EQ(glyph[0].text.style.color, 0xFF2E7D32u);
    const auto ticks = c.ops(Kind::path);
    // One path holds both ticks: from the rim to the glyph, a moveTo across it, then on to the
    // inner circle. The gap runs from 282.5 to 257.5, which is 270 plus and minus half the font
    // size of 25.
    ASSERT_EQ(ticks.size(), 1u);
    EXPECT_EQ(ticks[0].paint.strokeWidth, 0.5);
    EXPECT_EQ(ticks[0].paint.color, 0xFF000000u);
    const auto& cmd = ticks[0].path.commands();
    expectNear(cmd[0].to, at(100, 45.5125, 300));
    expectNear(cmd[1].to, at(100, 45.5125, 282.5));
    expectNear(cmd[2].to, at(100, 45.5125, 257.5));
    expectNear(cmd[3].to, at(100, 45.5125, 240));
    EXPECT_EQ(cmd[2].kind, PathCommand::Kind::moveTo);
    // Taurus 15 degrees 30 minutes at radius 220, body text colour, shadowed.
    const auto deg = c.texts("15");
    ASSERT_EQ(deg.size(), 1u);
    expectNear(deg[0].textCenter(), at(100, 45.5125, 220));
    EXPECT_EQ(deg[0].text.style.color, 0xFF333333u);
    EXPECT_EQ(deg[0].text.style.shadows, chartTextShadows());
    EXPECT_EQ(countTexts(c, "30"), 1);
    // Its touchable area: the 30 x 30 square around the glyph.
    ASSERT_EQ(layer.touchableAreas.size(), 1u);
    const Rect& a = layer.touchableAreas[0].rect;
    expectNear(a.center(), at(100, 45.5125, 270));
    EXPECT_NEAR(a.width(), 30, 1e-9);
    EXPECT_FALSE(r->planets.empty());
    // The area carries the same shared pointer as the chart, so a hit leads back to the chart's
    // own planet.
    EXPECT_EQ(std::any_cast<PlanetInfoPtr>(layer.touchableAreas[0].object), venus);
}

TEST_F(PlanetLayer, CrowdedPlanetsAreSpreadButTheirTicksEndAtTheirOwnLongitudes) {
    auto a = planet(Planet::SUN, 11), b = planet(Planet::MERCURY, 10), d = planet(Planet::VENUS, 12);
    auto r = chart(100, {a, b, d});
    PlanetsLayer layer(light, r, false, std::nullopt);
    ASSERT_EQ(layer.planets.size(), 3u);
    EXPECT_EQ(layer.planets[0], b);  // sorted by longitude
    EXPECT_EQ(layer.planets[1], a);
    EXPECT_EQ(layer.planets[2], d);
    // One pass leaves them 8 and 6.4 degrees apart: clear of each other.
    for (std::size_t i = 1; i < 3; ++i)
        EXPECT_GE(*layer.planets[i]->plotPosition - *layer.planets[i - 1]->plotPosition, 6.0);
    RecordingCanvas c;
    layer.paint(c, 600, 800, 800, 100);
    const auto ticks = c.ops(Kind::path);
    ASSERT_EQ(ticks.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        const auto& p = layer.planets[i];
        // The outer and inner ends stay at the true longitude, while the end beside the glyph
        // follows plotPosition. A glyph that was moved therefore has slanting ticks.
        expectNear(ticks[i].path.commands()[0].to, at(100, p->longitude, 300));
        expectNear(ticks[i].path.commands()[1].to, at(100, *p->plotPosition, 282.5));
        expectNear(ticks[i].path.commands()[3].to, at(100, p->longitude, 240));
    }
}

TEST_F(PlanetLayer, FiveBodiesWithinFourDegreesDoNotOverlap) {
    std::vector<PlanetInfoPtr> v;
    const Planet ps[] = {Planet::SUN, Planet::MOON, Planet::MERCURY, Planet::VENUS, Planet::MARS};
    for (int i = 0; i < 5; ++i) v.push_back(planet(ps[i], 200 + i));
    PlanetsLayer layer(light, chart(100, v), false, std::nullopt);
    // The areas are there before anything is painted, so the distances can be read from the new
    // layer. 30 is the side of an area.
    for (std::size_t i = 0; i < layer.touchableAreas.size(); ++i)
        for (std::size_t j = i + 1; j < layer.touchableAreas.size(); ++j) {
            const Point p = layer.touchableAreas[i].rect.center(), q = layer.touchableAreas[j].rect.center();
            EXPECT_GT(std::hypot(p.x - q.x, p.y - q.y), 30.0) << i << " " << j;
        }
}

TEST_F(PlanetLayer, NodeGlyphsFollowTheNodeType) {
    auto r = chart(100, {planet(Planet::MOON_ASC_NODE, 20, -0.05), planet(Planet::MOON_DESC_NODE, 200, -0.05)});
    {
        PlanetsLayer layer(light, r, false, std::nullopt);
        RecordingCanvas c;
        layer.paint(c, 600, 800, 800, 100);
        EXPECT_EQ(countTexts(c, "K"), 1);
        EXPECT_EQ(countTexts(c, "L"), 1);
        EXPECT_EQ(countTexts(c, "r"), 2);  // nodes are retrograde, never stationary
    }
    // The same chart again: only the setting changes, and the letters go from K and L to y and z.
    App::settings.moonNodeType = MoonNodeType::TRUE_NODE;
    PlanetsLayer layer(light, r, false, std::nullopt);
    RecordingCanvas c;
    layer.paint(c, 600, 800, 800, 100);
    EXPECT_EQ(countTexts(c, "y"), 1);
    EXPECT_EQ(countTexts(c, "z"), 1);
    EXPECT_EQ(countTexts(c, "K"), 0);
}

TEST_F(PlanetLayer, StationaryRetrogradeMarksStandBesideTheGlyph) {
    // The speed of -0.1 is negative and slow enough to count as stationary, so both marks come as
    // the single text sr.
    auto mercury = planet(Planet::MERCURY, 300, -0.1);
    PlanetsLayer layer(light, chart(100, {mercury}), false, std::nullopt);
    RecordingCanvas c;
    layer.paint(c, 600, 800, 800, 100);
    const auto glyph = c.texts("C")[0];
    const auto marks = c.texts("sr");
    ASSERT_EQ(marks.size(), 1u);
    const Point g = glyph.textCenter();
    // Left edge on (x + w/2 - 5, y + h/2 - 2), vertically centred.
    expectNear(marks[0].topLeft, {g.x + glyph.text.width / 2 - 5, g.y + glyph.text.height / 2 - 2 -
                                                                      marks[0].text.height / 2});
    // The marks are 0.45 times the size of the planet's glyph: 0.45 * 25 = 11.25.
    EXPECT_EQ(marks[0].text.style.fontSize, 11.25);
    EXPECT_EQ(marks[0].text.style.fontFamily, "Nembra");
}

TEST_F(PlanetLayer, VisibleAndShownFiltersDropPlanetsEntirely) {
    auto sun = planet(Planet::SUN, 10), moon = planet(Planet::MOON, 12);
    auto r = chart(100, {sun, moon});
    {
        // An empty list shows no planet; the std::nullopt further down sets no limit.
        PlanetsLayer layer(light, r, true, std::vector<Planet>{});
        RecordingCanvas c;
        layer.paint(c, 600, 800, 800, 100);
        EXPECT_TRUE(c.ops().empty());
        EXPECT_TRUE(layer.touchableAreas.empty());
    }
    App::settings.showPlanets["B"] = false;
    PlanetsLayer layer(light, r, true, std::nullopt);
    ASSERT_EQ(layer.planets.size(), 1u);
    EXPECT_EQ(layer.touchableAreas.size(), 1u);
    // plotPosition is written to the shared planet while the layer is built. With the Moon shown
    // two degrees away, the Sun would have been moved off 10.
    EXPECT_DOUBLE_EQ(*sun->plotPosition, 10);  // took no part in any spreading
}

TEST_F(PlanetLayer, EmptyHighlightDimsEverything) {
    auto sun = planet(Planet::SUN, 10);
    PlanetsLayerOptions o;
    // A highlight with no planet in it differs from no highlight: the Sun counts as outside it and
    // is drawn with alpha 25.
    o.highlightedPlanets = std::vector<Planet>{};
    PlanetsLayer layer(light, chart(100, {sun}), true, std::nullopt, o);
    RecordingCanvas c;
    layer.paint(c, 600, 800, 800, 100);
    for (const auto& t : c.texts()) EXPECT_EQ(ColorExtension::alpha(t.text.style.color), 25) << t.text.text;
    EXPECT_EQ(ColorExtension::alpha(c.ops(Kind::path)[0].paint.color), 25);
}

TEST_F(PlanetLayer, SelectionTakesTheHighlightColourAndShadesTheScope) {
    auto sun = planet(Planet::SUN, 10), moon = planet(Planet::MOON, 130), mars = planet(Planet::MARS, 250);
    auto r = chart(100, {sun, moon, mars});
    PlanetsLayerOptions o;
    // Three states side by side: the Sun is selected, the Moon only highlighted, and Mars neither,
    // so Mars keeps its colour and its alpha falls to 0x19, which is 25.
    o.highlightedPlanets = std::vector<Planet>{Planet::SUN, Planet::MOON};
    o.selectedPlanet = Planet::SUN;
    PlanetsLayer layer(light, r, false, std::nullopt, o);
    RecordingCanvas c;
    layer.paint(c, 600, 800, 800, 100);
    EXPECT_EQ(c.texts("A")[0].text.style.color, light.highlight);
    EXPECT_EQ(c.texts("B")[0].text.style.color, 0xFF2E7D32u);
    EXPECT_EQ(c.texts("E")[0].text.style.color, 0x192E7D32u);
    // The scope is the first path recorded, so the ticks drawn later lie over it.
    const auto scope = c.ops(Kind::path)[0];
    EXPECT_EQ(scope.paint.color, ColorExtension::withAlpha(light.highlight, 25));
    // The shape is half a ring. It goes out at 190, clockwise along the rim past 100 at 9 o'clock
    // to 10 at the top, in to radius 40 and back the other way. It covers the half circle that
    // begins at the Sun: 10 + 180 = 190.
    const auto& cmd = scope.path.commands();
    expectNear(cmd[0].to, at(100, 190, 40));
    expectNear(cmd[1].to, at(100, 190, 300));
    expectNear(cmd[2].to, at(100, 10, 300));
    EXPECT_TRUE(cmd[2].clockwise);
    expectNear(cmd[3].to, at(100, 10, 40));
    EXPECT_FALSE(cmd[4].clockwise);

    // With selection off the Sun loses the highlight colour, yet Mars stays dimmed, because the
    // highlight list still applies.
    o.canSelect = false;
    PlanetsLayer fixed(light, r, false, std::nullopt, o);
    RecordingCanvas d;
    fixed.paint(d, 600, 800, 800, 100);
    EXPECT_EQ(d.texts("A")[0].text.style.color, 0xFF2E7D32u);
    EXPECT_EQ(d.texts("E")[0].text.style.color, 0x192E7D32u);
    for (const auto& a : fixed.touchableAreas) EXPECT_FALSE(a.onTap);
}

TEST_F(PlanetLayer, MissingPlanetColourTakesTheDefault) {
    // The map now lacks the Moon, whose glyph takes the default colour, while the Sun's is used as
    // stored.
    App::settings.colors.planets = {{Planet::SUN, 0xFF0000FF}};
    PlanetsLayer layer(light, chart(100, {planet(Planet::SUN, 10), planet(Planet::MOON, 90)}), false, std::nullopt);
    RecordingCanvas c;
    layer.paint(c, 600, 800, 800, 100);
    EXPECT_EQ(c.texts("A")[0].text.style.color, 0xFF0000FFu);
    EXPECT_EQ(c.texts("B")[0].text.style.color, 0xFF2E7D32u);
}

TEST_F(PlanetLayer, TapSelectsThePlanetAndItsAspectPartnersAndPublishes) {
    auto sun = planet(Planet::SUN, 10), moon = planet(Planet::MOON, 130), mars = planet(Planet::MARS, 250);
    auto r = chart(100, {sun, moon, mars});
    r->aspects = {aspect(Aspect::TRINE, sun, moon, 0.5), aspect(Aspect::SEXTILE, r->ASC, sun, 0.5),
                  aspect(Aspect::OPPOSITION, moon, mars, 0.5), aspect(Aspect::CONJUNCTION, mars, sun, 0.1)};
    PlanetsLayerOptions o;
    o.selection = controller().planetSelection();  // the chart controller owns the selection
    PlanetsLayer layer(light, r, false, std::nullopt, o);
    int published = 0;
    auto sub = AstrogramController::onChanged([&](const AstrogramChange&) { ++published; });
    const auto& area = layer.touchableAreas[0];  // the Sun, first by longitude
    ASSERT_TRUE(area.onTap);
    area.onTap();
    EXPECT_EQ(published, 0);  // delivered later, never inside the tap
    // The tapped planet comes first, then its partners in the order of r->aspects. The Ascendant
    // is no planet and is passed over, the opposition does not touch the Sun, and Mars counts
    // although the Sun is the second of that pair.
    const std::vector<Planet> want{Planet::SUN, Planet::MOON, Planet::MARS};
    // The tap has updated the layer's own copy as well as the controller's settings, both before
    // the change is delivered.
    EXPECT_EQ(layer.highlightedPlanets, want);
    EXPECT_EQ(controller().painterSettings->highlightedPlanets, want);
    EXPECT_EQ(controller().painterSettings->selectedPlanet, Planet::SUN);
    pump();
    EXPECT_EQ(published, 1);

    // A planet without aspects highlights itself alone.
    auto lone = chart(100, {planet(Planet::PLUTO, 50)});
    PlanetsLayer single(light, lone, false, std::nullopt, o);
    // The options are reused, so this tap goes to the same controller and replaces the Sun's
    // selection there.
    single.touchableAreas[0].onTap();
    EXPECT_EQ(controller().painterSettings->highlightedPlanets, std::vector<Planet>{Planet::PLUTO});
    // Delivers the second change here, while the subscriber and its counter still exist.
    pump();
}

TEST_F(PlanetLayer, TapOutsideClearsTheSelectionOnlyWhileHighlightingIsOn) {
    PlanetsLayerOptions o;
    o.highlightedPlanets = std::vector<Planet>{Planet::SUN};
    o.selectedPlanet = Planet::SUN;
    o.selection = controller().planetSelection();
    // The selection is held twice, in the layer and in the controller, and is planted in both so
    // that clearing can be checked in both.
    controller().painterSettings->highlightedPlanets = o.highlightedPlanets;
    controller().painterSettings->selectedPlanet = Planet::SUN;
    controller().setCanHighlight(false);
    PlanetsLayer layer(light, chart(100, {planet(Planet::SUN, 10)}), false, std::nullopt, o);
    layer.onTapOutside();
    EXPECT_TRUE(layer.selectedPlanet);
    EXPECT_TRUE(controller().painterSettings->highlightedPlanets);
    controller().setCanHighlight(true);
    layer.onTapOutside();
    EXPECT_FALSE(layer.selectedPlanet);
    EXPECT_FALSE(layer.highlightedPlanets);
    EXPECT_FALSE(controller().painterSettings->highlightedPlanets);
    EXPECT_FALSE(controller().painterSettings->selectedPlanet);
}

// 1994-01-11: Mars, Moon, Venus, Neptune, Sun, Uranus and Mercury within
// nine degrees of Capricorn, too many for the sign at 8 degrees apart.
TEST_F(PlanetLayer, AStelliumIsSpreadCentredOnItsBodiesAndTiedToThemWhereItLeavesItsSign) {
    auto r = stelliumChart();
    const double start = r->ASC->longitude;
    PlanetsLayer layer(light, r, true, std::nullopt);
    RecordingCanvas c;
    layer.paint(c, 600, 800, 800, start);
    const auto ticks = c.ops(Kind::path);
    // No planet is selected, so there is no scope path, and the recorded paths match the planets
    // one to one in the layer's order.
    ASSERT_EQ(ticks.size(), layer.planets.size());
    std::vector<double> plotted;
    double displacement = 0;
    int crowd = 0, outside = 0;
    for (std::size_t i = 0; i < layer.planets.size(); ++i) {
        const auto& p = layer.planets[i];
        const double L = p->longitude, plot = *p->plotPosition;
        plotted.push_back(plot);
        // The glyph stands at the plotted position.
        const auto glyph = c.texts(PlanetsLayer::glyphOf(*p, App::settings.moonNodeType));
        ASSERT_FALSE(glyph.empty());
        if (L >= 285 && L < 300) {  // the crowd in Capricorn
            ++crowd;
            // The sum is signed, so pushes to either side cancel. A crowd moved as a whole in one
            // direction would leave a mean far from 0.
            displacement += plot - L;
        }
        // The start of the body's own sign: for a longitude of 292 it is 30 * 9 = 270.
        const double sign = 30 * std::floor(L / 30);
        // Spreading may carry a position past 360 or below 0, so it is brought back into the
        // circle before it is compared with the sign.
        const double shown = NumExtension::normalize(plot);
        if (shown >= sign && shown < sign + 30) continue;
        // Outside its sign: its ticks run from its own longitude to the glyph.
        ++outside;
        const auto& cmd = ticks[i].path.commands();
        expectNear(cmd[0].to, at(start, L, 300), 1e-9);
        expectNear(cmd[1].to, at(start, plot, 282.5), 1e-9);
        expectNear(cmd[3].to, at(start, L, 240), 1e-9);
    }
    ASSERT_EQ(crowd, 7);
    EXPECT_LT(std::fabs(displacement / crowd), 1.0) << "the crowd stays centred on its bodies";
    // Seven glyphs 8 degrees apart take 6 * 8 = 48 degrees from first to last, more than the 30 of
    // a sign.
    EXPECT_GT(outside, 0) << "seven glyphs do not fit in one sign";
    EXPECT_GE(LabelSpreading::smallestGap(plotted, true), 8 - 1e-6);
}

// The same crowd: a glyph that the spreading pushed into the next sign is
// joined to its true longitude by a connector in its own colour, three times
// as heavy as the hairline ticks of the glyphs that stayed in their sign.
TEST_F(PlanetLayer, AGlyphOutsideItsSignIsJoinedToItsLongitudeByAConnectorToBeFollowed) {
    for (const ThemeColors& theme : {light, dark}) {
        // A new chart for each theme, since the layer writes plotPosition into the planets it is
        // given.
        auto r = stelliumChart();
        const double start = r->ASC->longitude;
        PlanetsLayer layer(theme, r, true, std::nullopt);
        RecordingCanvas c;
        layer.paint(c, 600, 800, 800, start);
        const auto ticks = c.ops(Kind::path);
        ASSERT_EQ(ticks.size(), layer.planets.size());
        int connectors = 0;
        for (std::size_t i = 0; i < layer.planets.size(); ++i) {
            const auto& p = layer.planets[i];
            const std::string g = PlanetsLayer::glyphOf(*p, App::settings.moonNodeType);
            const auto glyph = c.texts(g);
            ASSERT_EQ(glyph.size(), 1u) << g;
            const double plot = *p->plotPosition;
            // Compares sign numbers from 0 to 11: a longitude of 298 plotted at 303 gives 9
            // against 10 and counts as outside.
            const bool outside = std::floor(p->longitude / 30) != std::floor(NumExtension::normalize(plot) / 30);
            if (!outside) {
                EXPECT_EQ(ticks[i].paint.strokeWidth, 0.5) << g;
                continue;
            }
            ++connectors;
            EXPECT_GE(ticks[i].paint.strokeWidth, 3 * 0.5) << g << ": heavier than the hairlines";
            EXPECT_EQ(ticks[i].paint.color, glyph[0].text.style.color) << g << ": in the glyph's colour";
            const auto& cmd = ticks[i].path.commands();
            expectNear(cmd[0].to, at(start, p->longitude, 300), 1e-9);
            expectNear(cmd[3].to, at(start, p->longitude, 240), 1e-9);
        }
        // With no connector at all the loop would have checked hairlines only.
        EXPECT_GE(connectors, 2) << "the crowd's ends leave Capricorn";
    }
}

// Every planet's colour of the default settings stands out from the wheel's
// disc by 3:1 in both themes, as the layer draws it.
TEST_F(PlanetLayer, EveryGlyphColourStandsOutFromTheDiscInBothThemes) {
    const ChartSettings s = ChartSettings::live();
    for (const ThemeColors& theme : {light, dark})
        for (Planet p : allValues<Planet>()) {
            // glyphColour may adjust the stored colour to the theme, so the contrast is measured
            // on what it returns and not on the setting.
            const Argb drawn = PlanetsLayer::glyphColour(s, p, theme);
            EXPECT_GE(ColorExtension::contrastRatio(drawn, theme.tertiaryContainer), 3.0)
                << value(p) << (theme.dark ? " dark" : " light") << std::hex << " " << drawn;
        }
    // A colour the user chose that is already readable is drawn as chosen.
    App::settings.colors.planets[Planet::SUN] = 0xFF000000;
    // Black is far above 3:1 on the light disc and must come back unchanged; an adjustment made
    // regardless of contrast would show here.
    EXPECT_EQ(PlanetsLayer::glyphColour(ChartSettings::live(), Planet::SUN, light), 0xFF000000u);
}

TEST_F(PlanetLayer, WithoutAnOwnerATapSelectsNothingAndAGoneOwnerIsNotCalled) {
    auto r = chart(100, {planet(Planet::SUN, 10)});
    PlanetsLayer lone(light, r, false, std::nullopt);
    // Without an owner the handler is still there; it has nowhere to write the selection.
    ASSERT_TRUE(lone.touchableAreas[0].onTap);
    lone.touchableAreas[0].onTap();
    EXPECT_FALSE(controller().painterSettings->selectedPlanet);
    PlanetsLayerOptions o;
    {
        // The controller ends with this block while o.selection lives on, which leaves a handle
        // whose owner is gone.
        AstrogramController gone({});
        o.selection = gone.planetSelection();
    }
    PlanetsLayer orphan(light, r, false, std::nullopt, o);
    orphan.touchableAreas[0].onTap();  // the controller is gone: nothing happens
    orphan.onTapOutside();
    EXPECT_FALSE(controller().painterSettings->selectedPlanet);
}

// ------------------------------------------------------------------ fixed stars

class FixedStarLayer : public ChartTest {
protected:
    // Only the name and the longitude matter to these tests; the other fields stay empty or zero.
    static FixedStarObjectPtr star(const std::string& name, double longitude) {
        return std::make_shared<FixedStarObject>(name, std::vector<std::string>{}, "", longitude, 0, 0, 0);
    }
    // Keeps the layer's order, so a comparison checks the sorting as well as the choice of stars.
    static std::vector<std::string> names(const FixedStarsLayer& l) {
        std::vector<std::string> v;
        for (const auto& s : l.fixedStarsConj) v.push_back(s->name);
        return v;
    }
};

TEST_F(FixedStarLayer, StarsWithinOneDegreeOfAShownPlanetAreWritten) {
    auto r = chart(100, {planet(Planet::SUN, 10), planet(Planet::MOON, 0.3), planet(Planet::MARS, 50)});
    // Exact is 11 - 10 = 1 degree from the Sun and counts, while Beyond at 1.01 does not. Across
    // is 0.4 + 0.3 = 0.7 from the Moon, and Twice lies within a degree of both Mars and Venus.
    r->fixedStars = {star("Exact", 11), star("Beyond", 11.01), star("Across", 359.6), star("Twice", 50.5),
                     star("Far", 200)};
    r->planets.push_back(planet(Planet::VENUS, 50.9));
    const FixedStarsLayer layer(light, r);
    // Sorted by longitude; a star near two planets is taken once; across 0 Aries it counts.
    EXPECT_EQ(names(layer), (std::vector<std::string>{"Exact", "Twice", "Across"}));

    App::settings.showPlanets["A"] = false;
    const FixedStarsLayer hidden(light, r);
    EXPECT_EQ(names(hidden), (std::vector<std::string>{"Twice", "Across"}));
    FixedStarsLayerOptions o;
    // Only Mars is left to be near to, so Across drops out along with the Moon.
    o.visiblePlanets = std::vector<Planet>{Planet::MARS};
    const FixedStarsLayer visible(light, r, o);
    EXPECT_EQ(names(visible), (std::vector<std::string>{"Twice"}));
}

TEST_F(FixedStarLayer, LabelsSpreadApartWhileLeadersStartAtTheStars) {
    auto r = chart(100, {planet(Planet::SUN, 10.5)});
    r->fixedStars = {star("One", 10), star("Two", 11)};
    {
        const FixedStarsLayer layer(light, r);
        // The stars are 1 degree apart and their labels 3. Inside the wheel, further down, where
        // the circle of labels is smaller, the gap is 6.
        EXPECT_DOUBLE_EQ(*layer.fixedStarsConj[1]->plotPosition - *layer.fixedStarsConj[0]->plotPosition, 3);
        RecordingCanvas c;
        const_cast<FixedStarsLayer&>(layer).paint(c, 600, 800, 800, 100);
        const auto lines = c.ops(Kind::line);
        ASSERT_EQ(lines.size(), 2u);
        // The leader starts at the star's own longitude and ends at its label's, so it slants when
        // the label has moved.
        expectNear(lines[0].points[0], at(100, 10, 310));
        expectNear(lines[0].points[1], at(100, *layer.fixedStarsConj[0]->plotPosition, 370));
        EXPECT_EQ(lines[0].paint.strokeWidth, 0.5);
        EXPECT_EQ(lines[0].paint.color, 0xFF2E7D32u);
        const auto label = c.texts("One");
        ASSERT_EQ(label.size(), 1u);
        EXPECT_EQ(label[0].text.style.fontSize, 14);
        EXPECT_EQ(label[0].text.style.fontFamily, "Poppins");
    }
    FixedStarsLayerOptions o;
    o.position = ChartPosition::INSIDE;
    o.offset = 50;
    // The leader now runs inward: from 300 - 60 = 240 to 240 - 50 = 190.
    o.distance = 60;
    const FixedStarsLayer inside(light, r, o);
    EXPECT_DOUBLE_EQ(*inside.fixedStarsConj[1]->plotPosition - *inside.fixedStarsConj[0]->plotPosition, 6);
    RecordingCanvas c;
    const_cast<FixedStarsLayer&>(inside).paint(c, 600, 900, 900, 100);
    // The canvas is 900 square here, so the middle moves to (450, 450) while the wheel keeps its
    // width of 600.
    const Point cc{450, 450};
    expectNear(c.ops(Kind::line)[0].points[0], at(100, 10, 240, cc));
    expectNear(c.ops(Kind::line)[0].points[1], at(100, *inside.fixedStarsConj[0]->plotPosition, 190, cc));
}

TEST_F(FixedStarLayer, LabelsTurnToReadLeftToRightAndRunOutwardOutside) {
    // start 100: a star at 100 lies at 9 o'clock (rho 0), one at 280 at 3 o'clock (rho 180),
    // one at 10 (rho 90) and one at 190 (rho 270): the last two are not flipped.
    auto r = chart(100, {planet(Planet::SUN, 100), planet(Planet::MOON, 280), planet(Planet::MARS, 10),
                         planet(Planet::VENUS, 190)});
    // The four stars stand exactly on the four planets, as a star near no planet would not be
    // written.
    r->fixedStars = {star("West", 100), star("East", 280), star("Top", 10), star("Bottom", 190)};
    FixedStarsLayer layer(light, r);
    RecordingCanvas c;
    layer.paint(c, 600, 800, 800, 100);
    // at(0) throws if the label is missing, which ends the test instead of reading from an empty
    // list.
    auto one = [&](const char* name) { return c.texts(name).at(0); };
    // West: not turned, text to the left of its anchor (outward).
    EXPECT_NEAR(one("West").transform.rotationDegrees(), 0, 1e-9);
    EXPECT_LT(one("West").textCenter().x, at(100, 100, 375).x);
    // East: turned by 360 (no net turn), text to the right of its anchor (outward).
    EXPECT_NEAR(std::fmod(one("East").transform.rotationDegrees() + 360, 360), 0, 1e-6);
    EXPECT_GT(one("East").textCenter().x, at(100, 280, 375).x);
    EXPECT_NEAR(one("Top").transform.rotationDegrees(), 90, 1e-9);
    EXPECT_NEAR(std::fabs(one("Bottom").transform.rotationDegrees()), 90, 1e-9);  // 270 = -90
    // A smaller y is higher on the screen, so the label runs up from its anchor.
    EXPECT_LT(one("Top").textCenter().y, at(100, 10, 375).y);       // runs up, away from the centre
    EXPECT_GT(one("Bottom").textCenter().y, at(100, 190, 375).y);   // runs down
}

// A star in the middle of a sign: its leader would run through the sign's
// glyph (and its polarity sign); it leaves a gap round each instead.
TEST_F(FixedStarLayer, ALeaderGoesRoundTheSignGlyphsItWouldCross) {
    auto r = chart(100, {planet(Planet::SUN, 15.2)});
    r->fixedStars = {star("Middle", 15.4)};
    FixedStarsLayerOptions o;
    // The sign glyphs stand at radius 335, between the leader's ends at 310 and 370. The star at
    // 15.4 is close to the middle of its sign at 15, so an unbroken line would run into the glyph.
    o.keepClear = FixedStarsLayerOptions::signGlyphs(335, 25, false);
    {
        FixedStarsLayer layer(light, r, o);
        RecordingCanvas c;
        layer.paint(c, 600, 800, 800, 100);
        const auto lines = c.ops(Kind::line);
        ASSERT_EQ(lines.size(), 2u) << "the line is broken where the glyph stands";
        // The outer ends stay where an unbroken leader has them; only the stretch by the glyph is
        // missing.
        expectNear(lines.front().points[0], at(100, 15.4, 310));
        expectNear(lines.back().points[1], at(100, *layer.fixedStarsConj[0]->plotPosition, 370));
    }
    // With the polarity signs too.
    o.keepClear = FixedStarsLayerOptions::signGlyphs(335, 25, true);
    FixedStarsLayer layer(light, r, o);
    RecordingCanvas c;
    layer.paint(c, 600, 800, 800, 100);
    const auto lines = c.ops(Kind::line);
    // At least two, since a polarity sign may break the line once more.
    ASSERT_GE(lines.size(), 2u);
    expectNear(lines.front().points[0], at(100, 15.4, 310));
    // No piece comes nearer a glyph's centre than its clearance.
    auto distance = [](Point p, Point a, Point b) {
        // Distance from p to the piece from a to b. t tells how far along the nearest point lies,
        // and the clamp keeps it on the piece: a t of 1.3 becomes 1, and the distance is taken to
        // b itself. The squared length is the divisor, so a piece must not be a single point.
        const Point d = b - a;
        const double t = std::clamp(((p.x - a.x) * d.x + (p.y - a.y) * d.y) / (d.x * d.x + d.y * d.y), 0.0, 1.0);
        const Point q = a + d * t;
        return std::hypot(p.x - q.x, p.y - q.y);
    };
    // Tests each glyph to be kept clear against each piece of the leader; the slack of 1e-6 is for
    // rounding.
    for (const auto& g : o.keepClear)
        for (const auto& l : lines)
            EXPECT_GE(distance(at(100, g.longitude, g.radius), l.points[0], l.points[1]), g.clearance - 1e-6)
                << g.longitude << " at " << g.radius;
}

TEST_F(FixedStarLayer, NothingToWrite) {
    // A chart without planets: the star has nothing to be near to, so neither a label nor a leader
    // is drawn.
    auto r = chart(100, {});
    r->fixedStars = {star("Alone", 10)};
    FixedStarsLayer layer(light, r);
    RecordingCanvas c;
    layer.paint(c, 600, 800, 800, 100);
    EXPECT_TRUE(c.ops().empty());
}

}  // namespace
}  // namespace nb::chart_test

#include "ui/painters/layers/house_layers.h"

#include "chart_fixture.h"
#include "extensions/number.h"

namespace nb::chart_test {
namespace {

using Kind = RecordedOp::Kind;

class HouseLayers : public ChartTest {};

// The digits of every text of the recording lie wholly on one side of the
// horizontal line y = `y` (side +1 below, -1 above), clear of its 1.5-pixel
// half width. Digits fill 0.7 of the text size about the middle of the line
// of text.
bool besideHorizontalLine(const RecordingCanvas& c, double y, int side) {
    if (c.texts().empty()) return false;
    for (const auto& t : c.texts()) {
        const double middle = t.textCenter().y, half = 0.35 * t.text.style.fontSize;
        const double top = middle - half, bottom = middle + half;
        if (side > 0 && top < y + 1.5) return false;
        if (side < 0 && bottom > y - 1.5) return false;
    }
    return true;
}

// The sector paths of a recording (scopes), as (from, to) longitudes found
// by matching their first and third points.
std::vector<RecordedOp> scopes(const RecordingCanvas& c) {
    std::vector<RecordedOp> v;
    for (const auto& op : c.ops(Kind::path))
        if (op.paint.style == PaintStyle::fill && op.path.commands().size() == 6) v.push_back(op);
    return v;
}

bool scopeSpans(const RecordedOp& op, double start, double from, double to, double inner) {
    const auto& cmd = op.path.commands();
    auto near = [](Point a, Point b) { return std::hypot(a.x - b.x, a.y - b.y) < 1e-9; };
    return near(cmd[0].to, at(start, from, inner)) && near(cmd[1].to, at(start, from, 300)) &&
           near(cmd[2].to, at(start, to, 300)) && near(cmd[3].to, at(start, to, inner));
}

TEST_F(HouseLayers, ScopesOfTheIntermediateCuspsOnlyWhileBothAxesAreShown) {
    auto r = chart(100);
    CuspsLayer layer(light, r, true, false);
    RecordingCanvas c;
    layer.paint(c, 600, 800, 800, 100);
    const auto s = scopes(c);
    ASSERT_EQ(s.size(), 8u);
    int k = 0;
    for (int house : {2, 3, 5, 6, 8, 9, 11, 12}) {
        const double L = r->houses[static_cast<std::size_t>(house - 1)].longitude;
        EXPECT_TRUE(scopeSpans(s[static_cast<std::size_t>(k++)], 100, L - 3, L, 40)) << house;
    }
    EXPECT_EQ(s[0].paint.color, ColorExtension::withAlpha(0xFF000000, 15));
    // Degree labels of the cusps 11, 12, 2 and 3 (1 and 10 belong to the axes).
    EXPECT_EQ(c.texts().size(), 12u + 4u * 2u);
}

TEST_F(HouseLayers, AscendantAxisHiddenGivesTheFirstAndSeventhCuspsScopesAndTheFirstALabel) {
    App::settings.showAscDesc = false;
    auto r = chart(100);
    CuspsLayer layer(light, r, true, false);
    RecordingCanvas c;
    layer.paint(c, 600, 800, 800, 100);
    const auto s = scopes(c);
    ASSERT_EQ(s.size(), 10u);
    EXPECT_TRUE(scopeSpans(s[0], 100, 97, 100, 40));    // cusp 1
    EXPECT_TRUE(scopeSpans(s[5], 100, 277, 280, 40));   // cusp 7
    // Labels for 11, 12, 1, 2, 3: the first cusp's degrees at radius 90.
    // Every cusp stands at 10 degrees of its sign; the first one's label:
    const auto ten = c.texts("10");
    ASSERT_EQ(ten.size(), 5u);
    const Point first = at(100, 100, 90);
    const auto it = std::find_if(ten.begin(), ten.end(), [&](const RecordedOp& t) {
        return std::hypot(t.textCenter().x - first.x, t.textCenter().y - first.y) < 1e-9;
    });
    ASSERT_NE(it, ten.end());
    EXPECT_EQ(it->text.style.color, 0xFF333333u);
    EXPECT_EQ(it->text.style.shadows, chartTextShadows());
    EXPECT_EQ(c.texts().size(), 12u + 5u * 2u);
}

TEST_F(HouseLayers, CuspLinesNumbersAndCircles) {
    auto r = chart(100);
    CuspsLayer layer(light, r, false, false);
    RecordingCanvas c;
    layer.paint(c, 600, 800, 800, 100);
    const auto lines = c.ops(Kind::line);
    ASSERT_EQ(lines.size(), 12u);
    expectNear(lines[0].points[0], at(100, 100, 300));
    expectNear(lines[0].points[1], at(100, 100, 40));
    EXPECT_EQ(lines[0].paint.strokeWidth, 0.5);
    const auto one = c.texts("I");
    ASSERT_EQ(one.size(), 1u);
    expectNear(one[0].textCenter(), at(100, 115, 50));
    EXPECT_EQ(one[0].text.style.fontSize, 11);
    EXPECT_EQ(one[0].text.style.fontWeight, 500);
    EXPECT_EQ(one[0].text.style.color, 0xFF333333u);
    for (const char* label : {"I", "2", "3", "IV", "5", "6", "VII", "8", "9", "X", "11", "12"})
        EXPECT_EQ(countTexts(c, label), 1) << label;
    const auto circles = c.ops(Kind::circle);
    ASSERT_EQ(circles.size(), 3u);
    EXPECT_EQ(circles[0].radius, 40);
    EXPECT_EQ(circles[0].paint.strokeWidth, 2);
    EXPECT_EQ(circles[0].paint.color, 0xFF000000u);
    EXPECT_EQ(circles[1].radius, 2);
    EXPECT_EQ(circles[2].radius, 60);
}

TEST_F(HouseLayers, HouseCrossingZeroHasItsNumberInTheMiddle) {
    auto r = chart(350);  // the 1st house from 350 to 20
    CuspsLayer layer(light, r, false, false);
    RecordingCanvas c;
    layer.paint(c, 600, 800, 800, 350);
    expectNear(c.texts("I")[0].textCenter(), at(350, 5, 50));
}

TEST_F(HouseLayers, MundaneErrorsTurnNumbersAndTheInnerCircleRed) {
    auto r = chart(100);
    r->mundaneCorrection.anyAxisMatches = false;
    {
        CuspsLayer layer(light, r, false, false);
        RecordingCanvas c;
        layer.paint(c, 600, 800, 800, 100);
        for (const auto& t : c.texts()) EXPECT_EQ(t.text.style.color, 0xFF333333u);
        EXPECT_EQ(c.ops(Kind::circle)[0].paint.color, 0xFFFF5252u);
    }
    r->mundaneCorrection.find(5)->matches = false;
    {
        CuspsLayer layer(light, r, false, false);
        RecordingCanvas c;
        layer.paint(c, 600, 800, 800, 100);
        EXPECT_EQ(c.texts("5")[0].text.style.color, 0xFFFF5252u);
        EXPECT_EQ(c.texts("6")[0].text.style.color, 0xFF333333u);
    }
    {
        CuspsLayerOptions o;
        o.showMundaneErrors = false;
        o.color = 0xFF999999;
        o.foregroundColor = 0xFF999999;
        CuspsLayer layer(light, r, false, false, o);
        RecordingCanvas c;
        layer.paint(c, 600, 800, 800, 100);
        for (const auto& t : c.texts()) EXPECT_EQ(t.text.style.color, 0xFF999999u);
        for (const auto& op : c.ops(Kind::circle)) EXPECT_EQ(op.paint.color, 0xFF999999u);
    }
}

TEST_F(HouseLayers, RuledHousesRingShowsTheLordsHouseOrADash) {
    auto r = chart(100);
    CuspsLayerOptions o;
    o.ruledHouses = {{1, 10}};
    CuspsLayer layer(light, r, false, true, o);
    RecordingCanvas c;
    layer.paint(c, 600, 800, 800, 100);
    expectNear(c.texts("I")[0].textCenter(), at(100, 115, 70));
    const auto ruled = c.texts("X");
    ASSERT_EQ(ruled.size(), 2u);  // the ruled label of house 1 and the number of house 10
    expectNear(ruled[0].textCenter(), at(100, 115, 50));
    EXPECT_EQ(ruled[0].text.style.color, light.primary);
    EXPECT_EQ(countTexts(c, "-"), 11);
    EXPECT_EQ(c.ops(Kind::circle).back().radius, 80);
}

TEST_F(HouseLayers, AxesLayerDrawsNothingWithBothAxesOff) {
    App::settings.showAscDesc = false;
    App::settings.showMcIc = false;
    AxesLayer layer(light, chart(100), true);
    RecordingCanvas c;
    layer.paint(c, 600, 800, 800, 100);
    EXPECT_TRUE(c.ops().empty());
}

TEST_F(HouseLayers, AscendantLineRunsHorizontallyWithItsArrowheadAndScopes) {
    App::settings.showMcIc = false;
    AxesLayer layer(light, chart(100), true);
    RecordingCanvas c;
    layer.paint(c, 600, 800, 800, 100);
    const auto lines = c.ops(Kind::line);
    ASSERT_EQ(lines.size(), 2u);
    expectNear(lines[0].points[0], {80, 400});
    expectNear(lines[0].points[1], {400 - 40.9, 400});
    expectNear(lines[1].points[0], {720, 400});
    expectNear(lines[1].points[1], {400 + 40.9, 400});
    EXPECT_EQ(lines[0].paint.strokeWidth, 3);
    const auto s = scopes(c);
    ASSERT_EQ(s.size(), 2u);
    EXPECT_TRUE(scopeSpans(s[0], 100, 95, 100, 40.9));    // 5 degrees before the Ascendant
    EXPECT_TRUE(scopeSpans(s[1], 100, 275, 280, 40.9));  // and before the Descendant
    std::vector<RecordedOp> heads;
    for (const auto& op : c.ops(Kind::path))
        if (op.path.commands().size() == 5) heads.push_back(op);
    ASSERT_EQ(heads.size(), 1u);
    expectNear(heads[0].path.commands()[0].to, {70, 400});
    expectNear(heads[0].path.commands()[1].to, at(100, 99, 315));
    expectNear(heads[0].path.commands()[2].to, {80, 400});
    expectNear(heads[0].path.commands()[3].to, at(100, 101, 315));
    // Degree label of the Ascendant only; no circles while the houses are shown.
    EXPECT_EQ(c.texts().size(), 2u);
    EXPECT_TRUE(c.ops(Kind::circle).empty());
    // The label stands beside the 3-pixel line, not on it: without planets
    // on the side of the 1st house (below the line at 9 o'clock), near radius 90.
    EXPECT_TRUE(besideHorizontalLine(c, 400, +1));
    EXPECT_NEAR(c.texts()[0].textCenter().x, 310, 2);
}

TEST_F(HouseLayers, AxisLabelsStandOnTheSideAwayFromTheNearestPlanet) {
    App::settings.showMcIc = false;
    // A planet 3 degrees past the Ascendant (below the line): the label goes above.
    AxesLayer below(light, chart(100, {planet(Planet::SUN, 103), planet(Planet::MOON, 150)}), true);
    RecordingCanvas c;
    below.paint(c, 600, 800, 800, 100);
    EXPECT_TRUE(besideHorizontalLine(c, 400, -1));
    // A planet 2 degrees before it (above): the label goes below.
    AxesLayer above(light, chart(100, {planet(Planet::SUN, 98), planet(Planet::MOON, 104)}), true);
    RecordingCanvas d;
    above.paint(d, 600, 800, 800, 100);
    EXPECT_TRUE(besideHorizontalLine(d, 400, +1));
}

TEST_F(HouseLayers, MidheavenLabelStandsBesideItsVerticalLine) {
    App::settings.showAscDesc = false;
    AxesLayer layer(light, chart(0), true);  // the Midheaven at 270: straight up
    RecordingCanvas c;
    layer.paint(c, 600, 800, 800, 0);
    ASSERT_EQ(c.texts().size(), 2u);
    // Both texts wholly to one side of x = 400, clear of the line's half width.
    int side = 0;
    for (const auto& t : c.texts()) {
        const double left = t.topLeft.x, right = t.topLeft.x + t.text.width;
        EXPECT_TRUE(left >= 401.5 || right <= 398.5) << t.text.text << " " << left << ".." << right;
        side += left >= 401.5 ? 1 : -1;
    }
    EXPECT_NE(side, 0) << "the degrees and the minutes stand on one side";
}

TEST_F(HouseLayers, HousesHiddenAndOnlyTheMidheavenGivesCentreCirclesAndOneAxis) {
    App::settings.showHouses = false;
    App::settings.showAscDesc = false;
    App::settings.showHouseScopes = false;
    AxesLayer layer(light, chart(100), false);
    RecordingCanvas c;
    layer.paint(c, 600, 800, 800, 100);
    const auto circles = c.ops(Kind::circle);
    ASSERT_EQ(circles.size(), 2u);
    EXPECT_EQ(circles[0].radius, 40);
    EXPECT_EQ(circles[0].paint.strokeWidth, 2);
    EXPECT_EQ(circles[1].radius, 2);
    EXPECT_EQ(circles[1].paint.strokeWidth, 0.5);
    const auto lines = c.ops(Kind::line);
    ASSERT_EQ(lines.size(), 2u);
    expectNear(lines[0].points[0], at(100, 10, 320));  // the Midheaven at 10 degrees
    EXPECT_EQ(c.ops(Kind::path).size(), 1u);
    EXPECT_TRUE(c.texts().empty());
}

TEST_F(HouseLayers, DarkThemeLightensLinesAndArrowsButNotCirclesAndScopes) {
    App::settings.showHouses = false;
    AxesLayer layer(dark, chart(100), false);
    RecordingCanvas c;
    layer.paint(c, 600, 800, 800, 100);
    const Argb outline = 0xFFBDBDBD;
    for (const auto& l : c.ops(Kind::line)) EXPECT_EQ(l.paint.color, ColorExtension::lighten(outline, 30));
    for (const auto& l : c.ops(Kind::circle)) EXPECT_EQ(l.paint.color, outline);
    for (const auto& p : scopes(c)) EXPECT_EQ(p.paint.color, ColorExtension::withAlpha(outline, 15));
}

// 66 degrees north: the 1st to 3rd houses are 4.6, 6.6 and 10.8 degrees
// wide, narrower than their numbers and cusp degrees.
TEST_F(HouseLayers, NarrowHousesOfTheFarNorthSpreadTheirNumbersAndDegrees) {
    for (bool ruled : {false, true}) {
        App::settings.showRuledHouses = ruled;
        auto r = northernChart();
        const double start = r->ASC->longitude;
        RecordingCanvas c(screenTextSize);
        CuspsLayer cusps(light, r, true, ruled);
        cusps.paint(c, 600, 800, 800, start);
        AxesLayer axes(light, r, true);
        axes.paint(c, 600, 800, 800, start);
        std::vector<RecordedOp> numbers, degrees;
        for (const auto& t : c.texts()) (t.text.style.fontSize == 11 ? numbers : degrees).push_back(t);
        ASSERT_EQ(numbers.size(), ruled ? 24u : 12u);
        for (std::size_t i = 0; i < numbers.size(); ++i)
            for (std::size_t j = i + 1; j < numbers.size(); ++j)
                EXPECT_FALSE(overlap(digitBox(numbers[i]), digitBox(numbers[j])))
                    << numbers[i].text.text << " and " << numbers[j].text.text;
        // Four cusp labels and the two of the axes, degrees and minutes each.
        ASSERT_EQ(degrees.size(), 12u);
        for (std::size_t i = 0; i < degrees.size(); ++i)
            for (std::size_t j = i + 1; j < degrees.size(); ++j)
                EXPECT_FALSE(overlap(digitBox(degrees[i]), digitBox(degrees[j])))
                    << degrees[i].text.text << " and " << degrees[j].text.text;
        // Every house number still stands in the ring of house numbers.
        for (const auto& t : numbers) {
            const Point m = t.textCenter();
            const double radius = std::hypot(m.x - 400, m.y - 400);
            EXPECT_TRUE(std::fabs(radius - 50) < 1e-6 || std::fabs(radius - 70) < 1e-6) << radius;
        }
    }
}

TEST_F(HouseLayers, OrdinaryHousesKeepTheirNumbersInTheMiddle) {
    auto r = ordinaryChart();
    const double start = r->ASC->longitude;
    RecordingCanvas c(screenTextSize);
    CuspsLayer cusps(light, r, false, false);
    cusps.paint(c, 600, 800, 800, start);
    for (std::size_t i = 0; i < 12; ++i) {
        const double L = r->houses[i].longitude;
        double N = r->houses[(i + 1) % 12].longitude;
        if (N < L) N += 360;
        const auto t = c.texts(NumExtension::toHouseString(r->houses[i].house));
        ASSERT_EQ(t.size(), 1u);
        expectNear(t[0].textCenter(), at(start, L + (N - L) / 2, 50), 1e-6);
    }
}

}  // namespace
}  // namespace nb::chart_test

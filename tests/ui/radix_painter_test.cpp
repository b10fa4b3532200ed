/*
 * Builds radix painters over fixture charts and checks them in two stages: what the constructor
 * settles, then what paint draws. The layer stack, the settings and any problem() are read
 * straight after construction, without painting. The drawing is read back from a RecordingCanvas
 * as a list of operations. The tests steer the result through the shared App::settings, so a flag
 * has to be set before the painter is built. The last test reaches the same painter through
 * AstrogramController and its factory.
 */
#include "ui/painters/radix_painter.h"

#include <cmath>
#include <typeinfo>

#include "calc/calc.h"
#include "chart_fixture.h"
#include "base/error.h"
#include "ui/painters/layers/body_layers.h"
#include "ui/painters/layers/frame_layers.h"
#include "ui/painters/layers/house_layers.h"

namespace nb::chart_test {
namespace {

class RadixPainter : public ChartTest {};


TEST_F(RadixPainter, FlagsOffLeaveFiveLayers) {
    App::settings.showElementColors = false;
    App::settings.showHouses = false;
    App::settings.showFixedStars = false;
    AstrogramRadixPainter p(light, chart(100, {planet(Planet::SUN, 10)}));
    EXPECT_EQ(stack(p), (types<ZodiacsLayer, UnitsLayer, AxesLayer, AspectsLayer, PlanetsLayer>()));
}

TEST_F(RadixPainter, FlagsOnGiveAllEightLayersWithThePlanetRingLast) {
    // No flag is set here, so the test relies on element colours, houses and fixed stars being on
    // when it starts.
    AstrogramRadixPainter p(light, chart(100, {planet(Planet::SUN, 10)}));
    EXPECT_EQ(stack(p), (types<ElementColorsLayer, ZodiacsLayer, UnitsLayer, CuspsLayer, AxesLayer, AspectsLayer,
                               FixedStarsLayer, PlanetsLayer>()));
    EXPECT_EQ(p.width(), 800);
    EXPECT_EQ(p.height(), 800);
    EXPECT_EQ(p.chartDiameter, 600);
}

TEST_F(RadixPainter, PaintsTheDiscTheInnerCircleAndTheLayersFromTheAscendant) {
    App::settings.showElementColors = false;
    AstrogramRadixPainter p(dark, chart(123, {planet(Planet::SUN, 10)}));
    RecordingCanvas c;
    // The size passed is 1 by 1, yet the checks expect the full wheel: centre and radii come from
    // the painter's own measures, not from this argument.
    p.paint(c, {1, 1});
    const auto& ops = c.ops();
    ASSERT_GE(ops.size(), 3u);
    EXPECT_EQ(ops[0].kind, RecordedOp::Kind::circle);
    // Half of the chart diameter of 600; the inner circle's 240 below is four fifths of it.
    EXPECT_EQ(ops[0].radius, 300);
    EXPECT_EQ(ops[0].paint.style, PaintStyle::fill);
    EXPECT_EQ(ops[0].paint.color, 0xFF353535u);
    expectNear(ops[0].points[0], kCentre);
    EXPECT_EQ(ops[1].radius, 240);
    EXPECT_EQ(ops[1].paint.strokeWidth, 0.5);
    EXPECT_EQ(ops[1].paint.color, 0xFFE0E0E0u);
    // The degree scale in scale colour 50, the wheel started at the Ascendant.
    const auto* units = dynamic_cast<const UnitsLayer*>(p.layers[1].get());
    // Index 1 holds the degree scale only because element colours are off. With them on, the
    // zodiac ring would stand there and the cast would give null.
    ASSERT_TRUE(units);
    EXPECT_EQ(units->color, ColorExtension::darken(0xFFE0E0E0, 50));
    const auto aries = c.texts("a");
    ASSERT_EQ(aries.size(), 1u);
    // The angle follows the Ascendant: 123 - 105 = 18 degrees here, while a chart with its
    // Ascendant at 100 would give -5.
    expectNear(aries[0].textCenter(), ChartGeometry::pointAtAngle(kCentre, 335, 123 - 105));
}

TEST_F(RadixPainter, SelectionReachesTheLayersAndAMissingOneIsEmpty) {
    auto sel = std::make_shared<AstrogramPainterSettings>();
    sel->highlightedPlanets = std::vector<Planet>{Planet::SUN};
    sel->selectedPlanet = Planet::SUN;
    AstrogramRadixPainter p(light, chart(100, {planet(Planet::SUN, 10)}), sel);
    // Compares pointers: the painter holds the caller's settings object itself, not a copy.
    EXPECT_EQ(p.settings, sel);
    const auto* planets = dynamic_cast<const PlanetsLayer*>(p.layers.back().get());
    EXPECT_EQ(planets->selectedPlanet, Planet::SUN);
    // Without a settings argument the painter still owns a settings object, so code may
    // dereference it; only the optionals inside are empty.
    AstrogramRadixPainter empty(light, chart(100, {}));
    EXPECT_FALSE(empty.settings->highlightedPlanets);
    EXPECT_FALSE(empty.settings->selectedPlanet);
    EXPECT_FALSE(empty.settings->visiblePlanets);
}

TEST_F(RadixPainter, RuledHousesShowTheHouseOfEachHousesLord) {
    App::settings.showRuledHouses = true;
    // Ascendant 100 (Cancer): house 1's lord is the Moon, standing in house 4.
    auto r = chart(100, {planet(Planet::MOON, 190, 13, 4), planet(Planet::SUN, 10, 1, 10)});
    AstrogramRadixPainter p(light, r);
    const CuspsLayer* cusps = nullptr;
    // Searched by type, because the position of the cusps layer shifts with the flags.
    for (const auto& l : p.layers)
        if (auto* c = dynamic_cast<const CuspsLayer*>(l.get())) cusps = c;
    ASSERT_TRUE(cusps);
    EXPECT_TRUE(cusps->showRuledHouses);
    // Houses without a lord's house are left out of the map rather than stored as 0.
    std::map<int, int> want;
    for (const auto& [house, lord] : Calc::houseLords(r->houses, r->planets, r->aspects))
        if (lord) want[house] = *lord;
    EXPECT_EQ(cusps->options.ruledHouses, want);
    // A value known from the input, the Moon placed in house 4, so that the map is not only
    // compared with the calculation it came from.
    EXPECT_EQ(want.at(1), 4);
    RecordingCanvas c;
    // With two houses in the map, for example, ten cusps keep their dash, and the six others make
    // 16 in all.
    p.paint(c, {});
    // Houses whose lord is not in the chart (or does not act) keep "-".
    EXPECT_EQ(countTexts(c, "-") - 6, 12 - static_cast<int>(want.size()));  // six minus polarities
}

// A missing Ascendant or a null chart is refused by the constructor itself, unlike the damaged
// charts of the next test, which still give a painter.
TEST_F(RadixPainter, ChartWithoutAscendantIsRejected) {
    auto r = chart(100);
    r->ASC.reset();
    EXPECT_THROW(AstrogramRadixPainter(light, r), AppError);
    EXPECT_THROW(AstrogramRadixPainter(light, nullptr), AppError);
}

// A chart the wheel cannot show whole (no twelve cusps, no Midheaven, a
// cusp without a longitude) draws nothing, throws nothing out of paint and
// says why in the log, once per painter.
TEST_F(RadixPainter, AChartThatCannotBeDrawnWholeDrawsNothingAndSaysWhy) {
    // The lambdas capture nothing, so they convert to the plain function pointer; why is a
    // fragment looked for in the log.
    struct Case {
        const char* name;
        void (*spoil)(CalculationResult&);
        const char* why;
    };
    // Messages count cusps from 1 and the vector from 0, so spoiling houses[4] is reported as
    // house cusp 5.
    const Case cases[] = {
        {"thirteen cusps", [](CalculationResult& r) { r.houses.push_back(HouseCuspInfo{13, 5, 0}); },
         "13 house cusps"},
        {"eleven cusps", [](CalculationResult& r) { r.houses.pop_back(); }, "11 house cusps"},
        {"no Midheaven", [](CalculationResult& r) { r.MC.reset(); }, "no Ascendant or Midheaven"},
        {"cusp without a longitude", [](CalculationResult& r) { r.houses[4].longitude = std::nan(""); },
         "house cusp 5"},
    };
    for (const Case& k : cases) {
        // Each case needs a fresh chart, since spoil changes it in place, and it must do so before
        // the painter examines it.
        auto r = chart(100, {planet(Planet::SUN, 10)});
        k.spoil(*r);
        AstrogramRadixPainter p(light, r);
        ASSERT_TRUE(p.problem()) << k.name;
        RecordingCanvas c;
        testing::internal::CaptureStderr();
        EXPECT_NO_THROW(p.paint(c, {800, 800})) << k.name;
        EXPECT_NO_THROW(p.paint(c, {800, 800})) << k.name;
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_TRUE(c.ops().empty()) << k.name << ": half a chart drawn";
        EXPECT_NE(log.find(k.why), std::string::npos) << k.name << ": " << log;
        // The first and the last position agree when the phrase occurs once; a second line from
        // the second paint would set them apart.
        EXPECT_EQ(log.find("not drawn"), log.rfind("not drawn")) << "written once: " << log;
        // The measure of such a painter is its canvas.
        EXPECT_EQ(AstrogramPainters::measure(p), (Rect{0, 0, 800, 800}));
    }
    App::settings.showHouses = false;  // without the houses layer the cusps are not needed
    auto r = chart(100, {planet(Planet::SUN, 10)});
    r->houses.pop_back();
    AstrogramRadixPainter p(light, r);
    EXPECT_FALSE(p.problem());
}

TEST_F(RadixPainter, ControllerBuildsThePainterOfItsTypeThroughTheFactory) {
    AstrogramController c(AstrogramPainters::context([] { return DarkTheme::colors(); }));
    int notified = 0;
    c.addListener([&] { ++notified; });
    c.setResult(chart(100, {planet(Planet::SUN, 10)}));
    // Reset after setResult, so that only the notifications of setType are counted.
    notified = 0;
    c.setType(AstrogramType::radix);
    EXPECT_EQ(notified, 2);
    ASSERT_TRUE(dynamic_cast<AstrogramRadixPainter*>(c.painter().get()));
    EXPECT_TRUE(c.painter()->context.dark);
    EXPECT_EQ(c.painter()->settings, c.painterSettings);
    EXPECT_EQ(c.imageWidth, 800);
    // A chart type whose painter is not there fails and changes nothing.
    if (!AstrogramPainters::has(AstrogramType::decades)) {
        auto before = c.painter();
        EXPECT_THROW(c.setType(AstrogramType::decades), AppError);
        EXPECT_EQ(c.type(), AstrogramType::radix);
        EXPECT_EQ(c.painter(), before);
    }
    // Setting the mode on a natal chart rebuilds the natal painter.
    auto before = c.painter();
    c.setSynastryPaintMode(SynastryPaintMode::separated);
    // The copy in before keeps the old painter alive, so a new one cannot land on the same address
    // and pass for it.
    EXPECT_NE(c.painter(), before);
    EXPECT_TRUE(dynamic_cast<AstrogramRadixPainter*>(c.painter().get()));
}

}  // namespace
}  // namespace nb::chart_test

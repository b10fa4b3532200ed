// The painters of the comparison and derived charts: their canvases, discs
// and layer stacks, and the painter the controller builds for each type.
#include <typeinfo>

#include "models/solar_ingress_result.h"
#include "models/tertiary_direction_result.h"
#include "chart_fixture.h"
#include "base/error.h"
#include "ui/painters/derived_painters.h"
#include "ui/painters/layers/body_layers.h"
#include "ui/painters/layers/decan_layers.h"
#include "ui/painters/layers/frame_layers.h"
#include "ui/painters/layers/house_layers.h"
#include "ui/painters/layers/outer_layers.h"
#include "ui/painters/layers/prediction_layers.h"
#include "ui/painters/synastry_painter.h"

namespace nb::chart_test {
namespace {

using Kind = RecordedOp::Kind;


// Builds comparison and derived painters from two small hand-made charts and checks them at two
// levels: the layer stack each constructor assembles, and the recorded drawing operations after
// paint(). Settings are changed before a painter is constructed, because the stack is put together
// from them at that point. Positions are checked against at(), which takes the Ascendant at the
// start of the wheel, a longitude, a radius and a centre. The later tests go through the
// controller to see which painter and canvas size it chooses.
class Comparison : public ChartTest {
protected:
    // No sign rulers: the tests look planet glyphs up by their letters.
    void SetUp() override {
        // Has to come first, since it replaces all settings with the defaults and would undo the
        // line below.
        ChartTest::SetUp();
        App::settings.showZodiacLords = false;
    }
    // The two charts have different Ascendants, 100 and 200, and no planet in common, so a glyph's
    // position tells both whose planet it is and which chart turns the wheel.
    CalculationResultPtr first = chart(100, {planet(Planet::SUN, 10), planet(Planet::MOON, 130)});
    CalculationResultPtr second = chart(200, {planet(Planet::MARS, 40), planet(Planet::VENUS, 300)});
};

TEST_F(Comparison, SeparatedLayersComeInPairsLeftWheelFirst) {
    App::settings.showElementColors = true;
    App::settings.showFixedStars = false;
    App::settings.showHouses = false;
    SynastryPainterOptions o;
    o.mode = SynastryPaintMode::separated;
    AstrogramSynastryPainter p(light, first, second, {}, o);
    // Six kinds of layer, one of each per wheel. Houses and stars are switched off above to keep
    // the count fixed.
    ASSERT_EQ(p.layers.size(), 12u);
    // Even places belong to the left wheel and the first chart, odd places to the right wheel and
    // the second.
    for (std::size_t k = 0; k < p.layers.size(); ++k)
        EXPECT_EQ(p.layers[k]->result, k % 2 == 0 ? first : second) << k;
    // Steps by pairs: both halves of a pair must be the same type of layer.
    for (std::size_t k = 0; k < p.layers.size(); k += 2)
        EXPECT_EQ(typeid(*p.layers[k]), typeid(*p.layers[k + 1])) << k;
    EXPECT_EQ(typeid(*p.layers[0]), typeid(ElementColorsLayer));
    // With fixed stars: two more at the front, the pairing unchanged.
    App::settings.showFixedStars = true;
    // A second painter is needed, because the first keeps the stack it was built with.
    AstrogramSynastryPainter stars(light, first, second, {}, o);
    ASSERT_EQ(stars.layers.size(), 14u);
    EXPECT_EQ(typeid(*stars.layers[0]), typeid(FixedStarsLayer));
    EXPECT_EQ(typeid(*stars.layers[1]), typeid(FixedStarsLayer));
    for (std::size_t k = 0; k < stars.layers.size(); ++k)
        EXPECT_EQ(stars.layers[k]->result, k % 2 == 0 ? first : second) << k;
}

TEST_F(Comparison, SeparatedWheelsStandSideBySideUnderTheirNames) {
    SynastryPainterOptions o;
    o.mode = SynastryPaintMode::separated;
    o.innerName = "Anna";
    o.outerName = "Béla";
    AstrogramSynastryPainter p(dark, first, second, {}, o);
    EXPECT_EQ(p.width(), 1600);
    EXPECT_EQ(p.height(), 1000);
    RecordingCanvas c;
    p.paint(c, {});
    const auto anna = c.texts("Anna");
    ASSERT_EQ(anna.size(), 1u);
    // A name is centred over its own wheel. The wheels lie 380 units either side of the canvas
    // middle at 800, hence x = 420 here and 1180 for the other.
    expectNear(anna[0].textCenter(), {420, 20});
    EXPECT_EQ(anna[0].text.style.fontSize, 30);
    EXPECT_EQ(anna[0].text.style.fontWeight, 600);
    EXPECT_EQ(anna[0].text.style.color, dark.onSurfaceVariant);
    expectNear(c.texts("Béla")[0].textCenter(), {1180, 20});
    const auto& ops = c.ops();
    // These indexes rely on the order of painting: the left wheel's circles come at 1 and 2, the
    // right wheel's first circle at 4.
    EXPECT_EQ(ops[1].radius, 300);
    expectNear(ops[1].points[0], {420, 500});
    EXPECT_EQ(ops[2].radius, 240);
    expectNear(ops[4].points[0], {1180, 500});
    // Each wheel's planets around its own centre, from its own Ascendant.
    const auto* left = dynamic_cast<const PlanetsLayer*>(p.layers[p.layers.size() - 2].get());
    const auto* right = dynamic_cast<const PlanetsLayer*>(p.layers.back().get());
    ASSERT_TRUE(left && right);
    // The offset counts from the canvas middle: 420 - 800 = -380.
    EXPECT_EQ(left->centerOffset, (Point{-380, 0}));
    EXPECT_EQ(right->width, 1600);
    // Radius 270 is halfway between the wheel's circles at 240 and 300. The left wheel is turned
    // by Ascendant 100, the right one by 200.
    expectNear(c.texts("A")[0].textCenter(), at(100, 10, 270, {420, 500}));
    expectNear(c.texts("E")[0].textCenter(), at(200, 40, 270, {1180, 500}));
    // The area that answers to a tap has to lie where the glyph was drawn, with the same offset
    // and the same Ascendant.
    expectNear(right->touchableAreas[0].rect.center(), at(200, 40, 270, {1180, 500}));
}

TEST_F(Comparison, InnerOuterDrawsTheSecondChartOnTheRingsAroundTheFirst) {
    App::settings.showElementColors = true;
    App::settings.showHouses = true;
    // Without options the painter uses the inner-outer mode.
    AstrogramSynastryPainter p(light, first, second, second->planets);
    EXPECT_EQ(p.width(), 1024);
    EXPECT_EQ(p.height(), 1024);
    EXPECT_EQ(stack(p), (types<ElementColorsLayer, ZodiacsLayer, UnitsLayer, OuterCuspsLayer, OuterPlanetsLayer,
                               CuspsLayer, AxesLayer, AspectsLayer, PlanetsLayer>()));
    // Even the outer layers carry the first chart as their result, since it orients the wheel;
    // what they take from the second chart is held apart, as the cusps checked next.
    for (const auto& l : p.layers) EXPECT_EQ(l->result, first);
    const auto* cusps = dynamic_cast<const OuterCuspsLayer*>(p.layers[3].get());
    EXPECT_EQ(cusps->cusps.ASC, second->ASC);
    const auto* zodiac = dynamic_cast<const ZodiacsLayer*>(p.layers[1].get());
    EXPECT_EQ(zodiac->options.fontSize, 20);
    EXPECT_EQ(zodiac->options.offset, 22.5);
    EXPECT_EQ(zodiac->options.lordsOffset, 22);
    EXPECT_FALSE(zodiac->options.showPolarities);
    // Off although the setting is on: the colours come from the separate layer at the bottom of
    // the stack.
    EXPECT_FALSE(zodiac->options.showElementColors);
    const auto* units = dynamic_cast<const UnitsLayer*>(p.layers[2].get());
    EXPECT_EQ(units->options.type, UnitType::DOUBLE);
    EXPECT_EQ(units->options.thickness, 90);
    EXPECT_EQ(units->color, ColorExtension::darken(light.outlineVariantColor(), 30));
    RecordingCanvas c;
    p.paint(c, {});
    // The circles are centred on the middle of the 1024 canvas, at 512. The one at 345 is drawn
    // first, then the one at 240.
    EXPECT_EQ(c.ops()[0].radius, 345);
    expectNear(c.ops()[0].points[0], {512, 512});
    EXPECT_EQ(c.ops()[1].radius, 240);
    // The wheel starts at the first chart's Ascendant; Mars is on the outer ring.
    expectNear(c.texts("E")[0].textCenter(), at(100, 40, 375, {512, 512}));
    expectNear(c.texts("A")[0].textCenter(), at(100, 10, 270, {512, 512}));
}

TEST_F(Comparison, OuterInnerIsOrientedByTheSecondChartWithTheFirstChartsPlanetsOutside) {
    App::settings.showHouses = true;
    // A controller of its own, so the comparison charts set here do not stay behind in the one the
    // process shares.
    AstrogramController c(AstrogramPainters::context([] { return LightTheme::colors(); }));
    c.setResult(first);
    c.setOuterResult(second);
    c.setOuterPlanets(second->planets);
    c.setType(AstrogramType::synastry);
    // The mode is changed after the type, so the painter fetched next must already follow the new
    // mode.
    c.setSynastryPaintMode(SynastryPaintMode::outerInner);
    auto* p = dynamic_cast<AstrogramSynastryPainter*>(c.painter().get());
    ASSERT_TRUE(p);
    // In this mode the second chart becomes the inner one and sets the orientation.
    EXPECT_EQ(p->innerChart(), second);
    const auto* outer = dynamic_cast<const OuterPlanetsLayer*>(p->layers[4].get());
    ASSERT_TRUE(outer);
    // The controller was given the second chart's planets as outer ones, yet here the ring must
    // carry the first chart's.
    EXPECT_EQ(outer->planets, first->planets);
    const auto* cusps = dynamic_cast<const OuterCuspsLayer*>(p->layers[3].get());
    EXPECT_EQ(cusps->cusps.ASC, first->ASC);
    EXPECT_EQ(p->layers.back()->result, second);
    RecordingCanvas canvas;
    p->paint(canvas, {});
    // Second chart's Ascendant (200) at 9 o'clock; the Sun of the first chart outside.
    expectNear(canvas.texts("A")[0].textCenter(), at(200, 10, 375, {512, 512}));
    expectNear(canvas.texts("E")[0].textCenter(), at(200, 40, 270, {512, 512}));
    expectNear(outer->touchableAreas[0].rect.center(), at(200, 10, 375, {512, 512}));
    // The controller's image size follows the painter it built.
    EXPECT_EQ(c.imageWidth, 1024);
}

TEST_F(Comparison, RoyalTransitNeverDrawsHousesAxesOrAspects) {
    App::settings.showHouses = true;
    App::settings.showAscDesc = true;
    App::settings.showMcIc = true;
    App::settings.showElementColors = false;
    auto transit = planet(Planet::JUPITER, 12);
    // The chart is given an aspect on purpose; without one, the check for no aspect glyph would
    // pass on any painter. The fixture is made anew for each test, so the change does not spread.
    first->aspects = {aspect(Aspect::TRINE, first->planets[0], first->planets[1], 0.9)};
    auto sel = std::make_shared<AstrogramPainterSettings>();
    // A selection and a highlight are passed in so that the checks on the planets layer below show
    // they are not taken over.
    sel->selectedPlanet = Planet::SUN;
    sel->highlightedPlanets = std::vector<Planet>{Planet::SUN};
    AstrogramRoyalTransitPainter p(light, first, second, {}, {transit}, sel);
    EXPECT_EQ(p.width(), 900);
    EXPECT_EQ(p.height(), 900);
    // The stars layer appears twice: the transiting stars outside the wheel at index 3, the natal
    // ones inside at index 4.
    EXPECT_EQ(stack(p), (types<ZodiacsLayer, UnitsLayer, OuterPlanetsLayer, FixedStarsLayer, FixedStarsLayer,
                               PlanetsLayer>()));
    for (const auto& l : p.layers) EXPECT_EQ(l->result, first);
    const auto* transitStars = dynamic_cast<const FixedStarsLayer*>(p.layers[3].get());
    EXPECT_EQ(transitStars->color, 0xFFFF5252u);
    EXPECT_EQ(transitStars->position, ChartPosition::OUTSIDE);
    EXPECT_EQ(transitStars->offset, 35);
    EXPECT_EQ(transitStars->distance, 105);
    const auto* natalStars = dynamic_cast<const FixedStarsLayer*>(p.layers[4].get());
    EXPECT_EQ(natalStars->position, ChartPosition::INSIDE);
    EXPECT_EQ(natalStars->offset, 50);
    EXPECT_EQ(natalStars->distance, 60);
    const auto* planets = dynamic_cast<const PlanetsLayer*>(p.layers.back().get());
    EXPECT_FALSE(planets->canSelect);
    EXPECT_FALSE(planets->highlightedPlanets);
    RecordingCanvas c;
    p.paint(c, {});
    EXPECT_EQ(c.ops()[0].radius, 345);
    expectNear(c.ops()[0].points[0], {450, 450});
    // An axis line is recognised by its stroke width of 3, so no line of that width may be drawn.
    for (const auto& op : c.ops(Kind::line)) EXPECT_NE(op.paint.strokeWidth, 3) << "an axis line";
    EXPECT_EQ(countTexts(c, value(Aspect::TRINE)), 0);
    EXPECT_EQ(countTexts(c, "I"), 0);  // no house numbers
    // Jupiter at longitude 12 stands on the outer ring, around the middle of the 900 canvas.
    expectNear(c.texts("F")[0].textCenter(), at(100, 12, 375, {450, 450}));
    const auto* zodiac = dynamic_cast<const ZodiacsLayer*>(p.layers[0].get());
    EXPECT_EQ(zodiac->color, p.textColor);
}

TEST_F(Comparison, RoyalTransitSignsAreDarkenedBesideTheElementColoursOnALightThemeOnly) {
    App::settings.showElementColors = true;
    for (const bool isDark : {false, true}) {
        AstrogramRoyalTransitPainter p(isDark ? dark : light, first, second, {}, {});
        RecordingCanvas c;
        p.paint(c, {});
        const Argb text = (isDark ? dark : light).bodyTextOr(0xFF000000);
        // Beside the element colours, the light theme's text colour is darkened by 70 for the
        // signs, while the dark theme's is used as it is.
        EXPECT_EQ(c.texts("a")[0].text.style.color, isDark ? text : ColorExtension::darken(text, 70)) << isDark;
    }
    App::settings.showElementColors = false;
    // Built again with the element colours off: the light theme's text colour must then come
    // through unchanged.
    AstrogramRoyalTransitPainter plain(light, first, second, {}, {});
    RecordingCanvas c;
    plain.paint(c, {});
    EXPECT_EQ(c.texts("a")[0].text.style.color, light.bodyTextOr(0xFF000000));
}

TEST_F(Comparison, FadedWheelsCarryThePredictionLayersWithoutAspectsOrStars) {
    // Houses, element colours and stars are all switched on, so what is absent from the stacks
    // below is left out by the painters and not by the settings.
    App::settings.showHouses = true;
    App::settings.showElementColors = true;
    App::settings.showFixedStars = true;
    auto ingress = std::make_shared<SolarIngressResult>();
    ingress->chart = first;
    AstrogramSolarIngressPainter s(light, first, nullptr, ingress);
    // The place of the prediction layer differs: the ingress layer lies under the planets, the
    // tertiary one on top of them.
    EXPECT_EQ(stack(s), (types<ZodiacsLayer, UnitsLayer, CuspsLayer, AxesLayer, SolarIngressLayer, PlanetsLayer>()));
    AstrogramTertiaryPainter t(light, first, nullptr, {});
    EXPECT_EQ(stack(t),
              (types<ZodiacsLayer, UnitsLayer, CuspsLayer, AxesLayer, PlanetsLayer, TertiaryDirectionsLayer>()));
    // Alpha 51 of 255 is one fifth. The wheel's lines, texts, signs, cusps and axis positions all
    // use this one colour and recede behind the prediction.
    const Argb faded = ColorExtension::withAlpha(light.outlineColor(), 51);
    EXPECT_EQ(t.lineColor, faded);
    EXPECT_EQ(t.textColor, faded);
    const auto* zodiac = dynamic_cast<const ZodiacsLayer*>(t.layers[0].get());
    EXPECT_EQ(zodiac->color, faded);
    EXPECT_FALSE(zodiac->options.showElementColors);
    const auto* cusps = dynamic_cast<const CuspsLayer*>(t.layers[2].get());
    EXPECT_FALSE(cusps->showHousePositions);
    EXPECT_FALSE(cusps->options.showMundaneErrors);
    EXPECT_EQ(cusps->options.foregroundColor, faded);
    const auto* axes = dynamic_cast<const AxesLayer*>(t.layers[3].get());
    EXPECT_FALSE(axes->showHousePositions);
    EXPECT_EQ(axes->options.positionTextColor, faded);
    EXPECT_FALSE(dynamic_cast<const PlanetsLayer*>(t.layers[4].get())->canSelect);
    EXPECT_EQ(t.width(), 800);
    // A missing ingress result is refused in the constructor, before anything is painted.
    EXPECT_THROW(AstrogramSolarIngressPainter(light, first, nullptr, nullptr), AppError);
}

TEST_F(Comparison, DecanChartStartsAtAriesWithoutAnInnerCircle) {
    App::settings.showElementColors = false;
    AstrogramDecadesPainter p(light, first);
    EXPECT_EQ(stack(p), (types<UnitsLayer, DecadesLayer, DecadeSlicesLayer>()));
    EXPECT_FALSE(dynamic_cast<const UnitsLayer*>(p.layers[0].get())->options.showSteps);
    EXPECT_EQ(p.startPoint, ChartStartPoint::ARIES);
    RecordingCanvas c;
    p.paint(c, {});
    // 240 is the radius of the inner circle on the other wheels.
    for (const auto& op : c.ops(Kind::circle)) EXPECT_NE(op.radius, 240);
    // 0 Aries at 9 o'clock: the first sector line.
    expectNear(c.ops(Kind::line)[0].points[0], {100, 400});
}

TEST_F(Comparison, TheControllerBuildsThePainterOfEveryChartType) {
    auto ingress = std::make_shared<SolarIngressResult>();
    ingress->chart = second;
    auto& c = controller();
    c.setResult(first);
    c.setOuterResult(nullptr);
    // The ingress has to be set before the loop reaches its chart type, because setType() builds
    // the painter at once and throws without one.
    c.setSolarIngress(ingress);
    c.setTertiaryDirections({});
    // Each row names a type and a mode with the painter and canvas size they must lead to. The
    // size depends on the mode for the synastry alone; the royal transit keeps 900 by 900 even
    // with the separated mode set.
    struct Case {
        AstrogramType type;
        SynastryPaintMode mode;
        const std::type_info* painter;
        double w, h;
    } cases[] = {
        {AstrogramType::radix, SynastryPaintMode::innerOuter, &typeid(AstrogramRadixPainter), 800, 800},
        {AstrogramType::synastry, SynastryPaintMode::innerOuter, &typeid(AstrogramSynastryPainter), 1024, 1024},
        {AstrogramType::synastry, SynastryPaintMode::outerInner, &typeid(AstrogramSynastryPainter), 1024, 1024},
        {AstrogramType::synastry, SynastryPaintMode::separated, &typeid(AstrogramSynastryPainter), 1600, 1000},
        {AstrogramType::royalTransit, SynastryPaintMode::separated, &typeid(AstrogramRoyalTransitPainter), 900, 900},
        {AstrogramType::tertiary, SynastryPaintMode::innerOuter, &typeid(AstrogramTertiaryPainter), 800, 800},
        {AstrogramType::decades, SynastryPaintMode::innerOuter, &typeid(AstrogramDecadesPainter), 800, 800},
        {AstrogramType::solarIngress, SynastryPaintMode::innerOuter, &typeid(AstrogramSolarIngressPainter), 800, 800},
    };
    for (const auto& k : cases) {
        c.setSynastryPaintMode(k.mode);
        c.setType(k.type);
        // The pointer must be set before typeid follows it on the next line.
        ASSERT_TRUE(c.painter());
        EXPECT_EQ(typeid(*c.painter()), *k.painter) << toString(k.type);
        EXPECT_EQ(c.imageWidth, k.w) << toString(k.type);
        EXPECT_EQ(c.imageHeight, k.h) << toString(k.type);
        // Compares the pointers: the painter has to share the controller's settings object, so
        // that a selection made there reaches it.
        EXPECT_EQ(c.painter()->settings, c.painterSettings);
    }
    // Without a second chart the comparison draws both wheels from the first.
    c.setSynastryPaintMode(SynastryPaintMode::innerOuter);
    c.setType(AstrogramType::synastry);
    EXPECT_EQ(dynamic_cast<AstrogramSynastryPainter*>(c.painter().get())->outerResult, first);
    // The controller draws its own chart for the solar ingress.
    c.setType(AstrogramType::solarIngress);
    // The ingress result carries the second chart, so finding the first here shows that the
    // controller's own result was used.
    EXPECT_EQ(dynamic_cast<AstrogramSolarIngressPainter*>(c.painter().get())->result, first);
    c.setSolarIngress(nullptr);
    EXPECT_THROW(c.setType(AstrogramType::solarIngress), AppError);
    // The controller is shared by the process, so it is put back to a type that needs no ingress
    // result.
    c.setType(AstrogramType::radix);
}

}  // namespace
}  // namespace nb::chart_test

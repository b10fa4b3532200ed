/*
 * Draws two charts either as one wheel with rings around it or as two wheels side by side, and the
 * royal transit as a variant of the one wheel. The constructors check the charts and fill the
 * layer stack, then paint() picks the drawing routine by mode and runs the stack in order, later
 * layers on top. In the separated mode a layer's index decides which wheel it belongs to, so
 * layers must be added there in pairs. The canvas sizes given to layers while building have to
 * match those used in painting.
 */
#include "ui/painters/synastry_painter.h"

#include "base/error.h"
#include "models/calculation_result.h"
#include "ui/painters/chart_settings.h"
#include "ui/painters/layers/body_layers.h"
#include "ui/painters/layers/frame_layers.h"
#include "ui/painters/layers/house_layers.h"
#include "ui/painters/layers/outer_layers.h"
#include "ui/painters/painter_support.h"

namespace nb {

namespace {

// The word passed as which goes into the message: "first" gives "The first chart has no Ascendant
// to draw from".
void requireAscendant(const std::shared_ptr<CalculationResult>& r, const char* which) {
    if (!r || !r->ASC) throw AppError(std::string("The ") + which + " chart has no Ascendant to draw from");
}

// Options of the zodiac ring of the two-chart wheels: smaller glyphs closer
// to the disc, no polarities.
ZodiacsLayerOptions twoChartZodiac(const Settings& s, bool showElementColors) {
    ZodiacsLayerOptions z;
    z.fontSize = 20;
    z.offset = 22.5;
    z.lordsOffset = 22;
    z.showPolarities = false;
    // A parameter and not read from s, because the callers differ: the one-wheel stack passes
    // false, the royal transit a condition that also depends on the dark theme.
    z.showElementColors = showElementColors;
    z.showLords = s.showZodiacLords;
    return z;
}

UnitsLayerOptions doubleScale() {
    UnitsLayerOptions u;
    u.type = UnitType::DOUBLE;
    u.thickness = 90;
    return u;
}

}  // namespace

// Fills the fields and checks the charts but adds no layers. Each option is moved out on its own,
// so the remaining ones are still intact when their turn comes.
AstrogramSynastryPainter::AstrogramSynastryPainter(EmptyStack, ThemeColors context,
                                                   std::shared_ptr<CalculationResult> r,
                                                   std::shared_ptr<CalculationResult> outer,
                                                   std::vector<std::shared_ptr<PlanetInfo>> planets,
                                                   SynastryPainterOptions options)
    : AstrogramPainter(context, std::move(options.settings)),
      result(std::move(r)),
      outerResult(std::move(outer)),
      outerPlanets(std::move(planets)),
      lineColor(context.outlineColor()),
      textColor(context.bodyTextOr(0xFF000000)),
      innerName(std::move(options.innerName)),
      outerName(std::move(options.outerName)),
      mode(options.mode),
      planetSelection(std::move(options.planetSelection)) {
    // Both checks finish before a delegating or derived constructor starts its body, so the code
    // that builds layers can dereference either chart.
    requireAscendant(result, "first");
    requireAscendant(outerResult, "second");
}

// The parameters have been moved from once the delegated constructor returns, so the build methods
// work on the fields only.
AstrogramSynastryPainter::AstrogramSynastryPainter(ThemeColors context, std::shared_ptr<CalculationResult> r,
                                                   std::shared_ptr<CalculationResult> outer,
                                                   std::vector<std::shared_ptr<PlanetInfo>> planets,
                                                   SynastryPainterOptions options)
    : AstrogramSynastryPainter(EmptyStack{}, context, std::move(r), std::move(outer), std::move(planets),
                               std::move(options)) {
    if (mode == SynastryPaintMode::separated)
        buildSeparated();
    else
        buildOneWheel();
}

// This and outerChart() swap together: in the outerInner mode the second chart is inside and the
// first outside, in the other modes the reverse. outerPlanets takes no part in the swap.
const std::shared_ptr<CalculationResult>& AstrogramSynastryPainter::innerChart() const {
    return mode == SynastryPaintMode::outerInner ? outerResult : result;
}

const std::shared_ptr<CalculationResult>& AstrogramSynastryPainter::outerChart() const {
    return mode == SynastryPaintMode::outerInner ? result : outerResult;
}

// In the separated mode the wheel centres lie at 800 - 380 = 420 and 800 + 380 = 1180. With a disc
// radius of 300 the discs span 120 to 720 and 880 to 1480, which leaves 160 units between them.
double AstrogramSynastryPainter::width() const { return mode == SynastryPaintMode::separated ? 1600 : 1024; }

double AstrogramSynastryPainter::height() const { return mode == SynastryPaintMode::separated ? 1000 : 1024; }

Argb AstrogramSynastryPainter::scaleColor(int percent) const {
    return ColorExtension::darken(context.outlineVariantColor(), percent);
}

void AstrogramSynastryPainter::buildOneWheel() {
    const ChartSettings s = ChartSettings::live();
    const AstrogramPainterSettings& sel = *settings;
    // The inner chart also goes to the layers of the outer ring, since its Ascendant is the start
    // longitude that paint() hands to the whole stack.
    const auto& inner = innerChart();
    const auto& outer = outerChart();
    if (s.record.showElementColors) layers.push_back(std::make_unique<ElementColorsLayer>(context, inner));
    layers.push_back(std::make_unique<ZodiacsLayer>(std::nullopt, context, inner, twoChartZodiac(s.record, false)));
    layers.push_back(std::make_unique<UnitsLayer>(scaleColor(30), context, inner, doubleScale()));
    if (s.record.showHouses)
        layers.push_back(std::make_unique<OuterCuspsLayer>(context, PainterSupport::cuspsOf(*outer), inner,
                                                           s.record.showHousePositions));
    layers.push_back(std::make_unique<OuterPlanetsLayer>(context, outerPlanets, inner, s.record.showPlanetPositions,
                                                         sel.visiblePlanets, height(), width()));
    if (s.record.showHouses)
        layers.push_back(std::make_unique<CuspsLayer>(context, inner, s.record.showHousePositions,
                                                      s.record.showRuledHouses,
                                                      PainterSupport::cuspsOptions(*inner, s.record.showRuledHouses)));
    layers.push_back(std::make_unique<AxesLayer>(context, inner, s.record.showHousePositions));
    layers.push_back(std::make_unique<AspectsLayer>(context, sel.highlightedPlanets, inner, sel.selectedPlanet,
                                                    sel.visiblePlanets));
    PlanetsLayerOptions p;
    p.highlightedPlanets = sel.highlightedPlanets;
    p.selectedPlanet = sel.selectedPlanet;
    p.selection = planetSelection;
    // Called during construction, these resolve to this class's own sizes and not to a subclass's
    // override, so this stack is built for 1024 by 1024.
    p.width = width();
    p.height = height();
    layers.push_back(std::make_unique<PlanetsLayer>(context, inner, s.record.showPlanetPositions, sel.visiblePlanets, p));
}

void AstrogramSynastryPainter::buildSeparated() {
    const ChartSettings s = ChartSettings::live();
    const AstrogramPainterSettings& sel = *settings;
    // Every kind of layer twice in a row, the first chart's then the
    // second's: even layers belong to the left wheel, odd ones to the right.
    const std::shared_ptr<CalculationResult> charts[2] = {result, outerResult};
    // Adds one layer for each chart, which keeps the stack's size even after every step. With
    // stars and element colours switched off, the zodiac rings get indices 0 and 1, the scales 2
    // and 3. A single push_back would send every later layer to the wrong wheel.
    auto pair = [&](auto make) {
        for (const auto& chart : charts) layers.push_back(make(chart));
    };
    // Comes first in the stack, so the stars are drawn beneath all the other layers of their
    // wheel.
    if (s.record.showFixedStars)
        pair([&](const auto& r) { return std::make_unique<FixedStarsLayer>(context, r); });
    if (s.record.showElementColors)
        pair([&](const auto& r) { return std::make_unique<ElementColorsLayer>(context, r); });
    ZodiacsLayerOptions z;
    z.showPolarities = s.record.showPolarities;
    z.showElementColors = s.record.showElementColors;
    z.showLords = s.record.showZodiacLords;
    pair([&](const auto& r) { return std::make_unique<ZodiacsLayer>(std::nullopt, context, r, z); });
    pair([&](const auto& r) { return std::make_unique<UnitsLayer>(scaleColor(50), context, r); });
    if (s.record.showHouses)
        pair([&](const auto& r) {
            return std::make_unique<CuspsLayer>(context, r, s.record.showHousePositions, s.record.showRuledHouses,
                                                PainterSupport::cuspsOptions(*r, s.record.showRuledHouses));
        });
    pair([&](const auto& r) { return std::make_unique<AxesLayer>(context, r, s.record.showHousePositions); });
    pair([&](const auto& r) {
        return std::make_unique<AspectsLayer>(context, sel.highlightedPlanets, r, sel.selectedPlanet,
                                              sel.visiblePlanets);
    });
    // A loop in place of pair(), because the options depend on which wheel is being built and not
    // just on the chart. It still adds the left layer before the right one.
    for (int k = 0; k < 2; ++k) {
        PlanetsLayerOptions p;
        p.highlightedPlanets = sel.highlightedPlanets;
        p.selectedPlanet = sel.selectedPlanet;
        p.selection = planetSelection;
        // The same shift that paintSeparated() passes to paint() for this index; the two must
        // agree.
        p.centerOffset = {k == 0 ? -kSeparation : kSeparation, 0};
        p.width = 1600;
        p.height = 1000;
        layers.push_back(
            std::make_unique<PlanetsLayer>(context, charts[k], s.record.showPlanetPositions, sel.visiblePlanets, p));
    }
}

void AstrogramSynastryPainter::paintOneWheel(Canvas& canvas, double startLongitude) {
    // Read at paint time, so overrides count here: the centre is 512, 512 for the 1024 canvas and
    // 450, 450 for the royal transit.
    const double W = width(), H = height();
    const Point c{W / 2, H / 2};
    canvas.drawCircle(c, 345, Paint::fill(context.tertiaryContainer));
    canvas.drawCircle(c, 240, Paint::stroke(lineColor, 0.5));
    for (const auto& layer : layers) layer->paint(canvas, chartDiameter, W, H, startLongitude);
}

void AstrogramSynastryPainter::paintSeparated(Canvas& canvas) {
    const double W = width(), H = height();
    const Point left{W / 2 - kSeparation, H / 2};
    const Point right{W / 2 + kSeparation, H / 2};
    DrawTextOptions name;
    name.fontSize = 30;
    name.fontWeight = 600;
    const Argb nameColor = context.onSurfaceVariant;
    // The offsets put the text at x = 800 - 300 - 80 = 420, the left wheel's centre, and y = 500 -
    // 300 - 180 = 20, above the disc's top edge at 200. The 300 + 80 equals kSeparation, so a new
    // separation must be carried over here; the other name uses the constant itself.
    CanvasExtension::drawText(canvas, innerName, {W / 2 - 300 - 80, H / 2 - 300 - 180}, nameColor, name);
    canvas.drawCircle(left, 300, Paint::fill(context.tertiaryContainer));
    canvas.drawCircle(left, 240, Paint::stroke(lineColor, 0.5));
    CanvasExtension::drawText(canvas, outerName, {W / 2 + kSeparation, H / 2 - 480}, nameColor, name);
    canvas.drawCircle(right, 300, Paint::fill(context.tertiaryContainer));
    canvas.drawCircle(right, 240, Paint::stroke(lineColor, 0.5));
    // Each wheel is turned by its own Ascendant, so the same longitude generally lies at different
    // angles in the two.
    const double a = result->ASC->longitude;
    const double b = outerResult->ASC->longitude;
    for (std::size_t k = 0; k < layers.size(); ++k) {
        // Relies on the alternation that buildSeparated() keeps: index 4 belongs to the left
        // wheel, index 5 to the right.
        const bool first = k % 2 == 0;
        layers[k]->paint(canvas, chartDiameter, W, H, first ? a : b,
                         {first ? -kSeparation : kSeparation, 0});
    }
}

void AstrogramSynastryPainter::paint(Canvas& canvas, Size) {
    if (mode == SynastryPaintMode::separated)
        paintSeparated(canvas);
    else
        paintOneWheel(canvas, innerChart()->ASC->longitude);
}

// ------------------------------------------------------------------ royal transit

AstrogramRoyalTransitPainter::AstrogramRoyalTransitPainter(
    ThemeColors context, std::shared_ptr<CalculationResult> r, std::shared_ptr<CalculationResult> outer,
    std::vector<std::shared_ptr<FixedStarObject>> stars, std::vector<std::shared_ptr<PlanetInfo>> planets,
    std::shared_ptr<AstrogramPainterSettings> settings)
    : AstrogramSynastryPainter(EmptyStack{}, context, std::move(r), std::move(outer), std::move(planets),
                               SynastryPainterOptions{std::move(settings), SynastryPaintMode::innerOuter, {}, {}}),
      outerFixedStars(std::move(stars)) {
    // The natal wheel without houses, axes or aspect lines; everything of
    // the transit moment lies outside it.
    const ChartSettings s = ChartSettings::live();
    // Read through this-> because the parameter settings was already moved into the base's
    // options.
    const auto& visible = this->settings->visiblePlanets;
    if (s.record.showElementColors) layers.push_back(std::make_unique<ElementColorsLayer>(context, result));
    // Beside the element colours the sign glyphs are drawn darkened; on a
    // dark disc that would hide them, so there they keep the text colour.
    layers.push_back(std::make_unique<ZodiacsLayer>(
        textColor, context, result, twoChartZodiac(s.record, s.record.showElementColors && !context.dark)));
    layers.push_back(std::make_unique<UnitsLayer>(scaleColor(50), context, result, doubleScale()));
    // The literal 900 by 900 here and in the planet options below repeats this class's width() and
    // height(), which paintOneWheel() uses for the centre.
    layers.push_back(std::make_unique<OuterPlanetsLayer>(context, outerPlanets, result, s.record.showPlanetPositions,
                                                         visible, 900, 900));
    // The stars of the transit moment: the outer planets and the star list are given explicitly,
    // and the drawing goes outside the wheel.
    FixedStarsLayerOptions transitStars;
    transitStars.planets = outerPlanets;
    transitStars.visiblePlanets = visible;
    transitStars.fixedStars = outerFixedStars;
    transitStars.color = kTransitStarColor;
    transitStars.position = ChartPosition::OUTSIDE;
    transitStars.offset = 35;
    transitStars.distance = 105;
    layers.push_back(std::make_unique<FixedStarsLayer>(context, result, transitStars));
    // The planets and fixedStars options keep their defaults here, so the layer has just the natal
    // chart to work from.
    FixedStarsLayerOptions natalStars;
    natalStars.visiblePlanets = visible;
    natalStars.position = ChartPosition::INSIDE;
    natalStars.offset = 50;
    natalStars.distance = 60;
    layers.push_back(std::make_unique<FixedStarsLayer>(context, result, natalStars));
    PlanetsLayerOptions p;
    // Selection is switched off, in line with the base constructor call above, which passes no
    // planetSelection.
    p.canSelect = false;
    p.width = 900;
    p.height = 900;
    layers.push_back(std::make_unique<PlanetsLayer>(context, result, s.record.showPlanetPositions, visible, p));
}

void AstrogramRoyalTransitPainter::paint(Canvas& canvas, Size) { paintOneWheel(canvas, result->ASC->longitude); }

}  // namespace nb

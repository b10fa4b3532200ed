/*
 * Draws one chart as a wheel: the constructor turns the chart settings and the painter settings
 * into an ordered stack of layers, and paintWheel() runs that stack over a filled disc. Stack
 * order is drawing order, so a layer pushed later covers earlier ones. Which layers exist is
 * decided once, during construction, while startPoint and showInnerCircle are read at each paint.
 */
#include "ui/painters/radix_painter.h"

#include "calc/calc.h"
#include "base/error.h"
#include "models/calculation_result.h"
#include "ui/painters/chart_settings.h"
#include "ui/painters/layers/body_layers.h"
#include "ui/painters/layers/frame_layers.h"
#include "ui/painters/layers/house_layers.h"
#include "ui/painters/layers/ring_labels.h"

namespace nb {

AstrogramRadixPainter::AstrogramRadixPainter(ThemeColors context, std::shared_ptr<CalculationResult> r,
                                             std::shared_ptr<AstrogramPainterSettings> settings,
                                             PlanetSelection selection)
    : AstrogramPainter(context, std::move(settings)),
      result(std::move(r)),
      lineColor(context.outlineColor()),
      textColor(context.bodyTextOr(0xFF000000)) {
    // startLongitude() and the house lords below dereference the chart without a test of their
    // own, so this check has to come before them.
    if (!result || !result->ASC) throw AppError("The chart has no Ascendant to draw from");
    const ChartSettings s = ChartSettings::live();
    // The parameter of the same name was moved into the base class and is empty by now; only the
    // member reached through this-> can be read.
    const AstrogramPainterSettings& sel = *this->settings;
    if (s.record.showElementColors) layers.push_back(std::make_unique<ElementColorsLayer>(context, result));
    ZodiacsLayerOptions z;
    z.showPolarities = s.record.showPolarities;
    z.showLords = s.record.showZodiacLords;
    layers.push_back(std::make_unique<ZodiacsLayer>(std::nullopt, context, result, z));
    layers.push_back(std::make_unique<UnitsLayer>(scaleColor(50), context, result));
    if (s.record.showHouses) {
        CuspsLayerOptions cusps;
        // Houses without a lord house are left out of the map.
        if (s.record.showRuledHouses)
            for (const auto& [house, lordHouse] : Calc::houseLords(result->houses, result->planets, result->aspects))
                if (lordHouse) cusps.ruledHouses[house] = *lordHouse;
        layers.push_back(
            std::make_unique<CuspsLayer>(context, result, s.record.showHousePositions, s.record.showRuledHouses, cusps));
    }
    layers.push_back(std::make_unique<AxesLayer>(context, result, s.record.showHousePositions));
    auto aspects = std::make_unique<AspectsLayer>(context, sel.highlightedPlanets, result, sel.selectedPlanet,
                                                  sel.visiblePlanets);
    // The callback holds its own share of the chart and copies of the switches, so it depends
    // neither on this painter nor on the local s.
    aspects->keepClear = [r = result, houses = s.record.showHouses, ruled = s.record.showRuledHouses,
                          positions = s.record.showHousePositions](Canvas& canvas, Point centre, double start) {
        return houseLabelAreas(canvas, *r, centre, start, houses, ruled, positions);
    };
    layers.push_back(std::move(aspects));
    if (s.record.showFixedStars) {
        // The leaders go round the sign glyphs they would cross.
        FixedStarsLayerOptions stars;
        // Built from the same z that the zodiac layer received, so the cleared areas follow the
        // glyphs when their offset or size changes; 300 is the disc radius in paintWheel().
        stars.keepClear = FixedStarsLayerOptions::signGlyphs(300 + z.offset, z.fontSize, z.showPolarities);
        layers.push_back(std::make_unique<FixedStarsLayer>(context, result, stars));
    }
    PlanetsLayerOptions p;
    p.highlightedPlanets = sel.highlightedPlanets;
    p.selectedPlanet = sel.selectedPlanet;
    p.selection = std::move(selection);
    layers.push_back(std::make_unique<PlanetsLayer>(context, result, s.record.showPlanetPositions, sel.visiblePlanets, p));
}

double AstrogramRadixPainter::startLongitude() const {
    return startPoint == ChartStartPoint::ASC ? result->ASC->longitude : 0.0;
}

Argb AstrogramRadixPainter::scaleColor(int percent) const {
    return ColorExtension::darken(context.outlineVariantColor(), percent);
}

void AstrogramRadixPainter::paintWheel(Canvas& canvas) {
    // A chart that cannot be drawn whole is not drawn at all.
    if (reportProblem()) return;
    const double start = startLongitude();
    // The middle of the 800 by 800 canvas that the layers are given below; the two have to change
    // together.
    const Point c{400, 400};
    canvas.drawCircle(c, 300, Paint::fill(context.tertiaryContainer));
    if (showInnerCircle) canvas.drawCircle(c, 240, Paint::stroke(context.outlineVariantColor(), 0.5));
    for (const auto& layer : layers) layer->paint(canvas, chartDiameter, 800, 800, start);
}

void AstrogramRadixPainter::paint(Canvas& canvas, Size) { paintWheel(canvas); }

}  // namespace nb

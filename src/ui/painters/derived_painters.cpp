/*
 * Builds the layer stacks of three charts derived from the radix wheel. The base constructor runs
 * first, then the stack is cleared and refilled, and a layer pushed later is drawn over the
 * earlier ones. The two prediction charts share buildFadedFrame and addPlanets and differ in the
 * side of the planet ring on which their own layer lies. The decan chart fills its stack alone and
 * links its slices to the shared selection record.
 */
#include "ui/painters/derived_painters.h"

#include "models/solar_ingress_result.h"
#include "models/tertiary_direction_result.h"
#include "base/error.h"
#include "ui/painters/chart_settings.h"
#include "ui/painters/layers/body_layers.h"
#include "ui/painters/layers/decan_layers.h"
#include "ui/painters/layers/frame_layers.h"
#include "ui/painters/layers/house_layers.h"
#include "ui/painters/layers/prediction_layers.h"
#include "ui/painters/painter_support.h"

namespace nb {

// ------------------------------------------------------------------ faded wheel

AstrogramFadedWheelPainter::AstrogramFadedWheelPainter(ThemeColors context, std::shared_ptr<CalculationResult> r,
                                                       std::shared_ptr<AstrogramPainterSettings> settings)
    : AstrogramRadixPainter(context, std::move(r), std::move(settings)) {}

// Has to run before any other layer is pushed, since it clears the stack and would drop that
// layer.
void AstrogramFadedWheelPainter::buildFadedFrame() {
    const ChartSettings s = ChartSettings::live();
    // Alpha 51 of 255 is one fifth of full opacity.
    const Argb faded = ColorExtension::withAlpha(context.outlineColor(), 51);
    lineColor = faded;
    textColor = faded;
    layers.clear();
    ZodiacsLayerOptions z;
    z.showElementColors = false;
    layers.push_back(std::make_unique<ZodiacsLayer>(faded, context, result, z));
    layers.push_back(std::make_unique<UnitsLayer>(faded, context, result));
    if (s.record.showHouses) {
        CuspsLayerOptions cusps = PainterSupport::cuspsOptions(*result, s.record.showRuledHouses);
        // Has to stay after the cuspsOptions call, whose result replaces the whole options record.
        cusps.color = cusps.foregroundColor = cusps.positionTextColor = faded;
        cusps.showMundaneErrors = false;
        layers.push_back(std::make_unique<CuspsLayer>(context, result, false, s.record.showRuledHouses, cusps));
    }
    AxesLayerOptions axes;
    axes.color = axes.foregroundColor = axes.positionTextColor = faded;
    layers.push_back(std::make_unique<AxesLayer>(context, result, false, axes));
}

// Kept apart from buildFadedFrame so that a chart can push its own layer before this call (under
// the glyphs) or after it (over them).
void AstrogramFadedWheelPainter::addPlanets() {
    const ChartSettings s = ChartSettings::live();
    PlanetsLayerOptions p;
    // With canSelect off, PlanetsLayer leaves its touch areas without a tap handler and paints no
    // glyph in the highlight colour.
    p.canSelect = false;
    layers.push_back(
        std::make_unique<PlanetsLayer>(context, result, s.record.showPlanetPositions, settings->visiblePlanets, p));
}

// ------------------------------------------------------------------ solar ingress

AstrogramSolarIngressPainter::AstrogramSolarIngressPainter(ThemeColors context, std::shared_ptr<CalculationResult> r,
                                                           std::shared_ptr<AstrogramPainterSettings> settings,
                                                           std::shared_ptr<SolarIngressResult> ingress)
    : AstrogramFadedWheelPainter(context, std::move(r), std::move(settings)), solarIngress(std::move(ingress)) {
    // Tested before the frame is built because solarIngress->items is dereferenced below. The
    // argument has been moved into the member, so the member is what is tested.
    if (!solarIngress) throw AppError("The solar ingress chart has no solar ingress to draw");
    buildFadedFrame();
    // The brackets under the glyphs.
    layers.push_back(std::make_unique<SolarIngressLayer>(context, solarIngress->items, result));
    addPlanets();
}

// ------------------------------------------------------------------ tertiary directions

AstrogramTertiaryPainter::AstrogramTertiaryPainter(
    ThemeColors context, std::shared_ptr<CalculationResult> r, std::shared_ptr<AstrogramPainterSettings> settings,
    std::vector<std::shared_ptr<TertiaryDirectionResult>> directions)
    : AstrogramFadedWheelPainter(context, std::move(r), std::move(settings)),
      tertiaryDirections(std::move(directions)) {
    // An empty list of directions is accepted: the faded wheel and its planets are built whatever
    // the list holds.
    buildFadedFrame();
    // The arrows over the glyphs.
    addPlanets();
    layers.push_back(std::make_unique<TertiaryDirectionsLayer>(context, result, tertiaryDirections));
}

// ------------------------------------------------------------------ decans

AstrogramDecadesPainter::AstrogramDecadesPainter(ThemeColors context, std::shared_ptr<CalculationResult> r,
                                                 std::shared_ptr<AstrogramPainterSettings> settings)
    : AstrogramRadixPainter(context, std::move(r), std::move(settings)) {
    const ChartSettings s = ChartSettings::live();
    startPoint = ChartStartPoint::ARIES;
    showInnerCircle = false;
    layers.clear();
    // Pushed first so that the element colours lie beneath the scale and the decan layers.
    if (s.record.showElementColors) layers.push_back(std::make_unique<ElementColorsLayer>(context, result));
    UnitsLayerOptions units;
    units.showSteps = false;
    layers.push_back(std::make_unique<UnitsLayer>(scaleColor(50), context, result, units));
    // The member this->settings is needed here, because the parameter of the same name has been
    // moved into the base class.
    layers.push_back(std::make_unique<DecadesLayer>(context, result, this->settings));
    // The selection lives in the painter's selection record, which the next
    // painter reads.
    std::weak_ptr<AstrogramPainterSettings> selection = this->settings;
    // The callback holds the record weakly, so the layer does not keep it alive, and a tap after
    // the record is gone changes nothing. An empty optional clears the selection.
    layers.push_back(std::make_unique<DecadeSlicesLayer>(context, result, this->settings->selectedDecade,
                                                         [selection](std::optional<int> decan) {
                                                             // This s is the locked selection record and hides
                                                             // the settings view s of the constructor.
                                                             if (auto s = selection.lock()) s->selectedDecade = decan;
                                                         }));
}

}  // namespace nb

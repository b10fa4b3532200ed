/*
 * Draws a second chart around the first, in two layers that do their work at different times.
 * OuterCuspsLayer computes its geometry while painting and uses the inner result just to find the
 * axes whose cusps get no scope band. OuterPlanetsLayer filters, sorts and spreads its planets in
 * the constructor, copies the spread longitudes into plotted and builds the hover areas from them;
 * paint then reads these lists. planets and plotted are matched by index, so they must keep the
 * same length and order.
 */
#include "ui/painters/layers/outer_layers.h"

#include <algorithm>

#include "extensions/number.h"
#include "models/calculation_result.h"
#include "ui/painters/chart_settings.h"
#include "ui/painters/layers/body_layers.h"
#include "ui/painters/layers/house_layers.h"

namespace nb {

using ChartGeometry::pointAt;

namespace {

void drawZodiacPosition(Canvas& canvas, double longitude, Argb color, Point at) {
    const ZodiacAngle z = NumExtension::toZodiacAngle(longitude);
    CanvasExtension::drawPosition(canvas, z.degrees, z.minutes, color, chartTextShadows(), at.x, at.y);
}

}  // namespace

// ------------------------------------------------------------------ cusps

OuterCuspsLayer::OuterCuspsLayer(ThemeColors context, CuspCollection cusps,
                                 std::shared_ptr<CalculationResult> result, bool showHousePositions)
    : Layer(context, std::move(result)),
      cusps(std::move(cusps)),
      showHousePositions(showHousePositions),
      lineColor(context.outlineVariantColor()),
      labelColor(ColorExtension::lighten(context.outlineVariantColor(), 30)),
      positionColor(labelColor) {}

void OuterCuspsLayer::paint(Canvas& canvas, double, double width, double height, double startLongitude,
                            Point centerOffset) {
    const ChartSettings s = ChartSettings::live();
    const Point c = ChartGeometry::center(width, height, centerOffset);
    const Paint thin = Paint::stroke(lineColor, 0.5);
    canvas.drawCircle(c, 435, thin);
    canvas.drawCircle(c, 455, thin);

    // The inner chart's axes, which draw their own scopes.
    std::vector<double> axes;
    // The opposite end is normalised because it is compared for equality with cusp longitudes: an
    // Ascendant at 200 would otherwise give 380 and miss a cusp stored as 20.
    if (result && result->ASC && s.record.showAscDesc) {
        axes.push_back(result->ASC->longitude);
        axes.push_back(NumExtension::normalize(result->ASC->longitude + 180));
    }
    if (result && result->MC && s.record.showMcIc) {
        axes.push_back(result->MC->longitude);
        axes.push_back(NumExtension::normalize(result->MC->longitude + 180));
    }
    const double orb = s.cuspOrb(Cusp::INTERMEDIATE);
    const Paint scope = Paint::fill(ColorExtension::withAlpha(lineColor, 15));
    DrawTextOptions number;
    number.fontSize = 11;
    number.fontWeight = 500;

    const auto& houses = cusps.houses;
    const std::size_t n = houses.size();
    // The bands never overlap: they are filled as one shape.
    Path bands;
    // With scopes off the loop body does not run, so bands stays empty and nothing is filled.
    for (std::size_t i = 0; s.record.showHouseScopes && i < n; ++i) {
        const double L = houses[i].longitude;
        if (std::find(axes.begin(), axes.end(), L) != axes.end()) continue;
        bands.append(ChartGeometry::sector(c, startLongitude, 300, 455, L - orb, L));
    }
    if (!bands.empty()) canvas.drawPath(bands, scope);
    std::vector<Point> cuspLines;
    cuspLines.reserve(2 * n);
    for (std::size_t i = 0; i < n; ++i) {
        const double L = houses[i].longitude;
        const double next = houses[(i + 1) % n].longitude;
        cuspLines.push_back(pointAt(c, startLongitude, L, 300));
        cuspLines.push_back(pointAt(c, startLongitude, L, 455));
        // A house that runs past 360 has a next cusp smaller than its own. For 350 and 20, w is
        // 360 and the middle is 350 + 30 / 2 = 365, the same direction as 5; without w the number
        // would land at 185.
        const double w = next < L ? 360 : 0;
        const double middle = L + ((next + w) - L) / 2;
        CanvasExtension::drawText(canvas, NumExtension::toHouseString(houses[i].house),
                                  pointAt(c, startLongitude, middle, 445), labelColor, number);
    }
    canvas.drawSegments(cuspLines, thin);

    DrawTextOptions glyph;
    glyph.fontFamily = kGlyphFont;
    glyph.fontSize = 25;
    // Either axis may be missing and is then skipped. The line stops at 480, where the arrowhead
    // with its tip at 490 has its notch.
    for (const auto& axis : {cusps.ASC, cusps.MC}) {
        if (!axis) continue;
        const double X = axis->longitude;
        canvas.drawSegments({pointAt(c, startLongitude, X, 480), pointAt(c, startLongitude, X, 300),
                             pointAt(c, startLongitude, X + 180, 480), pointAt(c, startLongitude, X + 180, 300)},
                            Paint::stroke(lineColor, 3));
        canvas.drawPath(AxesLayer::arrowHead(c, startLongitude, X, 490), Paint::fill(lineColor));
        CanvasExtension::drawText(canvas, axis == cusps.ASC ? "n" : "o", pointAt(c, startLongitude, X, 510),
                                  lineColor, glyph);
    }

    // The index house - 1 reaches 11, hence the test for twelve; it also needs the cusps listed in
    // house order.
    if (showHousePositions && n == 12) {
        for (int house : {10, 11, 12, 1, 2, 3}) {
            const double L = houses[static_cast<std::size_t>(house - 1)].longitude;
            drawZodiacPosition(canvas, L, positionColor, pointAt(c, startLongitude, L, 390));
        }
    }
}

// ------------------------------------------------------------------ planets

OuterPlanetsLayer::OuterPlanetsLayer(ThemeColors context, std::vector<std::shared_ptr<PlanetInfo>> all,
                                     std::shared_ptr<CalculationResult> result, bool showPlanetPositions,
                                     std::optional<std::vector<Planet>> visiblePlanets, double height,
                                     double width)
    : Layer(context, std::move(result)),
      visiblePlanets(std::move(visiblePlanets)),
      showPlanetPositions(showPlanetPositions),
      width(width),
      height(height),
      textColor(context.bodyTextOr(0xFF909090)) {
    const ChartSettings s = ChartSettings::live();
    // Null entries are dropped, so paint can dereference freely. The filter runs once: a later
    // change of the shown planets does not reach an existing layer.
    for (const auto& p : all)
        if (p && s.planetShown(p->glyph)) planets.push_back(p);
    // Planets at the same longitude keep their incoming order.
    std::stable_sort(planets.begin(), planets.end(),
                     [](const auto& a, const auto& b) { return a->longitude < b->longitude; });
    preventOverlapping(planets, 8, SpreadRule::withinSigns);  // as the inner ring
    plotted.reserve(planets.size());
    for (const auto& p : planets) plotted.push_back(p->plotPosition.value_or(p->longitude));

    const Point c = ChartGeometry::center(width, height);
    // The member is named through this-> because the parameter of the same name has been moved
    // from. Without an Ascendant the wheel starts at 0.
    const double asc = this->result && this->result->ASC ? this->result->ASC->longitude : 0;
    for (std::size_t i = 0; i < planets.size(); ++i) {
        TouchableArea area;
        // The areas use the constructor's size and the inner Ascendant, with no centre offset;
        // they cover the glyphs when paint is given the same values.
        area.rect = Rect::fromCenter(pointAt(c, asc, plotted[i], 375), 30, 30);
        area.object = planets[i];
        touchableAreas.push_back(std::move(area));
    }
}

void OuterPlanetsLayer::paint(Canvas& canvas, double, double width, double height, double startLongitude,
                              Point centerOffset) {
    const ChartSettings s = ChartSettings::live();
    const Point c = ChartGeometry::center(width, height, centerOffset);
    for (std::size_t i = 0; i < planets.size(); ++i) {
        const PlanetInfo& p = *planets[i];
        // No list means full strength for every planet, while an empty list dims them all.
        const bool full = !visiblePlanets ||
                          std::find(visiblePlanets->begin(), visiblePlanets->end(), p.planet) != visiblePlanets->end();
        const int alpha = full ? 255 : kDimmedAlpha;
        const Argb color = ColorExtension::withAlpha(kColor, alpha);
        const double L = p.longitude;
        const double plot = plotted[i];

        Path connector;
        // The line slants from the plotted to the true longitude between 362.5 and 345, then runs
        // straight in to the disc edge at 300.
        connector.moveTo(pointAt(c, startLongitude, plot, 362.5))
            .lineTo(pointAt(c, startLongitude, L, 345))
            .lineTo(pointAt(c, startLongitude, L, 300));
        canvas.drawPath(connector, Paint::stroke(color, 0.5));

        const Point at = pointAt(c, startLongitude, plot, 375);
        PlanetsLayer::drawGlyph(canvas, p, s.record.moonNodeType, at, color);
        if (showPlanetPositions) {
            // The text gives the true longitude though it stands at the plotted one: a planet at
            // 100 moved to 104 is still labelled for 100.
            const ZodiacAngle z = NumExtension::toZodiacAngle(L);
            const Point pos = pointAt(c, startLongitude, plot, 410);
            CanvasExtension::drawPosition(canvas, z.degrees, z.minutes, ColorExtension::withAlpha(textColor, alpha),
                                          chartTextShadows(), pos.x, pos.y);
        }
    }
}

}  // namespace nb

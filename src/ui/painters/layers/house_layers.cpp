/*
 * Draws the house cusps and the two chart axes of a calculation result. Both paint methods first
 * ask their own problem() and draw nothing if it reports one, so the code after that check may
 * dereference the Ascendant and Midheaven. The layers divide the work through the live settings: a
 * cusp exactly on a shown axis leaves its scope band to AxesLayer, which also draws the hub
 * circles when houses are off. Both take the places of their degree labels from placeDegreeLabels.
 */
#include "ui/painters/layers/house_layers.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "extensions/number.h"
#include "models/calculation_result.h"
#include "ui/painters/chart_settings.h"
#include "ui/painters/layers/ring_labels.h"

namespace nb {

using ChartGeometry::pointAt;

namespace {
constexpr Argb kAccentRed = 0xFFFF5252;

bool finite(double x) { return std::isfinite(x); }

void drawZodiacPosition(Canvas& canvas, double longitude, Argb color, Point at) {
    const ZodiacAngle z = NumExtension::toZodiacAngle(longitude);
    CanvasExtension::drawPosition(canvas, z.degrees, z.minutes, color, chartTextShadows(), at.x, at.y);
}
}  // namespace

std::optional<std::string> CuspsLayer::problem() const {
    // The null test comes first because later tests dereference both points. The size test keeps
    // the indexing in paint within bounds, and the finite tests keep NaN and infinity out of the
    // drawing geometry.
    if (!result->ASC || !result->MC) return "the chart has no Ascendant or Midheaven";
    if (result->houses.size() != 12)
        return "the chart has " + std::to_string(result->houses.size()) + " house cusps instead of twelve";
    for (const auto& h : result->houses)
        if (!finite(h.longitude)) return "house cusp " + std::to_string(h.house) + " has no longitude";
    if (!finite(result->ASC->longitude) || !finite(result->MC->longitude))
        return "the Ascendant or the Midheaven has no longitude";
    return std::nullopt;
}

// Does not look at the houses: the axes need just two longitudes, so missing cusps are no obstacle
// for this layer.
std::optional<std::string> AxesLayer::problem() const {
    if (!result->ASC || !result->MC) return "the chart has no Ascendant or Midheaven";
    if (!finite(result->ASC->longitude) || !finite(result->MC->longitude))
        return "the Ascendant or the Midheaven has no longitude";
    return std::nullopt;
}

void CuspsLayer::paint(Canvas& canvas, double, double width, double height, double startLongitude,
                       Point centerOffset) {
    if (problem()) return;  // the painter draws no part of such a chart
    const ChartSettings s = ChartSettings::live();
    const Point c = ChartGeometry::center(width, height, centerOffset);
    const Argb color = options.color.value_or(context.outlineColor());
    const Argb foreground = options.foregroundColor.value_or(context.bodyTextOr(0xFF808080));
    const Argb positionText = options.positionTextColor.value_or(context.bodyTextOr(0xFF909090));
    const Paint thick = Paint::stroke(color, 2);
    const Paint thin = Paint::stroke(color, 0.5);
    const Paint scope = Paint::fill(ColorExtension::withAlpha(color, 15));
    const auto& houses = result->houses;

    const double asc = result->ASC->longitude;
    const double dsc = NumExtension::normalize(asc + 180);
    const double mc = result->MC->longitude;
    const double ic = NumExtension::normalize(mc + 180);
    const double orb = s.cuspOrb(Cusp::INTERMEDIATE);
    const auto& mundane = result->mundaneCorrection;

    DrawTextOptions number;
    number.fontSize = 11;
    number.fontWeight = 500;

    // House numbers (and ruled-house labels) stand in the middle of their
    // houses; where houses are narrower than the labels, they are spread.
    const double numberRadius = showRuledHouses ? 70 : 50;
    // Both maps are keyed by house number, not by list position, and so are the label places
    // looked up with at() below.
    std::map<int, std::string> numberText, ruledText;
    for (const auto& h : houses) {
        numberText[h.house] = NumExtension::toHouseString(h.house);
        auto it = options.ruledHouses.find(h.house);
        ruledText[h.house] = it != options.ruledHouses.end() ? NumExtension::toHouseString(it->second) : "-";
    }
    const auto numberAt = placeHouseLabels(canvas, *result, startLongitude, numberRadius, numberText);
    std::map<int, double> ruledAt;
    if (showRuledHouses) ruledAt = placeHouseLabels(canvas, *result, startLongitude, 50, ruledText);

    for (std::size_t i = 0; i < 12; ++i) {
        const double L = houses[i].longitude;
        // The comparison is exact, so a cusp that differs even slightly from the axis keeps its
        // own band. On a match the band is left out, as two translucent fills on top of each other
        // would look darker.
        const bool byAscAxis = s.record.showAscDesc && (L == asc || L == dsc);
        const bool byMcAxis = s.record.showMcIc && (L == mc || L == ic);
        // The band covers the orb before the cusp: an orb of 3 and a cusp at 100 give 97 to 100.
        // For a cusp at 1 the lower bound is -2, passed on without normalising.
        if (s.record.showHouseScopes && !byAscAxis && !byMcAxis)
            canvas.drawPath(ChartGeometry::sector(c, startLongitude, 40, 300, L - orb, L), scope);
        canvas.drawLine(pointAt(c, startLongitude, L, 300), pointAt(c, startLongitude, L, 40), thin);

        const int house = houses[i].house;
        bool wrong = false;
        // A house without a mundane summary is not marked; it takes a summary that fails to match
        // to turn the number red.
        if (options.showMundaneErrors)
            if (auto summary = mundane.find(house)) wrong = !summary->matches;
        CanvasExtension::drawText(canvas, NumExtension::toHouseString(house),
                                  pointAt(c, startLongitude, numberAt.at(house), numberRadius),
                                  wrong ? kAccentRed : foreground, number);
        if (showRuledHouses)
            CanvasExtension::drawText(canvas, ruledText[house], pointAt(c, startLongitude, ruledAt.at(house), 50),
                                      context.primary, number);
    }

    // The hub turns red unless the houses all match and an axis matches too: matching houses alone
    // are not enough.
    const bool circleWrong =
        options.showMundaneErrors && !(mundane.allHousesMatch && mundane.anyAxisMatches);
    canvas.drawCircle(c, 40, circleWrong ? Paint::stroke(kAccentRed, 2) : thick);
    canvas.drawCircle(c, 2, thin);
    canvas.drawCircle(c, 60, thin);
    if (showRuledHouses) canvas.drawCircle(c, 80, thin);

    if (showHousePositions) {
        const DegreeLabelRing ring = placeDegreeLabels(canvas, *result, startLongitude, true, true);
        for (int house : cuspLabelHouses(s.record)) {
            // The index relies on the houses being listed in order from 1, so that house 10 is at
            // position 9.
            const double L = houses[static_cast<std::size_t>(house - 1)].longitude;
            drawZodiacPosition(canvas, L, positionText,
                               pointAt(c, startLongitude, ring.cusps.at(house), kDegreeLabelRadius));
        }
    }
}

// The corners run tip, one side, notch, other side. The axis lines end 10 short of the tip so that
// they meet the notch: a tip at 330 goes with a line to 320.
Path AxesLayer::arrowHead(Point centre, double startLongitude, double longitude, double tipRadius) {
    Path head;
    head.moveTo(pointAt(centre, startLongitude, longitude, tipRadius))
        .lineTo(pointAt(centre, startLongitude, longitude - 1, tipRadius - 15))
        .lineTo(pointAt(centre, startLongitude, longitude, tipRadius - 10))
        .lineTo(pointAt(centre, startLongitude, longitude + 1, tipRadius - 15))
        .close();
    return head;
}

void AxesLayer::paint(Canvas& canvas, double, double width, double height, double startLongitude,
                      Point centerOffset) {
    if (problem()) return;  // the painter draws no part of such a chart
    const ChartSettings s = ChartSettings::live();
    const Point c = ChartGeometry::center(width, height, centerOffset);
    const Argb color = options.color.value_or(context.outlineColor());
    const Argb positionText = options.positionTextColor.value_or(context.bodyTextOr(0xFF909090));
    const Argb lineColor = context.dark ? ColorExtension::lighten(color, 30) : color;
    const Paint scope = Paint::fill(ColorExtension::withAlpha(color, 15));
    const double orb = s.cuspOrb(Cusp::ANGULAR);

    if (!s.record.showHouses && (s.record.showAscDesc || s.record.showMcIc)) {
        canvas.drawCircle(c, 40, Paint::stroke(color, 2));
        canvas.drawCircle(c, 2, Paint::stroke(color, 0.5));
    }
    std::optional<DegreeLabelRing> ring;
    // CuspsLayer passes true for the last argument. Here it follows the settings, so that cusp
    // labels are taken into account just when houses and their positions are switched on.
    if (showHousePositions)
        ring = placeDegreeLabels(canvas, *result, startLongitude, true,
                                 s.record.showHouses && s.record.showHousePositions);
    auto axis = [&](double A, const std::optional<double>& labelAt) {
        if (s.record.showHouseScopes) {
            // Starting at 40.9 leaves no gap to the hub circle, whose 2-wide stroke on radius 40
            // reaches 41. A + 180 is passed without normalising, so an Ascendant at 200 gives 380.
            canvas.drawPath(ChartGeometry::sector(c, startLongitude, 40.9, 300, A - orb, A), scope);
            canvas.drawPath(ChartGeometry::sector(c, startLongitude, 40.9, 300, A + 180 - orb, A + 180), scope);
        }
        const Paint line = Paint::stroke(lineColor, 3);
        canvas.drawLine(pointAt(c, startLongitude, A, 320), pointAt(c, startLongitude, A, 40.9), line);
        // A negative radius lands on the other side of the centre, so this is the Descendant or IC
        // half of the line. It gets neither arrowhead nor degree label.
        canvas.drawLine(pointAt(c, startLongitude, A, -320), pointAt(c, startLongitude, A, -40.9), line);
        canvas.drawPath(arrowHead(c, startLongitude, A, 330), Paint::fill(lineColor));
        if (labelAt)
            drawZodiacPosition(canvas, A, positionText, pointAt(c, startLongitude, *labelAt, kDegreeLabelRadius));
    };
    if (s.record.showAscDesc) axis(result->ASC->longitude, ring ? ring->ascendant : std::nullopt);
    if (s.record.showMcIc) axis(result->MC->longitude, ring ? ring->midheaven : std::nullopt);
}

}  // namespace nb

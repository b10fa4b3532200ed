#include "ui/painters/layers/house_layers.h"

#include "core/error.h"
#include "extensions/number.h"
#include "models/calculation_result.h"
#include "ui/painters/chart_settings.h"

namespace nb {

using ChartGeometry::pointAt;

namespace {
constexpr Argb kAccentRed = 0xFFFF5252;

void drawZodiacPosition(Canvas& canvas, double longitude, Argb color, Point at) {
    const ZodiacAngle z = NumExtension::toZodiacAngle(longitude);
    CanvasExtension::drawPosition(canvas, z.degrees, z.minutes, color, chartTextShadows(), at.x, at.y);
}
}  // namespace

void CuspsLayer::paint(Canvas& canvas, double, double width, double height, double startLongitude,
                       Point centerOffset) {
    const ChartSettings s = ChartSettings::live();
    const Point c = ChartGeometry::center(width, height, centerOffset);
    const Argb color = options.color.value_or(context.outlineColor());
    const Argb foreground = options.foregroundColor.value_or(context.bodyTextOr(0xFF808080));
    const Argb positionText = options.positionTextColor.value_or(context.bodyTextOr(0xFF909090));
    const Paint thick = Paint::stroke(color, 2);
    const Paint thin = Paint::stroke(color, 0.5);
    const Paint scope = Paint::fill(ColorExtension::withAlpha(color, 15));
    const auto& houses = result->houses;
    if (houses.size() != 12) throw AppError("The chart has no twelve house cusps to draw");

    const double asc = result->ASC->longitude;
    const double dsc = NumExtension::normalize(asc + 180);
    const double mc = result->MC->longitude;
    const double ic = NumExtension::normalize(mc + 180);
    const double orb = s.cuspOrb(Cusp::INTERMEDIATE);
    const auto& mundane = result->mundaneCorrection;

    DrawTextOptions number;
    number.fontSize = 11;
    number.fontWeight = 500;

    for (std::size_t i = 0; i < 12; ++i) {
        const double L = houses[i].longitude;
        double N = houses[(i + 1) % 12].longitude;
        const bool byAscAxis = s.record.showAscDesc && (L == asc || L == dsc);
        const bool byMcAxis = s.record.showMcIc && (L == mc || L == ic);
        if (s.record.showHouseScopes && !byAscAxis && !byMcAxis)
            canvas.drawPath(ChartGeometry::sector(c, startLongitude, 40, 300, L - orb, L), scope);
        canvas.drawLine(pointAt(c, startLongitude, L, 300), pointAt(c, startLongitude, L, 40), thin);

        if (N < L) N += 360;
        const double middle = L + (N - L) / 2;
        const int house = houses[i].house;
        bool wrong = false;
        if (options.showMundaneErrors)
            if (auto summary = mundane.find(house)) wrong = !summary->matches;
        CanvasExtension::drawText(canvas, NumExtension::toHouseString(house),
                                  pointAt(c, startLongitude, middle, showRuledHouses ? 70 : 50),
                                  wrong ? kAccentRed : foreground, number);
        if (showRuledHouses) {
            auto it = options.ruledHouses.find(house);
            const std::string label = it != options.ruledHouses.end() ? NumExtension::toHouseString(it->second) : "-";
            CanvasExtension::drawText(canvas, label, pointAt(c, startLongitude, middle, 50), context.primary,
                                      number);
        }
    }

    const bool circleWrong =
        options.showMundaneErrors && !(mundane.allHousesMatch && mundane.anyAxisMatches);
    canvas.drawCircle(c, 40, circleWrong ? Paint::stroke(kAccentRed, 2) : thick);
    canvas.drawCircle(c, 2, thin);
    canvas.drawCircle(c, 60, thin);
    if (showRuledHouses) canvas.drawCircle(c, 80, thin);

    if (showHousePositions) {
        for (int house : {10, 11, 12, 1, 2, 3}) {
            if (house == 1 && s.record.showAscDesc) continue;
            if (house == 10 && s.record.showMcIc) continue;
            const double L = houses[static_cast<std::size_t>(house - 1)].longitude;
            drawZodiacPosition(canvas, L, positionText, pointAt(c, startLongitude, L, 90));
        }
    }
}

void AxesLayer::paint(Canvas& canvas, double, double width, double height, double startLongitude,
                      Point centerOffset) {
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
    auto axis = [&](double A) {
        if (s.record.showHouseScopes) {
            canvas.drawPath(ChartGeometry::sector(c, startLongitude, 40.9, 300, A - orb, A), scope);
            canvas.drawPath(ChartGeometry::sector(c, startLongitude, 40.9, 300, A + 180 - orb, A + 180), scope);
        }
        const Paint line = Paint::stroke(lineColor, 3);
        canvas.drawLine(pointAt(c, startLongitude, A, 320), pointAt(c, startLongitude, A, 40.9), line);
        canvas.drawLine(pointAt(c, startLongitude, A, -320), pointAt(c, startLongitude, A, -40.9), line);
        Path head;
        head.moveTo(pointAt(c, startLongitude, A, 330))
            .lineTo(pointAt(c, startLongitude, A - 1, 315))
            .lineTo(pointAt(c, startLongitude, A, 320))
            .lineTo(pointAt(c, startLongitude, A + 1, 315))
            .close();
        canvas.drawPath(head, Paint::fill(lineColor));
        if (showHousePositions) drawZodiacPosition(canvas, A, positionText, pointAt(c, startLongitude, A, 90));
    };
    if (s.record.showAscDesc) axis(result->ASC->longitude);
    if (s.record.showMcIc) axis(result->MC->longitude);
}

}  // namespace nb

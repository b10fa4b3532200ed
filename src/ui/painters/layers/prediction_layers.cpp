/*
 * Draws prediction results as coloured brackets stacked outward from the edge of the disc. Both
 * layers walk their list, skip entries with a missing or hidden body, and give each drawn entry
 * its own radius, 4 further out than the last. Solar ingresses join two bodies the shorter way and
 * may add an aspect line inside the wheel; tertiary directions run one way, back through the
 * zodiac, and end in an arrowhead.
 */
#include "ui/painters/layers/prediction_layers.h"

#include <algorithm>
#include <cmath>

#include "models/solar_ingress_result.h"
#include "models/tertiary_direction_result.h"
#include "models/calculation_result.h"
#include "ui/painters/chart_settings.h"
#include "ui/painters/layers/body_layers.h"

namespace nb {

using ChartGeometry::pointAt;

namespace {

constexpr double kFirstBracket = 300;
constexpr double kBracketStep = 4;

// fmod keeps the sign of x, so a negative remainder needs a turn added: -30 becomes 330, while 380
// becomes 20.
double mod360(double x) {
    double r = std::fmod(x, 360.0);
    return r < 0 ? r + 360.0 : r;
}

// A null body counts as hidden, so callers may dereference it once this returns true.
bool shown(const ChartSettings& s, const AstroObjectPtr& body) { return body && s.planetShown(body->glyph); }

// A bracket out from the first ring at longitude `from`, along radius r to
// longitude `to` and back in.
Path bracket(Point c, double start, double from, double to, double r, bool clockwise, bool largeArc) {
    // The path stays open, leaving the foot of the bracket unstroked. The arc is given by its end
    // point and radius, so both flags must fit the sweep from `from` to `to`.
    Path p;
    p.moveTo(pointAt(c, start, from, kFirstBracket))
        .lineTo(pointAt(c, start, from, r))
        .arcTo(pointAt(c, start, to, r), r, clockwise, largeArc)
        .lineTo(pointAt(c, start, to, kFirstBracket));
    return p;
}

// The aspect line of a pair inside the wheel, with its glyph and direction
// sign at the middle, as the aspect lines of the chart draw it (no shadows).
void drawAspectLine(Canvas& canvas, const ChartSettings& s, const AspectInfo& a, Point c, double start) {
    // Both bodies are dereferenced untested; the caller has to check first and second.
    const Point p1 = AspectsLayer::lineEnd(c, start, *a.first);
    const Point p2 = AspectsLayer::lineEnd(c, start, *a.second);
    const Argb color = AspectsLayer::strokeLine(canvas, s, a, p1, p2);
    const Point mid{(p1.x + p2.x) / 2, (p1.y + p2.y) / 2};
    DrawTextOptions glyph;
    glyph.fontFamily = kGlyphFont;
    glyph.fontSize = 10;
    CanvasExtension::drawText(canvas, value(a.aspect), mid, color, glyph);
    DrawTextOptions sign;
    sign.fontSize = 10;
    sign.fontWeight = 600;
    const char* dir = a.direction == AspectDirection::APPROACHING ? "+"
                      : a.direction == AspectDirection::RECENDING ? "-"
                                                                  : "=";
    CanvasExtension::drawText(canvas, dir, {mid.x, mid.y + 10}, color, sign);
}

}  // namespace

// ------------------------------------------------------------------ solar ingress

SolarIngressLayer::SolarIngressLayer(ThemeColors context, std::vector<SolarIngressItem> items,
                                     std::shared_ptr<CalculationResult> result)
    : Layer(context, std::move(result)), items(std::move(items)) {}

void SolarIngressLayer::paint(Canvas& canvas, double, double width, double height, double startLongitude,
                              Point centerOffset) {
    const ChartSettings s = ChartSettings::live();
    const Point c = ChartGeometry::center(width, height, centerOffset);
    double r = kFirstBracket;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const SolarIngressItem& item = items[i];
        // A skipped item leaves r alone but still uses up its colour: with item 0 hidden, item 1
        // is drawn at 300 in the second colour.
        if (!shown(s, item.first) || !shown(s, item.second)) continue;
        const double a = mod360(item.first->longitude);
        const double b = mod360(item.second->longitude);
        const double lo = std::min(a, b), hi = std::max(a, b);
        // For 350 and 20, lo is 20, hi is 350 and sweep is 330, so the arc runs clockwise from 20
        // through 0 to 350, 30 degrees long. For 20 and 80 it runs the other way. Neither way
        // exceeds half a turn, hence no large arc.
        const double sweep = hi - lo;
        const Argb color = palette[i % palette.size()];
        // Always the shorter way between the two: across 0 Aries when that is it.
        canvas.drawPath(bracket(c, startLongitude, lo, hi, r, /*clockwise=*/sweep > 180, /*largeArc=*/false),
                        Paint::stroke(color, 2));
        if (item.aspectInfo && item.aspectInfo->first && item.aspectInfo->second)
            drawAspectLine(canvas, s, *item.aspectInfo, c, startLongitude);
        r += kBracketStep;
    }
}

// ------------------------------------------------------------------ tertiary directions

TertiaryDirectionsLayer::TertiaryDirectionsLayer(
    ThemeColors context, std::shared_ptr<CalculationResult> result,
    std::vector<std::shared_ptr<TertiaryDirectionResult>> tertiaryDirections)
    : Layer(context, std::move(result)), tertiaryDirections(std::move(tertiaryDirections)) {}

void TertiaryDirectionsLayer::paint(Canvas& canvas, double, double width, double height, double startLongitude,
                                    Point centerOffset) {
    const ChartSettings s = ChartSettings::live();
    const Point c = ChartGeometry::center(width, height, centerOffset);
    double r = kFirstBracket;
    for (std::size_t i = 0; i < tertiaryDirections.size(); ++i) {
        if (!tertiaryDirections[i]) continue;
        const AspectInfo& a = tertiaryDirections[i]->aspectInfo;
        if (!shown(s, a.first) || !shown(s, a.second)) continue;
        const Argb color = palette[i % palette.size()];
        const double F = mod360(a.first->longitude);
        const double S = a.second->longitude;
        double E = mod360(S);
        // An opposition is reached at the point facing the second body, so the bracket ends at S +
        // 180 and a line across the wheel ties that point to the body.
        if (a.aspect == Aspect::OPPOSITION) {
            canvas.drawLine(pointAt(c, startLongitude, S, 240), pointAt(c, startLongitude, S + 180, r),
                            Paint::stroke(color, 1));
            E = S + 180;
        }
        // The way back from F to E, within one turn: F = 10 and E = 340 give 30. In an opposition
        // with F = 100 and S = 200, E is 380 and the sweep 80, ending at 20.
        const double sweep = mod360(F - E);
        // From the directed planet back through the zodiac (clockwise on the
        // screen) to the point it reaches.
        canvas.drawPath(bracket(c, startLongitude, F, E, r, /*clockwise=*/true, /*largeArc=*/sweep >= 180),
                        Paint::stroke(color, 2));
        Path head;
        // The tip lies at E and the base at E + 3 because the bracket arrives from higher
        // longitudes; the notch is at E + 2.
        head.moveTo(pointAt(c, startLongitude, E, r))
            .lineTo(pointAt(c, startLongitude, E + 3, r + 5))
            .lineTo(pointAt(c, startLongitude, E + 2, r))
            .lineTo(pointAt(c, startLongitude, E + 3, r - 5))
            .close();
        canvas.drawPath(head, Paint::fill(color));
        r += kBracketStep;
    }
}

}  // namespace nb

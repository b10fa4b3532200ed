#include "ui/painters/layers/house_layers.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "extensions/canvas_spreading.h"
#include "extensions/number.h"
#include "models/calculation_result.h"
#include "ui/painters/chart_settings.h"

namespace nb {

using ChartGeometry::pointAt;

namespace {
constexpr Argb kAccentRed = 0xFFFF5252;
constexpr double kDegreeRadius = 90;
constexpr double kLabelGap = 2;        // pixels kept free between neighbouring labels
constexpr double kAxisClearance = 3.5; // pixels between a degree label and the 3-pixel axis line

bool finite(double x) { return std::isfinite(x); }

// The screen angle (degrees clockwise from up) of a longitude on the wheel.
double screenAngle(double startLongitude, double longitude) { return startLongitude - longitude - 90; }

// How many degrees of the ring of `radius` a box about its anchor covers
// along the ring at that longitude.
double angularExtent(const Rect& box, double startLongitude, double longitude, double radius) {
    const double a = ChartGeometry::radians(screenAngle(startLongitude, longitude));
    const double along = box.width() * std::fabs(std::cos(a)) + box.height() * std::fabs(std::sin(a));
    return (along + kLabelGap) / radius * 180 / ChartGeometry::kPi;
}

// A label of a ring: its key, its display longitude and how far the
// spreading may move it either way.
struct RingLabel {
    int key;
    double at;
    double low = -180;
    double high = 180;
};

// Spreads the labels of a ring with `minimum` degrees between neighbours,
// each within its range; they come back sorted by display longitude.
void spreadRing(std::vector<RingLabel>& labels, double minimum) {
    if (labels.size() < 2) return;
    for (auto& l : labels) l.at = NumExtension::normalize(l.at);
    std::stable_sort(labels.begin(), labels.end(), [](const auto& x, const auto& y) { return x.at < y.at; });
    std::vector<double> p;
    std::vector<LabelSpreading::Bounds> b;
    for (const auto& l : labels) {
        p.push_back(l.at);
        b.push_back({l.at + l.low, l.at + l.high});
    }
    LabelSpreading::spreadOnCircle(p, minimum, b);
    for (std::size_t i = 0; i < labels.size(); ++i) labels[i].at = p[i];
}

void drawZodiacPosition(Canvas& canvas, double longitude, Argb color, Point at) {
    const ZodiacAngle z = NumExtension::toZodiacAngle(longitude);
    CanvasExtension::drawPosition(canvas, z.degrees, z.minutes, color, chartTextShadows(), at.x, at.y);
}

// The labels of the cusps layer, in drawing order.
std::vector<int> cuspLabelHouses(const Settings& s) {
    std::vector<int> v;
    for (int house : {10, 11, 12, 1, 2, 3}) {
        if (house == 1 && s.showAscDesc) continue;
        if (house == 10 && s.showMcIc) continue;
        v.push_back(house);
    }
    return v;
}

// Keys of the degree ring: -1 the Ascendant, -10 the Midheaven, a house number a cusp.
constexpr int kAscendantKey = -1;
constexpr int kMidheavenKey = -10;

}  // namespace

Rect degreeLabelBox(Canvas& measure, double longitude) {
    const ZodiacAngle z = NumExtension::toZodiacAngle(longitude);
    const TextLayout deg = measure.layoutText(std::to_string(z.degrees), TextStyle{0, kTextFont, 15, 500, {}});
    const std::string mm = (z.minutes < 10 ? "0" : "") + std::to_string(z.minutes);
    const TextLayout min = measure.layoutText(mm, TextStyle{0, kTextFont, 10, 300, {}});
    // Digits fill about the middle 0.8 of the size around the centre line;
    // the raised minutes reach a little higher.
    return Rect{-deg.width / 2, -0.5 * 15, deg.width / 2 + min.width, 0.4 * 15};
}

DegreeLabelRing placeDegreeLabels(Canvas& measure, const CalculationResult& r, double start, bool axisLabels,
                                  bool cuspLabels) {
    DegreeLabelRing ring;
    const ChartSettings s = ChartSettings::live();
    const Point c{0, 0};
    std::vector<RingLabel> labels;
    double minimum = 0;

    auto axis = [&](int key, double A) {
        const Rect box = degreeLabelBox(measure, A);
        // The side away from the nearest shown planet; the house's side (counter-clockwise) without one.
        double nearest = 1e9, towards = -1;
        for (const auto& p : r.planets) {
            if (!s.planetShown(p->glyph) || !finite(p->longitude)) continue;
            const double d = NumExtension::normalize(p->longitude - A + 180) - 180;
            if (std::fabs(d) < nearest) {
                nearest = std::fabs(d);
                towards = d;
            }
        }
        const double side = towards > 0 ? -1 : 1;
        // Turn the label off the line, a quarter degree at a time, until its box is clear of it.
        const Point u = ChartGeometry::pointAt(c, start, A, 1);
        const Point n{-u.y, u.x};
        double off = 0;
        for (; off < 45; off += 0.25) {
            const Point at = ChartGeometry::pointAt(c, start, A + side * off, kDegreeRadius);
            double lo = 1e9, hi = -1e9;
            for (Point q : {Point{box.left, box.top}, Point{box.right, box.top}, Point{box.left, box.bottom},
                            Point{box.right, box.bottom}}) {
                const double d = (at.x + q.x) * n.x + (at.y + q.y) * n.y;
                lo = std::min(lo, d);
                hi = std::max(hi, d);
            }
            if (lo >= kAxisClearance || hi <= -kAxisClearance) break;
        }
        // Spread, it may move further from its line but never across it.
        const double L = A + side * off;
        labels.push_back(side > 0 ? RingLabel{key, L, 0, 90} : RingLabel{key, L, -90, 0});
        minimum = std::max(minimum, angularExtent(box, start, L, kDegreeRadius));
    };
    if (axisLabels && s.record.showAscDesc && r.ASC) axis(kAscendantKey, r.ASC->longitude);
    if (axisLabels && s.record.showMcIc && r.MC) axis(kMidheavenKey, r.MC->longitude);
    if (cuspLabels && r.houses.size() == 12) {
        for (int house : cuspLabelHouses(s.record)) {
            const double L = r.houses[static_cast<std::size_t>(house - 1)].longitude;
            labels.push_back({house, L});
            minimum = std::max(minimum, angularExtent(degreeLabelBox(measure, L), start, L, kDegreeRadius));
        }
    }
    spreadRing(labels, minimum);
    for (const RingLabel& l : labels) {
        if (l.key == kAscendantKey)
            ring.ascendant = l.at;
        else if (l.key == kMidheavenKey)
            ring.midheaven = l.at;
        else
            ring.cusps[l.key] = l.at;
    }
    return ring;
}

std::optional<std::string> CuspsLayer::problem() const {
    if (!result->ASC || !result->MC) return "the chart has no Ascendant or Midheaven";
    if (result->houses.size() != 12)
        return "the chart has " + std::to_string(result->houses.size()) + " house cusps instead of twelve";
    for (const auto& h : result->houses)
        if (!finite(h.longitude)) return "house cusp " + std::to_string(h.house) + " has no longitude";
    if (!finite(result->ASC->longitude) || !finite(result->MC->longitude))
        return "the Ascendant or the Midheaven has no longitude";
    return std::nullopt;
}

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
    const TextStyle numberStyle{0, kTextFont, 11, 500, {}};

    // House numbers (and ruled-house labels) stand in the middle of their
    // houses; where houses are narrower than the labels, they are spread.
    const double numberRadius = showRuledHouses ? 70 : 50;
    std::vector<RingLabel> numbers, ruled;
    double numberMinimum = 0, ruledMinimum = 0;
    std::map<int, std::string> ruledText;
    for (std::size_t i = 0; i < 12; ++i) {
        const double L = houses[i].longitude;
        double N = houses[(i + 1) % 12].longitude;
        if (N < L) N += 360;
        const double middle = L + (N - L) / 2;
        const int house = houses[i].house;
        const Rect box = Rect::fromCenter({}, canvas.layoutText(NumExtension::toHouseString(house), numberStyle).width,
                                          0.8 * 11);
        numbers.push_back({house, middle});
        numberMinimum = std::max(numberMinimum, angularExtent(box, startLongitude, middle, numberRadius));
        if (showRuledHouses) {
            auto it = options.ruledHouses.find(house);
            ruledText[house] = it != options.ruledHouses.end() ? NumExtension::toHouseString(it->second) : "-";
            const Rect rbox = Rect::fromCenter({}, canvas.layoutText(ruledText[house], numberStyle).width, 0.8 * 11);
            ruled.push_back({house, middle});
            ruledMinimum = std::max(ruledMinimum, angularExtent(rbox, startLongitude, middle, 50));
        }
    }
    spreadRing(numbers, numberMinimum);
    spreadRing(ruled, ruledMinimum);
    std::map<int, double> numberAt, ruledAt;
    for (const auto& l : numbers) numberAt[l.key] = l.at;
    for (const auto& l : ruled) ruledAt[l.key] = l.at;

    for (std::size_t i = 0; i < 12; ++i) {
        const double L = houses[i].longitude;
        const bool byAscAxis = s.record.showAscDesc && (L == asc || L == dsc);
        const bool byMcAxis = s.record.showMcIc && (L == mc || L == ic);
        if (s.record.showHouseScopes && !byAscAxis && !byMcAxis)
            canvas.drawPath(ChartGeometry::sector(c, startLongitude, 40, 300, L - orb, L), scope);
        canvas.drawLine(pointAt(c, startLongitude, L, 300), pointAt(c, startLongitude, L, 40), thin);

        const int house = houses[i].house;
        bool wrong = false;
        if (options.showMundaneErrors)
            if (auto summary = mundane.find(house)) wrong = !summary->matches;
        CanvasExtension::drawText(canvas, NumExtension::toHouseString(house),
                                  pointAt(c, startLongitude, numberAt[house], numberRadius),
                                  wrong ? kAccentRed : foreground, number);
        if (showRuledHouses)
            CanvasExtension::drawText(canvas, ruledText[house], pointAt(c, startLongitude, ruledAt[house], 50),
                                      context.primary, number);
    }

    const bool circleWrong =
        options.showMundaneErrors && !(mundane.allHousesMatch && mundane.anyAxisMatches);
    canvas.drawCircle(c, 40, circleWrong ? Paint::stroke(kAccentRed, 2) : thick);
    canvas.drawCircle(c, 2, thin);
    canvas.drawCircle(c, 60, thin);
    if (showRuledHouses) canvas.drawCircle(c, 80, thin);

    if (showHousePositions) {
        const DegreeLabelRing ring = placeDegreeLabels(canvas, *result, startLongitude, true, true);
        for (int house : cuspLabelHouses(s.record)) {
            const double L = houses[static_cast<std::size_t>(house - 1)].longitude;
            drawZodiacPosition(canvas, L, positionText, pointAt(c, startLongitude, ring.cusps.at(house), kDegreeRadius));
        }
    }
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
    if (showHousePositions)
        ring = placeDegreeLabels(canvas, *result, startLongitude, true,
                                 s.record.showHouses && s.record.showHousePositions);
    auto axis = [&](double A, const std::optional<double>& labelAt) {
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
        if (labelAt) drawZodiacPosition(canvas, A, positionText, pointAt(c, startLongitude, *labelAt, kDegreeRadius));
    };
    if (s.record.showAscDesc) axis(result->ASC->longitude, ring ? ring->ascendant : std::nullopt);
    if (s.record.showMcIc) axis(result->MC->longitude, ring ? ring->midheaven : std::nullopt);
}

}  // namespace nb

/*
 * Places text, dashes and chart shapes on a canvas and works out where points of the wheel lie.
 * Text is measured first, since its size decides where its top-left corner goes; a text with an
 * angle is then drawn turned, from the same layout. Longitudes become screen points, sectors are
 * built from those, and an arc given by two ends and a radius is resolved to its circle.
 */
#include "extensions/canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace nb {

namespace CanvasExtension {

TextLayout drawText(Canvas& canvas, const std::string& text, Point anchor, Argb color,
                    const DrawTextOptions& options) {
    // A chart drawn small leaves out what cannot be read and keeps its glyphs legible.
    const double size = CompactChart::fontSize(canvas, options.fontSize);
    // Size 0 means too small to read: 10 units at a view scale of 0.5 are 5 pixels, under the
    // least 7. The returned width and height of 0 add no offset for a caller.
    if (!(size > 0)) return TextLayout{text, {}, 0, 0};
    TextStyle style{color, options.fontFamily, size, options.fontWeight, options.shadows};
    TextLayout layout = canvas.layoutText(text, style);
    if (options.angle) {
        drawRotatedText(canvas, options.alignment, anchor, layout, *options.angle);
        return layout;
    }
    const double w = layout.width, h = layout.height;
    const Point topLeft{anchor.x - w / 2 - (w / 2) * options.alignment.x,
                        anchor.y - h / 2 - (h / 2) * options.alignment.y};
    canvas.drawTextLayout(layout, topLeft);
    return layout;
}

void drawRotatedText(Canvas& canvas, Alignment alignment, Point anchor, const TextLayout& layout,
                     double angle) {
    const double w = layout.width, h = layout.height;
    const Point topLeft{anchor.x - w / 2 + (w / 2) * alignment.x,
                        anchor.y - h / 2 - (h / 2) * alignment.y};
    canvas.save();
    // Points pass through these steps in reverse: anchor to the origin, turn, and back, so the
    // anchor stays put. Without the restore the turn would reach later drawing.
    canvas.translate(anchor.x, anchor.y);
    canvas.rotate(ChartGeometry::radians(angle));
    canvas.translate(-anchor.x, -anchor.y);
    canvas.drawTextLayout(layout, topLeft);
    canvas.restore();
}

void drawDashedLine(Canvas& canvas, Point from, Point to, const std::vector<double>& pattern,
                    const Paint& paint) {
    const double length = std::hypot(to.x - from.x, to.y - from.y);
    double total = 0;
    bool allPositive = !pattern.empty();
    for (double v : pattern) {
        total += v;
        if (!(v > 0)) allPositive = false;
    }
    if (length == 0) return;
    // A pattern that cannot advance along the line would never end the walk.
    if (!allPositive || !(total > 0) || pattern.size() < 2) {
        canvas.drawLine(from, to, paint);
        return;
    }
    std::vector<double> fractions;
    fractions.reserve(pattern.size());
    for (double v : pattern) fractions.push_back(v / length);
    auto at = [&](double t) { return Point{from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t}; };

    std::vector<Point> points;
    const std::size_t n = fractions.size();
    double t = 0;
    std::size_t k = 0;
    // Entries are taken in pairs with wrap-around, so in an odd pattern a dash length serves as a
    // gap later. Pattern 3, 2 on a line of 12 gives dashes 0-3, 5-8 and 10-12, the last one cut.
    while (t < 1) {
        points.push_back(at(t));
        t += fractions[k];
        points.push_back(at(std::clamp(t, 0.0, 1.0)));
        t += fractions[(k + 1) % n];
        k = (k + 2) % n;
    }
    canvas.drawSegments(points, paint);
}

void drawPosition(Canvas& canvas, int degrees, int minutes, Argb color,
                  const std::vector<Shadow>& shadows, double x, double y) {
    DrawTextOptions big;
    big.fontSize = 15;
    big.fontWeight = 500;
    big.shadows = shadows;
    const TextLayout d = drawText(canvas, std::to_string(degrees), {x, y}, color, big);

    char buf[8];
    std::snprintf(buf, sizeof buf, "%02d", minutes);
    DrawTextOptions small;
    small.alignment = Alignment::topLeft();
    small.fontSize = 10;
    small.fontWeight = 300;
    small.shadows = shadows;
    // At a view scale of 0.5 the minutes (5 pixels) are left out while the degrees (7.5 pixels)
    // stay.
    drawText(canvas, buf, {x + d.width / 2, y - d.height / 2}, color, small);
}

}  // namespace CanvasExtension

namespace ChartGeometry {

Point pointAtAngle(Point center, double radius, double angle) {
    const double a = radians(angle);
    return {center.x + radius * std::sin(a), center.y - radius * std::cos(a)};
}

Point pointAt(Point center, double startLongitude, double longitude, double radius) {
    if (radius < 0) {
        radius = -radius;
        longitude += 180;
    }
    // The start longitude lands at -90 degrees, straight left of the centre; 90 degrees further on
    // lies straight down, so longitudes run counter-clockwise.
    return pointAtAngle(center, radius, startLongitude - longitude - 90);
}

Path sector(Point center, double startLongitude, double innerRadius, double outerRadius,
            double from, double to) {
    // The difference is not wrapped at 360: a 200-degree sector from 350 needs `to` as 550, not
    // 190.
    const bool large = (to - from) > 180;
    Path p;
    p.moveTo(pointAt(center, startLongitude, from, innerRadius))
        .lineTo(pointAt(center, startLongitude, from, outerRadius))
        .arcTo(pointAt(center, startLongitude, to, outerRadius), outerRadius, false, large)
        .lineTo(pointAt(center, startLongitude, to, innerRadius))
        .arcTo(pointAt(center, startLongitude, from, innerRadius), innerRadius, true, large)
        .close();
    return p;
}

std::optional<ArcCircle> arcCircle(Point from, Point to, double r, bool largeArc, bool clockwise) {
    const double dx = (from.x - to.x) / 2, dy = (from.y - to.y) / 2;
    const double d2 = dx * dx + dy * dy;
    r = std::fabs(r);
    if (d2 == 0 || r == 0) return std::nullopt;
    double r2 = r * r;
    if (d2 > r2) {  // too small for the chord: the smallest circle through both points
        r = std::sqrt(d2);
        r2 = d2;
    }
    // The centre lies coef half-chords from the chord's midpoint, at right angles to it; the sign
    // picks the side. From (0, 0) to (6, 0) with radius 5, coef is 4/3 and the small clockwise arc
    // has its centre at (3, 4).
    double coef = std::sqrt(std::max(0.0, (r2 - d2) / d2));
    if (largeArc == clockwise) coef = -coef;
    return ArcCircle{{coef * dy + (from.x + to.x) / 2, -coef * dx + (from.y + to.y) / 2}, r};
}

}  // namespace ChartGeometry

}  // namespace nb

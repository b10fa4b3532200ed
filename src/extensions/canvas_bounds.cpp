/*
 * Finds the rectangle a drawing covers by reducing each shape to a few points. Every point goes
 * through the current transform and widens one shared rectangle, with a margin for half the stroke
 * or for text shadows. Arcs also need the points where they bulge past their two ends.
 */
#include "extensions/canvas_bounds.h"

#include <algorithm>
#include <cmath>

namespace nb {

void BoundsCanvas::restore() {
    if (stack_.empty()) return;
    current_ = stack_.back();
    stack_.pop_back();
}

// The margin is added after the transform, so a turn does not affect it. The first point sets the
// rectangle itself; starting from a zero rectangle would wrongly take in the origin.
void BoundsCanvas::add(Point local, double grow) {
    const Point p = current_.apply(local);
    const Rect r{p.x - grow, p.y - grow, p.x + grow, p.y + grow};
    if (!bounds_) {
        bounds_ = r;
        return;
    }
    bounds_->left = std::min(bounds_->left, r.left);
    bounds_->top = std::min(bounds_->top, r.top);
    bounds_->right = std::max(bounds_->right, r.right);
    bounds_->bottom = std::max(bounds_->bottom, r.bottom);
}

double BoundsCanvas::strokeGrow(const Paint& paint) const {
    // A hairline is one device pixel wide; half a unit covers it at any zoom down to 1.
    return paint.style == PaintStyle::stroke ? std::max(paint.strokeWidth, 1.0) / 2 : 0;
}

void BoundsCanvas::drawLine(Point from, Point to, const Paint& paint) {
    add(from, strokeGrow(paint));
    add(to, strokeGrow(paint));
}

void BoundsCanvas::drawCircle(Point c, double radius, const Paint& paint) {
    const double g = strokeGrow(paint);
    // The corners of the circle's box bound it under any turn of the canvas.
    for (Point p : {Point{c.x - radius, c.y - radius}, Point{c.x + radius, c.y - radius},
                    Point{c.x - radius, c.y + radius}, Point{c.x + radius, c.y + radius}})
        add(p, g);
}

void BoundsCanvas::drawSegments(const std::vector<Point>& points, const Paint& paint) {
    // Comparing i + 1 with the size skips an odd last point and copes with an empty list.
    for (std::size_t i = 0; i + 1 < points.size(); i += 2) {
        add(points[i], strokeGrow(paint));
        add(points[i + 1], strokeGrow(paint));
    }
}

void BoundsCanvas::drawPath(const Path& path, const Paint& paint) {
    const double g = strokeGrow(paint);
    std::optional<Point> at;
    for (const PathCommand& c : path.commands()) {
        switch (c.kind) {
            case PathCommand::Kind::moveTo:
            case PathCommand::Kind::lineTo:
                add(c.to, g);
                at = c.to;
                break;
            case PathCommand::Kind::arcTo:
                // An arc needs the pen's position as its start; with none yet, just its end
                // counts.
                if (at)
                    for (Point p : arcExtremes(*at, c.to, c.radius, c.largeArc, c.clockwise)) add(p, g);
                else
                    add(c.to, g);
                at = c.to;
                break;
            case PathCommand::Kind::close: break;
        }
    }
}

void BoundsCanvas::drawTextLayout(const TextLayout& layout, Point topLeft) {
    double grow = 0;
    // The largest reach of the shadows counts on all four sides: offset 0.5 and blur 0.5 give a
    // margin of 1.
    for (const Shadow& s : layout.style.shadows)
        grow = std::max(grow, std::max(std::fabs(s.offset.x), std::fabs(s.offset.y)) + s.blurRadius);
    const Point br{topLeft.x + layout.width, topLeft.y + layout.height};
    for (Point p : {topLeft, Point{br.x, topLeft.y}, Point{topLeft.x, br.y}, br}) add(p, grow);
}

std::vector<Point> BoundsCanvas::arcExtremes(Point from, Point to, double r, bool largeArc, bool clockwise) {
    std::vector<Point> out{from, to};
    const auto circle = ChartGeometry::arcCircle(from, to, r, largeArc, clockwise);
    if (!circle) return out;
    const Point c = circle->center;
    // The circle may be larger than asked, when the radius was too short for the chord.
    r = circle->radius;
    // Screen angles grow clockwise (y down); walk the swept angle from the start.
    constexpr double kTurn = 2 * ChartGeometry::kPi;
    const double a0 = std::atan2(from.y - c.y, from.x - c.x);
    const double a1 = std::atan2(to.y - c.y, to.x - c.x);
    // fmod keeps the sign of its first operand, so a turn is added and reduced again: from 90 to
    // -90 degrees gives 180, not -180.
    auto forward = [&](double a, double b) { return std::fmod(std::fmod(b - a, kTurn) + kTurn, kTurn); };
    const double sweep = clockwise ? forward(a0, a1) : forward(a1, a0);
    // Tests the circle's right, bottom, left and top points. For the small clockwise arc from (0,
    // 0) to (6, 0) with radius 5 the sweep is about 74 degrees; the top lies 37 along it, so (3,
    // -1) is added.
    for (int k = 0; k < 4; ++k) {
        const double a = k * kTurn / 4;
        const double along = clockwise ? forward(a0, a) : forward(a, a0);
        if (along <= sweep) out.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
    }
    return out;
}

}  // namespace nb

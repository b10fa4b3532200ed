/*
 * Each draw call becomes a RecordedOp that keeps its arguments as the caller gave them, together
 * with the transform in force at that moment, so recorded operations can be read in draw order
 * without replaying any state. translate and rotate change the current transform, while save and
 * restore keep copies of it on a stack. The draw methods all finish in push, which stamps the
 * transform. A reader applies that transform to reach canvas coordinates, as textCenter does.
 */
#include "extensions/canvas_recording.h"

#include <cmath>

namespace nb {

// (a, b) is where the x axis points after the transform, so its angle is the rotation: a quarter
// turn gives (0, 1), hence 90.
double Affine::rotationDegrees() const { return std::atan2(b, a) * 180.0 / ChartGeometry::kPi; }

Point RecordedOp::textCenter() const {
    return transform.apply({topLeft.x + text.width / 2, topLeft.y + text.height / 2});
}

RecordingCanvas::RecordingCanvas()
    : RecordingCanvas([](const std::string& text, const TextStyle& style) {
          // Four ASCII characters at font size 10 measure 24 by 12; size() counts bytes.
          return Size{0.6 * style.fontSize * static_cast<double>(text.size()), 1.2 * style.fontSize};
      }) {}

RecordingCanvas::RecordingCanvas(Measure measure) : measure_(std::move(measure)) {}

void RecordingCanvas::save() { stack_.push_back(current_); }

void RecordingCanvas::restore() {
    // A restore without a matching save leaves the transform as it is.
    if (stack_.empty()) return;
    current_ = stack_.back();
    stack_.pop_back();
}

void Affine::translate(double dx, double dy) {
    // The move is given in the current, possibly turned, axes: after a quarter turn, translate(10,
    // 0) adds 10 to f and nothing to e.
    e += a * dx + c * dy;
    f += b * dx + d * dy;
}

void Affine::rotate(double r) {
    const double cs = std::cos(r), sn = std::sin(r);
    // The copy is needed because a and b are overwritten before c and d are computed from their
    // old values. e and f stay, so the turn is about the current origin.
    const Affine m = *this;
    a = m.a * cs + m.c * sn;
    b = m.b * cs + m.d * sn;
    c = -m.a * sn + m.c * cs;
    d = -m.b * sn + m.d * cs;
}

void RecordingCanvas::translate(double dx, double dy) { current_.translate(dx, dy); }

void RecordingCanvas::rotate(double r) { current_.rotate(r); }

void RecordingCanvas::push(RecordedOp op) {
    op.transform = current_;
    ops_.push_back(std::move(op));
}

void RecordingCanvas::drawLine(Point from, Point to, const Paint& paint) {
    RecordedOp op;
    op.kind = RecordedOp::Kind::line;
    op.points = {from, to};
    op.paint = paint;
    push(std::move(op));
}

void RecordingCanvas::drawCircle(Point center, double radius, const Paint& paint) {
    RecordedOp op;
    op.kind = RecordedOp::Kind::circle;
    op.points = {center};
    op.radius = radius;
    op.paint = paint;
    push(std::move(op));
}

void RecordingCanvas::drawSegments(const std::vector<Point>& points, const Paint& paint) {
    RecordedOp op;
    op.kind = RecordedOp::Kind::segments;
    op.points = points;
    op.paint = paint;
    push(std::move(op));
}

void RecordingCanvas::drawPath(const Path& path, const Paint& paint) {
    RecordedOp op;
    op.kind = RecordedOp::Kind::path;
    op.path = path;
    op.paint = paint;
    push(std::move(op));
}

TextLayout RecordingCanvas::layoutText(const std::string& text, const TextStyle& style) {
    const Size s = measure_(text, style);
    return TextLayout{text, style, s.width, s.height};
}

void RecordingCanvas::drawTextLayout(const TextLayout& layout, Point topLeft) {
    RecordedOp op;
    op.kind = RecordedOp::Kind::text;
    op.text = layout;
    op.topLeft = topLeft;
    push(std::move(op));
}

std::vector<RecordedOp> RecordingCanvas::ops(RecordedOp::Kind kind) const {
    std::vector<RecordedOp> out;
    for (const auto& op : ops_)
        if (op.kind == kind) out.push_back(op);
    return out;
}

std::vector<RecordedOp> RecordingCanvas::texts(const std::string& text) const {
    std::vector<RecordedOp> out;
    for (const auto& op : ops_)
        if (op.kind == RecordedOp::Kind::text && op.text.text == text) out.push_back(op);
    return out;
}

}  // namespace nb

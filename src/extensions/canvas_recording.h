#pragma once
// A canvas that records what is drawn on it, for tests of the chart layers
// and for counting what a painter draws.
#include <functional>
#include <string>
#include <vector>

#include "extensions/canvas.h"

namespace nb {

// A 2-D affine transform: x' = a x + c y + e, y' = b x + d y + f.
struct Affine {
    double a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;
    Point apply(Point p) const { return {a * p.x + c * p.y + e, b * p.x + d * p.y + f}; }
    // Rotation angle in degrees (clockwise on the screen).
    double rotationDegrees() const;
    bool isIdentity() const { return a == 1 && b == 0 && c == 0 && d == 1 && e == 0 && f == 0; }
    // Moves, then turns (radians, clockwise on the screen) the coordinate system.
    void translate(double dx, double dy);
    void rotate(double radians);
};

struct RecordedOp {
    enum class Kind { line, circle, segments, path, text };
    Kind kind = Kind::line;
    std::vector<Point> points;  // line: from, to; circle: centre; segments: the points
    double radius = 0;          // circle
    Path path;                  // path
    Paint paint;                // every kind but text
    TextLayout text;            // text
    Point topLeft{};            // text, in the coordinates current when drawn
    Affine transform;           // the canvas transform when drawn

    // Text: the middle of the text box, in canvas (untransformed) coordinates.
    Point textCenter() const;
};

class RecordingCanvas : public Canvas {
public:
    // Measures a text; the default gives 0.6 of the size per character in
    // width and 1.2 of the size in height.
    using Measure = std::function<Size(const std::string&, const TextStyle&)>;

    RecordingCanvas();
    explicit RecordingCanvas(Measure measure);

    void save() override;
    void restore() override;
    void translate(double dx, double dy) override;
    void rotate(double radians) override;
    void drawLine(Point from, Point to, const Paint& paint) override;
    void drawCircle(Point center, double radius, const Paint& paint) override;
    void drawSegments(const std::vector<Point>& points, const Paint& paint) override;
    void drawPath(const Path& path, const Paint& paint) override;
    TextLayout layoutText(const std::string& text, const TextStyle& style) override;
    void drawTextLayout(const TextLayout& layout, Point topLeft) override;

    const std::vector<RecordedOp>& ops() const { return ops_; }
    std::vector<RecordedOp> ops(RecordedOp::Kind kind) const;
    std::vector<RecordedOp> texts() const { return ops(RecordedOp::Kind::text); }
    // The texts whose content equals `text`.
    std::vector<RecordedOp> texts(const std::string& text) const;
    int saveDepth() const { return static_cast<int>(stack_.size()); }
    void clear() { ops_.clear(); }

private:
    void push(RecordedOp op);
    Measure measure_;
    Affine current_;
    std::vector<Affine> stack_;
    std::vector<RecordedOp> ops_;
};

}  // namespace nb

#pragma once
// A canvas that draws nothing and keeps the box holding everything drawn on
// it: what a painter covers, labels past its canvas included, so that a view
// can fit the whole chart.
#include <optional>
#include <vector>

#include "extensions/canvas.h"
#include "extensions/canvas_recording.h"

namespace nb {

class BoundsCanvas : public Canvas {
public:
    // Texts are laid out (measured) by `measure`, which draws nothing here.
    explicit BoundsCanvas(Canvas& measure) : measure_(measure) {}

    void save() override { stack_.push_back(current_); }
    void restore() override;
    void translate(double dx, double dy) override { current_.translate(dx, dy); }
    void rotate(double radians) override { current_.rotate(radians); }
    void drawLine(Point from, Point to, const Paint& paint) override;
    void drawCircle(Point center, double radius, const Paint& paint) override;
    void drawSegments(const std::vector<Point>& points, const Paint& paint) override;
    void drawPath(const Path& path, const Paint& paint) override;
    TextLayout layoutText(const std::string& text, const TextStyle& style) override {
        return measure_.layoutText(text, style);
    }
    void drawTextLayout(const TextLayout& layout, Point topLeft) override;

    // The box of everything drawn, in the coordinates the canvas was given
    // (strokes widened by half their width, texts by their shadows); none
    // while nothing is drawn.
    std::optional<Rect> bounds() const { return bounds_; }

    // The points of an arc of `radius` from `from` to `to` that bound it: its
    // ends and the points where it turns on either axis.
    static std::vector<Point> arcExtremes(Point from, Point to, double radius, bool largeArc, bool clockwise);

private:
    void add(Point p, double grow = 0);  // in the current coordinates
    double strokeGrow(const Paint& paint) const;

    Canvas& measure_;
    Affine current_;
    std::vector<Affine> stack_;
    std::optional<Rect> bounds_;
};

}  // namespace nb

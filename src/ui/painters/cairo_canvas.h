#pragma once
// The chart canvas on a cairo context, with Pango text. Text sizes are
// pixels; metric hinting is off, so texts keep their size while zooming.
#include <cairo.h>

#include <string>

#include "extensions/canvas.h"

namespace nb {

class CairoCanvas : public Canvas {
public:
    // Draws on `cr`, which the caller owns; the canvas keeps a reference.
    explicit CairoCanvas(cairo_t* cr);
    ~CairoCanvas() override;
    CairoCanvas(const CairoCanvas&) = delete;
    CairoCanvas& operator=(const CairoCanvas&) = delete;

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

    // Adds the arc of `radius` from the current point to `to` to the cairo
    // path; clockwise is clockwise on the screen (y down).
    static void arcTo(cairo_t* cr, Point to, double radius, bool largeArc, bool clockwise);

    // Forgets the laid-out texts kept between frames (after a change of fonts).
    static void clearTextCache();
    // The size layoutText gives a text (for canvases that only record).
    static Size measureText(const std::string& text, const TextStyle& style);
    // Counts the times the laid-out texts were forgotten (pictures of texts
    // made before are out of date).
    static unsigned textGeneration();

private:
    void applyPaint(const Paint& paint);
    void finish(const Paint& paint);
    cairo_t* cr_;
};

}  // namespace nb

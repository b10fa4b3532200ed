#pragma once
// The chart benchmarks' frame: a white image surface, then the painter at
// `offset` as the chart view paints it (through `frames`, its frame cache),
// or straight onto a canvas when `frames` is null.
#include <cairo.h>

#include "controllers/astrogram_painter.h"
#include "ui/painters/cairo_canvas.h"
#include "ui/painters/frame_cache.h"

namespace nb::bench {

inline void paintFrame(cairo_surface_t* surface, AstrogramPainter& painter, FrameCache* frames, Point offset = {},
                       Size size = {}) {
    if (size.width <= 0) size = {painter.width(), painter.height()};
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_translate(cr, offset.x, offset.y);
    if (frames) {
        frames->paint(cr, [&](Canvas& canvas) { painter.paint(canvas, size); });
    } else {
        CairoCanvas canvas(cr);
        painter.paint(canvas, size);
    }
    cairo_destroy(cr);
    cairo_surface_flush(surface);
}

}  // namespace nb::bench

/*
 * Carries out the canvas operations with cairo and lays out texts with Pango. Each shape starts a
 * fresh path, and finish then sets the paint and strokes or fills it; butt-capped lines leave this
 * route and are filled as rectangles. Measuring, laying out and drawing a text all go through one
 * cache of positioned glyphs, so the size reported and the glyphs painted come from the same
 * entry. That cache outlives the single canvases, which hold only a reference to their cairo
 * context.
 */
#include "ui/painters/cairo_canvas.h"

#include <pango/pangocairo.h>

#include <cmath>
#include <unordered_map>
#include <vector>

#include "extensions/color.h"

namespace nb {

namespace {

void setSource(cairo_t* cr, Argb c) {
    using namespace ColorExtension;
    cairo_set_source_rgba(cr, red(c) / 255.0, green(c) / 255.0, blue(c) / 255.0, alpha(c) / 255.0);
}

// Laid-out texts by content and style, shared by every canvas of the
// process (painting happens on the user-interface thread only). Layouts are
// made on one font context with fixed, unhinted metrics, so a text has the
// same size at every zoom. Each entry keeps the positioned glyphs of its
// runs, so painting a text is one cairo_show_glyphs per run.
struct GlyphRun {
    // Owns one reference, taken in make and given back in TextCache::clear. Copying a run does not
    // add one, so runs are moved, not copied.
    cairo_scaled_font_t* font = nullptr;
    std::vector<cairo_glyph_t> glyphs;  // relative to the text's top-left corner
};

// The size is that of the logical rectangle, the full line height included, not of the ink. It is
// in pixels of the unscaled canvas.
struct TextEntry {
    double width = 0;
    double height = 0;
    std::vector<GlyphRun> runs;
};

class TextCache {
public:
    static TextCache& instance() {
        static TextCache cache;
        return cache;
    }

    // The reference returned holds until the next clear, and a later get can cause one when the
    // cache is full or the font map has changed. Use the entry before asking for another.
    const TextEntry& get(const std::string& text, const TextStyle& style) {
        // Fonts registered later replace the default font map: start afresh.
        if (PangoFontMap* map = pango_cairo_font_map_get_default(); map != fontMap_) {
            // The first call comes through here as well, since fontMap_ starts as null. The old
            // context belongs to the old map, so it goes with the entries.
            clear();
            if (context_) g_object_unref(context_);
            context_ = nullptr;
            fontMap_ = map;
        }
        // The key is built in a member so that its memory is reused and a hit seldom allocates.
        // The separator keeps neighbouring fields from running together. Colour and shadows are
        // left out because they do not change the glyphs: one entry serves a text in every colour.
        key_.clear();
        key_ += style.fontFamily;
        key_ += '\x1f';
        key_ += std::to_string(style.fontSize);
        key_ += '\x1f';
        key_ += std::to_string(style.fontWeight);
        key_ += '\x1f';
        key_ += text;
        if (auto it = map_.find(key_); it != map_.end()) return it->second;
        // A full cache is emptied whole, with no record of which entries were used last. It
        // happens before the insertion, so the new entry survives.
        if (map_.size() >= kMax) clear();
        return map_.emplace(key_, make(text, style)).first->second;
    }

    // The count goes up with each clear, so a holder of something derived from the cache can
    // compare it with textGeneration and notice. The fonts must be released before the map is
    // emptied, as the runs have no destructor that would do it.
    void clear() {
        ++generation;
        for (auto& [k, e] : map_)
            for (auto& r : e.runs) cairo_scaled_font_destroy(r.font);
        map_.clear();
    }

private:
    static constexpr std::size_t kMax = 4096;

    // Lays the text out once as a single unwrapped line and copies what painting needs, so the
    // Pango layout can be dropped at the end.
    TextEntry make(const std::string& text, const TextStyle& style) {
        PangoLayout* layout = pango_layout_new(context());
        PangoFontDescription* desc = pango_font_description_new();
        pango_font_description_set_family(desc, style.fontFamily.c_str());
        // An absolute size is in pixels and not in points, so the resolution does not alter it: 9
        // becomes 9 * 1024 Pango units.
        pango_font_description_set_absolute_size(desc, style.fontSize * PANGO_SCALE);
        pango_font_description_set_weight(desc, static_cast<PangoWeight>(style.fontWeight));
        pango_layout_set_font_description(layout, desc);
        pango_font_description_free(desc);
        pango_layout_set_text(layout, text.c_str(), static_cast<int>(text.size()));
        pango_layout_set_width(layout, -1);
        // A line break inside the text does not start a second line.
        pango_layout_set_single_paragraph_mode(layout, TRUE);

        TextEntry e;
        PangoRectangle logical;
        pango_layout_get_extents(layout, nullptr, &logical);
        e.width = static_cast<double>(logical.width) / PANGO_SCALE;
        e.height = static_cast<double>(logical.height) / PANGO_SCALE;
        PangoLayoutIter* iter = pango_layout_get_iter(layout);
        do {
            PangoLayoutRun* run = pango_layout_iter_get_run_readonly(iter);
            // The iterator gives a null run at the end of a line. In a do loop, continue goes to
            // the condition, so the iterator still moves on.
            if (!run) continue;
            PangoRectangle runLogical;
            pango_layout_iter_get_run_extents(iter, nullptr, &runLogical);
            const int baseline = pango_layout_iter_get_baseline(iter);
            cairo_scaled_font_t* font = pango_cairo_font_get_scaled_font(PANGO_CAIRO_FONT(run->item->analysis.font));
            if (!font) continue;
            GlyphRun g;
            // The font belongs to Pango; this reference keeps it alive after the layout is gone.
            g.font = cairo_scaled_font_reference(font);
            int x = runLogical.x;
            for (int i = 0; i < run->glyphs->num_glyphs; ++i) {
                const PangoGlyphInfo& info = run->glyphs->glyphs[i];
                // Empty and unknown glyphs are not painted, but their width still moves x on
                // below, so the glyphs after them keep their places.
                if (info.glyph != PANGO_GLYPH_EMPTY && !(info.glyph & PANGO_GLYPH_UNKNOWN_FLAG))
                    g.glyphs.push_back(cairo_glyph_t{info.glyph,
                                                     static_cast<double>(x + info.geometry.x_offset) / PANGO_SCALE,
                                                     static_cast<double>(baseline + info.geometry.y_offset) / PANGO_SCALE});
                x += info.geometry.width;
            }
            e.runs.push_back(std::move(g));
        } while (pango_layout_iter_next_run(iter));
        pango_layout_iter_free(iter);
        g_object_unref(layout);
        return e;
    }

    // Made at the first layout after a start or a change of font map; get must have set fontMap_
    // before.
    PangoContext* context() {
        if (!context_) {
            context_ = pango_font_map_create_context(fontMap_);
            cairo_font_options_t* o = cairo_font_options_create();
            cairo_font_options_set_hint_metrics(o, CAIRO_HINT_METRICS_OFF);
            cairo_font_options_set_hint_style(o, CAIRO_HINT_STYLE_NONE);
            cairo_font_options_set_antialias(o, CAIRO_ANTIALIAS_GRAY);
            pango_cairo_context_set_font_options(context_, o);
            cairo_font_options_destroy(o);
            pango_cairo_context_set_resolution(context_, 96);
#if PANGO_VERSION_CHECK(1, 44, 0)
            // Newer Pango rounds glyph positions to whole pixels by default, which would make the
            // spacing uneven when the chart is zoomed.
            pango_context_set_round_glyph_positions(context_, FALSE);
#endif
        }
        return context_;
    }

public:
    unsigned generation = 0;

private:
    std::unordered_map<std::string, TextEntry> map_;
    std::string key_;
    PangoContext* context_ = nullptr;
    PangoFontMap* fontMap_ = nullptr;
};

// The glyphs are stored from the text's corner, so the origin is moved there and back again
// instead of rewriting each position. The caller sets the colour first.
void showText(cairo_t* cr, const TextEntry& e, Point topLeft) {
    cairo_translate(cr, topLeft.x, topLeft.y);
    for (const auto& r : e.runs) {
        if (r.glyphs.empty()) continue;
        cairo_set_scaled_font(cr, r.font);
        cairo_show_glyphs(cr, r.glyphs.data(), static_cast<int>(r.glyphs.size()));
    }
    cairo_translate(cr, -topLeft.x, -topLeft.y);
}

}  // namespace

// Takes its own reference, given back in the destructor, so the caller may release its own at any
// time. The font options stay set on the context afterwards.
CairoCanvas::CairoCanvas(cairo_t* cr) : cr_(cr) {
    cairo_reference(cr_);
    cairo_font_options_t* o = cairo_font_options_create();
    cairo_font_options_set_hint_metrics(o, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_hint_style(o, CAIRO_HINT_STYLE_NONE);
    cairo_set_font_options(cr_, o);
    cairo_font_options_destroy(o);
}

CairoCanvas::~CairoCanvas() { cairo_destroy(cr_); }

void CairoCanvas::clearTextCache() { TextCache::instance().clear(); }

unsigned CairoCanvas::textGeneration() { return TextCache::instance().generation; }

Size CairoCanvas::measureText(const std::string& text, const TextStyle& style) {
    const TextEntry& e = TextCache::instance().get(text, style);
    return {e.width, e.height};
}

void CairoCanvas::save() { cairo_save(cr_); }
void CairoCanvas::restore() { cairo_restore(cr_); }
void CairoCanvas::translate(double dx, double dy) { cairo_translate(cr_, dx, dy); }
void CairoCanvas::rotate(double radians) { cairo_rotate(cr_, radians); }

// Sets the colour, smoothing and, for strokes, the line. drawSegments reads the width back from
// the context, so it must be set here even when nothing is stroked.
void CairoCanvas::applyPaint(const Paint& paint) {
    setSource(cr_, paint.color);
    cairo_set_antialias(cr_, paint.antiAlias ? CAIRO_ANTIALIAS_DEFAULT : CAIRO_ANTIALIAS_NONE);
    if (paint.style == PaintStyle::stroke) {
        double w = paint.strokeWidth;
        if (w <= 0) {
            // A hairline: one device pixel whatever the transform.
            double ux = 1, uy = 0;
            // One device pixel is turned into user units: at a scale of 4 it gives 0.25. The
            // length of the vector is taken because a rotation spreads it over both axes.
            cairo_device_to_user_distance(cr_, &ux, &uy);
            w = std::hypot(ux, uy);
        }
        cairo_set_line_width(cr_, w);
        cairo_set_line_cap(cr_, paint.cap == StrokeCap::round ? CAIRO_LINE_CAP_ROUND : CAIRO_LINE_CAP_BUTT);
        cairo_set_line_join(cr_, CAIRO_LINE_JOIN_MITER);
    }
}

// Stroking or filling also uses up the path, so nothing is left for the next shape.
void CairoCanvas::finish(const Paint& paint) {
    applyPaint(paint);
    if (paint.style == PaintStyle::stroke)
        cairo_stroke(cr_);
    else
        cairo_fill(cr_);
}

// Round caps need cairo's stroker; a butt-capped line goes the faster way of drawSegments. The
// style is forced to stroke, because filling a bare line paints nothing.
void CairoCanvas::drawLine(Point from, Point to, const Paint& paint) {
    if (paint.cap == StrokeCap::butt) {
        drawSegments({from, to}, paint);
        return;
    }
    cairo_new_path(cr_);
    cairo_move_to(cr_, from.x, from.y);
    cairo_line_to(cr_, to.x, to.y);
    Paint p = paint;
    p.style = PaintStyle::stroke;
    finish(p);
}

void CairoCanvas::drawCircle(Point center, double radius, const Paint& paint) {
    cairo_new_path(cr_);
    cairo_new_sub_path(cr_);
    cairo_arc(cr_, center.x, center.y, radius, 0, 2 * ChartGeometry::kPi);
    cairo_close_path(cr_);
    finish(paint);
}

// Takes the points in pairs, each pair a separate segment, and paints them all as one path. An odd
// last point is ignored.
void CairoCanvas::drawSegments(const std::vector<Point>& points, const Paint& paint) {
    cairo_new_path(cr_);
    Paint p = paint;
    p.style = PaintStyle::stroke;
    if (p.cap == StrokeCap::butt) {
        // Butt-capped segments are rectangles: filling them directly gives
        // the stroke's outline without the (much slower) general stroker.
        applyPaint(p);
        const double half = cairo_get_line_width(cr_) / 2;
        for (std::size_t i = 0; i + 1 < points.size(); i += 2) {
            const Point a = points[i], b = points[i + 1];
            const double len = std::hypot(b.x - a.x, b.y - a.y);
            // No direction can be worked out from a length of 0, and a butt-capped stroke of that
            // length would show nothing either.
            if (len == 0) continue;
            // The offset to each side, at right angles to the segment. From (0, 0) to (10, 0) with
            // a width of 2 it is (0, 1), and the rectangle runs from y = -1 to y = 1.
            const double nx = -(b.y - a.y) / len * half, ny = (b.x - a.x) / len * half;
            cairo_move_to(cr_, a.x + nx, a.y + ny);
            cairo_line_to(cr_, b.x + nx, b.y + ny);
            cairo_line_to(cr_, b.x - nx, b.y - ny);
            cairo_line_to(cr_, a.x - nx, a.y - ny);
            cairo_close_path(cr_);
        }
        // All the rectangles turn the same way, so under this rule crossing segments stay filled;
        // the even-odd rule would leave holes where two overlap.
        cairo_set_fill_rule(cr_, CAIRO_FILL_RULE_WINDING);
        cairo_fill(cr_);
        return;
    }
    for (std::size_t i = 0; i + 1 < points.size(); i += 2) {
        cairo_move_to(cr_, points[i].x, points[i].y);
        cairo_line_to(cr_, points[i + 1].x, points[i + 1].y);
    }
    finish(p);
}

// Adds an arc from the current point to `to`. Without a current point there is nothing to start
// from, and it only moves there.
void CairoCanvas::arcTo(cairo_t* cr, Point to, double r, bool largeArc, bool clockwise) {
    if (!cairo_has_current_point(cr)) {
        cairo_move_to(cr, to.x, to.y);
        return;
    }
    double x0, y0;
    cairo_get_current_point(cr, &x0, &y0);
    // With both ends on one point no single circle is defined, so nothing is added.
    if (x0 == to.x && y0 == to.y) return;
    const auto circle = ChartGeometry::arcCircle({x0, y0}, to, r, largeArc, clockwise);
    if (!circle) {  // a radius of 0: a straight line
        cairo_line_to(cr, to.x, to.y);
        return;
    }
    // In y-down screen space cairo_arc runs clockwise, cairo_arc_negative
    // counter-clockwise.
    const Point c = circle->center;
    // The angles need no ordering: cairo adds or subtracts full turns until the end lies in the
    // direction of travel. From (1, 0) to (0, 1) around the origin they are 0 and 90 degrees, a
    // quarter turn clockwise and three quarters the other way.
    const double a0 = std::atan2(y0 - c.y, x0 - c.x);
    const double a1 = std::atan2(to.y - c.y, to.x - c.x);
    if (clockwise)
        cairo_arc(cr, c.x, c.y, circle->radius, a0, a1);
    else
        cairo_arc_negative(cr, c.x, c.y, circle->radius, a0, a1);
}

// Replays the commands in order on an empty path, as lines and arcs start where the command before
// them ended.
void CairoCanvas::drawPath(const Path& path, const Paint& paint) {
    cairo_new_path(cr_);
    for (const auto& c : path.commands()) {
        switch (c.kind) {
            case PathCommand::Kind::moveTo: cairo_move_to(cr_, c.to.x, c.to.y); break;
            case PathCommand::Kind::lineTo: cairo_line_to(cr_, c.to.x, c.to.y); break;
            case PathCommand::Kind::arcTo: arcTo(cr_, c.to, c.radius, c.largeArc, c.clockwise); break;
            case PathCommand::Kind::close: cairo_close_path(cr_); break;
        }
    }
    finish(paint);
}

// The layout carries no glyphs: drawTextLayout looks them up again, so it stays usable after the
// cache has been cleared.
TextLayout CairoCanvas::layoutText(const std::string& text, const TextStyle& style) {
    const TextEntry& e = TextCache::instance().get(text, style);
    return TextLayout{text, style, e.width, e.height};
}

void CairoCanvas::drawTextLayout(const TextLayout& layout, Point topLeft) {
    const TextEntry& e = TextCache::instance().get(layout.text, layout.style);
    cairo_new_path(cr_);
    // An earlier shape may have turned smoothing off on this context.
    cairo_set_antialias(cr_, CAIRO_ANTIALIAS_DEFAULT);
    // Shadows come first so that the text lies over them. They reuse its glyphs, with only the
    // colour and the position changed.
    for (const auto& s : layout.style.shadows) {
        setSource(cr_, s.color);
        showText(cr_, e, {topLeft.x + s.offset.x, topLeft.y + s.offset.y});
    }
    setSource(cr_, layout.style.color);
    showText(cr_, e, topLeft);
}

}  // namespace nb

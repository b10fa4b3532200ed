/*
 * Paints a progress ring with cairo and a percentage with Pango in its middle. A changed fraction
 * or a new theme only queues a redraw; on_draw then works everything out again from fraction_, the
 * theme and the allocated size.
 */
#include "ui/widgets/circular_progress.h"

#include <algorithm>
#include <cmath>

#include "ui/guard.h"
#include "ui/themes/theme_mode_service.h"

namespace nb {

CircularProgress::CircularProgress(int size) {
    set_name("circular-progress");
    set_size_request(size, size);
    themeChanges_ = RefreshOn::follow("circular progress", [this] { queue_draw(); }, RefreshOn::THEME);
}

void CircularProgress::setFraction(double fraction) {
    // NaN and the infinities become 0, so fraction_ stays within 0 to 1 and the comparison below
    // works; NaN would differ even from itself.
    fraction = std::clamp(std::isfinite(fraction) ? fraction : 0.0, 0.0, 1.0);
    if (fraction == fraction_) return;
    fraction_ = fraction;
    queue_draw();
}

std::string CircularProgress::text() const { return std::to_string(std::lround(fraction_ * 100)) + "%"; }

bool CircularProgress::on_draw(const Cairo::RefPtr<Cairo::Context>& cr) {
    guard("progress", [&] {
        const ThemeData& t = ThemeModeService::theme();
        const double w = get_allocated_width(), h = get_allocated_height();
        // The stroke is centred on the radius and needs half its width outside it. At 72 by 72, r
        // is 36 - 5 = 31.
        const double line = 5, r = std::min(w, h) / 2 - line;
        const double cx = w / 2, cy = h / 2;
        auto colour = [&](Argb c, double alpha) {
            cr->set_source_rgba(ColorExtension::red(c) / 255.0, ColorExtension::green(c) / 255.0,
                                ColorExtension::blue(c) / 255.0, alpha);
        };
        cr->set_line_width(line);
        colour(t.primary, 0.2);
        cr->arc(cx, cy, r, 0, 2 * M_PI);
        cr->stroke();
        if (fraction_ > 0) {
            colour(t.primary, 1);
            cr->set_line_cap(Cairo::LINE_CAP_ROUND);
            // Cairo's angle 0 points right and angles grow clockwise here, so -π/2 is the top; a
            // fraction of 0.25 ends at 0.
            cr->arc(cx, cy, r, -M_PI / 2, -M_PI / 2 + 2 * M_PI * fraction_);
            cr->stroke();
        }
        auto layout = create_pango_layout(text());
        Pango::FontDescription font(t.fontFamily);
        font.set_absolute_size(std::max(10.0, r * 0.55) * PANGO_SCALE);
        font.set_weight(Pango::WEIGHT_SEMIBOLD);
        layout->set_font_description(font);
        int tw = 0, th = 0;
        layout->get_pixel_size(tw, th);
        colour(t.primary, 1);
        cr->move_to(cx - tw / 2.0, cy - th / 2.0);
        layout->show_in_cairo_context(cr);
    });
    return true;
}

}  // namespace nb

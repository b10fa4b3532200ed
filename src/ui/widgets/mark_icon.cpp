/*
 * Paints a small mark from plain Cairo paths, centred in whatever area the widget gets and scaled
 * from one size value. The constructor only stores the shape, colour and size and asks for a
 * square of that size; on_draw does all the painting.
 */
#include "ui/widgets/mark_icon.h"

#include <cmath>

#include "ui/guard.h"

namespace nb {

MarkIcon::MarkIcon(MarkIconShape shape, Argb colour, int size) : shape_(shape), colour_(colour), size_(size) {
    set_size_request(size, size);
    set_halign(Gtk::ALIGN_CENTER);
    set_valign(Gtk::ALIGN_CENTER);
}

bool MarkIcon::on_draw(const Cairo::RefPtr<Cairo::Context>& cr) {
    guard("mark", [&] {
        const double s = size_;
        const double x0 = (get_allocated_width() - s) / 2, y0 = (get_allocated_height() - s) / 2;
        cr->translate(x0, y0);
        cr->set_source_rgba(ColorExtension::red(colour_) / 255.0, ColorExtension::green(colour_) / 255.0,
                            ColorExtension::blue(colour_) / 255.0, ColorExtension::alpha(colour_) / 255.0);
        // An eleventh of the size, but at least 1.5 pixels: size 22 gives 2, while size 11 would
        // give 1 and is raised to 1.5.
        const double line = std::max(1.5, s / 11);
        cr->set_line_width(line);
        cr->set_line_cap(Cairo::LINE_CAP_ROUND);
        cr->set_line_join(Cairo::LINE_JOIN_ROUND);
        auto check = [&] {
            cr->move_to(s * 0.28, s * 0.52);
            cr->line_to(s * 0.44, s * 0.67);
            cr->line_to(s * 0.73, s * 0.36);
        };
        switch (shape_) {
            case MarkIconShape::filledCheck:
                cr->arc(s / 2, s / 2, s / 2 - 1, 0, 2 * M_PI);
                cr->fill();
                // The fill has used up the disc's path, so the check is stroked alone, in white
                // whatever the colour is.
                cr->set_source_rgb(1, 1, 1);
                check();
                cr->stroke();
                break;
            case MarkIconShape::outlinedCheck:
                // The radius gives up half the stroke, so that the ring's outer edge stays half a
                // pixel inside the square: at size 22 it is 11 - 1 - 0.5 = 9.5.
                cr->arc(s / 2, s / 2, s / 2 - line / 2 - 0.5, 0, 2 * M_PI);
                cr->stroke();
                check();
                cr->stroke();
                break;
            case MarkIconShape::house:
                cr->move_to(s * 0.5, s * 0.1);
                cr->line_to(s * 0.92, s * 0.48);
                cr->line_to(s * 0.8, s * 0.48);
                cr->line_to(s * 0.8, s * 0.9);
                cr->line_to(s * 0.2, s * 0.9);
                cr->line_to(s * 0.2, s * 0.48);
                cr->line_to(s * 0.08, s * 0.48);
                cr->close_path();
                cr->fill();
                break;
        }
    });
    return true;
}

}  // namespace nb

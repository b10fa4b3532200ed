/*
 * Draws a column of three buttons on top of a chart, with the chart blurred behind them. The flags
 * for the selected buttons sit in selection_, which is shared by pointer: press hands them to the
 * model, and refresh turns them into style classes. on_draw copies the pixels already on the
 * target, blurs the copy, paints it back in a rounded shape and then lets the base class draw the
 * buttons over it.
 */
#include "ui/widgets/synastry_switcher.h"

#include <cmath>

#include "controllers/synastry_model.h"
#include "extensions/blur.h"
#include "ui/guard.h"

namespace nb {
namespace {

constexpr int BUTTON_WIDTH = 80, BUTTON_HEIGHT = 32, RADIUS = 5;

// Goes clockwise from the top right corner; cairo joins the arcs with the straight sides. The new
// sub path keeps a line from being drawn from an earlier current point.
void roundedRect(cairo_t* c, double x, double y, double w, double h, double r) {
    cairo_new_sub_path(c);
    cairo_arc(c, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(c, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(c, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(c, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(c);
}

}  // namespace

SynastrySwitcher::SynastrySwitcher(std::shared_ptr<Flags> selection) : selection_(std::move(selection)) {
    set_name("synastry-switcher");
    // Without a window of its own the box draws on the surface of what lies behind it, which is
    // how on_draw finds the chart's pixels there.
    set_visible_window(false);
    set_halign(Gtk::ALIGN_END);
    set_valign(Gtk::ALIGN_START);
    set_margin_top(70);
    set_margin_end(10);
    set_app_paintable(true);
    column_.get_style_context()->add_class("nb-synastry-switcher");
    for (int i = 0; i < 3; ++i) {
        Gtk::Button& b = buttons_[i];
        b.set_name("synastry-switch-" + std::to_string(i));
        b.set_size_request(BUTTON_WIDTH, BUTTON_HEIGHT);
        b.set_focus_on_click(false);
        b.get_style_context()->add_class("nb-synastry-switch");
        labels_[i].set_ellipsize(Pango::ELLIPSIZE_END);
        // Together with the ellipsis this keeps a long label from widening its button; hexpand
        // then gives the label the room there is.
        labels_[i].set_max_width_chars(1);
        labels_[i].set_hexpand(true);
        b.add(labels_[i]);
        b.signal_clicked().connect(guarded("synastry switcher", [this, i] { press(i); }));
        column_.pack_start(b, Gtk::PACK_SHRINK);
    }
    add(column_);
    show_all_children();
    // This reads through selection_, so the constructor must be given a selection that is not
    // null.
    refresh();
}

void SynastrySwitcher::refresh() {
    const auto labels = SynastrySwitcherModel::labels();
    for (int i = 0; i < 3; ++i) {
        labels_[i].set_text(labels[i]);
        buttons_[i].set_tooltip_text(labels[i]);
        auto style = buttons_[i].get_style_context();
        if ((*selection_)[i]) {
            style->add_class("nb-synastry-switch-selected");
        } else {
            style->remove_class("nb-synastry-switch-selected");
        }
    }
}

void SynastrySwitcher::press(int index) {
    SynastrySwitcherModel::press(index, *selection_);
    // The model gets the whole selection and not one flag, so all three buttons are brought up to
    // date.
    refresh();
}

bool SynastrySwitcher::on_draw(const Cairo::RefPtr<Cairo::Context>& cr) {
    guard("synastry switcher blur", [&] {
        // What the chart drew under the buttons, blurred in place. The area is
        // small (three buttons), so this is done at each redraw of the chart.
        cairo_t* c = cr->cobj();
        cairo_surface_t* target = cairo_get_target(c);
        const int w = get_allocated_width(), h = get_allocated_height();
        double dx = 0, dy = 0;
        // The transform of the widget's own origin tells where it lies on the target surface.
        cairo_user_to_device(c, &dx, &dy);
        double sx = 1, sy = 1;
        cairo_surface_get_device_scale(target, &sx, &sy);
        // Device pixels, rounded up so a fraction at the edge isn't lost: 97 at a scale of 1.5
        // gives 146.
        const int pw = static_cast<int>(std::ceil(w * sx)), ph = static_cast<int>(std::ceil(h * sy));
        // This leaves just the blur; the base class still draws below.
        if (pw <= 0 || ph <= 0) return;
        cairo_surface_t* copy = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pw, ph);
        // Both surfaces carry their own device scale and offset, so the copy is
        // made and put back in logical coordinates.
        cairo_surface_set_device_scale(copy, sx, sy);
        cairo_t* cc = cairo_create(copy);
        // The shift brings the widget's corner to 0, 0 of the copy: with an origin of 300, 70 the
        // target is placed at -300, -70.
        cairo_set_source_surface(cc, target, -dx, -dy);
        cairo_paint(cc);
        cairo_destroy(cc);
        // Cairo must finish its drawing before the bytes are changed directly, and be told
        // afterwards with mark_dirty.
        cairo_surface_flush(copy);
        // The blur works on device pixels, so sigma grows with the scale to look equally wide on a
        // dense screen.
        Blur::gaussian(cairo_image_surface_get_data(copy), pw, ph, cairo_image_surface_get_stride(copy),
                       BLUR_SIGMA * sx);
        cairo_surface_mark_dirty(copy);
        // Without the save and restore the rounded clip would also cut the buttons drawn
        // afterwards.
        cairo_save(c);
        roundedRect(c, 0, 0, w, h, RADIUS);
        cairo_clip(c);
        cairo_set_source_surface(c, copy, 0, 0);
        cairo_paint(c);
        cairo_restore(c);
        cairo_surface_destroy(copy);
    });
    return Gtk::EventBox::on_draw(cr);
}

}  // namespace nb

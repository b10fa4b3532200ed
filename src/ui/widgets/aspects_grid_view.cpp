/*
 * Places a painter's grid in the widget and maps between widget and grid coordinates.
 * fittedScale(), zoom_ and pan_ together define one mapping, which drawing, tooltips and zooming
 * share, so a change to one part has to hold for all three. Wheel and drag events alter zoom_ and
 * pan_ and queue a redraw.
 */
#include "ui/widgets/aspects_grid_view.h"

#include <gtkmm/tooltip.h>

#include <algorithm>

#include "ui/guard.h"
#include "ui/painters/cairo_canvas.h"

namespace nb {

AspectsGridView::AspectsGridView() {
    set_name("aspects-grid");
    add_events(Gdk::SCROLL_MASK | Gdk::SMOOTH_SCROLL_MASK | Gdk::BUTTON_PRESS_MASK | Gdk::BUTTON_RELEASE_MASK |
               Gdk::POINTER_MOTION_MASK);
    set_has_tooltip(true);
    signal_query_tooltip().connect(
        [this](int x, int y, bool, const Glib::RefPtr<Gtk::Tooltip>& tooltip) {
            return guard("grid tooltip", false, [&] {
                const std::string markup = tooltipAt({double(x), double(y)});
                if (markup.empty()) return false;
                tooltip->set_markup(markup);
                return true;
            });
        },
        false);
}

void AspectsGridView::setPainter(std::shared_ptr<AspectGridPainter> painter) {
    painter_ = std::move(painter);
    queue_draw();
}

// An 800 by 600 grid in a 400 by 600 widget gives min(1, 0.5, 1) = 0.5. Without a painter or a
// positive size the answer is 1, which keeps the divisions in toGrid() away from zero.
double AspectsGridView::fittedScale() const {
    if (!painter_) return 1;
    const Size s = painter_->size();
    const double w = get_allocated_width(), h = get_allocated_height();
    if (s.width <= 0 || s.height <= 0 || w <= 0 || h <= 0) return 1;
    return std::min({1.0, w / s.width, h / s.height});
}

double AspectsGridView::scale() const { return fittedScale() * zoom_; }

// Centred by the fitted width without zoom_, so zooming does not move the origin by itself;
// zoomAbout() makes up for the shift through pan_.
Point AspectsGridView::origin() const {
    const double width = painter_ ? painter_->size().width * fittedScale() : 0;
    return {(get_allocated_width() - width) / 2 + pan_.x, pan_.y};
}

Point AspectsGridView::toGrid(Point view) const {
    const Point o = origin();
    return {(view.x - o.x) / scale(), (view.y - o.y) / scale()};
}

Point AspectsGridView::toView(Point grid) const {
    const Point o = origin();
    return {o.x + grid.x * scale(), o.y + grid.y * scale()};
}

void AspectsGridView::zoomAbout(Point view, double factor) {
    const double next = std::clamp(zoom_ * factor, MIN_ZOOM, MAX_ZOOM);
    // At a limit nothing changes: 2.4 * 1.1 = 2.64 is clamped to 2.5, and the next step in returns
    // here.
    if (next == zoom_) return;
    // Keep the grid point under the pointer in place.
    const Point g = toGrid(view);
    // toGrid() above needs the old zoom and toView() below the new one, so the assignment has to
    // stand between them.
    zoom_ = next;
    const Point after = toView(g);
    pan_.x += view.x - after.x;
    pan_.y += view.y - after.y;
    queue_draw();
}

std::string AspectsGridView::tooltipAt(Point view) const {
    if (!painter_) return {};
    const AspectGridCell* c = painter_->cellAt(toGrid(view));
    if (!c || c->kind != AspectGridCell::Kind::label || !c->body) return {};
    return AspectGridPainter::labelTooltip(*c->body);
}

bool AspectsGridView::on_draw(const Cairo::RefPtr<Cairo::Context>& cr) {
    return guard("aspects grid draw", true, [&] {
        if (!painter_) return true;
        const Point o = origin();
        cr->save();
        cr->translate(o.x, o.y);
        cr->scale(scale(), scale());
        {
            CairoCanvas canvas(cr->cobj());
            painter_->paint(canvas);
        }
        cr->restore();
        return true;
    });
}

bool AspectsGridView::on_scroll_event(GdkEventScroll* e) {
    return guard("grid zoom", true, [&] {
        double dy = 0;
        if (e->direction == GDK_SCROLL_UP) dy = -1;
        if (e->direction == GDK_SCROLL_DOWN) dy = 1;
        if (e->direction == GDK_SCROLL_SMOOTH) dy = e->delta_y;
        // Smooth scrolling counts by its sign only. The two factors are inverses, so a step in and
        // a step out cancel between the limits.
        if (dy != 0) zoomAbout({e->x, e->y}, dy < 0 ? 1.1 : 1 / 1.1);
        return true;
    });
}

bool AspectsGridView::on_button_press_event(GdkEventButton* e) {
    if (e->button == 1 && e->type == GDK_BUTTON_PRESS) {
        dragging_ = true;
        dragFrom_ = {e->x, e->y};
    }
    return true;
}

bool AspectsGridView::on_button_release_event(GdkEventButton*) {
    dragging_ = false;
    return true;
}

bool AspectsGridView::on_motion_notify_event(GdkEventMotion* e) {
    if (!dragging_) return false;
    pan_.x += e->x - dragFrom_.x;
    pan_.y += e->y - dragFrom_.y;
    // The pan adds the movement since the last event, so the reference point moves along.
    dragFrom_ = {e->x, e->y};
    queue_draw();
    return true;
}

}  // namespace nb

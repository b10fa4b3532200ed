/*
 * Flows visible children from left to right and starts a new line where the width runs out.
 * layout() does the arithmetic for both phases of GTK's sizing: the height request uses its total,
 * and on_size_allocate() its positions, so the two agree for the same width. The order of
 * children_ is the order on screen, and changes to the list or to the centring queue a new layout.
 */
#include "ui/widgets/wrap_box.h"

#include <algorithm>

namespace nb {

WrapBox::WrapBox(int spacing, int lineSpacing) : spacing_(spacing), lineSpacing_(lineSpacing) {
    set_has_window(false);
    set_redraw_on_allocate(false);
}

WrapBox::~WrapBox() {
    // Managed children go with the box.
    while (!children_.empty()) {
        // Taken off the list before unparent(), which may destroy the widget, so the list holds no
        // dead pointer.
        Gtk::Widget* w = children_.back();
        children_.pop_back();
        w->unparent();
    }
}

void WrapBox::append(Gtk::Widget& child) { add(child); }

void WrapBox::setCentred(bool centred) {
    if (centred == centred_) return;
    centred_ = centred;
    queue_resize();
}

void WrapBox::clear() {
    while (!children_.empty()) remove(*children_.front());
}

void WrapBox::on_add(Gtk::Widget* child) {
    if (!child) return;
    children_.push_back(child);
    child->set_parent(*this);
    queue_resize();
}

void WrapBox::on_remove(Gtk::Widget* child) {
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end()) return;
    // Read before unparent(), after which the child may be gone.
    const bool visible = child->get_visible();
    children_.erase(it);
    child->unparent();
    if (visible) queue_resize();
}

void WrapBox::forall_vfunc(gboolean, GtkCallback callback, gpointer data) {
    // A callback may remove its child, which would change children_ during the loop.
    const auto copy = children_;
    for (Gtk::Widget* w : copy) callback(w->gobj(), data);
}

GType WrapBox::child_type_vfunc() const { return Gtk::Widget::get_type(); }

Gtk::SizeRequestMode WrapBox::get_request_mode_vfunc() const { return Gtk::SIZE_REQUEST_HEIGHT_FOR_WIDTH; }

// The minimum is the widest single child, one to a line; the natural width puts all on one line.
// Children of 40/60 and 30/50 with spacing 8 give 40 and 118.
void WrapBox::get_preferred_width_vfunc(int& minimum, int& natural) const {
    minimum = natural = 0;
    bool first = true;
    for (Gtk::Widget* w : children_) {
        if (!w->get_visible()) continue;
        int min = 0, nat = 0;
        w->get_preferred_width(min, nat);
        minimum = std::max(minimum, min);
        natural += nat + (first ? 0 : spacing_);
        first = false;
    }
}

void WrapBox::get_preferred_height_for_width_vfunc(int width, int& minimum, int& natural) const {
    int height = 0, lines = 0;
    layout(width, height, lines);
    minimum = natural = height;
}

void WrapBox::get_preferred_height_vfunc(int& minimum, int& natural) const {
    // Without a width: as tall as at the least width.
    int minWidth = 0, natWidth = 0;
    get_preferred_width_vfunc(minWidth, natWidth);
    get_preferred_height_for_width_vfunc(minWidth, minimum, natural);
}

void WrapBox::get_preferred_width_for_height_vfunc(int, int& minimum, int& natural) const {
    get_preferred_width_vfunc(minimum, natural);
}

// With width 200, spacings of 8 and children 90, 80 and 60 wide, the second ends at 178 and the
// third would end at 246, so it opens a second line. If they are 20, 30 and 24 high, that line
// starts at y 38 and the total is 62.
std::vector<WrapBox::Placed> WrapBox::layout(int width, int& height, int& lines) const {
    std::vector<Placed> out;
    int x = 0, y = 0, lineHeight = 0;
    std::size_t lineStart = 0;
    lines = 0;
    // x still includes the spacing after the last child, so the line's real width is x - spacing_:
    // a line of 178 in 200 moves right by 11 when centred.
    auto endLine = [&] {
        // Centre the line's children in its height (and the line in the width).
        const int shift = centred_ && out.size() > lineStart ? std::max(0, (width - (x - spacing_)) / 2) : 0;
        for (std::size_t k = lineStart; k < out.size(); ++k) {
            out[k].y = y + (lineHeight - out[k].height) / 2;
            out[k].x += shift;
        }
        y += lineHeight + lineSpacing_;
        ++lines;
        lineStart = out.size();
        x = 0;
        lineHeight = 0;
    };
    for (Gtk::Widget* w : children_) {
        if (!w->get_visible()) continue;
        int minW = 0, natW = 0;
        w->get_preferred_width(minW, natW);
        // A child shrinks to the width but not below its minimum: 120/300 gets 200 in a width of
        // 200, and 120 in a width of 100.
        const int cw = std::min(natW, std::max(minW, width));
        int minH = 0, natH = 0;
        w->get_preferred_height_for_width(cw, minH, natH);
        // The test for x > 0 keeps a child wider than the whole box from leaving an empty line
        // before it.
        if (x > 0 && x + cw > width) endLine();
        out.push_back({w, x, y, cw, natH});
        x += cw + spacing_;
        lineHeight = std::max(lineHeight, natH);
    }
    if (out.size() > lineStart) endLine();
    // Takes off the line spacing added after the last line; without visible children the height is
    // 0.
    height = lines > 0 ? y - lineSpacing_ : 0;
    return out;
}

void WrapBox::on_size_allocate(Gtk::Allocation& allocation) {
    set_allocation(allocation);
    int height = 0;
    const auto placed = layout(allocation.get_width(), height, lines_);
    for (const auto& p : placed) {
        Gtk::Allocation a(allocation.get_x() + p.x, allocation.get_y() + p.y, p.width, p.height);
        p.widget->size_allocate(a);
    }
}

}  // namespace nb

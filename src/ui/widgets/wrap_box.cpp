// The wrapping row of chips.
#include "ui/widgets/wrap_box.h"

#include <algorithm>

namespace nb {

WrapBox::WrapBox(int spacing, int lineSpacing) : spacing_(spacing), lineSpacing_(lineSpacing) {
    set_has_window(false);
    set_redraw_on_allocate(false);
}

WrapBox::~WrapBox() {
    // Managed children go with the container; others are only let go.
    while (!children_.empty()) remove(*children_.front());
}

void WrapBox::append(Gtk::Widget& child) { add(child); }

void WrapBox::clear() {
    while (!children_.empty()) remove(*children_.front());
}

GType WrapBox::child_type_vfunc() const { return Gtk::Widget::get_type(); }

void WrapBox::on_add(Gtk::Widget* child) {
    children_.push_back(child);
    child->set_parent(*this);
    queue_resize();
}

void WrapBox::on_remove(Gtk::Widget* child) {
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end()) return;
    const bool visible = child->get_visible();
    children_.erase(it);
    child->unparent();
    if (visible) queue_resize();
}

void WrapBox::forall_vfunc(gboolean, GtkCallback callback, gpointer data) {
    // A callback may remove the child it is given.
    const std::vector<Gtk::Widget*> copy = children_;
    for (Gtk::Widget* child : copy) callback(child->gobj(), data);
}

Gtk::SizeRequestMode WrapBox::get_request_mode_vfunc() const { return Gtk::SIZE_REQUEST_HEIGHT_FOR_WIDTH; }

void WrapBox::get_preferred_width_vfunc(int& minimum, int& natural) const {
    minimum = 0;
    natural = 0;
    int visible = 0;
    for (Gtk::Widget* child : children_) {
        if (!child->get_visible()) continue;
        int cmin = 0, cnat = 0;
        child->get_preferred_width(cmin, cnat);
        minimum = std::max(minimum, cmin);
        natural += cnat + (visible++ ? spacing_ : 0);
    }
}

int WrapBox::layout(int width, std::vector<Gtk::Allocation>* places) const {
    int x = 0, y = 0, lineHeight = 0;
    bool lineEmpty = true;
    std::vector<std::size_t> line;
    for (Gtk::Widget* child : children_) {
        if (!child->get_visible()) {
            if (places) places->push_back(Gtk::Allocation(0, 0, 0, 0));
            continue;
        }
        int cmin = 0, cnat = 0;
        child->get_preferred_width(cmin, cnat);
        const int w = std::min(cnat, std::max(cmin, width));
        if (!lineEmpty && x + spacing_ + w > width) {
            y += lineHeight + lineSpacing_;
            x = 0;
            lineHeight = 0;
            lineEmpty = true;
        }
        if (!lineEmpty) x += spacing_;
        int hmin = 0, hnat = 0;
        child->get_preferred_height_for_width(w, hmin, hnat);
        if (places) places->push_back(Gtk::Allocation(x, y, w, hnat));
        lineHeight = std::max(lineHeight, hnat);
        x += w;
        lineEmpty = false;
    }
    return lineEmpty && y == 0 ? 0 : y + lineHeight;
}

void WrapBox::get_preferred_height_for_width_vfunc(int width, int& minimum, int& natural) const {
    minimum = natural = layout(width, nullptr);
}

void WrapBox::get_preferred_height_vfunc(int& minimum, int& natural) const {
    int wmin = 0, wnat = 0;
    get_preferred_width_vfunc(wmin, wnat);
    get_preferred_height_for_width_vfunc(wmin, minimum, natural);
}

void WrapBox::get_preferred_width_for_height_vfunc(int, int& minimum, int& natural) const {
    get_preferred_width_vfunc(minimum, natural);
}

void WrapBox::on_size_allocate(Gtk::Allocation& allocation) {
    set_allocation(allocation);
    std::vector<Gtk::Allocation> places;
    layout(allocation.get_width(), &places);
    for (std::size_t i = 0; i < children_.size() && i < places.size(); ++i) {
        if (!children_[i]->get_visible()) continue;
        Gtk::Allocation a = places[i];
        a.set_x(a.get_x() + allocation.get_x());
        a.set_y(a.get_y() + allocation.get_y());
        children_[i]->size_allocate(a);
    }
}

}  // namespace nb

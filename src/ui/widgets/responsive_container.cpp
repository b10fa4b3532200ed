/*
 * Measures and places a single child in a centred column whose width contentWidth() derives from
 * the space. The height request and on_size_allocate() use the same width rule, so that wrapping
 * content is measured at the width it later gets. A hidden or absent child leaves just the padding
 * as the request.
 */
#include "ui/widgets/responsive_container.h"

#include <algorithm>
#include <cmath>

#include "controllers/widths.h"

namespace nb {

ResponsiveContainer::ResponsiveContainer(Gtk::Widget& content, Padding padding) : padding_(padding) {
    set_has_window(false);
    get_style_context()->add_class("nb-responsive");
    add(content);
    content.show();
}

double ResponsiveContainer::contentWidth(double width) { return Widths::responsiveContentWidth(width); }

void ResponsiveContainer::get_preferred_width_vfunc(int& minimum, int& natural) const {
    minimum = natural = padding_.left + padding_.right;
    if (const Gtk::Widget* child = get_child(); child && child->get_visible()) {
        int m = 0, n = 0;
        child->get_preferred_width(m, n);
        minimum += m;
        natural += n;
    }
}

void ResponsiveContainer::get_preferred_height_for_width_vfunc(int width, int& minimum, int& natural) const {
    minimum = natural = padding_.top + padding_.bottom;
    if (const Gtk::Widget* child = get_child(); child && child->get_visible()) {
        // In a space 1000 wide the box is 850, and with 10 of padding on either side the child is
        // measured at 830. Spaces narrower than the padding give 0, not a negative width.
        const int inner = std::max(0, static_cast<int>(std::floor(contentWidth(width))) - padding_.left - padding_.right);
        int m = 0, n = 0;
        child->get_preferred_height_for_width(inner, m, n);
        minimum += m;
        natural += n;
    }
}

void ResponsiveContainer::get_preferred_height_vfunc(int& minimum, int& natural) const {
    minimum = natural = padding_.top + padding_.bottom;
    if (const Gtk::Widget* child = get_child(); child && child->get_visible()) {
        int m = 0, n = 0;
        child->get_preferred_height(m, n);
        minimum += m;
        natural += n;
    }
}

void ResponsiveContainer::on_size_allocate(Gtk::Allocation& allocation) {
    set_allocation(allocation);
    Gtk::Widget* child = get_child();
    if (!child || !child->get_visible()) return;
    const int W = allocation.get_width();
    const int box = static_cast<int>(std::floor(contentWidth(W)));
    int m = 0, n = 0;
    child->get_preferred_width(m, n);
    // The child never gets less than its minimum width, even if it then runs past the box on the
    // right. At 1000 wide with 10 of padding, x is 75 + 10 from the left edge.
    const int inner = std::max({box - padding_.left - padding_.right, m, 1});
    const int x = allocation.get_x() + std::max(0, (W - box) / 2) + padding_.left;
    Gtk::Allocation a(x, allocation.get_y() + padding_.top, inner,
                      std::max(1, allocation.get_height() - padding_.top - padding_.bottom));
    child->size_allocate(a);
}

}  // namespace nb

/*
 * Supplies the common set-up of the card tables and a container that limits the width of its
 * child. make and framed belong together: the first gives a table its grid style class, the second
 * marks the row and cells where the inner lines end. MaxWidthBox applies one limit both when
 * measuring and when allocating, so the height it requests fits the width it hands out.
 */
#include "ui/pages/tables/table_grid.h"

#include <algorithm>

namespace nb::TableGrid {

DataTable* make(std::vector<DataColumn> columns, bool heading) {
    auto* table = Gtk::manage(new DataTable(std::move(columns), {.frozenFirstColumn = false,
                                                                 .frozenHeading = heading,
                                                                 .scrollsVertically = false,
                                                                 .headingHeight = 36,
                                                                 .ellipsize = false}));
    table->get_style_context()->add_class("nb-grid-table");
    return table;
}

// Call it on the complete list, since a row appended later would leave the last-row mark in the
// middle. An empty list comes back empty, and a row without cells gets no column mark.
std::vector<DataRow> framed(std::vector<DataRow> rows) {
    for (std::size_t r = 0; r < rows.size(); ++r) {
        if (r + 1 == rows.size()) rows[r].classes.push_back("nb-last-row");
        if (!rows[r].cells.empty()) rows[r].cells.back().withClass("nb-last-column");
    }
    return rows;
}

}  // namespace nb::TableGrid

namespace nb {

MaxWidthBox::MaxWidthBox(Gtk::Widget& child, int maxWidth) : maxWidth_(maxWidth) {
    set_has_window(false);
    add(child);
    child.show();
}

void MaxWidthBox::get_preferred_width_vfunc(int& minimum, int& natural) const {
    minimum = natural = 0;
    if (const Gtk::Widget* child = get_child(); child && child->get_visible()) {
        child->get_preferred_width(minimum, natural);
        // The limit yields to the child's minimum: with a limit of 950, a natural width of 1200
        // becomes 950, but a minimum of 1000 gives 1000.
        natural = std::max(minimum, std::min(natural, maxWidth_));
    }
}

void MaxWidthBox::get_preferred_height_vfunc(int& minimum, int& natural) const {
    minimum = natural = 0;
    if (const Gtk::Widget* child = get_child(); child && child->get_visible()) child->get_preferred_height(minimum, natural);
}

// The child is measured at the capped width because it will be laid out at that width; measured at
// the full 1200 under a limit of 950, wrapping text could report too little height.
void MaxWidthBox::get_preferred_height_for_width_vfunc(int width, int& minimum, int& natural) const {
    minimum = natural = 0;
    if (const Gtk::Widget* child = get_child(); child && child->get_visible())
        child->get_preferred_height_for_width(std::min(width, maxWidth_), minimum, natural);
}

void MaxWidthBox::on_size_allocate(Gtk::Allocation& allocation) {
    set_allocation(allocation);
    Gtk::Widget* child = get_child();
    if (!child || !child->get_visible()) return;
    int m = 0, n = 0;
    child->get_preferred_width(m, n);
    const int width = std::max(m, std::min(allocation.get_width(), maxWidth_));
    // The box has no window of its own, so the child's position starts from the box's own x and y.
    // With 1200 available and a limit of 950 the offset is 125. If the child's minimum exceeds the
    // space, the offset is held at 0 and the child runs over the end instead of starting before
    // the box.
    Gtk::Allocation a(allocation.get_x() + std::max(0, (allocation.get_width() - width) / 2), allocation.get_y(), width,
                      allocation.get_height());
    child->size_allocate(a);
}

}  // namespace nb

#pragma once
// The small card tables of the analysis tables: a data table without a
// heading row or frozen column, as tall as its rows (the pane scrolls), with
// thin lines between its rows and columns and none around it.
#include <gtkmm/bin.h>

#include <vector>

#include "ui/widgets/data_table.h"

namespace nb::TableGrid {

// A data table for a card: no heading row (unless `heading`), no frozen
// column, no scrolling of its own, texts never cut.
DataTable* make(std::vector<DataColumn> columns, bool heading = false);
// The rows with the classes that end the inner lines at the last row and
// column.
std::vector<DataRow> framed(std::vector<DataRow> rows);

}  // namespace nb::TableGrid

namespace nb {

// Gives its child the whole width up to `maxWidth`, centred in wider spaces.
class MaxWidthBox : public Gtk::Bin {
public:
    MaxWidthBox(Gtk::Widget& child, int maxWidth);

protected:
    Gtk::SizeRequestMode get_request_mode_vfunc() const override { return Gtk::SIZE_REQUEST_HEIGHT_FOR_WIDTH; }
    void get_preferred_width_vfunc(int& minimum, int& natural) const override;
    void get_preferred_height_vfunc(int& minimum, int& natural) const override;
    void get_preferred_height_for_width_vfunc(int width, int& minimum, int& natural) const override;
    void on_size_allocate(Gtk::Allocation& allocation) override;

private:
    int maxWidth_;
};

}  // namespace nb

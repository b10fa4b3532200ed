#pragma once
// Keeps its content from spreading over very wide spaces: the content gets
// the whole width up to 900, then 85 % of it, at most 1280
// (Widths::responsiveContentWidth), inside the given padding, at the top
// centre of the space.
#include <gtkmm/bin.h>

namespace nb {

struct Padding {
    int left = 0, top = 0, right = 0, bottom = 0;
};

class ResponsiveContainer : public Gtk::Bin {
public:
    explicit ResponsiveContainer(Gtk::Widget& content, Padding padding = {});
    // The width the content gets in a space `width` wide (padding included).
    static double contentWidth(double width);
    const Padding& padding() const { return padding_; }

protected:
    Gtk::SizeRequestMode get_request_mode_vfunc() const override { return Gtk::SIZE_REQUEST_HEIGHT_FOR_WIDTH; }
    void get_preferred_width_vfunc(int& minimum, int& natural) const override;
    void get_preferred_height_vfunc(int& minimum, int& natural) const override;
    void get_preferred_height_for_width_vfunc(int width, int& minimum, int& natural) const override;
    void on_size_allocate(Gtk::Allocation& allocation) override;

private:
    Padding padding_;
};

}  // namespace nb

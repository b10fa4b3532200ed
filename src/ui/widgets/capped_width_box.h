#pragma once
// A box that is as wide as its parent offers, but never wider than its
// limit: centred in a wider space, shrinking with a narrower one.
#include <gtkmm/box.h>

namespace nb {

class CappedWidthBox : public Gtk::Box {
public:
    CappedWidthBox(int maxWidth, Gtk::Orientation orientation = Gtk::ORIENTATION_VERTICAL, int spacing = 0)
        : Gtk::Box(orientation, spacing), maxWidth_(maxWidth) {
        set_halign(Gtk::ALIGN_CENTER);
    }
    void setMaxWidth(int maxWidth) {
        maxWidth_ = maxWidth;
        queue_resize();
    }

protected:
    void get_preferred_width_vfunc(int& minimum, int& natural) const override {
        Gtk::Box::get_preferred_width_vfunc(minimum, natural);
        natural = std::max(minimum, maxWidth_);
    }

private:
    int maxWidth_;
};

}  // namespace nb

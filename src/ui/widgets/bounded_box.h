#pragma once
// A box whose natural size is the space it is offered, up to a maximum,
// while its minimum stays that of its content: a dialog's content fills the
// window up to its largest size and still shrinks with the window.
#include <gtkmm/box.h>

namespace nb {

class BoundedBox : public Gtk::Box {
public:
    BoundedBox() : Gtk::Box(Gtk::ORIENTATION_VERTICAL, 0) {}

    // The space offered (the window's, less the dialog's margins) and the
    // largest size.
    void setSpace(int width, int height, int maxWidth, int maxHeight);

protected:
    void get_preferred_width_vfunc(int& minimum, int& natural) const override;
    void get_preferred_height_vfunc(int& minimum, int& natural) const override;
    void get_preferred_height_for_width_vfunc(int width, int& minimum, int& natural) const override;
    void get_preferred_width_for_height_vfunc(int height, int& minimum, int& natural) const override;

private:
    int width_ = -1, height_ = -1;
};

}  // namespace nb

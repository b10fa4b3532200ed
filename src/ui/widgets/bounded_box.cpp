/*
 * Feeds a size limit into GTK's size negotiation: setSpace keeps the smaller of offer and maximum
 * for each axis, and the four measuring overrides report it as the natural size.
 */
#include "ui/widgets/bounded_box.h"

#include <algorithm>

namespace nb {

void BoundedBox::setSpace(int width, int height, int maxWidth, int maxHeight) {
    const int w = std::min(width, maxWidth), h = std::min(height, maxHeight);
    if (w == width_ && h == height_) return;
    width_ = w;
    height_ = h;
    queue_resize();
}

void BoundedBox::get_preferred_width_vfunc(int& minimum, int& natural) const {
    Gtk::Box::get_preferred_width_vfunc(minimum, natural);
    // Zero or less, as before the first setSpace, keeps Gtk::Box's own answer. A stored 400 under
    // a content minimum of 500 gives 500, since natural may not fall below minimum.
    if (width_ > 0) natural = std::max(minimum, width_);
}

void BoundedBox::get_preferred_height_vfunc(int& minimum, int& natural) const {
    Gtk::Box::get_preferred_height_vfunc(minimum, natural);
    if (height_ > 0) natural = std::max(minimum, height_);
}

void BoundedBox::get_preferred_height_for_width_vfunc(int width, int& minimum, int& natural) const {
    Gtk::Box::get_preferred_height_for_width_vfunc(width, minimum, natural);
    if (height_ > 0) natural = std::max(minimum, height_);
}

void BoundedBox::get_preferred_width_for_height_vfunc(int height, int& minimum, int& natural) const {
    Gtk::Box::get_preferred_width_for_height_vfunc(height, minimum, natural);
    if (width_ > 0) natural = std::max(minimum, width_);
}

}  // namespace nb

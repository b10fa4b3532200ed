#pragma once
// The small marks of the rectification views, drawn in a colour of their
// own: a check in a filled disc or in a ring (an accepted event or
// candidate), and a little house (a mundane correction that matches).
#include <gtkmm.h>

#include "extensions/color.h"

namespace nb {

enum class MarkIconShape { filledCheck, outlinedCheck, house };

class MarkIcon : public Gtk::DrawingArea {
public:
    MarkIcon(MarkIconShape shape, Argb colour, int size);

    MarkIconShape shape() const { return shape_; }
    Argb colour() const { return colour_; }

protected:
    bool on_draw(const Cairo::RefPtr<Cairo::Context>& cr) override;

private:
    MarkIconShape shape_;
    Argb colour_;
    int size_;
};

}  // namespace nb

#pragma once
// The window's caption, drawn by the application (the window has no title
// bar of the window manager's): a drag area that moves the window (a double
// press maximises or restores it), then the minimise, maximise or restore
// and close buttons. On a wide window the home screen's row (main menu,
// toolbar, right-hand menu) stands in the caption itself, 50 pixels high; on
// a narrow one in a bar below it, 101 pixels in all.
#include <gtkmm/box.h>
#include <gtkmm/button.h>
#include <gtkmm/eventbox.h>
#include <gtkmm/image.h>

#include "ui/platform/window_manager.h"

namespace nb {

class CaptionBar : public Gtk::Box, private WindowListener {
public:
    static constexpr int WIDE_HEIGHT = 50;
    static constexpr int NARROW_HEIGHT = 101;
    // The width of the window buttons' end of the caption.
    static constexpr int BUTTONS_WIDTH = 158;

    CaptionBar();
    ~CaptionBar() override;

    // Moves the row into the caption (wide) or into the bar below (narrow).
    void placeRow(Gtk::Widget& row, bool wide);
    bool isWide() const { return wide_; }
    // The bar below the caption is raised in full screen, flat otherwise.
    void setRaised(bool raised);
    int height() const { return wide_ ? WIDE_HEIGHT : NARROW_HEIGHT; }
    void refresh();

    Gtk::EventBox& dragArea() { return drag_; }
    Gtk::Button& minimizeButton() { return minimize_; }
    Gtk::Button& maximizeButton() { return maximize_; }
    Gtk::Button& closeButton() { return close_; }
    bool showsMaximized() const { return maximized_; }

private:
    void onWindowMaximize() override;
    void onWindowUnmaximize() override;
    void toggleMaximized();

    Gtk::EventBox drag_;
    Gtk::Box top_{Gtk::ORIENTATION_HORIZONTAL, 0};
    Gtk::Box titleArea_{Gtk::ORIENTATION_HORIZONTAL, 0};
    Gtk::Box buttons_{Gtk::ORIENTATION_HORIZONTAL, 0};
    Gtk::Button minimize_, maximize_, close_;
    Gtk::Image minimizeIcon_, maximizeIcon_, closeIcon_;
    Gtk::Box below_{Gtk::ORIENTATION_HORIZONTAL, 0};
    Gtk::Widget* row_ = nullptr;
    bool wide_ = true;
    bool maximized_ = false;
};

}  // namespace nb

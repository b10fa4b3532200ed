#pragma once
// A press and release at a point of the window, delivered the way the
// display delivers them: to the deepest window under the point that takes
// button events (a window that does not take them passes them to its
// parent), then up through the widgets from that window's widget. What lies
// over a widget, or a child window that ignores presses, shows as it would
// for a user; a plain gtk_widget_event on the widget would hide both.
#include <gtkmm.h>

namespace nb::ui_test {

namespace pointer_detail {

// The deepest visible child window of `w` at (x, y) in w's coordinates;
// (x, y) become that window's coordinates.
inline GdkWindow* deepestAt(GdkWindow* w, double& x, double& y) {
    for (GList* l = gdk_window_peek_children(w); l; l = l->next) {
        auto* child = static_cast<GdkWindow*>(l->data);
        if (!gdk_window_is_visible(child)) continue;
        int cx = 0, cy = 0;
        gdk_window_get_position(child, &cx, &cy);
        const double lx = x - cx, ly = y - cy;
        if (lx < 0 || ly < 0 || lx >= gdk_window_get_width(child) || ly >= gdk_window_get_height(child)) continue;
        x = lx;
        y = ly;
        return deepestAt(child, x, y);
    }
    return w;
}

}  // namespace pointer_detail

// Clicks at (x, y) of the top-level window `top` with the first button.
inline void clickLikeTheDisplay(Gtk::Widget& top, double x, double y) {
    GdkWindow* w = pointer_detail::deepestAt(top.get_window()->gobj(), x, y);
    while (w && !(gdk_window_get_events(w) & GDK_BUTTON_PRESS_MASK) && gdk_window_get_parent(w) &&
           gdk_window_get_window_type(w) == GDK_WINDOW_CHILD) {
        int px = 0, py = 0;
        gdk_window_get_position(w, &px, &py);
        x += px;
        y += py;
        w = gdk_window_get_parent(w);
    }
    GdkSeat* seat = gdk_display_get_default_seat(gdk_display_get_default());
    for (GdkEventType type : {GDK_BUTTON_PRESS, GDK_BUTTON_RELEASE}) {
        GdkEvent* ev = gdk_event_new(type);
        ev->button.window = GDK_WINDOW(g_object_ref(w));
        ev->button.x = x;
        ev->button.y = y;
        ev->button.button = 1;
        ev->button.time = GDK_CURRENT_TIME;
        gdk_event_set_device(ev, gdk_seat_get_pointer(seat));
        gtk_main_do_event(ev);
        gdk_event_free(ev);
    }
}

// Clicks at the middle of a laid-out widget.
inline void clickLikeTheDisplay(Gtk::Widget& w) {
    Gtk::Widget& top = *w.get_toplevel();
    int x = 0, y = 0;
    if (w.translate_coordinates(top, w.get_allocated_width() / 2, w.get_allocated_height() / 2, x, y))
        clickLikeTheDisplay(top, x, y);
}

}  // namespace nb::ui_test

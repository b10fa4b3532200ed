/*
 * Draws a thin border around the content and turns presses near the edges into resize requests.
 * Two flags, maximised and full screen, decide whether border and grips work; they are asked of
 * WindowManager once and then follow its notifications, all through setState. The same hit test,
 * edgeAt, serves the pointer's shape and the press, so the cursor shown matches the edge that will
 * be resized.
 */
#include "ui/platform/window_frame.h"

#include <gdkmm/cursor.h>
#include <gdkmm/window.h>

namespace nb {

WindowFrame::WindowFrame() {
    // The box only catches events and has no visible window; it lies below the content, whose own
    // controls get the pointer first.
    set_visible_window(false);
    set_above_child(false);
    add_events(Gdk::BUTTON_PRESS_MASK | Gdk::POINTER_MOTION_MASK | Gdk::LEAVE_NOTIFY_MASK);
    set_border_width(1);
    WindowManager::addListener(this);
    // Notifications tell of changes only, so the present state is asked for as well. Each answer
    // sets its own flag and keeps the other; when a question fails, its flag stays as it was.
    WindowManager::isMaximized([this](bool m) { setState(m, fullScreen_); }, [](const PlatformError&) {});
    WindowManager::isFullScreen([this](bool f) { setState(maximized_, f); }, [](const PlatformError&) {});
}

// WindowManager holds a bare pointer, which must not outlive the frame.
WindowFrame::~WindowFrame() { WindowManager::removeListener(this); }

std::optional<ResizeEdge> WindowFrame::edgeAt(double x, double y, int width, int height, int grip) {
    if (x < 0 || y < 0 || x >= width || y >= height) return std::nullopt;
    // Corners take a larger area, so that they are easy to hit.
    const int corner = 2 * grip;
    // In a 100 by 80 frame with a grip of 6, corners reach 12 along the edges: (10, 3) is topLeft,
    // (50, 3) is top and (50, 40) is no edge. Corners are tested first, since their points also
    // pass a plain edge test.
    const bool left = x < grip, right = x >= width - grip, top = y < grip, bottom = y >= height - grip;
    const bool nearLeft = x < corner, nearRight = x >= width - corner;
    const bool nearTop = y < corner, nearBottom = y >= height - corner;
    if ((top && nearLeft) || (left && nearTop)) return ResizeEdge::topLeft;
    if ((top && nearRight) || (right && nearTop)) return ResizeEdge::topRight;
    if ((bottom && nearLeft) || (left && nearBottom)) return ResizeEdge::bottomLeft;
    if ((bottom && nearRight) || (right && nearBottom)) return ResizeEdge::bottomRight;
    if (top) return ResizeEdge::top;
    if (bottom) return ResizeEdge::bottom;
    if (left) return ResizeEdge::left;
    if (right) return ResizeEdge::right;
    return std::nullopt;
}

void WindowFrame::setState(bool maximized, bool fullScreen) {
    maximized_ = maximized;
    fullScreen_ = fullScreen;
    // The margin of 1 keeps the content off the border line; without the frame the content reaches
    // the window's edges.
    set_border_width(framed() ? 1 : 0);
    if (!framed()) setCursorFor(std::nullopt);
    queue_draw();
}

bool WindowFrame::on_draw(const Cairo::RefPtr<Cairo::Context>& cr) {
    try {
        if (framed()) {
            const double w = get_allocated_width(), h = get_allocated_height();
            cr->set_source_rgba(0, 0, 0, 0.25);
            cr->set_line_width(1);
            // A stroke lies half on each side of its path, so a line of width 1 placed at 0.5
            // fills exactly the outermost pixel.
            cr->rectangle(0.5, 0.5, w - 1, h - 1);
            cr->stroke();
        }
        return Gtk::EventBox::on_draw(cr);
    } catch (const std::exception&) {
        return false;
    }
}

bool WindowFrame::on_button_press_event(GdkEventButton* event) {
    // A double click also arrives as an event type of its own, which must not start another
    // resize.
    if (!framed() || event->button != 1 || event->type != GDK_BUTTON_PRESS) return false;
    auto edge = edgeAt(event->x, event->y, get_allocated_width(), get_allocated_height());
    if (!edge) return false;
    WindowManager::startResizing(*edge);
    return true;
}

bool WindowFrame::on_motion_notify_event(GdkEventMotion* event) {
    setCursorFor(framed() ? edgeAt(event->x, event->y, get_allocated_width(), get_allocated_height())
                          : std::nullopt);
    return false;
}

bool WindowFrame::on_leave_notify_event(GdkEventCrossing*) {
    setCursorFor(std::nullopt);
    return false;
}

void WindowFrame::setCursorFor(std::optional<ResizeEdge> edge) {
    // Pointer motion comes often; the cursor is replaced only when the edge changes.
    if (edge == cursorEdge_) return;
    cursorEdge_ = edge;
    auto window = get_window();
    if (!window) return;
    if (!edge) {
        window->set_cursor();
        return;
    }
    // Indexed by the value of ResizeEdge, so the order must follow the enum: topRight is 2 and
    // gives "ne-resize".
    static const char* names[] = {"nw-resize", "n-resize",  "ne-resize", "w-resize",
                                  "e-resize",  "sw-resize", "s-resize",  "se-resize"};
    window->set_cursor(Gdk::Cursor::create(get_display(), names[static_cast<int>(*edge)]));
}

}  // namespace nb

#pragma once
// The frame around the application's content. The window has no title bar
// or borders of the window manager's (the application draws its caption), so
// the frame gives it what they gave: a thin border while the window is
// neither maximised nor in full screen, and edges that resize it.
#include <gtkmm/eventbox.h>

#include <optional>

#include "ui/platform/window_manager.h"

namespace nb {

class WindowFrame : public Gtk::EventBox, private WindowListener {
public:
    // Width of the grip along each edge, in logical pixels.
    static constexpr int GRIP = 6;

    WindowFrame();
    ~WindowFrame() override;

    // The edge under a point of a frame of that size, if any.
    static std::optional<ResizeEdge> edgeAt(double x, double y, int width, int height, int grip = GRIP);

    // Whether the border and the grips are in force (not while maximised or
    // in full screen).
    bool framed() const { return !maximized_ && !fullScreen_; }

private:
    bool on_draw(const Cairo::RefPtr<Cairo::Context>& cr) override;
    bool on_button_press_event(GdkEventButton* event) override;
    bool on_motion_notify_event(GdkEventMotion* event) override;
    bool on_leave_notify_event(GdkEventCrossing* event) override;

    void onWindowMaximize() override { setState(true, fullScreen_); }
    void onWindowUnmaximize() override { setState(false, fullScreen_); }
    void onWindowEnterFullScreen() override { setState(maximized_, true); }
    void onWindowLeaveFullScreen() override { setState(maximized_, false); }
    void setState(bool maximized, bool fullScreen);
    void setCursorFor(std::optional<ResizeEdge> edge);

    bool maximized_ = false;
    bool fullScreen_ = false;
    std::optional<ResizeEdge> cursorEdge_;
};

}  // namespace nb

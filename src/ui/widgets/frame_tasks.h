#pragma once
// Tasks a widget runs once after the next frame has been drawn, when the
// views laid out in that frame know their new sizes (the chart fit after
// the side pane opens or closes, a page's chart set-up after its first
// frame). The tasks run through MainQueue, each inside the UI guard; those
// still waiting when the owner is destroyed never run.
//
//   FrameTasks frameTasks_{*this};   // a member of the widget
//   frameTasks_.afterNextFrame([this] { controller->fitScreen({0, 56, 0, 0}); });
#include <gtkmm/widget.h>

#include <functional>
#include <memory>
#include <vector>

namespace nb {

class FrameTasks {
public:
    explicit FrameTasks(Gtk::Widget& widget);
    ~FrameTasks();
    FrameTasks(const FrameTasks&) = delete;
    FrameTasks& operator=(const FrameTasks&) = delete;

    // Runs the task once after the widget's next frame (a widget not yet on
    // screen: after its first one).
    void afterNextFrame(std::function<void()> task);
    bool hasPending() const { return !pending_.empty(); }

private:
    static gboolean onTick(GtkWidget* widget, GdkFrameClock* clock, gpointer self);
    void frameDrawn();

    Gtk::Widget& widget_;
    std::vector<std::function<void()>> pending_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    guint tick_ = 0;
};

}  // namespace nb

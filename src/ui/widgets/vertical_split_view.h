#pragma once
// Two panes side by side with a 16-pixel divider between them that takes
// drags and double taps (VerticalSplitViewController holds the ratio). A
// pane that is absent gives the other the whole width, and no divider is
// drawn then.
#include <gtkmm.h>

#include "controllers/split_view_controller.h"

namespace nb {

class VerticalSplitView : public Gtk::Container {
public:
    // The controller outlives the view (the workspace owns both).
    VerticalSplitView(VerticalSplitViewController& controller, double ratio = VerticalSplitViewController::DEFAULT_RATIO);
    ~VerticalSplitView() override;

    // New panes from the host (managed or owned elsewhere; none for absent).
    // A right pane that differs from the previous one goes to the controller.
    void setPanes(Gtk::Widget* left, Gtk::Widget* right);
    Gtk::Widget* left() const { return left_; }
    Gtk::Widget* right() const { return right_; }
    Gtk::Widget& divider() { return divider_; }
    bool dividerShown() const { return left_ && right_; }

    // The divider's gestures, as the pointer handlers run them.
    void dragBy(double dx);
    void doubleTap();

protected:
    void forall_vfunc(gboolean includeInternals, GtkCallback callback, gpointer data) override;
    void on_add(Gtk::Widget* child) override;
    void on_remove(Gtk::Widget* child) override;
    GType child_type_vfunc() const override { return Gtk::Widget::get_type(); }
    Gtk::SizeRequestMode get_request_mode_vfunc() const override { return Gtk::SIZE_REQUEST_CONSTANT_SIZE; }
    void get_preferred_width_vfunc(int& minimum, int& natural) const override;
    void get_preferred_height_vfunc(int& minimum, int& natural) const override;
    void on_size_allocate(Gtk::Allocation& allocation) override;

private:
    void attach(Gtk::Widget* child, Gtk::Widget*& slot);

    VerticalSplitViewController& controller_;
    Gtk::Widget* left_ = nullptr;
    Gtk::Widget* right_ = nullptr;
    Gtk::EventBox divider_;
    Gtk::Image handle_;
    int listener_ = 0;
    bool allocating_ = false;
    bool dragging_ = false;
    double lastX_ = 0;
};

}  // namespace nb

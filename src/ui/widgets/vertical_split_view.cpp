/*
 * Places two panes and a draggable divider in a custom GTK container, while an outside controller
 * keeps the ratio between them. Pointer handlers on the divider turn presses and motion into
 * dragBy() and doubleTap(), which hand them to the controller. Its listener queues a resize, and
 * on_size_allocate() turns the ratio into pixel widths. Panes come in through setPanes() or the
 * container's add and remove, which both end in attach() for the parenting. allocating_ stops a
 * notice that the controller sends during a layout from queueing another layout.
 */
#include "ui/widgets/vertical_split_view.h"

#include <algorithm>
#include <cmath>

#include "controllers/widths.h"
#include "ui/guard.h"

namespace nb {

VerticalSplitView::VerticalSplitView(VerticalSplitViewController& controller, double ratio)
    : controller_(controller) {
    set_has_window(false);
    set_redraw_on_allocate(false);
    get_style_context()->add_class("nb-split-view");
    divider_.set_name("split-divider");
    divider_.set_visible_window(true);  // a window of its own for the resize pointer
    divider_.get_style_context()->add_class("nb-split-divider");
    divider_.add_events(Gdk::BUTTON_PRESS_MASK | Gdk::BUTTON_RELEASE_MASK | Gdk::POINTER_MOTION_MASK);
    handle_.set_from_icon_name("view-more-symbolic", Gtk::ICON_SIZE_MENU);
    handle_.set_pixel_size(16);
    handle_.set_halign(Gtk::ALIGN_END);
    handle_.set_valign(Gtk::ALIGN_CENTER);
    handle_.get_style_context()->add_class("nb-split-handle");
    divider_.add(handle_);
    // Parented directly and not through add(), because on_add() would take the divider for a pane.
    // The destructor must therefore unparent it by hand.
    divider_.set_parent(*this);
    divider_.show_all();
    // The cursor belongs to the divider's GDK window, which exists only once the widget is
    // realized.
    divider_.signal_realize().connect(guarded("divider pointer", [this] {
        divider_.get_window()->set_cursor(Gdk::Cursor::create(get_display(), "col-resize"));
    }));
    divider_.signal_button_press_event().connect(
        [this](GdkEventButton* e) {
            return guard("divider press", true, [&] {
                if (e->button != 1) return false;
                // GTK delivers the second press as an ordinary press before this event, so a drag
                // has already begun and is ended here.
                if (e->type == GDK_2BUTTON_PRESS) {
                    dragging_ = false;
                    doubleTap();
                } else if (e->type == GDK_BUTTON_PRESS) {
                    dragging_ = true;
                    // Root coordinates, because the divider moves along with the drag and
                    // positions relative to it would shift under the pointer.
                    lastX_ = e->x_root;
                }
                return true;
            });
        },
        false);
    divider_.signal_motion_notify_event().connect(
        [this](GdkEventMotion* e) {
            return guard("divider drag", true, [&] {
                if (!dragging_) return false;
                const double dx = e->x_root - lastX_;
                lastX_ = e->x_root;
                if (dx != 0) dragBy(dx);
                return true;
            });
        },
        false);
    divider_.signal_button_release_event().connect(
        [this](GdkEventButton*) {
            dragging_ = false;
            return true;
        },
        false);
    // The start: the given ratio, again after the pane setters.
    controller_.setRatio(ratio);
    listener_ = controller_.addListener([this] {
        if (!allocating_) queue_resize();
    });
}

// The controller outlives the view and its listener captures this, so the listener goes first.
VerticalSplitView::~VerticalSplitView() {
    controller_.removeListener(listener_);
    divider_.unparent();
    if (left_) left_->unparent();
    if (right_) right_->unparent();
}

// slot refers to left_ or right_. It is emptied before the old pane is unparented, so a walk over
// the children during that call does not meet a pane that is leaving.
void VerticalSplitView::attach(Gtk::Widget* child, Gtk::Widget*& slot) {
    if (child == slot) return;
    if (slot) {
        Gtk::Widget* old = slot;
        slot = nullptr;
        old->unparent();
    }
    slot = child;
    if (slot) {
        slot->set_parent(*this);
        slot->show();
    }
}

void VerticalSplitView::setPanes(Gtk::Widget* left, Gtk::Widget* right) {
    // Compared before attach() overwrites right_.
    const bool rightChanged = right != right_;
    attach(left, left_);
    attach(right, right_);
    controller_.setLeft(left);
    if (rightChanged) controller_.setRight(right);
    divider_.set_child_visible(dividerShown());
    queue_resize();
}

void VerticalSplitView::dragBy(double dx) {
    if (dividerShown()) controller_.drag(dx);
}

void VerticalSplitView::doubleTap() {
    if (dividerShown()) controller_.doubleTap(Widths::splitViewWide(get_allocated_width()));
}

// The divider is reported only when internal children are asked for, so a plain foreach over the
// container sees just the panes.
void VerticalSplitView::forall_vfunc(gboolean includeInternals, GtkCallback callback, gpointer data) {
    // Copies: a callback may remove the child.
    Gtk::Widget* l = left_;
    Gtk::Widget* r = right_;
    if (l) callback(l->gobj(), data);
    if (includeInternals) callback(GTK_WIDGET(divider_.gobj()), data);
    if (r) callback(r->gobj(), data);
}

// The first child fills the left place; a further one goes to the right and replaces the pane
// there.
void VerticalSplitView::on_add(Gtk::Widget* child) {
    if (!left_) {
        setPanes(child, right_);
    } else {
        setPanes(left_, child);
    }
}

void VerticalSplitView::on_remove(Gtk::Widget* child) {
    if (child == left_) setPanes(nullptr, right_);
    if (child == right_) setPanes(left_, nullptr);
}

// The minimum is the larger of the two and not their sum, since the ratio may give one pane all
// the room. Panes of 200/400 and 300/500 ask for a minimum of 300 and a natural width of 900 plus
// the divider.
void VerticalSplitView::get_preferred_width_vfunc(int& minimum, int& natural) const {
    minimum = natural = 0;
    for (Gtk::Widget* pane : {left_, right_}) {
        if (!pane || !pane->get_visible()) continue;
        int m = 0, n = 0;
        pane->get_preferred_width(m, n);
        natural += n;
        minimum = std::max(minimum, m);
    }
    if (dividerShown()) natural += VerticalSplitViewController::DIVIDER;
}

void VerticalSplitView::get_preferred_height_vfunc(int& minimum, int& natural) const {
    minimum = natural = 0;
    for (Gtk::Widget* pane : {left_, right_}) {
        if (!pane || !pane->get_visible()) continue;
        int m = 0, n = 0;
        pane->get_preferred_height(m, n);
        minimum = std::max(minimum, m);
        natural = std::max(natural, n);
    }
}

void VerticalSplitView::on_size_allocate(Gtk::Allocation& allocation) {
    set_allocation(allocation);
    allocating_ = true;
    guard("split layout", [&] {
        const int W = allocation.get_width(), H = allocation.get_height();
        const bool both = left_ && right_;
        const double maxWidth = both ? W - VerticalSplitViewController::DIVIDER : W;
        // Told before the ratio is read, so a ratio changed by this call already counts in the
        // present layout.
        if (controller_.maxWidth() != maxWidth) controller_.setMaxWidth(maxWidth);
        const double ratio = controller_.ratio();
        int w1 = static_cast<int>(std::lround(maxWidth * ratio));
        // A pane keeps at least its least width while it has a share.
        auto least = [](Gtk::Widget* w) {
            int m = 0, n = 0;
            w->get_preferred_width(m, n);
            return m;
        };
        // At a ratio of 0 or 1 one pane is closed, and no least width is enforced.
        if (both && ratio > 0 && ratio < 1) {
            // max1 is the widest left pane that leaves the right one its least width. The lower
            // bound is capped by it, so std::clamp gets ordered bounds. With 400 to share and
            // least widths of 250 and 300, max1 and both bounds are 100.
            const int max1 = static_cast<int>(maxWidth) - least(right_);
            w1 = std::clamp(w1, std::min(least(left_), std::max(max1, 0)), std::max(max1, 0));
        }
        int x = allocation.get_x();
        if (left_) {
            left_->set_child_visible(w1 > 0);
            if (w1 > 0) {
                // GTK expects no allocation below a widget's minimum, so a pane can be made wider
                // than its share; x still moves on by the share alone.
                Gtk::Allocation a(x, allocation.get_y(), std::max(w1, least(left_)), H);
                left_->size_allocate(a);
            }
            x += w1;
        }
        if (both) {
            divider_.set_child_visible(true);
            Gtk::Allocation d(x, allocation.get_y(), VerticalSplitViewController::DIVIDER, H);
            divider_.size_allocate(d);
            x += VerticalSplitViewController::DIVIDER;
        }
        if (right_) {
            // Takes what is left of the width, so rounding w1 leaves no gap at the right edge.
            const int w2 = allocation.get_x() + W - x;
            right_->set_child_visible(w2 > 0);
            if (w2 > 0) {
                Gtk::Allocation a(x, allocation.get_y(), std::max(w2, least(right_)), H);
                right_->size_allocate(a);
            }
        }
    });
    allocating_ = false;
}

}  // namespace nb

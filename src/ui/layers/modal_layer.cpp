#include "ui/layers/modal_layer.h"

#include <cairomm/context.h>
#include <cairomm/surface.h>
#include <glibmm/main.h>
#include <gtkmm/eventbox.h>
#include <gtkmm/window.h>

#include <algorithm>
#include <cmath>
#include <iostream>

#include "base/main_queue.h"
#include "extensions/blur.h"
#include "ui/dialogs/abstract_dialog.h"
#include "ui/guard.h"

namespace nb {

// One card: its backdrop (the blurred snapshot under a barrier) and the
// dialog centred on it. The backdrop is the entry's own window, so presses
// outside the dialog land here.
class ModalLayer::Entry : public Gtk::EventBox {
public:
    Entry(ModalLayer& layer, std::shared_ptr<AbstractDialog> dialog, DialogOptions options, OnClosed onClosed)
        : layer_(layer), dialog_(std::move(dialog)), options_(options), onClosed_(std::move(onClosed)) {
        set_name("modal-backdrop");
        set_visible_window(true);
        set_app_paintable(true);
        add_events(Gdk::BUTTON_PRESS_MASK | Gdk::BUTTON_RELEASE_MASK | Gdk::KEY_PRESS_MASK);
        add(*dialog_);
    }
    ~Entry() override {
        sized_.disconnect();
        forgetFocus();
    }

    AbstractDialog& dialog() { return *dialog_; }
    std::shared_ptr<AbstractDialog> takeDialog() {
        Gtk::EventBox::remove();
        return std::move(dialog_);
    }
    const DialogOptions& options() const { return options_; }
    OnClosed takeCallback() { return std::move(onClosed_); }

    // The picture behind the card, at half resolution, already blurred.
    Cairo::RefPtr<Cairo::ImageSurface> picture;
    double pictureScale = 0.5;
    int pictureWidth = 0, pictureHeight = 0;  // the logical size it was taken at

    // The widget that had the focus before the card opened; it gets it back.
    void rememberFocus(GtkWidget* w) {
        forgetFocus();
        previousFocus_ = w;
        if (w) g_object_add_weak_pointer(G_OBJECT(w), reinterpret_cast<gpointer*>(&previousFocus_));
    }
    GtkWidget* previousFocus() const { return previousFocus_; }

protected:
    bool on_draw(const Cairo::RefPtr<Cairo::Context>& cr) override {
        return guard("modal backdrop draw", false, [&] {
            const int w = get_allocated_width(), h = get_allocated_height();
            if (picture && pictureWidth > 0 && pictureHeight > 0) {
                cr->save();
                // Stretched while a resize waits for its new snapshot.
                cr->scale(double(w) / (pictureWidth * pictureScale), double(h) / (pictureHeight * pictureScale));
                cr->set_source(picture, 0, 0);
                auto pattern = cr->get_source();
                Cairo::RefPtr<Cairo::SurfacePattern>::cast_dynamic(pattern)->set_filter(Cairo::FILTER_BILINEAR);
                cr->paint();
                cr->restore();
            }
            const Argb b = options_.barrier;
            cr->set_source_rgba(ColorExtension::red(b) / 255.0, ColorExtension::green(b) / 255.0,
                                ColorExtension::blue(b) / 255.0, ColorExtension::alpha(b) / 255.0);
            cr->paint();
            Gtk::EventBox::on_draw(cr);
            return true;
        });
    }

    bool on_key_press_event(GdkEventKey* event) override {
        return guard("modal key", false, [&] {
            if (event->keyval == GDK_KEY_Escape) {
                if (layer_.top() == dialog_.get()) layer_.escape();
                return true;
            }
            return Gtk::EventBox::on_key_press_event(event);
        });
    }

    bool on_button_press_event(GdkEventButton* event) override {
        return guard("modal press", true, [&] {
            pressedOutside_ = event->type == GDK_BUTTON_PRESS && outsideDialog(event);
            return true;
        });
    }

    bool on_button_release_event(GdkEventButton* event) override {
        return guard("modal release", true, [&] {
            const bool tap = pressedOutside_ && outsideDialog(event);
            pressedOutside_ = false;
            if (tap && layer_.top() == dialog_.get()) layer_.backdropPress();
            return true;
        });
    }

public:
    // The space the window offers is the layer's, not this entry's own
    // allocation: the layer never gives an entry less than its card asks
    // for, so a card sized for a wide window would otherwise never hear
    // that the window became narrower.
    void offer(int width, int height) {
        if (width <= 1 || height <= 1) return;
        if (width == offeredWidth_ && height == offeredHeight_) return;
        offeredWidth_ = width;
        offeredHeight_ = height;
        // Never re-lay out inside an allocation: the dialog hears it next idle.
        sized_.disconnect();
        sized_ = Glib::signal_idle().connect([this] {
            guard("dialog size", [&] {
                if (dialog_) dialog_->availableSizeChanged(offeredWidth_, offeredHeight_);
            });
            return false;
        });
    }

protected:
    void on_size_allocate(Gtk::Allocation& allocation) override {
        Gtk::EventBox::on_size_allocate(allocation);
        offer(layer_.get_allocated_width(), layer_.get_allocated_height());
    }

private:
    // Whether a press is on the backdrop: on the entry's own window and
    // outside the dialog's box (presses inside come from the dialog's
    // windows or land within its allocation).
    bool outsideDialog(GdkEventButton* event) const {
        if (!dialog_ || !get_window() || event->window != get_window()->gobj()) return false;
        // The dialog's allocation is relative to the entry's window, as the event is.
        const auto a = dialog_->get_allocation();
        const double x = event->x, y = event->y;
        return x < a.get_x() || y < a.get_y() || x >= a.get_x() + a.get_width() || y >= a.get_y() + a.get_height();
    }
    void forgetFocus() {
        if (previousFocus_)
            g_object_remove_weak_pointer(G_OBJECT(previousFocus_), reinterpret_cast<gpointer*>(&previousFocus_));
        previousFocus_ = nullptr;
    }

    ModalLayer& layer_;
    std::shared_ptr<AbstractDialog> dialog_;
    DialogOptions options_;
    OnClosed onClosed_;
    bool pressedOutside_ = false;
    int offeredWidth_ = -1, offeredHeight_ = -1;
    sigc::connection sized_;
    GtkWidget* previousFocus_ = nullptr;
};

namespace {
// The card's first control takes the focus; a card without one takes it
// itself (only then may it: a focusable container keeps Tab on itself).
void focusInto(Gtk::EventBox& entry) {
    if (auto* child = entry.get_child(); child && child->child_focus(Gtk::DIR_TAB_FORWARD)) return;
    entry.set_can_focus(true);
    entry.grab_focus();
}
}  // namespace

ModalLayer::ModalLayer(Gtk::Widget& below) : below_(below) {
    set_name("modal-layer");
    set_no_show_all(true);
    add(base_);
    base_.show();
}

ModalLayer::~ModalLayer() {
    resnap_.disconnect();
    // Cards still open when the root view goes: nobody waits for them any more.
    for (auto& e : entries_) {
        e->dialog().layer = nullptr;
        Gtk::Container::remove(*e);
    }
    entries_.clear();
}

AbstractDialog* ModalLayer::top() const { return entries_.empty() ? nullptr : &entries_.back()->dialog(); }

bool ModalLayer::contains(const AbstractDialog& dialog) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](const auto& e) { return &e->dialog() == &dialog; });
}

void ModalLayer::open(std::shared_ptr<AbstractDialog> dialog, DialogOptions options, OnClosed onClosed) {
    if (!dialog) return;
    dialog->layer = this;
    auto entry = std::make_unique<Entry>(*this, dialog, options, std::move(onClosed));
    Entry& e = *entry;
    if (auto* window = dynamic_cast<Gtk::Window*>(get_toplevel())) {
        Gtk::Widget* focus = window->get_focus();
        e.rememberFocus(focus ? focus->gobj() : nullptr);
    }
    if (dialog->onShow) guard("dialog onShow", [&] { dialog->onShow(*dialog); });
    // The picture of what is under the new card, the cards below included.
    snapshot(e);
    entries_.push_back(std::move(entry));
    add_overlay(e);
    show();
    e.show_all();
    // The focus moves into the card: its first control, or the card itself,
    // so that Escape and Tab stay with it.
    focusInto(e);
    const auto a = get_allocation();
    if (a.get_width() > 1) dialog->availableSizeChanged(a.get_width(), a.get_height());
}

void ModalLayer::snapshot(Entry& entry) {
    // A layout change still waiting (a screen swapped just before the card
    // opened) is done first, so that the picture shows it; the allocation it
    // makes is the one pictured, not a reason for another picture.
    snapping_ = true;
    if (auto* top = get_toplevel(); top && top->get_is_toplevel())
        if (auto* c = dynamic_cast<Gtk::Container*>(top)) c->check_resize();
    snapping_ = false;
    const int w = std::max(get_allocated_width(), below_.get_allocated_width());
    const int h = std::max(get_allocated_height(), below_.get_allocated_height());
    entry.picture.clear();
    entry.pictureWidth = w;
    entry.pictureHeight = h;
    const double sigma = entry.options().blurSigma;
    if (sigma <= 0 || w <= 1 || h <= 1) return;
    // A reduced picture: the blur hides the detail anyway, and the cost falls
    // with the square of the scale (a quarter from sigma 6 on, a half below).
    const double scale = sigma >= 6 ? 0.25 : 0.5;
    const int sw = std::max(1, int(std::ceil(w * scale))), sh = std::max(1, int(std::ceil(h * scale)));
    auto surface = Cairo::ImageSurface::create(Cairo::FORMAT_ARGB32, sw, sh);
    {
        auto cr = Cairo::Context::create(surface);
        cr->scale(scale, scale);
        auto drawAt = [&](Gtk::Widget& widget) {
            if (!widget.get_visible() || !widget.get_mapped()) return;
            int x = 0, y = 0;
            widget.translate_coordinates(below_, 0, 0, x, y);
            cr->save();
            cr->translate(x, y);
            gtk_widget_draw(widget.gobj(), cr->cobj());
            cr->restore();
        };
        drawAt(below_);
        for (auto& e : entries_) {
            if (e.get() == &entry) break;
            drawAt(*e);
        }
    }
    surface->flush();
    Blur::gaussian(surface->get_data(), sw, sh, surface->get_stride(), sigma * scale);
    surface->mark_dirty();
    entry.picture = surface;
    entry.pictureScale = scale;
    ++snapshots_;
    snappedWidth_ = w;
    snappedHeight_ = h;
}

void ModalLayer::snapshotAll() {
    for (auto& e : entries_) snapshot(*e);
    for (auto& e : entries_) e->queue_draw();
}

void ModalLayer::on_size_allocate(Gtk::Allocation& allocation) {
    Gtk::Overlay::on_size_allocate(allocation);
    for (auto& e : entries_) e->offer(allocation.get_width(), allocation.get_height());
    if (entries_.empty() || snapping_) return;
    if (allocation.get_width() == snappedWidth_ && allocation.get_height() == snappedHeight_) return;
    // A new window size: new pictures, once the widgets below have their
    // new allocation (never inside this one).
    resnap_.disconnect();
    resnap_ = Glib::signal_idle().connect([this] {
        guard("modal snapshot", [&] { snapshotAll(); });
        return false;
    });
}

bool ModalLayer::escape() {
    if (entries_.empty()) return false;
    Entry& e = *entries_.back();
    if (e.options().dismissible) closeEntry(&e, {});
    return true;
}

bool ModalLayer::backdropPress() { return escape(); }

bool ModalLayer::close(const AbstractDialog& dialog, std::any value) {
    for (auto& e : entries_)
        if (&e->dialog() == &dialog) {
            closeEntry(e.get(), std::move(value));
            return true;
        }
    return false;
}

void ModalLayer::closeEntry(Entry* entry, std::any value) {
    auto it = std::find_if(entries_.begin(), entries_.end(), [entry](const auto& p) { return p.get() == entry; });
    if (it == entries_.end()) return;
    std::unique_ptr<Entry> gone = std::move(*it);
    entries_.erase(it);
    GtkWidget* focus = gone->previousFocus();
    Gtk::Container::remove(*gone);
    std::shared_ptr<AbstractDialog> dialog = gone->takeDialog();
    dialog->layer = nullptr;
    OnClosed onClosed = gone->takeCallback();
    if (entries_.empty()) {
        hide();
        if (focus && gtk_widget_get_realized(focus)) gtk_widget_grab_focus(focus);
    } else {
        focusInto(*entries_.back());
    }
    // The entry may be the one whose handler is running: free it later. The
    // answer comes in a later turn, after the card is gone; the dialog lives
    // until the callback has run, so it can still be read.
    MainQueue::post([g = gone.release(), dialog = std::move(dialog), onClosed = std::move(onClosed),
                     value = std::move(value)]() mutable {
        delete g;
        if (onClosed) guard("dialog answer", [&] { onClosed(value); });
        dialog.reset();
    });
}

bool ModalLayer::focusTop(Gtk::DirectionType direction) {
    if (entries_.empty()) return false;
    return entries_.back()->child_focus(direction);
}

void ModalLayer::refreshDialogs() {
    for (auto& e : entries_) guard("dialog refresh", [&] { e->dialog().refresh(); });
}

}  // namespace nb

/*
 * Shows short messages as cards stacked at the top right of the window and takes them away again.
 * toast() hands a message to the current root view's layer, or prints it when there is no root
 * view. show() builds a card and adds it to the box and to items_; later its timer, its close
 * button or dismiss() leads to remove(). items_ owns the cards in the order they are packed, so an
 * index means the same toast throughout. placeClearOf() is plain arithmetic on rectangles and
 * touches no widget.
 */
#include "ui/layers/toast_layer.h"

#include <glibmm/main.h>
#include <gtkmm/button.h>
#include <gtkmm/image.h>
#include <gtkmm/label.h>

#include <algorithm>
#include <iostream>

#include "controllers/error_history.h"
#include "ui/guard.h"
#include "ui/screens/my_app.h"

namespace nb {

void toast(const std::string& message, ToastKind kind) {
    // Recorded before a root view is looked for, so an error that only reaches the console is in
    // the history too.
    if (kind == ToastKind::error) ErrorHistory::record(message);
    if (auto* root = MyApp::current()) {
        root->toastLayer().show(message, kind);
        return;
    }
    (kind == ToastKind::error ? std::cerr : std::cout) << "Toast: " << message << std::endl;
}

struct ToastLayer::Item {
    Gtk::Box box{Gtk::ORIENTATION_HORIZONTAL, 10};
    Gtk::Image icon;
    Gtk::Label label;
    Gtk::Button close;
    Gtk::Image closeIcon;
    std::string message;
    sigc::connection timer;
    // The timer's callback holds a plain pointer to this item, so it must not outlive it.
    ~Item() { timer.disconnect(); }
};

ToastLayer::ToastLayer() : Gtk::Box(Gtk::ORIENTATION_VERTICAL, 8) {
    set_name("toast-layer");
    set_halign(Gtk::ALIGN_END);
    set_valign(Gtk::ALIGN_START);
    set_margin_top(TOP);
    set_margin_end(TOP);
    set_size_request(WIDTH, -1);
    // A parent's show_all() must not bring up the empty layer; show() and remove() switch its
    // visibility themselves.
    set_no_show_all(true);
}

ToastLayer::~ToastLayer() { items_.clear(); }

void ToastLayer::setTop(int top) {
    if (get_margin_top() != top) set_margin_top(top);
}

void ToastLayer::show(const std::string& message, ToastKind kind) {
    auto item = std::make_unique<Item>();
    // The handlers keep this plain pointer. It stays valid when the unique_ptr moves into items_,
    // since the Item itself does not move.
    Item* raw = item.get();
    item->message = message;
    item->box.set_name("toast");
    auto ctx = item->box.get_style_context();
    ctx->add_class("nb-toast");
    ctx->add_class(kind == ToastKind::error ? "nb-toast-error"
                   : kind == ToastKind::info ? "nb-toast-info"
                                             : "nb-toast-success");
    item->icon.set_from_icon_name(kind == ToastKind::error ? "dialog-error-symbolic"
                                  : kind == ToastKind::info ? "dialog-information-symbolic"
                                                            : "emblem-ok-symbolic",
                                  Gtk::ICON_SIZE_LARGE_TOOLBAR);
    item->icon.get_style_context()->add_class("nb-toast-icon");
    item->icon.set_valign(Gtk::ALIGN_CENTER);
    item->label.set_text(message);
    item->label.set_line_wrap(true);
    item->label.set_line_wrap_mode(Pango::WRAP_WORD_CHAR);
    item->label.set_xalign(0);
    item->label.set_hexpand(true);
    item->label.set_max_width_chars(1);  // wrap within the toast's width
    item->closeIcon.set_from_icon_name("window-close-symbolic", Gtk::ICON_SIZE_MENU);
    item->close.set_image(item->closeIcon);
    item->close.set_relief(Gtk::RELIEF_NONE);
    item->close.set_valign(Gtk::ALIGN_CENTER);
    item->close.set_can_focus(false);
    item->close.set_name("toast-close");
    item->close.signal_clicked().connect(guarded("toast close", [this, raw] { remove(raw); }));
    item->box.pack_start(item->icon, Gtk::PACK_SHRINK);
    item->box.pack_start(item->label, Gtk::PACK_EXPAND_WIDGET);
    item->box.pack_start(item->close, Gtk::PACK_SHRINK);
    item->box.set_size_request(WIDTH, -1);
    if (!staysUntilClosed(kind)) {
        // Returning false makes the timer fire once; each timed toast has its own.
        item->timer = Glib::signal_timeout().connect(
            [this, raw] {
                guard("toast timer", [&] { remove(raw); });
                return false;
            },
            LIFETIME_MS);
    }
    pack_start(item->box, Gtk::PACK_SHRINK);
    item->box.show_all();
    items_.push_back(std::move(item));
    // Qualified because show(message, kind) hides the inherited show().
    Gtk::Box::show();
}

// Tries beside, below, above and then over the card, and takes the first that fits. With a
// 1000x700 window at 0,0, a card at 300,150 of 400x400, a 400x60 toast and margin 12, the right
// side has 300 of the 424 needed, but below there are 150 of 84, so the toast goes to x 588, y
// 562.
ToastLayer::Box ToastLayer::placeClearOf(Box window, Box card, int actionsTop, int width, int height, int top,
                                          int margin) {
    const int x = std::max(window.x, window.right() - margin - width);
    if (window.right() - card.right() >= width + 2 * margin) return {x, top, width, height};
    if (window.bottom() - card.bottom() >= height + 2 * margin) return {x, card.bottom() + margin, width, height};
    if (card.y - top >= height + margin) return {x, top, width, height};
    // Over the card, ending above its buttons, never above its top edge.
    const int y = std::max(card.y + margin, std::min(actionsTop, card.bottom()) - margin - height);
    // With card.y 50, actionsTop 600, height 60 and margin 12, y is 528 and the toast ends 12
    // above the buttons. In a body too short for it, the limit at the card's top wins.
    return {x, std::max(window.y, y), width, height};
}

std::vector<std::string> ToastLayer::messages() const {
    std::vector<std::string> out;
    for (const auto& i : items_) out.push_back(i->message);
    return out;
}

void ToastLayer::dismiss(std::size_t index) {
    // An index past the end is ignored here, while card() and text() throw std::out_of_range
    // through at().
    if (index < items_.size()) remove(items_[index].get());
}

Gtk::Box& ToastLayer::card(std::size_t index) { return items_.at(index)->box; }
Gtk::Label& ToastLayer::text(std::size_t index) { return items_.at(index)->label; }

// Finds the item by address without reading through the pointer, so a second call for a toast
// already taken out does nothing.
void ToastLayer::remove(Item* item) {
    auto it = std::find_if(items_.begin(), items_.end(), [item](const auto& p) { return p.get() == item; });
    if (it == items_.end()) return;
    std::unique_ptr<Item> gone = std::move(*it);
    items_.erase(it);
    gone->timer.disconnect();
    Gtk::Box::remove(gone->box);
    if (items_.empty()) Gtk::Box::hide();
    // The close button's own handler may be running: free the item later.
    Glib::signal_idle().connect_once([g = gone.release()] { delete g; });
}

}  // namespace nb

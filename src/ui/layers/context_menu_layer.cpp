/*
 * Shows a popup menu in an event box laid over its parent, with the entries in a scrolled card
 * that a Gtk::Fixed positions. A request to show goes through build(), which turns the entries
 * into widgets, and then openAt(), which measures the card, gets its rectangle from place() and
 * moves the focus in. A click leads to activate(), which closes the menu and posts the action to
 * the main queue. Positions in entries_ and items_ match, and open_ and previousFocus_ carry the
 * state from opening to closing. The ContextMenu functions forward to the layer of the current
 * MyApp.
 */
#include "ui/layers/context_menu_layer.h"

#include <gtkmm/button.h>
#include <gtkmm/drawingarea.h>
#include <gtkmm/image.h>
#include <gtkmm/label.h>
#include <gtkmm/window.h>

#include <algorithm>

#include "base/main_queue.h"
#include "ui/guard.h"
#include "ui/screens/my_app.h"
#include "ui/themes/theme_mode_service.h"

namespace nb {

namespace {
// A line 0.5 pixel high in the middle of its height (5 pixels unless asked).
class MenuSeparator : public Gtk::DrawingArea {
public:
    explicit MenuSeparator(int height) {
        set_size_request(-1, height > 0 ? height : 5);
        get_style_context()->add_class("nb-menu-separator");
    }

protected:
    bool on_draw(const Cairo::RefPtr<Cairo::Context>& cr) override {
        // Read at each draw, so a change of theme shows with the next redraw.
        const Argb c = ThemeModeService::theme().menuSeparator;
        cr->set_source_rgba(ColorExtension::red(c) / 255.0, ColorExtension::green(c) / 255.0,
                            ColorExtension::blue(c) / 255.0, ColorExtension::alpha(c) / 255.0);
        // The division is a whole-number one: a height of 5 gives (5 - 1) / 2 = 2, so the line
        // covers y from 2 to 2.5.
        cr->rectangle(0, (get_allocated_height() - 1) / 2, get_allocated_width(), 0.5);
        cr->fill();
        return true;
    }
};
}  // namespace

ContextMenuLayer::ContextMenuLayer() {
    set_name("context-menu-layer");
    // A visible window gives the layer a GdkWindow of its own, which on_button_press_event() needs
    // to tell presses on the layer from those on entry buttons.
    set_visible_window(true);
    // A show_all() on the parent must not bring up the menu; openAt() shows the layer itself.
    set_no_show_all(true);
    add_events(Gdk::BUTTON_PRESS_MASK | Gdk::KEY_PRESS_MASK);
    card_.set_name("context-menu");
    card_.set_margin_top(8);
    card_.set_margin_bottom(8);
    // The card's look is on the scroller, so that its shadow is not clipped.
    scroller_.get_style_context()->add_class("nb-menu");
    scroller_.set_shadow_type(Gtk::SHADOW_NONE);
    scroller_.set_policy(Gtk::POLICY_NEVER, Gtk::POLICY_AUTOMATIC);
    scroller_.set_propagate_natural_height(true);
    scroller_.set_propagate_natural_width(true);
    scroller_.add(card_);
    fixed_.put(scroller_, 0, 0);
    add(fixed_);
}

// Without this, GObject would write null into the freed layer when the remembered widget is
// destroyed later.
ContextMenuLayer::~ContextMenuLayer() {
    if (previousFocus_)
        g_object_remove_weak_pointer(G_OBJECT(previousFocus_), reinterpret_cast<gpointer*>(&previousFocus_));
}

// Takes the preferred side, flips it if only the opposite side has room, then shrinks and clamps.
// For example, a 180x200 card below an anchor at (100, 560) sized 80x30 in an 800x600 layer would
// start at y 590 and end at 790, past 592; above there is room, as 560 - 200 = 360, so it goes to
// (100, 360).
ContextMenuLayer::Rect ContextMenuLayer::place(Rect a, int w, int h, int layerW, int layerH,
                                               MenuPlacement placement) {
    Rect r{a.x, a.y + a.height, w, h};
    if (placement == MenuPlacement::above) r.y = a.y - h;
    if (placement == MenuPlacement::right) r = {a.x + a.width, a.y, w, h};
    // Flip when the preferred side has no room and the other has.
    if (placement == MenuPlacement::below && r.y + h > layerH - MARGIN && a.y - h >= MARGIN) r.y = a.y - h;
    if (placement == MenuPlacement::above && r.y < MARGIN && a.y + a.height + h <= layerH - MARGIN)
        r.y = a.y + a.height;
    if (placement == MenuPlacement::right && r.x + w > layerW - MARGIN && a.x - w >= MARGIN) r.x = a.x - w;
    // Then keep the card inside the window.
    r.width = std::min(w, std::max(0, layerW - 2 * MARGIN));
    r.height = std::min(h, std::max(0, layerH - 2 * MARGIN));
    // The inner max keeps the upper bound from falling below MARGIN, which std::clamp requires. In
    // a layer 10 wide the width is 0 and the bound would be 2, so 8 is used.
    r.x = std::clamp(r.x, MARGIN, std::max(MARGIN, layerW - MARGIN - r.width));
    r.y = std::clamp(r.y, MARGIN, std::max(MARGIN, layerH - MARGIN - r.height));
    return r;
}

void ContextMenuLayer::build(std::vector<MenuEntry> entries) {
    // Managed entries go with their removal.
    for (auto* child : card_.get_children()) card_.remove(*child);
    items_.clear();
    entries_ = std::move(entries);
    // The click handler captures the entry's position, so separators count too: after an entry and
    // a separator, the next button is menu-item-2 and activates entries_[2].
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        const MenuEntry& e = entries_[i];
        if (e.isSeparator) {
            auto* sep = Gtk::manage(new MenuSeparator(e.height));
            card_.pack_start(*sep, Gtk::PACK_SHRINK);
            items_.push_back(sep);
            continue;
        }
        auto* button = Gtk::manage(new Gtk::Button());
        button->set_name(e.name.empty() ? "menu-item-" + std::to_string(i) : e.name);
        button->get_style_context()->add_class("nb-menu-item");
        button->set_relief(Gtk::RELIEF_NONE);
        auto* row = Gtk::manage(new Gtk::Box(Gtk::ORIENTATION_HORIZONTAL, 12));
        if (!e.icon.empty()) {
            auto* icon = Gtk::manage(new Gtk::Image());
            icon->set_from_icon_name(e.icon, Gtk::ICON_SIZE_MENU);
            if (e.iconSize > 0) icon->set_pixel_size(e.iconSize);
            row->pack_start(*icon, Gtk::PACK_SHRINK);
        }
        auto* label = Gtk::manage(new Gtk::Label(e.label));
        label->set_xalign(0);
        if (e.detail.empty()) {
            row->pack_start(*label, Gtk::PACK_EXPAND_WIDGET);
        } else {
            auto* lines = Gtk::manage(new Gtk::Box(Gtk::ORIENTATION_VERTICAL, 2));
            lines->set_valign(Gtk::ALIGN_CENTER);
            label->get_style_context()->add_class("nb-tile-title");
            auto* detail = Gtk::manage(new Gtk::Label(e.detail));
            detail->set_xalign(0);
            detail->get_style_context()->add_class("nb-hint");
            detail->get_style_context()->add_class("nb-tile-subtitle");
            lines->pack_start(*label, Gtk::PACK_SHRINK);
            lines->pack_start(*detail, Gtk::PACK_SHRINK);
            row->pack_start(*lines, Gtk::PACK_EXPAND_WIDGET);
        }
        button->add(*row);
        button->set_sensitive(e.enabled);
        if (e.height > 0) button->set_size_request(-1, e.height);
        button->signal_clicked().connect(guarded("menu entry", [this, i] { activate(i); }));
        card_.pack_start(*button, Gtk::PACK_SHRINK);
        items_.push_back(button);
    }
    card_.show_all();
}

void ContextMenuLayer::openAt(Rect anchor, MenuPlacement placement) {
    scroller_.show_all();
    int minW = 0, natW = 0, minH = 0, natH = 0;
    // Measured on card_, because scroller_ still carries the size request of the previous opening.
    card_.get_preferred_width(minW, natW);
    card_.get_preferred_height_for_width(std::max(natW, 180), minH, natH);
    const int w = std::max(natW, 180);
    // The parent's size is used because the layer is hidden until it opens and may have no current
    // allocation.
    const Rect r = place(anchor, w, natH, get_parent() ? get_parent()->get_allocated_width() : w,
                         get_parent() ? get_parent()->get_allocated_height() : natH, placement);
    scroller_.set_size_request(r.width, r.height);
    // A card cut down by place() scrolls: a natural height of 900 in a layer 600 high becomes 584.
    scroller_.set_max_content_height(r.height);
    fixed_.move(scroller_, r.x, r.y);
    // A menu that replaces an open one keeps the focus remembered first, since by now the focus
    // may be inside the layer. close() leaves previousFocus_ set, so its old weak pointer is
    // removed before a new one is registered.
    if (!open_) {
        if (previousFocus_)
            g_object_remove_weak_pointer(G_OBJECT(previousFocus_), reinterpret_cast<gpointer*>(&previousFocus_));
        previousFocus_ = nullptr;
        if (auto* window = dynamic_cast<Gtk::Window*>(get_toplevel()))
            if (auto* f = window->get_focus()) {
                previousFocus_ = f->gobj();
                g_object_add_weak_pointer(G_OBJECT(previousFocus_), reinterpret_cast<gpointer*>(&previousFocus_));
            }
    }
    // The callback runs while isOpen() is still false and the layer not yet shown. Replacing an
    // open menu does not call it again.
    if (!open_ && onOpenChanged) onOpenChanged(true);
    open_ = true;
    fixed_.show();
    show();
    // The layer must not be focusable while its entries are tried. If none takes the focus, as
    // when they are all disabled, the layer takes it so that Escape still arrives.
    set_can_focus(false);
    if (!card_.child_focus(Gtk::DIR_TAB_FORWARD)) {
        set_can_focus(true);
        grab_focus();
    }
}

void ContextMenuLayer::showAt(Gtk::Widget& anchor, std::vector<MenuEntry> entries, MenuPlacement placement) {
    build(std::move(entries));
    int x = 0, y = 0;
    Gtk::Widget* parent = get_parent();
    // The translation fails if the two widgets share no realized ancestor; the card then starts
    // from the parent's origin.
    if (!parent || !anchor.translate_coordinates(*parent, 0, 0, x, y)) x = y = 0;
    openAt({x, y, anchor.get_allocated_width(), anchor.get_allocated_height()}, placement);
}

// The point becomes an anchor of zero size, so the rules of place() apply unchanged: a card 200
// high opened at y 500 in a layer 600 high flips to y 300 and ends at the point.
void ContextMenuLayer::showAtPoint(Gtk::Widget& relativeTo, double px, double py, std::vector<MenuEntry> entries) {
    build(std::move(entries));
    int x = 0, y = 0;
    Gtk::Widget* parent = get_parent();
    if (!parent || !relativeTo.translate_coordinates(*parent, int(px), int(py), x, y)) x = int(px), y = int(py);
    openAt({x, y, 0, 0}, MenuPlacement::below);
}

// Returning early when closed pairs each onOpenChanged(false) with an earlier opening. The focus
// goes back last, after the layer is hidden, and only to a widget that still exists and is
// realized.
void ContextMenuLayer::close() {
    if (!open_) return;
    open_ = false;
    hide();
    if (onOpenChanged) onOpenChanged(false);
    if (previousFocus_ && gtk_widget_get_realized(previousFocus_)) gtk_widget_grab_focus(previousFocus_);
}

// Checks the entry again because callers can pass a position directly. The action is copied before
// close() and run from the queue, so it may open another menu, whose build() replaces entries_ and
// the buttons, without disturbing the click in progress.
void ContextMenuLayer::activate(std::size_t index) {
    if (index >= entries_.size() || entries_[index].isSeparator || !entries_[index].enabled) return;
    auto action = entries_[index].action;
    close();
    if (action) MainQueue::post([action] { guard("menu action", action); });
}

bool ContextMenuLayer::on_button_press_event(GdkEventButton* event) {
    return guard("menu press", true, [&] {
        // Presses inside the card come from its buttons' windows; one on the
        // layer's own window is outside.
        if (get_window() && event->window == get_window()->gobj()) {
            // The right and bottom edges are exclusive: a card at x 8 with width 180 covers 8 up
            // to 188, and a press at 188 closes the menu.
            const auto a = scroller_.get_allocation();
            const bool inside = event->x >= a.get_x() && event->y >= a.get_y() &&
                                event->x < a.get_x() + a.get_width() && event->y < a.get_y() + a.get_height();
            if (!inside) close();
        }
        // Presses count as handled, even after a failure, so they do not go on to the layer's
        // parents.
        return true;
    });
}

bool ContextMenuLayer::on_key_press_event(GdkEventKey* event) {
    // Keys that a focused entry leaves unhandled propagate up to here; those other than Escape go
    // to the base class.
    return guard("menu key", false, [&] {
        if (event->keyval == GDK_KEY_Escape) {
            close();
            return true;
        }
        return Gtk::EventBox::on_key_press_event(event);
    });
}

void ContextMenu::showAt(Gtk::Widget& anchor, std::vector<MenuEntry> entries, MenuPlacement placement) {
    if (auto* root = MyApp::current()) root->contextMenuLayer().showAt(anchor, std::move(entries), placement);
}
void ContextMenu::showAtPoint(Gtk::Widget& relativeTo, double x, double y, std::vector<MenuEntry> entries) {
    if (auto* root = MyApp::current()) root->contextMenuLayer().showAtPoint(relativeTo, x, y, std::move(entries));
}
void ContextMenu::close() {
    if (auto* root = MyApp::current()) root->contextMenuLayer().close();
}
bool ContextMenu::isOpen() {
    auto* root = MyApp::current();
    return root && root->contextMenuLayer().isOpen();
}

}  // namespace nb

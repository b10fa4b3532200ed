/*
 * Turns GTK key events into KeyInput values for the KeyboardLayer and manages the focus that layer
 * depends on. Each setActions() call replaces the shortcuts and asks for the focus again. The
 * layer asks for the help card through onHelpCard; closing runs in both directions, from the layer
 * or from the card, and card_ tells the two apart.
 */
#include "ui/screens/keyboard_widget.h"

#include <gtkmm/entry.h>
#include <gtkmm/textview.h>
#include <gtkmm/window.h>

#include "ui/guard.h"
#include "ui/screens/help_card.h"
#include "ui/screens/my_app.h"

namespace nb {
namespace {

// A text view does not implement GtkEditable, so it is tested separately. No focus widget counts
// as not editable.
bool isEditable(Gtk::Widget* w) {
    if (!w) return false;
    GtkWidget* g = w->gobj();
    return GTK_IS_EDITABLE(g) || GTK_IS_TEXT_VIEW(g);
}

}  // namespace

KeyboardWidget::KeyboardWidget() {
    set_name("keyboard-layer");
    set_can_focus(true);
    set_visible_window(false);
    add_events(Gdk::KEY_PRESS_MASK);
    layer_.onHelpCard = [this](bool shown) { showHelpCard(shown); };
}

// The callback is cleared first, so that closing the card cannot lead back into showHelpCard()
// during destruction.
KeyboardWidget::~KeyboardWidget() {
    layer_.onHelpCard = nullptr;
    if (card_) card_->close();
}

void KeyboardWidget::setActions(std::vector<KeyAction> actions, int columns) {
    layer_.actions = std::move(actions);
    columns_ = columns;
    reclaimFocus();
}

void KeyboardWidget::reclaimFocus() {
    auto* window = dynamic_cast<Gtk::Window*>(get_toplevel());
    // An unmapped layer cannot usefully take the focus; the next setActions() tries again.
    if (!window || !get_mapped()) return;
    const bool cardOpen = MyApp::current() && (MyApp::current()->modalLayer().isOpen() ||
                                                MyApp::current()->contextMenuLayer().isOpen());
    Gtk::Widget* focused = window->get_focus();
    if (focused && focused != this && keepsFocus(*focused)) return;
    if (KeyboardLayer::mayTakeFocus(cardOpen, isEditable(focused))) grab_focus();
}

KeyInput KeyboardWidget::keyPressOf(const GdkEventKey* event) {
    KeyInput p;
    p.key = event->keyval;
    // Another layout (Cyrillic, Greek ...) reports its own letter: take the
    // Latin letter of the same key, so Ctrl+O stays where it is.
    if (p.key > 0xff && p.key < 0xff00) {
        guint latin = 0;
        GdkKeymap* keymap = gdk_keymap_get_for_display(gdk_display_get_default());
        // Looks the physical key up in the first layout without modifiers. On a Russian layout the
        // O key reports 0x6dd, which lies in the tested range, and becomes 'o'. Keys from 0xff00
        // up, such as Escape and F1, never get here, and a result outside a to z leaves the
        // original key.
        if (gdk_keymap_translate_keyboard_state(keymap, event->hardware_keycode, GdkModifierType(0), 0, &latin,
                                                nullptr, nullptr, nullptr) &&
            latin >= 'a' && latin <= 'z')
            p.key = latin;
    }
    const guint state = event->state;
    p.ctrl = state & GDK_CONTROL_MASK;
    p.shift = state & GDK_SHIFT_MASK;
    p.alt = state & GDK_MOD1_MASK;
    p.meta = state & (GDK_SUPER_MASK | GDK_META_MASK | GDK_HYPER_MASK | GDK_MOD4_MASK);
    p.down = event->type == GDK_KEY_PRESS;
    return p;
}

bool KeyboardWidget::on_key_press_event(GdkEventKey* event) {
    return guard("keyboard", false, [&] {
        // The layer acts while it is the focus widget of its window: no
        // control inside the screen has the focus.
        bool active = is_focus();
        if (!active)
            if (auto* window = dynamic_cast<Gtk::Window*>(get_toplevel()))
                if (Gtk::Widget* focused = window->get_focus()) active = keepsFocus(*focused);
        if (layer_.handle(keyPressOf(event), active)) return true;
        return Gtk::EventBox::on_key_press_event(event);
    });
}

void KeyboardWidget::showHelpCard(bool shown) {
    if (!shown) {
        // card_ is emptied before close(), so the closing callback no longer recognises the card
        // and does not hide the overlay a second time.
        if (auto card = std::exchange(card_, nullptr)) card->close();
        return;
    }
    card_ = std::make_shared<HelpCardDialog>(layer_, columns_);
    DialogOptions options;
    options.blurSigma = 8;
    options.barrier = 0x1F000000;  // black at 12 %
    AbstractDialog::show(card_,
                         [this, alive = std::weak_ptr<bool>(alive_),
                          card = std::weak_ptr<HelpCardDialog>(card_)](const std::any&) {
                             // Closed from the card (a press on it or beside it).
                             if (alive.expired()) return;
                             // Only the card still on show may reset the state; a late callback of
                             // an earlier card must not hide a newer one.
                             if (card.lock() == card_) {
                                 card_ = nullptr;
                                 layer_.hideOverlay();
                             }
                         },
                         options);
}

}  // namespace nb

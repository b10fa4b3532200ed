/*
 * Builds the shortcut card from a KeyboardLayer and wires it back to that layer. The constructor
 * does nearly all the work: helpCardRows decides which action sits in which cell, and each filled
 * cell becomes two or three widgets in one grid row. Key presses on the focus box go to the
 * layer's handle, and a mouse press asks the layer to hide the overlay. The actions are read once,
 * so a card already built doesn't follow later changes to them.
 */
#include "ui/screens/help_card.h"

#include <gtkmm/label.h>

#include "ui/guard.h"
#include "ui/screens/keyboard_widget.h"

namespace nb {
namespace {

// One label in a small rounded box; an inverted bubble is filled with the
// text colour.
Gtk::Widget* bubble(const std::string& text, bool inverted, const std::string& name) {
    auto* label = Gtk::manage(new Gtk::Label(text));
    label->set_name(name);
    auto style = label->get_style_context();
    style->add_class("nb-key-bubble");
    if (inverted) style->add_class("nb-key-bubble-inverted");
    label->set_valign(Gtk::ALIGN_CENTER);
    return label;
}

}  // namespace

HelpCardDialog::HelpCardDialog(KeyboardLayer& layer, int columns) : layer_(layer) {
    set_name("help-card");
    get_style_context()->add_class("nb-help-card");
    set_halign(Gtk::ALIGN_CENTER);
    set_valign(Gtk::ALIGN_CENTER);

    table_.set_name("help-card-table");
    table_.set_column_spacing(6);
    const auto cells = helpCardRows(layer.actions.size(), columns);
    rows_ = static_cast<int>(cells.size());
    const int rowHeight = static_cast<int>(helpCardRowHeight(std::nullopt));
    for (int r = 0; r < rows_; ++r) {
        for (std::size_t c = 0; c < cells[r].size(); ++c) {
            const HelpCardCell& cell = cells[r][c];
            // A cell without an action attaches nothing, and its three grid columns stay empty in
            // that row.
            if (!cell.action) continue;
            const KeyAction& a = layer.actions[*cell.action];
            // Each shortcut column spans three grid columns. For c = 1, col is 3: modifiers go in
            // column 3, the key in 4 and the description in 5.
            const int col = static_cast<int>(c) * 3;
            const std::string id = std::to_string(*cell.action);
            // Without modifiers the first grid column is skipped, but the key still goes to col +
            // 1, so keys line up down the card.
            if (const std::string mods = a.modifierText(); !mods.empty()) {
                auto* m = bubble(mods, cell.modifierInverted, "help-modifier-" + id);
                m->set_halign(Gtk::ALIGN_END);
                table_.attach(*m, col, r);
            }
            auto* k = bubble(a.label(), cell.keyInverted, "help-key-" + id);
            k->set_halign(Gtk::ALIGN_START);
            table_.attach(*k, col + 1, r);
            auto* d = Gtk::manage(new Gtk::Label(a.description));
            d->set_name("help-text-" + id);
            d->set_xalign(0);
            d->set_ellipsize(Pango::ELLIPSIZE_END);
            d->set_max_width_chars(34);
            d->set_size_request(-1, rowHeight);
            d->set_margin_end(c + 1 < cells[r].size() ? 18 : 0);
            d->get_style_context()->add_class("nb-help-text");
            table_.attach(*d, col + 2, r);
        }
    }

    scroller_.set_policy(Gtk::POLICY_NEVER, Gtk::POLICY_AUTOMATIC);
    scroller_.set_propagate_natural_height(true);
    scroller_.set_propagate_natural_width(true);
    scroller_.add(table_);
    // The card takes the focus (so the keys come here first) and a press on
    // it hides it.
    focus_.set_name("help-card-focus");
    focus_.set_can_focus(true);
    // Without a visible window the event box still receives events but paints no background over
    // the card.
    focus_.set_visible_window(false);
    focus_.add_events(Gdk::BUTTON_PRESS_MASK | Gdk::KEY_PRESS_MASK);
    focus_.add(scroller_);
    focus_.signal_button_press_event().connect(guardedEvent<GdkEventButton>("help card press", [this](GdkEventButton* e) {
        // GTK reports double and triple clicks as further events of other types; only the plain
        // press hides the card.
        if (e->type != GDK_BUTTON_PRESS) return false;
        layer_.hideOverlay();
        return true;
    }));
    focus_.signal_key_press_event().connect(
        guardedEvent<GdkEventKey>("help card key", [this](GdkEventKey* e) { return layer_.handle(KeyboardWidget::keyPressOf(e), true); }),
        false);
    pack_start(focus_, Gtk::PACK_EXPAND_WIDGET);
    show_all_children();
}

// At a height of 600 this gives 600 - 68 - 36 = 496; below 184 the floor of 80 applies.
void HelpCardDialog::availableSizeChanged(int, int height) {
    // 16 pixels inside the window and 18 around the card, and its own border.
    scroller_.set_max_content_height(std::max(80, height - 2 * (16 + 18) - 2 * 18));
}

}  // namespace nb

#pragma once
// The help card of the keyboard layer: a table of the shortcuts (modifier
// bubble, key bubble, description; one to two shortcut columns) on a card
// over the blurred window. It keeps the keyboard: the shortcuts, F1 and
// Escape work while it is shown, and a press on it hides it.
#include <gtkmm/eventbox.h>
#include <gtkmm/grid.h>
#include <gtkmm/scrolledwindow.h>

#include "controllers/keyboard_shortcuts.h"
#include "ui/dialogs/abstract_dialog.h"

namespace nb {

class HelpCardDialog : public AbstractDialog {
public:
    // The layer whose shortcuts it lists and to which it hands the keys.
    HelpCardDialog(KeyboardLayer& layer, int columns);

    void availableSizeChanged(int width, int height) override;
    Gtk::Grid& table() { return table_; }
    int rowCount() const { return rows_; }

private:
    Gtk::EventBox focus_;
    Gtk::ScrolledWindow scroller_;
    Gtk::Grid table_;
    KeyboardLayer& layer_;
    int rows_ = 0;
};

}  // namespace nb

#pragma once
// The keyboard layer around the home screen: a focusable box that holds the
// focus while no control inside the screen has it, runs the shortcut of a
// matching key press and shows the help card on F1. The shortcuts act only
// while the layer itself has the focus; a change of the screen gives the
// focus back to it unless a card is open or an editable control has it.
#include <gtkmm/eventbox.h>

#include <memory>
#include <vector>

#include "controllers/keyboard_shortcuts.h"

namespace nb {

class HelpCardDialog;

class KeyboardWidget : public Gtk::EventBox {
public:
    KeyboardWidget();
    ~KeyboardWidget() override;

    // The shortcuts and the help card's columns, given at every refresh of
    // the host; the layer then asks for the focus again.
    void setActions(std::vector<KeyAction> actions, int columns);
    KeyboardLayer& layer() { return layer_; }
    int columns() const { return columns_; }
    // Takes the focus back when no card is open and no editable control
    // inside the window has it.
    void reclaimFocus();
    // Whether the help card is shown.
    bool isHelpCardShown() const { return layer_.showingOverlay(); }
    HelpCardDialog* helpCard() const { return card_.get(); }

    // The key event as the layer reads it (letters of another layout by the
    // key's place on a Latin one).
    static KeyInput keyPressOf(const GdkEventKey* event);

protected:
    bool on_key_press_event(GdkEventKey* event) override;
    // A control inside the screen that keeps the focus through the screen's
    // changes (the radix stepper's buttons); the shortcuts still act while
    // it has the focus, for the keys it leaves.
    virtual bool keepsFocus(Gtk::Widget& focused) const {
        (void)focused;
        return false;
    }

private:
    void showHelpCard(bool shown);

    KeyboardLayer layer_;
    int columns_ = 1;
    std::shared_ptr<HelpCardDialog> card_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace nb

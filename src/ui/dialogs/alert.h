#pragma once
// The message and yes-or-no dialogs every screen uses. Both are cards over a
// backdrop blurred with sigma 8 that a press outside or Escape closes; the
// answer is true only for OK and reaches the callback in a later loop turn.
//
//   confirm(Texts::get().msgDeleteEvent(), [this](bool yes) { if (yes) remove(); });
#include <gtkmm/button.h>
#include <gtkmm/label.h>
#include <gtkmm/scrolledwindow.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "ui/dialogs/abstract_dialog.h"

namespace nb {

// The card of alert and confirm: an optional title, a scrolling content and
// a row of action buttons at the end.
class AlertDialog : public AbstractDialog {
public:
    // The widest the content gets when no other limit is given.
    static constexpr int DEFAULT_MAX_WIDTH = 800;

    // `content` is owned by the dialog (a managed widget); `buttons` gives
    // the action row: false for OK only, true for Cancel and OK.
    AlertDialog(Gtk::Widget* content, std::optional<std::string> title, std::optional<int> maxWidth, bool withCancel);

    void refresh() override;
    void availableSizeChanged(int width, int height) override;

    Gtk::Button& okButton() { return ok_; }
    Gtk::Button& cancelButton() { return cancel_; }
    Gtk::ScrolledWindow& scroller() { return scroller_; }

private:
    Gtk::Label title_;
    Gtk::ScrolledWindow scroller_;
    Gtk::Box actions_{Gtk::ORIENTATION_HORIZONTAL, 8};
    Gtk::Button cancel_, ok_;
    int maxWidth_;
    bool withCancel_;
};

// A message: `content` (a managed widget, scrolling when it is taller than
// the window) under an optional title, and an OK button. onClosed gets true
// after OK, false when dismissed.
void alert(Gtk::Widget* content, std::function<void(bool)> onClosed = {}, std::optional<int> maxWidth = {},
           std::optional<std::string> title = {});
// The same with a text as its content.
void alert(const std::string& text, std::function<void(bool)> onClosed = {}, std::optional<int> maxWidth = {},
           std::optional<std::string> title = {});

// A yes-or-no question without a title, with Cancel and OK: onAnswer gets
// true for OK only; Cancel, Escape and a press outside give false.
void confirm(const std::string& question, std::function<void(bool)> onAnswer);

// The label alert() and confirm() put their text in (selectable, wrapping).
Gtk::Label* messageLabel(const std::string& text);

}  // namespace nb

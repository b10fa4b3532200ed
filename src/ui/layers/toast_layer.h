#pragma once
// Toasts: short notifications at the top right of the window, 400 pixels
// wide, stacked one under the other, each with a close button. Success and
// info toasts leave 3 seconds after their own showing; an error toast, on
// the theme's error colour, stays until its close button is pressed (Escape
// belongs to the dialogs and menus, never to a toast), and its message is
// kept in ErrorHistory to be read again. Any code shows one through toast()
// or Toast::error(); the layer is the root view's.
#include <gtkmm/box.h>
#include <gtkmm/label.h>

#include <memory>
#include <string>
#include <vector>

namespace nb {

// The kind of a toast shows in its card and icon: success (a green mark on
// the primary colour), error (the error mark on the error colour) or info.
enum class ToastKind { success, error, info };

// Shows a toast in the current root view (on standard output and error only
// while there is none). Returns at once.
void toast(const std::string& message, ToastKind kind = ToastKind::success);

class Toast {
public:
    Toast() = delete;
    static void success(const std::string& message) { toast(message, ToastKind::success); }
    static void error(const std::string& message) { toast(message, ToastKind::error); }
    static void info(const std::string& message) { toast(message, ToastKind::info); }
};

class ToastLayer : public Gtk::Box {
public:
    // A box in the window's coordinates.
    struct Box {
        int x = 0, y = 0, width = 0, height = 0;
        int right() const { return x + width; }
        int bottom() const { return y + height; }
    };
    // Where toasts of that size go while a dialog card is open, so that
    // they never cover its header nor its buttons: beside the card where
    // the room there holds them, else below it, else above it, else over
    // the card's body just above its row of buttons (`actionsTop`).
    // `top`: where toasts start without a card; `margin` from every edge.
    static Box placeClearOf(Box window, Box card, int actionsTop, int width, int height, int top, int margin);

    static constexpr int WIDTH = 400;
    static constexpr int TOP = 12;
    static constexpr unsigned LIFETIME_MS = 3000;
    // Whether a toast of the kind stays until it is closed.
    static bool staysUntilClosed(ToastKind kind) { return kind == ToastKind::error; }

    ToastLayer();
    ~ToastLayer() override;

    void show(const std::string& message, ToastKind kind);
    // The messages on show, top first.
    std::vector<std::string> messages() const;
    std::size_t count() const { return items_.size(); }
    // Closes the toast at that position (its close button does the same).
    void dismiss(std::size_t index);
    // The toasts start this far below the window's top edge (TOP unless the
    // home screen's caption is above them: its commands stay reachable).
    void setTop(int top);
    // The card and the text of the toast at that position (top first).
    Gtk::Box& card(std::size_t index);
    Gtk::Label& text(std::size_t index);

private:
    struct Item;
    void remove(Item* item);
    std::vector<std::unique_ptr<Item>> items_;
};

}  // namespace nb

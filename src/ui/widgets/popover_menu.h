#pragma once
// A small menu in a popover, for menus inside dialogs (the context-menu
// layer lies under the modal layer; a popover is drawn over everything in
// the window). Each entry is a flat button; a marked entry shows a check.
// The menu belongs to its owner (a member) and lives as long as it.
#include <gtkmm/box.h>
#include <gtkmm/popover.h>

#include <functional>
#include <string>
#include <vector>

namespace nb {

struct PopoverMenuEntry {
    std::string label;
    std::function<void()> action;
    std::string name{};   // the button's widget name (tests)
    bool marked = false;  // shows a check mark
};

class PopoverMenu {
public:
    explicit PopoverMenu(Gtk::Widget& relativeTo);
    ~PopoverMenu();
    PopoverMenu(const PopoverMenu&) = delete;
    PopoverMenu& operator=(const PopoverMenu&) = delete;

    // Opens the menu pointing at the rectangle (the relative widget's own
    // coordinates; the whole widget when empty). A chosen entry closes the
    // menu, then runs its action in a later loop turn.
    void show(const std::vector<PopoverMenuEntry>& entries, Gdk::Rectangle at = Gdk::Rectangle());
    void close();
    bool isOpen() const;
    Gtk::Popover& popover() { return *popover_; }

private:
    Gtk::Widget& relative_;
    Gtk::Popover* popover_;  // held by the toolkit; destroyed with the menu
    Gtk::Box* box_;
};

}  // namespace nb

#pragma once
// The context-menu layer of the root view: a popup menu as an in-window
// card, anchored under a widget or at a point. A press outside the card or
// Escape closes it; choosing an entry closes it and runs the entry's action
// in a later loop turn. Caption menus and row actions use it.
//
//   ContextMenu::showAt(button, {{"Megnyitás", [this] { open(); }},
//                                MenuEntry::separator(),
//                                {"Törlés", [this] { remove(); }, canDelete}});
#include <gtkmm/box.h>
#include <gtkmm/eventbox.h>
#include <gtkmm/fixed.h>
#include <gtkmm/scrolledwindow.h>

#include <functional>
#include <string>
#include <vector>

namespace nb {

struct MenuEntry {
    MenuEntry() = default;
    MenuEntry(std::string label, std::function<void()> action, bool enabled = true, std::string name = {},
              std::string icon = {})
        : label(std::move(label)), action(std::move(action)), enabled(enabled), name(std::move(name)),
          icon(std::move(icon)) {}

    std::string label;
    std::function<void()> action;
    bool enabled = true;
    // Widget name of the entry's button, for tests ("menu-item-<n>" when empty).
    std::string name;
    // An icon name shown before the label (optional).
    std::string icon;
    // A second line under the label in the hint colour, as a horoscope
    // tile shows a chart (the label its title); none when empty.
    std::string detail;
    bool isSeparator = false;
    // Height of the entry or separator in pixels (0: the menu's own), and
    // the icon's pixel size (0: the menu's own).
    int height = 0;
    int iconSize = 0;

    static MenuEntry separator(int height = 0) {
        MenuEntry e;
        e.isSeparator = true;
        e.height = height;
        return e;
    }
};

// Where the card goes relative to its anchor widget.
enum class MenuPlacement { below, above, right };

class ContextMenuLayer : public Gtk::EventBox {
public:
    // Gap between the card and the window's edges.
    static constexpr int MARGIN = 8;

    ContextMenuLayer();
    ~ContextMenuLayer() override;

    // Opens a menu whose card starts at the anchor's start edge, below it
    // (above or to its right when asked, or when it does not fit), kept
    // inside the window. Replaces a menu already open.
    void showAt(Gtk::Widget& anchor, std::vector<MenuEntry> entries, MenuPlacement placement = MenuPlacement::below);
    // Opens a menu with its top-left corner at (x, y) in the coordinates of
    // `relativeTo`, moved inside the window where needed.
    void showAtPoint(Gtk::Widget& relativeTo, double x, double y, std::vector<MenuEntry> entries);
    void close();
    bool isOpen() const { return open_; }
    // Told when the menu opens (true) and closes (false); the root view
    // lifts the layer over an open dialog with it.
    std::function<void(bool open)> onOpenChanged;
    // The card, and the box of its entries (for tests: position, entries).
    Gtk::Widget& card() { return scroller_; }
    Gtk::Box& entriesBox() { return card_; }
    // Activates the entry at that position as a click would.
    void activate(std::size_t index);

    // Where a card of size (w, h) goes for an anchor rectangle in a layer of
    // size (layerW, layerH): UI-free rule, exposed for tests.
    struct Rect {
        int x, y, width, height;
    };
    static Rect place(Rect anchor, int w, int h, int layerW, int layerH, MenuPlacement placement);

protected:
    bool on_button_press_event(GdkEventButton* event) override;
    bool on_key_press_event(GdkEventKey* event) override;

private:
    void build(std::vector<MenuEntry> entries);
    void openAt(Rect anchor, MenuPlacement placement);

    Gtk::Fixed fixed_;
    Gtk::ScrolledWindow scroller_;
    Gtk::Box card_{Gtk::ORIENTATION_VERTICAL, 0};
    std::vector<MenuEntry> entries_;
    std::vector<Gtk::Widget*> items_;
    bool open_ = false;
    GtkWidget* previousFocus_ = nullptr;
};

// The current root view's context menu (nothing happens without one).
class ContextMenu {
public:
    ContextMenu() = delete;
    static void showAt(Gtk::Widget& anchor, std::vector<MenuEntry> entries,
                       MenuPlacement placement = MenuPlacement::below);
    static void showAtPoint(Gtk::Widget& relativeTo, double x, double y, std::vector<MenuEntry> entries);
    static void close();
    static bool isOpen();
};

}  // namespace nb

#pragma once
// Where laid-out widgets can be seen: a widget's box in the window, the part
// of it its ancestors leave visible (each clips what lies outside its own
// allocation: a card, a pane, a scrolled window's viewport), and the texts
// of a subtree that reach outside a box. Layout tests measure with these
// instead of comparing pixels.
#include <gtkmm.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace nb::ui_test {

struct ScreenBox {
    int left = 0, top = 0, right = 0, bottom = 0;
    int width() const { return right - left; }
    bool empty() const { return right <= left || bottom <= top; }
};

// The widget's allocation in its window's coordinates.
inline ScreenBox boxOf(Gtk::Widget& w) {
    int x = 0, y = 0;
    Gtk::Widget* top = w.get_toplevel();
    if (!w.translate_coordinates(*top, 0, 0, x, y)) return {};
    return {x, y, x + w.get_allocated_width(), y + w.get_allocated_height()};
}

// The part of the widget that its ancestors' allocations leave visible.
inline ScreenBox visibleBoxOf(Gtk::Widget& w) {
    ScreenBox box = boxOf(w);
    for (Gtk::Widget* a = w.get_parent(); a; a = a->get_parent()) {  // the window too
        const ScreenBox clip = boxOf(*a);
        box.left = std::max(box.left, clip.left);
        box.top = std::max(box.top, clip.top);
        box.right = std::min(box.right, clip.right);
        box.bottom = std::min(box.bottom, clip.bottom);
    }
    return box;
}

// Every widget of the subtree (the root too) that is drawn now.
inline void forEachDrawn(Gtk::Widget& root, const std::function<void(Gtk::Widget&)>& f) {
    if (!root.get_visible() || !root.get_child_visible() || !root.get_mapped()) return;
    f(root);
    if (auto* c = dynamic_cast<Gtk::Container*>(&root))
        for (Gtk::Widget* child : c->get_children()) forEachDrawn(*child, f);
}

// The texts of the subtree's labels that reach sideways outside `box` or
// outside their own label (a label narrower than its text without an
// ellipsis); "text [left..right] outside [left..right]" each.
inline std::vector<std::string> textsOutside(Gtk::Widget& root, const ScreenBox& box) {
    std::vector<std::string> out;
    forEachDrawn(root, [&](Gtk::Widget& w) {
        auto* label = dynamic_cast<Gtk::Label*>(&w);
        if (!label || label->get_text().empty()) return;
        const ScreenBox own = boxOf(*label);
        if (own.empty()) return;
        int textWidth = 0, textHeight = 0;
        label->get_layout()->get_pixel_size(textWidth, textHeight);
        const bool ellipsized = label->get_ellipsize() != Pango::ELLIPSIZE_NONE;
        const int inkWidth = ellipsized ? std::min(textWidth, own.width()) : textWidth;
        const double xalign = label->get_xalign();
        const int left = own.left + static_cast<int>((own.width() - inkWidth) * xalign);
        const int right = left + inkWidth;
        if (left < box.left || right > box.right || inkWidth > own.width() + 1)
            out.push_back("\"" + std::string(label->get_text()) + "\" [" + std::to_string(left) + ".." +
                          std::to_string(right) + "] outside [" + std::to_string(box.left) + ".." +
                          std::to_string(box.right) + "]");
    });
    return out;
}

inline std::string joined(const std::vector<std::string>& lines) {
    std::string s;
    for (const auto& l : lines) s += l + "\n";
    return s;
}

}  // namespace nb::ui_test

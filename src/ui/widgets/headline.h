#pragma once
// Section headings of forms, settings pages and tables, and the two small
// layout helpers every screen shares: NoFocus and withSpaceBetween.
#include <gtkmm/box.h>
#include <gtkmm/eventbox.h>
#include <gtkmm/label.h>

#include <optional>
#include <string>
#include <vector>

#include "extensions/color.h"

namespace nb {

// h1: small headline style; h2: large title style; h3: medium title style.
enum class HeadlineLevel { h1, h2, h3 };

struct HeadlinePadding {
    int top = 0, end = 0, bottom = 0, start = 0;
    static HeadlinePadding only(int top, int end = 0, int bottom = 0, int start = 0) { return {top, end, bottom, start}; }
};

class Headline : public Gtk::Box {
public:
    // The default space: 20 pixels above, nothing on the other sides.
    static constexpr HeadlinePadding DEFAULT_PADDING{20, 0, 0, 0};

    // `decorated`: a thin bottom border under the whole heading. `textColor`
    // replaces the level's colour.
    Headline(const std::string& text, HeadlineLevel level, std::optional<HeadlinePadding> padding = std::nullopt,
             std::optional<Argb> textColor = std::nullopt, bool decorated = false);
    // A level-h3 heading with a thin bottom border.
    static Headline* h3(const std::string& text, std::optional<Argb> textColor = std::nullopt,
                        std::optional<HeadlinePadding> padding = std::nullopt);

    void setText(const std::string& text);
    const std::string& text() const { return text_; }
    HeadlineLevel level() const { return level_; }
    Gtk::Label& label() { return label_; }

private:
    std::string text_;
    HeadlineLevel level_;
    std::optional<Argb> textColor_;
    Gtk::Label label_;
};

// Keeps a child and everything in it out of keyboard focus: Tab skips them
// and a click gives them no focus, while they still react to the pointer.
class NoFocus : public Gtk::EventBox {
public:
    explicit NoFocus(Gtk::Widget& child);
    // Makes a widget and its descendants unable to take the focus.
    static void apply(Gtk::Widget& widget);

protected:
    bool on_focus(Gtk::DirectionType direction) override;
};

// A new list with a spacer box (`width` by `height`, an absent dimension
// left unset) before every present entry after the first position; absent
// entries (nullptr) add nothing. The spacers are managed widgets named
// "spacer"; the given list is not changed.
std::vector<Gtk::Widget*> withSpaceBetween(const std::vector<Gtk::Widget*>& list, std::optional<int> height = {},
                                           std::optional<int> width = {});

}  // namespace nb

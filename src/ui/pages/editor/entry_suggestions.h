#pragma once
// Suggestions under a text field of the editing forms (country, tags,
// life-event names): the owner calls update() after each edit by the user;
// the panel shows the options of the text, the arrow keys move through them,
// Enter or a press picks one, Escape or leaving the field closes it.
#include <gtkmm/entry.h>

#include <functional>
#include <string>
#include <vector>

#include "ui/widgets/suggestions_popover.h"

namespace nb {

class EntrySuggestions {
public:
    // The height of a row of the panel.
    static constexpr int ROW_HEIGHT = 52;

    // `rows`: how many rows show before the panel scrolls.
    EntrySuggestions(Gtk::Entry& entry, int rows);

    // The options of a text (never asked for an empty one).
    std::function<std::vector<std::string>(const std::string&)> fetch;
    // A picked option, by its position and text.
    std::function<void(std::size_t, const std::string&)> onPicked;

    // Shows the options of the field's text (closes the panel without any).
    void update();
    void close() { panel_.close(); }
    SuggestionsPopover& panel() { return panel_; }
    const std::vector<std::string>& options() const { return options_; }

private:
    Gtk::Entry& entry_;
    SuggestionsPopover panel_;
    std::vector<std::string> options_;
};

}  // namespace nb

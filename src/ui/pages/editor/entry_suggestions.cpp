/*
 * Links a text entry to a suggestions panel: update() fetches the options for the current text and
 * shows them, and a pick is reported through onPicked by its index into those same options.
 */
#include "ui/pages/editor/entry_suggestions.h"

#include "ui/guard.h"

namespace nb {

EntrySuggestions::EntrySuggestions(Gtk::Entry& entry, int rows) : entry_(entry), panel_(entry, rows * ROW_HEIGHT) {
    entry_.signal_key_press_event().connect(
        [this](GdkEventKey* e) { return guard("suggestion key", false, [&] { return panel_.handleKey(e); }); },
        false);
    entry_.signal_focus_out_event().connect(
        [this](GdkEventFocus*) {
            panel_.close();
            return false;
        },
        false);
    panel_.onPicked = [this](std::size_t i) {
        guard("suggestion picked", [&] {
            if (i >= options_.size()) return;
            // A copy, because onPicked may change the entry's text, and an update() set off by
            // that replaces options_ while the picked text is still in use.
            const std::string picked = options_[i];
            panel_.close();
            entry_.grab_focus();
            if (onPicked) onPicked(i, picked);
        });
    };
}

void EntrySuggestions::update() {
    const std::string text = entry_.get_text();
    options_ = text.empty() || !fetch ? std::vector<std::string>{} : fetch(text);
    if (!entry_.has_focus() || options_.empty()) {
        panel_.close();
        return;
    }
    std::vector<SuggestionsPopover::Row> rows;
    for (const auto& o : options_) rows.push_back({o, ""});
    panel_.showRows(rows);
}

}  // namespace nb

#pragma once
// The editor's tags: each tag a chip with a remove button, above a field
// that adds the typed tag on Enter, with suggestions from the library.
#include <gtkmm/box.h>
#include <gtkmm/entry.h>
#include <gtkmm/flowbox.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "ui/pages/editor/entry_suggestions.h"

namespace nb {

class TagInput : public Gtk::Box {
public:
    explicit TagInput(std::vector<std::string> tags);

    const std::vector<std::string>& tags() const { return tags_; }
    // After every addition and removal, with the tags.
    std::function<void(const std::vector<std::string>&)> onChanged;
    // The suggestions for a typed text.
    std::function<std::vector<std::string>(const std::string&)> fetchSuggestions;
    // A text that cannot be a tag (the message for the user).
    std::function<std::optional<std::string>(const std::string&)> refusal;
    std::function<void(const std::string&)> onRefused;

    // Adds a trimmed, non-empty tag that is not there yet; gives whether it
    // was added.
    bool add(const std::string& text);
    void remove(const std::string& tag);
    Gtk::Entry& entry() { return entry_; }
    void refresh();

private:
    void showChips();
    void typed();

    std::vector<std::string> tags_;
    Gtk::FlowBox chips_;
    Gtk::Entry entry_;
    EntrySuggestions suggestions_;
};

}  // namespace nb

#pragma once
// The tags of a chip input without its widgets: its own copy of the tags in
// the order they were added. An added text is trimmed; an empty or a
// duplicate one (compared exactly, letter case included) is ignored.
// Removing a tag removes the first equal entry (equal tags can only come
// from the list the control starts with).
#include <string>
#include <vector>

namespace nb {

class ChipList {
public:
    explicit ChipList(std::vector<std::string> chips = {}) : chips_(std::move(chips)) {}

    // Whether the trimmed text was added.
    bool add(const std::string& text);
    // Whether a tag was removed.
    bool remove(const std::string& tag);
    // The same list object for the control's whole life.
    const std::vector<std::string>& chips() const { return chips_; }
    bool contains(const std::string& tag) const;

private:
    std::vector<std::string> chips_;
};

}  // namespace nb

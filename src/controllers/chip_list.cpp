// The chip input's own list of tags.
#include "controllers/chip_list.h"

#include <algorithm>

#include "extensions/string.h"

namespace nb {

bool ChipList::contains(const std::string& tag) const {
    return std::find(chips_.begin(), chips_.end(), tag) != chips_.end();
}

bool ChipList::add(const std::string& text) {
    std::string tag = StringExtension::trim(text);
    // Tested after trimming, so " tea " is refused while "tea" is in the list, but "Tea" is still
    // added.
    if (tag.empty() || contains(tag)) return false;
    chips_.push_back(std::move(tag));
    return true;
}

bool ChipList::remove(const std::string& tag) {
    // Unlike add, this compares the text untrimmed, so blanks around it count.
    auto it = std::find(chips_.begin(), chips_.end(), tag);
    if (it == chips_.end()) return false;
    chips_.erase(it);
    return true;
}

}  // namespace nb

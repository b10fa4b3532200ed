#pragma once
// The country suggestions of the location control: the built-in country
// names of the language in use.
#include <string>
#include <string_view>
#include <vector>

namespace nb {

class CountrySuggestions {
public:
    CountrySuggestions() = delete;

    // The 196 names, in the same order in both languages.
    static const std::vector<std::string>& names(bool hungarian);
    // Every name whose lower-case form begins with the lower-case form of
    // `typed` (Unicode lower case; accents count; nothing trimmed), in list
    // order, with no limit.
    static std::vector<std::string> fetch(std::string_view typed, bool hungarian);
    // The same in the language of the active texts.
    static std::vector<std::string> fetch(std::string_view typed);
};

}  // namespace nb

#pragma once
// The fixed tables of the horoscope editor (house systems, country names)
// and its two suggestion sources: tags from the library, countries from the
// list of the interface language.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace nb {

struct HouseSystemEntry {
    const char* label;  // the same in both languages
    int code;
};

class HoroscopeEditorTables {
public:
    HoroscopeEditorTables() = delete;

    // The house systems in the order of the drop-down.
    static const std::vector<HouseSystemEntry>& houseSystems();
    // The position of a code in houseSystems(), or none.
    static std::optional<std::size_t> houseSystemIndex(int code);

    // The 196 country names of a language, in the same order in both (that
    // of the English names): CountrySuggestions' lists.
    static const std::vector<std::string>& countries(bool hungarian);
    // The names of the active language whose lower-case form begins with
    // the lower-case text, in list order (accents are not folded); none for
    // an empty text.
    static std::vector<std::string> fetchCountrySuggestions(std::string_view text);

    // The library's tags that begin with the text, then those that only
    // contain it, each once, each group in Hungarian alphabetical order;
    // case and accents are ignored on both sides, "%" is dropped. Database
    // errors reach the caller.
    static std::vector<std::string> fetchTagSuggestions(std::string_view text);

    // What the suggestion queries search for: lower case, accents removed,
    // "%" dropped, trimmed.
    static std::string searchText(std::string_view typed);
    // The text with the LIKE wildcard "_" and the escape "\" escaped by "\".
    static std::string likeEscaped(std::string_view text);
};

}  // namespace nb

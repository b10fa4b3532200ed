#pragma once
// Searches of the horoscope library that read the database directly: the
// welcome page's quick search by name, and the stored tags for the search
// filters. Each opens its own connection and closes it.
#include <string>
#include <vector>

#include "base/json.h"

namespace nb {

class QuickSearch {
public:
    QuickSearch() = delete;
    static constexpr int LIMIT = 5;

    // The typed text as names are compared: lower case, the Hungarian
    // accents removed, blanks trimmed at both ends.
    static std::string fold(const std::string& text);
    // A LIKE pattern part that matches the text literally: "%", "_" and the
    // escape character "\" are escaped (used with ESCAPE '\').
    static std::string escapeLike(const std::string& text);

    // At most five suggestions {"id", "name", "dateTime" (the stored reading
    // as Unix seconds, an integer), "city", "country"}: names that begin
    // with the folded text first, then names that contain it; within each,
    // by trimmed name in the LOCALIZED collation, birth time and id. The text
    // is a bound parameter and matched literally ("%" and "_" are letters
    // like any other); a text of blanks only matches every name.
    static std::vector<Json> suggestions(const std::string& text);
    // The same answer from the query that folds every stored name (what
    // suggestions() falls back to without the name index).
    static std::vector<Json> foldingSuggestions(const std::string& text);
};

// A tag as the filter chips offer it: the spellings that the LOCALIZED
// collation counts as one tag ("Work", "work", " work") under the first of
// them as the database orders them; choosing the chip selects every
// spelling.
struct TagChoice {
    std::string label;                   // the trimmed text shown on the chip
    std::vector<std::string> spellings;  // the stored texts, untrimmed, each once
};

class LibraryTags {
public:
    LibraryTags() = delete;
    // Every stored tag, grouped and ordered by the LOCALIZED collation of
    // the trimmed text. One query.
    static std::vector<TagChoice> choices();
};

}  // namespace nb

#pragma once
// The search filters of the open dialog without their widgets: the filter
// record handed to the library listing (HoroscopeManager::entries), the
// fixed table of aspect patterns, and the working copy that the filter
// dialog edits (it reaches the open page only on OK).
#include <set>
#include <string>
#include <vector>

#include "session/horoscope_manager.h"
#include "session/library_search.h"

namespace nb {

struct SearchFilters {
    // Pattern identifiers in the order they were chosen.
    std::vector<std::string> aspectPatterns;
    // Tag texts, compared exactly with the stored ones.
    std::set<std::string> tags;

    bool empty() const { return aspectPatterns.empty() && tags.empty(); }
    // {"aspectPattern", patterns}, {"tags", tags}.
    HoroscopeFilters toFilters() const;
    bool operator==(const SearchFilters&) const = default;
};

// One row of the aspect-pattern table: its stored identifier and its label
// in the language in use.
struct AspectPatternChoice {
    std::string id;
    std::string label;
};

class SearchFiltersModel {
public:
    // The working copy of `filters`, and the stored tags to offer.
    SearchFiltersModel(SearchFilters filters, std::vector<TagChoice> tags);

    // The ten patterns in their fixed order, labelled in the active language.
    static std::vector<AspectPatternChoice> patterns();

    const SearchFilters& filters() const { return filters_; }
    const std::vector<TagChoice>& tags() const { return tags_; }

    bool isPatternSelected(const std::string& id) const;
    // Selecting appends the identifier, deselecting removes it.
    void setPatternSelected(const std::string& id, bool selected);
    // A tag chip stands for all its spellings: selected when any of them
    // is chosen; selecting chooses them all, deselecting drops them all.
    bool isTagSelected(const TagChoice& tag) const;
    void setTagSelected(const TagChoice& tag, bool selected);
    // Clear: no pattern, no tag.
    void reset();

private:
    SearchFilters filters_;
    std::vector<TagChoice> tags_;
};

}  // namespace nb

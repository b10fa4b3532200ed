// The filter record and the filter dialog's working copy.
#include "controllers/search_filters.h"

#include <algorithm>

#include "base/texts.h"

namespace nb {

// Both entries are present even when nothing is chosen, with an empty list. Patterns keep the
// order of choice, tags come out sorted because they are held in a set.
HoroscopeFilters SearchFilters::toFilters() const {
    return {{"aspectPattern", aspectPatterns}, {"tags", std::vector<std::string>(tags.begin(), tags.end())}};
}

SearchFiltersModel::SearchFiltersModel(SearchFilters filters, std::vector<TagChoice> tags)
    : filters_(std::move(filters)), tags_(std::move(tags)) {}

// Built anew at each call, so the labels follow the language while the identifiers stay the same.
std::vector<AspectPatternChoice> SearchFiltersModel::patterns() {
    const auto& t = Texts::get();
    // "nevelooppozicio" and "oldottoppozicio" read alike; each chip still
    // selects its own identifier.
    return {
        {"gyertyatarto", t.lblPatternCandleStick()},       {"keresztkvadrat", t.lblPatternGrandCross()},
        {"nagytrigon", t.lblPatternGrandTrine()},           {"nevelooppozicio", t.lblPatternTeachingOpposition()},
        {"oldottkvadrat1", t.lblPatternResolvedSquare1()},   {"oldottkvadrat2", t.lblPatternResolvedSquare2()},
        {"oldottoppozicio", t.lblPatternTeachingOpposition()}, {"sarkany", t.lblPatternDragon()},
        {"stellium", t.lblPatternStellium()},               {"tkvadrat", t.lblPatternTSquare()},
    };
}

bool SearchFiltersModel::isPatternSelected(const std::string& id) const {
    const auto& list = filters_.aspectPatterns;
    return std::find(list.begin(), list.end(), id) != list.end();
}

void SearchFiltersModel::setPatternSelected(const std::string& id, bool selected) {
    auto& list = filters_.aspectPatterns;
    if (selected) {
        // Choosing a pattern twice neither duplicates it nor moves it from its place in the order.
        if (!isPatternSelected(id)) list.push_back(id);
    } else {
        // Removes every occurrence, and does nothing if the identifier is not there.
        list.erase(std::remove(list.begin(), list.end(), id), list.end());
    }
}

bool SearchFiltersModel::isTagSelected(const TagChoice& tag) const {
    // With spellings "Work" and "work" and only "work" in the filter, the chip counts as selected,
    // and deselecting it erases both. A tag without spellings is never selected.
    return std::any_of(tag.spellings.begin(), tag.spellings.end(),
                       [&](const std::string& s) { return filters_.tags.count(s) > 0; });
}

void SearchFiltersModel::setTagSelected(const TagChoice& tag, bool selected) {
    for (const auto& s : tag.spellings) {
        if (selected) {
            filters_.tags.insert(s);
        } else {
            filters_.tags.erase(s);
        }
    }
}

// Empties the choices only; the tags on offer stay.
void SearchFiltersModel::reset() {
    filters_.aspectPatterns.clear();
    filters_.tags.clear();
}

}  // namespace nb

#pragma once
// The local place search over the place database "geonames.db": the
// suggestions for a typed text and the place of a picked suggestion.
//
// A text is "name" or "name, country": every "%" is removed, the parts are
// trimmed and a third part is ignored. A place is found by the beginning of
// its main name or of one of its other names, and the country part by the
// beginning of the country's English or Hungarian name; both sides are
// compared in their folded form (fold: case and accents do not matter, so
// "gyor" and "GYŐR" find Győr). "_" in the text stands for any one character.
// Only populated places are found; places that repeat a name and country show
// once, as the most populous of them.
//
// The order: matches of the main name first; then a country's capital, then
// Hungarian places, then the other countries by descending country code; then
// shorter names, by name, by country, by descending population. The order is
// stored with the names by the set-up tool (tools/places/build_geonames_db.py),
// together with the best places of every prefix that very many names share,
// so that a search of one letter is as quick as one of five.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "models/place.h"

namespace nb {

class PlaceSearch {
public:
    PlaceSearch() = delete;

    static constexpr int LIMIT = 10;

    // The search form of a text: each character decomposed (compatibility
    // decomposition), non-spacing marks dropped, the rest in lower case, and
    // ł ø đ ð ß æ œ ı þ ħ ŧ ŀ in their plain letters. The set-up tool folds the
    // stored names the same way.
    static std::string fold(std::string_view text);
    // The SQL of a geonames_countries row's name in the interface language
    // (the Hungarian name where the set-up data has one), for the row named
    // `alias`; so a picked place's country is in the language on show.
    static std::string countryColumn(const std::string& alias);

    // The two patterns of a typed text, folded: the name, and the country
    // when a second part was given and is not empty.
    struct Query {
        std::string name;
        std::optional<std::string> country;
        bool operator==(const Query&) const = default;
    };
    static Query parse(std::string_view text);

    // At most LIMIT suggestions, best first; nothing found gives the list of
    // the one empty suggestion. Opens "geonames.db" through DB::open; its
    // errors reach the caller.
    static std::vector<Suggestion> suggestions(std::string_view text);

    // The place of a suggestion's id (decimal text): settlement, country and
    // coordinates. AppError when no place has that id.
    static Place place(std::string_view id);
};

}  // namespace nb

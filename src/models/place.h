#pragma once
// What a place field gets from a search: suggestions while the user types and
// the place of the suggestion picked. The local place database and the
// places web service give the same two records.
#include <optional>
#include <string>

namespace nb {

// One suggestion. The suggestion whose four texts are all empty stands for an
// empty result ("nothing found").
class Suggestion {
public:
    std::string placeId;        // the service's place id, or the local place's id in decimal
    std::string description;    // the full text ("Győr, Hungary")
    std::string mainText;       // the settlement
    std::string secondaryText;  // the country (local) or the service's secondary text

    static Suggestion empty() { return Suggestion(); }
    bool isEmpty() const {
        return placeId.empty() && description.empty() && mainText.empty() && secondaryText.empty();
    }

    bool operator==(const Suggestion&) const = default;
};

// A picked place; the web service may leave any value out.
class Place {
public:
    std::optional<double> lng;  // degrees, east positive
    std::optional<double> lat;  // degrees, north positive
    std::optional<std::string> city;
    std::optional<std::string> country;

    // The tz database zone at (lat, lng) from the offline zone lookup; a
    // missing coordinate counts as 0.
    std::string toTimeZoneName() const;

    bool operator==(const Place&) const = default;
};

}  // namespace nb

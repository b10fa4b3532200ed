#pragma once
// The result of a birth-time search: the candidate moments, in time order.
#include <string>
#include <vector>

#include "base/json.h"

namespace nb {

struct PrimaryCorrectionSearchResultItem {
    double julianDay = 0;  // the candidate birth moment, universal time
    bool allHousesMatch = false;
    bool anyAxisMatches = false;
    int priority1Count = 0;  // events of each priority with a direction
    int priority2Count = 0;
    int priority3Count = 0;
    int priority1Valid = 0;  // of those, the events whose directions fit
    int priority2Valid = 0;
    int priority3Valid = 0;
    std::string directions;  // the signature: every direction found, per event
    bool allPriority1Valid = false;

    PrimaryCorrectionSearchResultItem() = default;
    explicit PrimaryCorrectionSearchResultItem(double julianDay) : julianDay(julianDay) {}

    Json toMap() const;
    static PrimaryCorrectionSearchResultItem fromMap(const Json& map);
    bool operator==(const PrimaryCorrectionSearchResultItem&) const = default;
};

struct PrimaryCorrectionSearchResult {
    double julianDay = 0;  // the moment the search was asked about
    std::vector<PrimaryCorrectionSearchResultItem> items;

    Json toMap() const;
    static PrimaryCorrectionSearchResult fromMap(const Json& map);
    bool operator==(const PrimaryCorrectionSearchResult&) const = default;
};

}  // namespace nb

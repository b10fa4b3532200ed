/*
 * Converts search results to JSON maps and back. The outer result converts its items one by one
 * through the item's own pair of methods, keeping their order. Writer and reader must use the same
 * key names, since the reader requires every key.
 */
#include "models/primary_correction_search_result.h"

namespace nb {

Json PrimaryCorrectionSearchResultItem::toMap() const {
    Json m;
    m["julianDay"] = julianDay;
    m["allHousesMatch"] = allHousesMatch;
    m["anyAxisMatches"] = anyAxisMatches;
    m["priority1Count"] = priority1Count;
    m["priority2Count"] = priority2Count;
    m["priority3Count"] = priority3Count;
    m["priority1Valid"] = priority1Valid;
    m["priority2Valid"] = priority2Valid;
    m["priority3Valid"] = priority3Valid;
    m["directions"] = directions;
    m["allPriority1Valid"] = allPriority1Valid;
    return m;
}

// A missing key or a value of the wrong type throws instead of leaving a default, so a field added
// to toMap and read here makes maps stored without it unreadable.
PrimaryCorrectionSearchResultItem PrimaryCorrectionSearchResultItem::fromMap(const Json& m) {
    PrimaryCorrectionSearchResultItem i(m.at("julianDay").get<double>());
    i.allHousesMatch = m.at("allHousesMatch").get<bool>();
    i.anyAxisMatches = m.at("anyAxisMatches").get<bool>();
    i.priority1Count = m.at("priority1Count").get<int>();
    i.priority2Count = m.at("priority2Count").get<int>();
    i.priority3Count = m.at("priority3Count").get<int>();
    i.priority1Valid = m.at("priority1Valid").get<int>();
    i.priority2Valid = m.at("priority2Valid").get<int>();
    i.priority3Valid = m.at("priority3Valid").get<int>();
    i.directions = m.at("directions").get<std::string>();
    i.allPriority1Valid = m.at("allPriority1Valid").get<bool>();
    return i;
}

Json PrimaryCorrectionSearchResult::toMap() const {
    Json m;
    m["julianDay"] = julianDay;
    // Starts as an explicit array so that a search without candidates is written as an empty list,
    // not as null.
    Json list = Json::array();
    for (const auto& i : items) list.push_back(i.toMap());
    m["items"] = std::move(list);
    return m;
}

PrimaryCorrectionSearchResult PrimaryCorrectionSearchResult::fromMap(const Json& m) {
    PrimaryCorrectionSearchResult r;
    r.julianDay = m.at("julianDay").get<double>();
    for (const auto& i : m.at("items")) r.items.push_back(PrimaryCorrectionSearchResultItem::fromMap(i));
    return r;
}

}  // namespace nb

#pragma once
// One division of the scoring grid (an element and modality, a season, a
// quarter, a life area and phase ...) with the bodies booked into it, and the
// keyed grid itself.
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

#include "base/enums.h"
#include "models/settings.h"

namespace nb {

struct ScoringItem {
    std::vector<ScoreKey> contributors;  // in booking order; a body may repeat
    int score = 0;
    int secondScore = 0;
};

// The scoring items by key, in the order they were added.
class ScoringMap {
public:
    ScoringItem& add(std::string key);
    // AppError for a key the map does not hold.
    ScoringItem& at(std::string_view key);
    const ScoringItem& at(std::string_view key) const;
    bool contains(std::string_view key) const { return index_.count(std::string(key)) > 0; }
    std::size_t size() const { return items_.size(); }
    const std::vector<std::pair<std::string, ScoringItem>>& entries() const { return items_; }
    std::vector<std::string> keys() const;

private:
    std::vector<std::pair<std::string, ScoringItem>> items_;
    std::unordered_map<std::string, std::size_t> index_;
};

}  // namespace nb

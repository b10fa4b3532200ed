/*
 * Keeps the items in a vector for their order and a hash index from key to vector position for
 * lookup; nothing removes an item, so positions stay valid.
 */
#include "models/scoring_item.h"

#include "base/error.h"

namespace nb {

ScoringItem& ScoringMap::add(std::string key) {
    if (auto it = index_.find(key); it != index_.end()) return items_[it->second].second;
    // The size before the push is the new item's position. Adding a key may move the items and
    // invalidate references returned earlier.
    index_.emplace(key, items_.size());
    items_.emplace_back(std::move(key), ScoringItem{});
    return items_.back().second;
}

ScoringItem& ScoringMap::at(std::string_view key) {
    auto it = index_.find(std::string(key));
    if (it == index_.end()) throw AppError("No scoring item \"" + std::string(key) + "\"");
    return items_[it->second].second;
}

const ScoringItem& ScoringMap::at(std::string_view key) const {
    return const_cast<ScoringMap*>(this)->at(key);
}

std::vector<std::string> ScoringMap::keys() const {
    std::vector<std::string> out;
    out.reserve(items_.size());
    for (const auto& [k, _] : items_) out.push_back(k);
    return out;
}

}  // namespace nb

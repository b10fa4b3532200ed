#pragma once
// List helpers.
#include <functional>
#include <type_traits>
#include <unordered_set>
#include <utility>
#include <vector>

namespace nb::ListExtensions {

// Removes, in place, every element whose key (the element itself, or
// key(element)) equals that of an earlier element; keeps the order of the
// kept elements and returns the same list. Keys are compared by equality and
// hash.
template <class T, class KeyFn>
std::vector<T>& unique(std::vector<T>& list, KeyFn key) {
    using Key = std::decay_t<std::invoke_result_t<KeyFn&, const T&>>;
    std::unordered_set<Key> seen;
    seen.reserve(list.size());
    std::size_t kept = 0;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (!seen.insert(std::invoke(key, std::as_const(list[i]))).second) continue;
        if (kept != i) list[kept] = std::move(list[i]);
        ++kept;
    }
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(kept), list.end());
    return list;
}

template <class T>
std::vector<T>& unique(std::vector<T>& list) {
    return unique(list, [](const T& v) -> const T& { return v; });
}

}  // namespace nb::ListExtensions

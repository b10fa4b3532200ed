#pragma once
// The answer of an asynchronous operation: a value, or the message of its
// failure (meant for the user).
#include <functional>
#include <string>
#include <utility>
#include <variant>

namespace nb {

template <class T>
class Outcome {
public:
    static Outcome success(T value) { return Outcome(std::in_place_index<0>, std::move(value)); }
    static Outcome failure(std::string message) { return Outcome(std::in_place_index<1>, std::move(message)); }

    bool ok() const { return state_.index() == 0; }
    explicit operator bool() const { return ok(); }
    // The value; only when ok().
    const T& value() const { return std::get<0>(state_); }
    T& value() { return std::get<0>(state_); }
    // The failure's message; only when !ok().
    const std::string& error() const { return std::get<1>(state_); }

private:
    template <std::size_t I, class V>
    Outcome(std::in_place_index_t<I> i, V&& v) : state_(i, std::forward<V>(v)) {}
    std::variant<T, std::string> state_;
};

// The callback that receives an outcome.
template <class T>
using Reply = std::function<void(Outcome<T>)>;

}  // namespace nb

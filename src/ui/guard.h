#pragma once
// The one guard of every signal, draw and callback handler: it runs the
// handler's body, catches everything, writes it to standard error and shows
// it to the user as an error toast. A failure is never silent and never
// ends the program.
//
//   button.signal_clicked().connect(guarded("save", [this] { save(); }));
//   bool on_draw(...) override { return guard("chart draw", false, [&] { ...; return true; }); }
#include <exception>
#include <type_traits>
#include <utility>

namespace nb {

// Reports a caught failure: "<where>: <message>" on standard error and
// Toast::error with the message (only on standard error while no root view
// is up). Never throws.
void reportUiError(const char* where, std::exception_ptr error) noexcept;

// Runs body(); a failure is reported and swallowed.
template <class F>
void guard(const char* where, F&& body) noexcept {
    try {
        std::forward<F>(body)();
    } catch (...) {
        reportUiError(where, std::current_exception());
    }
}

// Runs body() and gives its result; on a failure, reports it and gives
// `fallback` (for handlers that answer, such as event handlers).
template <class R, class F>
R guard(const char* where, R fallback, F&& body) noexcept {
    try {
        return std::forward<F>(body)();
    } catch (...) {
        reportUiError(where, std::current_exception());
        return fallback;
    }
}

// The handler wrapped in the guard, for connecting to a signal: the
// arguments are passed on; a handler with a result gives a
// value-initialised one after a failure.
template <class F>
auto guarded(const char* where, F handler) {
    return [where, handler = std::move(handler)](auto&&... args) mutable noexcept {
        using R = std::invoke_result_t<F&, decltype(args)...>;
        try {
            return handler(std::forward<decltype(args)>(args)...);
        } catch (...) {
            reportUiError(where, std::current_exception());
            if constexpr (!std::is_void_v<R>) return R{};
        }
    };
}

// An event handler (GdkEventButton*, GdkEventKey*, ...) wrapped in the guard,
// for the signals that answer whether the event was handled: after a failure
// it was not. Its call operator is a plain const one (no noexcept), the only
// kind whose result sigc++ can deduce.
//   box.signal_button_press_event().connect(
//       guardedEvent<GdkEventButton>("press", [](GdkEventButton* e) { ...; return true; }));
template <class E, class F>
auto guardedEvent(const char* where, F handler) {
    return [where, handler = std::move(handler)](E* event) -> bool {
        return guard(where, false, [&] { return static_cast<bool>(handler(event)); });
    };
}

}  // namespace nb

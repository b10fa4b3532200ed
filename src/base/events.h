#pragma once
// Asynchronous broadcasts and the application event bus.
//
// A Broadcast<T> delivers each item to every listener that was subscribed at
// the moment the item was published, in subscription order, in a later turn
// of the main loop (MainQueue), never inside the publishing call. Items reach
// a listener in the order they were published, across all broadcasts, because
// they share the one queue. An item published while nobody listens is lost.
//
// listen() returns a Subscription, an owning handle: destroying it (or calling
// cancel()) detaches the listener at once, also from items already published
// and not yet delivered, so a disposed listener is never called.
//
// Broadcasts are used on the user-interface thread only; other threads hand
// their work to it with MainQueue::post.
#include <algorithm>
#include <any>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/main_queue.h"

namespace nb {

class Horoscope;

namespace detail {
// Prints the error of a listener on standard error; delivery goes on.
void reportListenerError(std::exception_ptr error) noexcept;
}  // namespace detail

class Subscription {
public:
    struct Slot {
        bool active = true;
        virtual ~Slot() = default;
    };

    Subscription() = default;
    explicit Subscription(std::shared_ptr<Slot> slot) : slot_(std::move(slot)) {}
    Subscription(Subscription&& other) noexcept : slot_(std::move(other.slot_)) {}
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            cancel();
            slot_ = std::move(other.slot_);
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { cancel(); }

    void cancel() {
        if (slot_) {
            slot_->active = false;
            slot_.reset();
        }
    }
    bool isActive() const { return slot_ && slot_->active; }

private:
    std::shared_ptr<Slot> slot_;
};

template <class T>
class Broadcast {
public:
    using Handler = std::function<void(const T&)>;

    Subscription listen(Handler handler) {
        auto slot = std::make_shared<HandlerSlot>();
        slot->handler = std::move(handler);
        prune();
        slots_.push_back(slot);
        return Subscription(slot);
    }

    void add(T item) {
        prune();
        if (slots_.empty()) return;
        MainQueue::post([listeners = slots_, item = std::move(item)]() {
            for (const auto& slot : listeners) {
                if (!slot->active) continue;
                try {
                    slot->handler(item);
                } catch (...) {
                    detail::reportListenerError(std::current_exception());
                }
            }
        });
    }

    bool hasListeners() {
        prune();
        return !slots_.empty();
    }
    // The live subscriptions.
    std::size_t listenerCount() {
        prune();
        return slots_.size();
    }

private:
    struct HandlerSlot : Subscription::Slot {
        Handler handler;
    };

    void prune() {
        std::erase_if(slots_, [](const auto& slot) { return !slot->active; });
    }

    std::vector<std::shared_ptr<HandlerSlot>> slots_;
};

// One event of the bus: a dotted lower-case name and optional data. The
// names and the type of each one's data are in base/event_names.h.
struct Event {
    std::string name;
    std::any data;

    bool hasData() const { return data.has_value(); }
    // The data as a T, or nullptr when there is none or it is another type.
    template <class T>
    const T* dataAs() const {
        return std::any_cast<T>(&data);
    }
};

// The record of the manager's switch stream: the horoscope that became
// current and the one that was current before (after a close, the closed one;
// the new one itself when there was none before).
struct SwitchEvent {
    std::shared_ptr<Horoscope> horoscope;
    std::shared_ptr<Horoscope> previous;
};

class Events {
public:
    Events() = delete;

    // Publishes an event; returns before any handler has seen it. Never fails.
    static void trigger(std::string name, std::any data = {});
    // Subscribes a handler for every event; it selects by Event::name.
    static Subscription on(std::function<void(const Event&)> handler);
    // The live subscriptions to the bus (tests: nothing is left listening).
    static std::size_t listenerCount();
};

}  // namespace nb

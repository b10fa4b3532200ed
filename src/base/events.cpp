/*
 * Connects the bus's static functions to one Broadcast<Event> shared by the whole process, and
 * prints what its listeners throw.
 */
#include "base/events.h"

#include <iostream>

namespace nb {

void detail::reportListenerError(std::exception_ptr error) noexcept {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        std::cerr << "Unhandled error in a listener: " << e.what() << std::endl;
    } catch (...) {
        std::cerr << "Unhandled error in a listener" << std::endl;
    }
}

namespace {

// Built on first use, so a subscription made while other static objects are still being
// initialised finds it ready.
Broadcast<Event>& bus() {
    static Broadcast<Event> instance;
    return instance;
}

}  // namespace

void Events::trigger(std::string name, std::any data) {
    bus().add(Event{std::move(name), std::move(data)});
}

Subscription Events::on(std::function<void(const Event&)> handler) {
    return bus().listen(std::move(handler));
}

std::size_t Events::listenerCount() { return bus().listenerCount(); }

}  // namespace nb

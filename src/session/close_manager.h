#pragma once
// The close protocol: before a radix horoscope is closed without force, a
// cancellable BeforeCloseEvent is announced. Its listener (the home screen)
// closes the horoscope itself, or cancels the event and asks about unsaved
// changes. The protocol closes nothing.
#include <functional>
#include <memory>

#include "base/events.h"

namespace nb {

class RadixHoroscope;

class BeforeCloseEvent {
public:
    explicit BeforeCloseEvent(std::shared_ptr<RadixHoroscope> horoscope)
        : horoscope(std::move(horoscope)) {}

    bool cancelled = false;
    std::shared_ptr<RadixHoroscope> horoscope;

    void cancel() { cancelled = true; }
};

class CloseManager {
public:
    CloseManager() = delete;

    // Listens to the before-close stream. The listener gets the one event
    // object of the close request and may cancel it.
    static Subscription onBeforeClose(std::function<void(const std::shared_ptr<BeforeCloseEvent>&)> handler);

    // Publishes a BeforeCloseEvent for the horoscope; 50 ms later prints
    // "Close esemény megszakítva." when a listener has cancelled it.
    static void tryClose(std::shared_ptr<RadixHoroscope> horoscope);

    // How long tryClose waits before it looks whether the close was cancelled.
    static constexpr unsigned cancelWaitMilliseconds = 50;
};

}  // namespace nb

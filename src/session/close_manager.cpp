/*
 * Passes a close request to the listeners of one process-wide broadcast and later reports whether
 * it was cancelled.
 */
#include "session/close_manager.h"

#include <iostream>

namespace nb {
namespace {

Broadcast<std::shared_ptr<BeforeCloseEvent>>& beforeClose() {
    static Broadcast<std::shared_ptr<BeforeCloseEvent>> instance;
    return instance;
}

}  // namespace

Subscription CloseManager::onBeforeClose(
    std::function<void(const std::shared_ptr<BeforeCloseEvent>&)> handler) {
    return beforeClose().listen(std::move(handler));
}

void CloseManager::tryClose(std::shared_ptr<RadixHoroscope> horoscope) {
    auto event = std::make_shared<BeforeCloseEvent>(std::move(horoscope));
    beforeClose().add(event);
    // The lambda holds its own shared pointer, so the event and its horoscope stay alive until the
    // delay is over.
    MainQueue::postDelayed(cancelWaitMilliseconds, [event]() {
        if (event->cancelled) std::cout << "Close esemény megszakítva." << std::endl;
    });
}

}  // namespace nb

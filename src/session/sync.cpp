#include "session/sync.h"

#include <exception>
#include <iostream>
#include <utility>

#include "session/db.h"

namespace nb {
namespace {

Sync::Runner& runner() {
    static Sync::Runner instance;
    return instance;
}

bool& syncing() {
    static bool instance = false;
    return instance;
}

Broadcast<std::string>& errors() {
    static Broadcast<std::string> instance;
    return instance;
}

}  // namespace

void Sync::horoscopes() {
    Runner run = runner();  // a copy: the runner may replace itself
    if (!run) {
        std::cout << "Sync: no account synchronisation is available" << std::endl;
        return;
    }
    // A run merges into the library; one that cannot be written is left
    // alone (the user is told so once, by the library's own message).
    if (DB::isReadOnly()) {
        std::cout << "Sync: the horoscope library is read-only; no synchronisation" << std::endl;
        return;
    }
    try {
        run();
    } catch (const std::exception& e) {
        std::cerr << "Sync could not start: " << e.what() << std::endl;
        reportError(e.what());
    } catch (...) {
        std::cerr << "Sync could not start" << std::endl;
        reportError("unknown error");
    }
}

void Sync::setRunner(Runner r) { runner() = std::move(r); }

bool Sync::isAvailable() { return static_cast<bool>(runner()); }

bool Sync::isSyncing() { return syncing(); }
void Sync::setSyncing(bool value) { syncing() = value; }

void Sync::reportError(std::string message) { errors().add(std::move(message)); }

Subscription Sync::onError(std::function<void(const std::string&)> handler) {
    return errors().listen(std::move(handler));
}

}  // namespace nb

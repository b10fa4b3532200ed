/*
 * Holds one process-wide callable and runs it on the caller's thread, turning a missing callable
 * or a thrown exception into a console message.
 */
#include "core/sync.h"

#include <exception>
#include <iostream>
#include <utility>

namespace nb {
namespace {

// A function-local static is built on first use, so installing does not depend on static
// initialisation order.
Sync::Runner& runner() {
    static Sync::Runner instance;
    return instance;
}

}  // namespace

void Sync::horoscopes() {
    Runner run = runner();  // a copy: the runner may replace itself
    if (!run) {
        std::cout << "Sync: no account synchronisation is available" << std::endl;
        return;
    }
    try {
        run();
    } catch (const std::exception& e) {
        std::cerr << "Sync could not start: " << e.what() << std::endl;
    } catch (...) {
        std::cerr << "Sync could not start" << std::endl;
    }
}

void Sync::setRunner(Runner r) { runner() = std::move(r); }

bool Sync::isAvailable() { return static_cast<bool>(runner()); }

}  // namespace nb

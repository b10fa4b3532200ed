#pragma once
// Synchronisation of the horoscope library with the account service.
//
// Every successful save starts one run through Sync::horoscopes(), without
// waiting for it. The run itself (the exchange with the account service and
// the merge) is installed with Sync::setRunner by the synchronisation client;
// until one is installed, horoscopes() starts nothing and reports that no
// synchronisation is available, so nothing claims to have synchronised.
#include <functional>
#include <string>

#include "base/events.h"

namespace nb {

class Sync {
public:
    Sync() = delete;
    using Runner = std::function<void()>;

    // Starts one run and returns at once (the runner schedules its own work
    // and publishes "sync.started" and "sync.ready"). Never throws: a runner
    // that fails to start is reported on standard error. Nothing starts
    // while the library is read-only (DB::isReadOnly).
    static void horoscopes();
    // Installs the run; an empty function removes it.
    static void setRunner(Runner runner);
    // Whether a run is installed.
    static bool isAvailable();

    // Whether a run is under way; the runner sets it at its start and clears
    // it at its end (before "sync.ready").
    static bool isSyncing();
    static void setSyncing(bool syncing);

    // The failures of runs, for the user: the runner reports each failed run
    // once with its message, and the home screen shows it. A runner that
    // cannot start is reported here too. Delivered later, like every stream.
    static void reportError(std::string message);
    static Subscription onError(std::function<void(const std::string&)> handler);
};

}  // namespace nb

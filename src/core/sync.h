#pragma once
// Synchronisation of the horoscope library with the account service.
//
// Every successful save starts one run through Sync::horoscopes(), without
// waiting for it. The run itself (the exchange with the account service and
// the merge) is installed with Sync::setRunner by the synchronisation client;
// until one is installed, horoscopes() starts nothing and reports that no
// synchronisation is available, so nothing claims to have synchronised.
#include <functional>

namespace nb {

class Sync {
public:
    Sync() = delete;
    using Runner = std::function<void()>;

    // Starts one run and returns at once (the runner schedules its own work
    // and publishes "sync.started" and "sync.ready"). Never throws: a runner
    // that fails to start is reported on standard error.
    static void horoscopes();
    // Installs the run; an empty function removes it.
    static void setRunner(Runner runner);
    // Whether a run is installed.
    static bool isAvailable();
};

}  // namespace nb

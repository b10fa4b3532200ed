#pragma once
// The library listing off the user-interface thread: a large library takes
// longer to read than a frame lasts, so HoroscopeManager::entries runs on a
// worker thread (its own connection) and the result comes back on the main
// loop. Only the newest load is delivered; an older one still running is
// dropped when it ends, and nothing is delivered once the listing is gone.
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "session/horoscope_manager.h"
#include "base/outcome.h"

namespace nb {

class LibraryListing {
public:
    using Result = Outcome<LibraryList>;
    // What reads the library (HoroscopeManager::entries by default; tests
    // pass their own). It runs on the worker thread.
    using Reader = std::function<LibraryList(const HoroscopeFilters&)>;

    explicit LibraryListing(Reader reader = &HoroscopeManager::entries);
    // Waits for the workers still running (their results are dropped).
    ~LibraryListing();
    LibraryListing(const LibraryListing&) = delete;
    LibraryListing& operator=(const LibraryListing&) = delete;

    // Starts a read; `done` gets its result (or the failure's message) in a
    // later turn of the main loop, unless another load began meanwhile.
    void load(HoroscopeFilters filters, std::function<void(Result)> done);
    bool busy() const { return pending_ > 0; }

private:
    struct Alive {
        LibraryListing* owner;
    };
    Reader reader_;
    unsigned generation_ = 0;
    int pending_ = 0;
    std::vector<std::thread> workers_;
    std::shared_ptr<Alive> alive_;
};

}  // namespace nb

#pragma once
// The birth-time search on a worker thread of its own. It receives the start
// map {"julianDay", "horoscope", "lifeEvents", "mode"} (the horoscope and the
// events as their maps), sets up its own ephemeris, time zones and settings
// (a copy of the settings given, or else those stored in the preferences),
// and sends its messages to the user-interface thread through the main
// loop's queue, in order:
//   {"id": "progress", "value": share of moments evaluated}  (many)
//   {"id": "ready", "result": the search result's map}        (once)
// or, when the search failed, {"id": "error", "message": text}. A cancelled
// worker sends nothing more, not even what it had queued before.
#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <thread>

#include "base/json.h"
#include "models/settings.h"

namespace nb {

class PrimaryCorrectionWorker {
public:
    using Listener = std::function<void(const Json& message)>;

    // Starts the search at once. `threads` as in SearchControl (0: one per
    // core). The listener runs on the main loop. `settings`: the record the
    // search calculates with (the user's live one, copied by the caller);
    // none reads the stored settings.
    PrimaryCorrectionWorker(Json start, Listener listener, unsigned threads = 0,
                            std::optional<Settings> settings = std::nullopt);
    // Cancels and waits for the threads to end.
    ~PrimaryCorrectionWorker();
    PrimaryCorrectionWorker(const PrimaryCorrectionWorker&) = delete;
    PrimaryCorrectionWorker& operator=(const PrimaryCorrectionWorker&) = delete;

    // Stops the search: no further message reaches the listener; the
    // threads end within a moment's evaluation.
    void cancel();
    // Waits for the worker thread to end.
    void join();
    bool isRunning() const { return running_->load(); }

private:
    std::shared_ptr<std::atomic<bool>> alive_;    // messages may still be delivered
    std::shared_ptr<std::atomic<bool>> cancel_;   // the search should stop
    std::shared_ptr<std::atomic<bool>> running_;
    std::thread thread_;
};

}  // namespace nb

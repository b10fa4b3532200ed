#pragma once
// A worker thread for a page's long calculations (a decade of returns, a
// year scanned day by day), so that the user-interface thread stays free
// and the page can show that it is busy.
//
// A job runs on the worker with a copy of the settings, the fixed-star table
// and the language taken when it was requested, and with the worker's own
// ephemeris state. It returns the step that applies its result; that step
// runs on the main loop, and only while the job is the latest one: a newer
// request or a cancel makes every earlier job's result be dropped, and a job
// still waiting when a newer one comes is never started.
//
//   PageWorker worker_{[this](const std::string& error) { ... }};
//   worker_.request([input] {
//       auto list = calcRevolutions(...);              // on the worker
//       return [this, list] { apply(list); };          // later, on the main loop
//   });
#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "base/constants.h"
#include "models/settings.h"

namespace nb {

class PageWorker {
public:
    using Apply = std::function<void()>;
    using Job = std::function<Apply()>;
    using ErrorListener = std::function<void(const std::string& message)>;

    explicit PageWorker(ErrorListener onError = nullptr);
    // Drops whatever is pending and waits for the running job to end.
    ~PageWorker();
    PageWorker(const PageWorker&) = delete;
    PageWorker& operator=(const PageWorker&) = delete;

    // Queues the job in place of any waiting one; results of earlier jobs
    // are dropped from now on.
    void request(Job job);
    // Drops the results of every job requested so far.
    void cancel();
    // A job has been requested whose result has been neither applied nor
    // dropped.
    bool isBusy() const { return busy_; }
    // Called on the main loop each time isBusy changes.
    std::function<void(bool busy)> onBusyChanged;
    unsigned generation() const { return generation_->load(); }

private:
    struct Pending {
        Job job;
        Settings settings;
        FixedStarTable stars;
        std::string language;
        unsigned generation = 0;
    };
    void run();
    void setBusy(bool busy);

    ErrorListener onError_;
    bool busy_ = false;
    std::shared_ptr<std::atomic<unsigned>> generation_ = std::make_shared<std::atomic<unsigned>>(0);
    std::shared_ptr<std::atomic<bool>> alive_ = std::make_shared<std::atomic<bool>>(true);
    std::mutex mutex_;
    std::condition_variable wake_;
    std::optional<Pending> pending_;
    bool stop_ = false;
    std::thread thread_;
};

}  // namespace nb

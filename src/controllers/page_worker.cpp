/*
 * Runs jobs one at a time on a background thread and delivers their outcome through the main
 * queue. A single waiting slot holds the newest request, which replaces one not yet started. A
 * running job is not interrupted; its outcome is dropped when the generation has moved on.
 */
#include "controllers/page_worker.h"

#include <exception>

#include "calc/ephemeris.h"
#include "models/app.h"
#include "base/main_queue.h"

namespace nb {

PageWorker::PageWorker(ErrorListener onError) : onError_(std::move(onError)) {}

// Marking the worker dead first silences outcomes already queued; the join then waits for a
// running job to finish.
PageWorker::~PageWorker() {
    alive_->store(false);
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
        pending_.reset();
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
}

void PageWorker::setBusy(bool busy) {
    if (busy_ == busy) return;
    busy_ = busy;
    if (onBusyChanged) onBusyChanged(busy);
}

void PageWorker::request(Job job) {
    const unsigned g = ++*generation_;
    {
        std::lock_guard lock(mutex_);
        // The settings, stars and language are copied at the time of the request, so later changes
        // do not reach this job.
        pending_ = Pending{std::move(job), App::settings, FIXED_STARS, App::language, g};
    }
    if (!thread_.joinable()) thread_ = std::thread([this] { run(); });
    wake_.notify_all();
    setBusy(true);
}

void PageWorker::cancel() {
    ++*generation_;
    {
        std::lock_guard lock(mutex_);
        pending_.reset();
    }
    setBusy(false);
}

void PageWorker::run() {
    for (;;) {
        Pending next;
        {
            std::unique_lock lock(mutex_);
            // The condition is tested before sleeping, so a request made before the thread gets
            // here is not missed.
            wake_.wait(lock, [this] { return stop_ || pending_; });
            if (stop_) break;
            next = std::move(*pending_);
            pending_.reset();
        }
        // This thread's own copies; the ephemeris sets itself up for the
        // thread at its first call.
        App::settings = std::move(next.settings);
        FIXED_STARS = std::move(next.stars);
        App::language = std::move(next.language);
        Apply apply;
        std::string error;
        try {
            apply = next.job();
        } catch (const std::exception& e) {
            error = e.what();
        } catch (...) {
            error = "unknown error";
        }
        auto alive = alive_;
        auto generation = generation_;
        const unsigned g = next.generation;
        if (!alive->load() || generation->load() != g) continue;  // superseded already
        MainQueue::post([this, alive, generation, g, apply = std::move(apply), error = std::move(error)] {
            // Checked again because a newer request or a cancel may arrive while this call waits
            // in the queue.
            if (!alive->load() || generation->load() != g) return;
            // Busy is cleared before the outcome is applied, so a request made from within apply()
            // leaves it set.
            setBusy(false);
            if (apply) apply();
            else if (onError_) onError_(error);
        });
    }
    Ephemeris::close();
}

}  // namespace nb

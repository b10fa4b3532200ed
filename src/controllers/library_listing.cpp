// Reading the library on a worker thread and handing it to the main loop.
#include "controllers/library_listing.h"

#include <exception>

#include "base/main_queue.h"

namespace nb {

LibraryListing::LibraryListing(Reader reader)
    : reader_(std::move(reader)), alive_(std::make_shared<Alive>(Alive{this})) {}

LibraryListing::~LibraryListing() {
    alive_->owner = nullptr;
    for (auto& w : workers_)
        if (w.joinable()) w.join();
}

void LibraryListing::load(HoroscopeFilters filters, std::function<void(Result)> done) {
    const unsigned generation = ++generation_;
    ++pending_;
    // Workers that have ended are let go; the others are joined at the end.
    std::weak_ptr<Alive> alive = alive_;
    workers_.emplace_back([reader = reader_, filters = std::move(filters), done = std::move(done), alive,
                           generation]() mutable {
        Result result = Result::failure("");
        try {
            result = Result::success(reader(filters));
        } catch (const std::exception& e) {
            result = Result::failure(e.what());
        } catch (...) {
            result = Result::failure("unknown error");
        }
        MainQueue::post([alive, generation, done = std::move(done), result = std::move(result)]() mutable {
            auto a = alive.lock();
            if (!a || !a->owner) return;
            LibraryListing& self = *a->owner;
            --self.pending_;
            if (generation != self.generation_) return;
            done(std::move(result));
        });
    });
}

}  // namespace nb

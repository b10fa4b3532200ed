#pragma once
// Work spread over threads for the long calculations (the birth-time search,
// the directions of many years).
#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "calc/ephemeris.h"
#include "models/app.h"

namespace nb::Parallel {

// Runs work(i) for every i below count on `threads` threads, the calling
// thread one of them, `chunk` indices at a time. Each other thread has its
// own ephemeris state and a copy of the calling thread's settings. The
// calling thread hears of the progress through `progress` (with the number
// of indices done): after every index on one thread, about every 20 ms on
// several. The first failure of any thread is raised here, after every
// thread has stopped; a cancelled run stops within one index. `cancelled`
// and `progress` may be empty.
template <class Work>
void spread(std::size_t count, unsigned threads, std::size_t chunk, const std::function<bool()>& cancelled,
            const std::function<void(std::size_t)>& progress, Work work) {
    if (count == 0) return;
    threads = static_cast<unsigned>(std::min<std::size_t>(std::max(1u, threads), (count + chunk - 1) / chunk));
    std::atomic<std::size_t> next{0};
    std::atomic<std::size_t> done{0};
    std::atomic<bool> failed{false};
    std::exception_ptr failure;
    std::mutex mutex;
    std::condition_variable wake;
    auto stop = [&] { return failed.load() || (cancelled && cancelled()); };
    auto fail = [&] {
        std::lock_guard lock(mutex);
        if (!failure) failure = std::current_exception();
        failed = true;
    };
    using Clock = std::chrono::steady_clock;
    constexpr auto kReportEvery = std::chrono::milliseconds(20);
    auto lastReport = Clock::now();
    std::size_t reported = 0;
    auto report = [&](bool always) {
        const std::size_t now = done.load();
        if (!progress || now == reported) return;
        if (!always && Clock::now() - lastReport < kReportEvery) return;
        reported = now;
        lastReport = Clock::now();
        progress(now);
    };
    auto run = [&](bool caller) {
        for (;;) {
            if (stop()) return;
            const std::size_t begin = next.fetch_add(chunk);
            if (begin >= count) return;
            const std::size_t end = std::min(count, begin + chunk);
            for (std::size_t i = begin; i < end; ++i) {
                if (stop()) return;
                work(i);
                done.fetch_add(1);
                if (caller) report(threads == 1);
            }
            if (!caller) wake.notify_all();
        }
    };

    const Settings settings = App::settings;
    std::vector<std::thread> pool;
    pool.reserve(threads - 1);
    for (unsigned k = 1; k < threads; ++k)
        pool.emplace_back([&] {
            App::settings = settings;
            try {
                run(false);
            } catch (...) {
                fail();
            }
            Ephemeris::close();
            wake.notify_all();
        });
    try {
        run(true);
    } catch (...) {
        fail();
    }
    // The others finish their last chunks.
    {
        std::unique_lock lock(mutex);
        while (done.load() < count && !stop()) {
            wake.wait_for(lock, kReportEvery);
            lock.unlock();
            report(false);
            lock.lock();
        }
    }
    for (auto& t : pool) t.join();
    if (failure) std::rethrow_exception(failure);
    if (!cancelled || !cancelled()) report(true);
}

}  // namespace nb::Parallel

#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>

#include "calc/calc.h"
#include "calc/directions.h"
#include "calc/ephemeris.h"
#include "calc/mundane_correction.h"
#include "calc/primary_correction.h"
#include "core/app.h"

namespace nb {

namespace {

constexpr double kSecond = 1.0 / 86400.0;

void appendItems(std::string& signature, const std::vector<PrimaryDirectionListItem>& items) {
    for (const auto& item : items) signature += item.toString();
}

}  // namespace

PrimaryCorrection::Window PrimaryCorrection::window(PrimaryCorrectionSearchMode mode, double julianDay) {
    Window w;
    if (mode == PrimaryCorrectionSearchMode::fullDay) {
        // The universal-time day holding the moment, midnight to midnight.
        w.centre = std::floor(julianDay + 0.5);
        w.halfWidth = 0.5;
    } else {
        w.centre = julianDay;
        w.halfWidth = 1.0 / 48.0;
    }
    // The running sums of the serial scans, so that the moments do not
    // depend on how the work is split.
    for (double t = w.centre; t <= w.centre + w.halfWidth; t += kSecond) w.forward.push_back(t);
    for (double t = w.centre - kSecond; t >= w.centre - w.halfWidth; t -= kSecond) w.backward.push_back(t);
    return w;
}

PrimaryCorrectionSearchResultItem PrimaryCorrection::getDirections(
    const GeoPosition& place, int houseSystem, const std::vector<LifeEventInput>& lifeEvents,
    PrimaryCorrectionSearchMode mode, double t) {
    PrimaryCorrectionSearchResultItem item(t);
    int active1 = 0;
    for (const auto& e : lifeEvents)
        if (e.isActive && e.priority == 1) ++active1;

    RadixOptions options;
    options.doCalcFixedStars = false;
    options.doCalcMundaneCorrection = false;
    auto chart = Calc::radix(place, houseSystem, t, options);

    std::string signature;
    for (const auto& event : lifeEvents) {
        if (!event.isActive) continue;
        // The directions first: an event without any needs no solar return.
        PrimaryDirectionResult directions =
            Directions::primary(place.latitude, place.longitude, chart->planets, t, event.julianDay);
        if (directions.isEmpty()) {
            if (event.priority == 1) return item;  // rejected: empty signature
            continue;
        }
        PrimaryCorrectionResult r = withDirections(place, chart->planets, chart->aspects, chart->houses,
                                                   event, t, std::move(directions));
        const bool valid = r.isValid();
        switch (event.priority) {
            case 1:
                if (mode == PrimaryCorrectionSearchMode::acceptedOnly && !valid) return item;
                ++item.priority1Count;
                if (valid) ++item.priority1Valid;
                break;
            case 2:
                ++item.priority2Count;
                if (valid) ++item.priority2Valid;
                break;
            case 3:
                ++item.priority3Count;
                if (valid) ++item.priority3Valid;
                break;
            default: break;
        }
        const auto& d = r.primaryDirections.directions;
        signature += '#';
        appendItems(signature, d.directMC);
        signature += '#';
        appendItems(signature, d.directASC);
        signature += '#';
        appendItems(signature, d.converseMC);
        signature += '#';
        appendItems(signature, d.converseASC);
    }
    item.directions = std::move(signature);
    item.allPriority1Valid = active1 == item.priority1Valid;
    auto mundane = calcMundaneCorrection(chart->aspects, chart->houses, chart->planets);
    item.allHousesMatch = mundane.allHousesMatch;
    item.anyAxisMatches = mundane.anyAxisMatches;
    return item;
}

std::optional<PrimaryCorrectionSearchResult> PrimaryCorrection::search(
    const GeoPosition& place, int houseSystem, const std::vector<LifeEventInput>& lifeEvents,
    PrimaryCorrectionSearchMode mode, const std::function<void(double)>& progress, double julianDay,
    SearchControl control) {
    int active1 = 0;
    for (const auto& e : lifeEvents)
        if (e.isActive && e.priority == 1) ++active1;

    const Window w = window(mode, julianDay);
    const std::size_t total = w.forward.size() + w.backward.size();
    auto momentAt = [&](std::size_t i) { return i < w.forward.size() ? w.forward[i] : w.backward[i - w.forward.size()]; };

    std::vector<PrimaryCorrectionSearchResultItem> items(total);
    std::atomic<std::size_t> next{0};
    std::atomic<std::size_t> done{0};
    std::atomic<bool> failed{false};
    std::exception_ptr failure;
    std::mutex mutex;
    std::condition_variable wake;
    auto cancelled = [&] { return failed.load() || (control.cancel && control.cancel->load()); };

    // Each thread has its own ephemeris state and settings: the copies are
    // taken here, on the calling thread.
    const Settings settings = App::settings;
    unsigned threads = control.threads ? control.threads : std::max(1u, std::thread::hardware_concurrency());
    threads = static_cast<unsigned>(std::min<std::size_t>(threads, std::max<std::size_t>(1, total)));
    constexpr std::size_t kChunk = 32;

    auto work = [&](bool ownThread) {
        if (ownThread) App::settings = settings;
        try {
            for (;;) {
                if (cancelled()) break;
                std::size_t begin = next.fetch_add(kChunk);
                if (begin >= total) break;
                std::size_t end = std::min(total, begin + kChunk);
                for (std::size_t i = begin; i < end; ++i) {
                    if (cancelled()) break;
                    items[i] = getDirections(place, houseSystem, lifeEvents, mode, momentAt(i));
                    std::size_t count = done.fetch_add(1) + 1;
                    // On a single thread the caller hears of every moment.
                    if (!ownThread && progress)
                        progress(std::min(1.0, static_cast<double>(count) * kSecond / (2 * w.halfWidth)));
                }
                wake.notify_all();
            }
        } catch (...) {
            std::lock_guard lock(mutex);
            if (!failure) failure = std::current_exception();
            failed = true;
        }
        if (ownThread) Ephemeris::close();
        wake.notify_all();
    };

    std::vector<std::thread> pool;
    for (unsigned i = 1; i < threads; ++i) pool.emplace_back(work, true);
    if (threads == 1) {
        work(false);
    } else {
        // The calling thread reports progress while the pool works.
        std::size_t reported = 0;
        std::unique_lock lock(mutex);
        while (done.load() < total && !cancelled()) {
            wake.wait_for(lock, std::chrono::milliseconds(20));
            std::size_t now = done.load();
            if (now != reported && progress) {
                reported = now;
                lock.unlock();
                progress(std::min(1.0, static_cast<double>(now) * kSecond / (2 * w.halfWidth)));
                lock.lock();
            }
        }
    }
    for (auto& t : pool) t.join();
    if (failure) std::rethrow_exception(failure);
    if (control.cancel && control.cancel->load()) return std::nullopt;
    if (progress && threads > 1) progress(std::min(1.0, static_cast<double>(total) * kSecond / (2 * w.halfWidth)));

    // Reporting, in scan order: a moment counts when every active
    // first-priority event has a direction and its signature differs from
    // the moment before it in the same scan. The first backward moment is
    // compared with the centre.
    PrimaryCorrectionSearchResult result;
    result.julianDay = julianDay;
    auto qualifies = [&](const PrimaryCorrectionSearchResultItem& item, const std::string& previous) {
        return !item.directions.empty() && item.priority1Count == active1 && item.directions != previous;
    };
    std::vector<PrimaryCorrectionSearchResultItem> forward, backward;
    std::string previous;
    for (std::size_t i = 0; i < w.forward.size(); ++i) {
        if (qualifies(items[i], previous)) forward.push_back(items[i]);
        previous = items[i].directions;
    }
    previous = w.forward.empty() ? std::string() : items[0].directions;
    for (std::size_t i = w.forward.size(); i < total; ++i) {
        if (qualifies(items[i], previous)) backward.push_back(items[i]);
        previous = items[i].directions;
    }
    result.items.assign(backward.rbegin(), backward.rend());
    result.items.insert(result.items.end(), forward.begin(), forward.end());
    return result;
}

}  // namespace nb

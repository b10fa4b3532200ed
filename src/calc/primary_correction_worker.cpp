/*
 * Runs a search on a background thread and hands its outcome to a listener on the main loop. The
 * constructor starts the thread, which unpacks the start map, runs the search and posts progress,
 * result or error messages through one send function. Three shared atomic flags link the two
 * threads: one permits delivery, one asks the search to stop, one tells that the thread is still
 * at work. Cancelling only sets flags, so a join must follow to know the thread has ended.
 */
#include "calc/primary_correction_worker.h"

#include <exception>
#include <string>
#include <vector>

#include "calc/ephemeris.h"
#include "calc/primary_correction.h"
#include "models/app.h"
#include "base/main_queue.h"
#include "models/geo_location.h"
#include "models/life_event.h"

namespace nb {

namespace {

// Accepts either the enum's index or its member name; an unknown name throws, which the worker's
// catch turns into an "error" message.
PrimaryCorrectionSearchMode modeOf(const Json& value) {
    if (value.is_number_integer()) return fromIndex<PrimaryCorrectionSearchMode>(value.get<int>());
    const std::string name = value.get<std::string>();
    for (auto m : allValues<PrimaryCorrectionSearchMode>())
        if (memberName(m) == name) return m;
    throw AppError("Unknown PrimaryCorrectionSearchMode: \"" + name + "\"");
}

}  // namespace

PrimaryCorrectionWorker::PrimaryCorrectionWorker(Json start, Listener listener, unsigned threads,
                                                 std::optional<Settings> settings)
    : alive_(std::make_shared<std::atomic<bool>>(true)),
      cancel_(std::make_shared<std::atomic<bool>>(false)),
      running_(std::make_shared<std::atomic<bool>>(true)) {
    // The lambdas capture these shared pointers instead of `this`, so a message still queued after
    // the worker is destroyed can read its flag.
    auto alive = alive_;
    auto cancel = cancel_;
    auto running = running_;
    auto shared = std::make_shared<Listener>(std::move(listener));
    auto send = [alive, shared](Json message) {
        if (!alive->load()) return;
        MainQueue::post([alive, shared, message = std::move(message)] {
            if (alive->load()) (*shared)(message);
        });
    };
    thread_ = std::thread([start = std::move(start), send, cancel, running, threads,
                           settings = std::move(settings)] {
        try {
            // The worker's own services: ephemeris, time zones, preference
            // store and the settings stored there, replaced by the caller's
            // copy when one came.
            App::initIsolate();
            if (settings) App::settings = *settings;
            const double julianDay = start.at("julianDay").get<double>();
            const Json& horoscope = start.at("horoscope");
            const GeoLocation place = GeoLocation::fromMap(horoscope.at("location"));
            const int houseSystem = horoscope.at("houseSystem").get<int>();
            std::vector<LifeEventInput> events;
            for (const auto& e : start.at("lifeEvents")) events.push_back(LifeEventInput::of(LifeEvent::fromMap(e)));
            const auto mode = modeOf(start.at("mode"));

            SearchControl control;
            control.threads = threads;
            control.cancel = cancel.get();
            auto result = PrimaryCorrection::search(
                place.position, houseSystem, events, mode,
                [&](double value) { send(Json{{"id", "progress"}, {"value", value}}); }, julianDay, control);
            // An empty result sends nothing, so the listener cannot count on a final message.
            if (result && !cancel->load()) send(Json{{"id", "ready"}, {"result", result->toMap()}});
        } catch (const std::exception& e) {
            if (!cancel->load()) send(Json{{"id", "error"}, {"message", std::string(e.what())}});
        }
        // Placed after the catch so that it runs on success and on failure alike.
        Ephemeris::close();
        running->store(false);
    });
}

PrimaryCorrectionWorker::~PrimaryCorrectionWorker() {
    // Cancelling first keeps the join from waiting for the whole search; a std::thread destroyed
    // while joinable would terminate the program.
    cancel();
    join();
}

void PrimaryCorrectionWorker::cancel() {
    alive_->store(false);
    cancel_->store(true);
}

void PrimaryCorrectionWorker::join() {
    if (thread_.joinable()) thread_.join();
}

}  // namespace nb

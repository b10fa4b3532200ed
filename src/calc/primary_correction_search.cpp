#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <exception>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "calc/calc.h"
#include "calc/directions.h"
#include "calc/ephemeris.h"
#include "calc/mundane_correction.h"
#include "calc/parallel.h"
#include "calc/primary_correction.h"
#include "models/app.h"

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

namespace {

// The active events of a search with what stays the same for every birth
// moment: the true obliquity at the event.
struct ActiveEvent {
    const LifeEventInput* input;
    double obliquity;
};

std::vector<ActiveEvent> activeEvents(const std::vector<LifeEventInput>& lifeEvents) {
    std::vector<ActiveEvent> active;
    for (const auto& e : lifeEvents)
        if (e.isActive) active.push_back({&e, Directions::trueObliquity(e.julianDay)});
    return active;
}

PrimaryCorrectionSearchResultItem itemAt(const GeoPosition& place, int houseSystem,
                                         const std::vector<ActiveEvent>& events, PrimaryCorrectionSearchMode mode,
                                         double t) {
    PrimaryCorrectionSearchResultItem item(t);
    int active1 = 0;
    for (const auto& e : events)
        if (e.input->priority == 1) ++active1;

    RadixOptions options;
    options.doCalcFixedStars = false;
    options.doCalcMundaneCorrection = false;
    auto chart = Calc::radix(place, houseSystem, t, options);

    std::string signature;
    for (const auto& [event, obliquity] : events) {
        // The directions first: an event without any needs no solar return.
        // The chart's sidereal time is that of the birth moment.
        PrimaryDirectionResult directions = Directions::primaryAt(
            place.latitude, place.longitude, chart->planets, t, event->julianDay, 'P', chart->siderialTime, obliquity);
        if (directions.isEmpty()) {
            if (event->priority == 1) return item;  // rejected: empty signature
            continue;
        }
        PrimaryCorrectionResult r = PrimaryCorrection::withDirections(place, chart->planets, chart->aspects,
                                                                      chart->houses, *event, t, std::move(directions));
        const bool valid = r.isValid();
        switch (event->priority) {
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

}  // namespace

PrimaryCorrectionSearchResultItem PrimaryCorrection::getDirections(
    const GeoPosition& place, int houseSystem, const std::vector<LifeEventInput>& lifeEvents,
    PrimaryCorrectionSearchMode mode, double t) {
    return itemAt(place, houseSystem, activeEvents(lifeEvents), mode, t);
}

namespace {

// What decides whether a moment is reported: its signature (empty when a
// first-priority event has no direction or, in accepted-only mode, none
// that fits). Only the planets' ecliptic places and the directions of the
// events enter it; the houses, aspects and solar returns only for the
// validity that the accepted-only mode asks of first-priority events.
std::string signatureAt(const GeoPosition& place, int houseSystem, const std::vector<ActiveEvent>& events,
                        PrimaryCorrectionSearchMode mode, double t) {
    // The same ecliptic calls a chart makes for these bodies; the nodes take
    // no part in directions.
    std::vector<PlanetInfoPtr> planets;
    planets.reserve(10);
    for (int b = 0; b < 10; ++b) {
        const auto ecl = Ephemeris::calcUt(t, b, Ephemeris::ECLIPTIC);
        planets.push_back(std::make_shared<PlanetInfo>(static_cast<Planet>(b), 0, ecl[0], ecl[3], 0.0, 0.0));
    }
    const double sidereal = Ephemeris::sidTime(t);
    std::vector<std::optional<PrimaryDirectionResult>> found(events.size());
    auto directionsOf = [&](std::size_t i) -> const PrimaryDirectionResult& {
        if (!found[i])
            found[i] = Directions::primaryAt(place.latitude, place.longitude, planets, t, events[i].input->julianDay,
                                             'P', sidereal, events[i].obliquity);
        return *found[i];
    };
    // First-priority events first: one without directions rejects the
    // moment whatever the others give.
    for (std::size_t i = 0; i < events.size(); ++i)
        if (events[i].input->priority == 1 && directionsOf(i).isEmpty()) return {};
    if (mode == PrimaryCorrectionSearchMode::acceptedOnly) {
        CalculationResultPtr chart;
        for (std::size_t i = 0; i < events.size(); ++i) {
            if (events[i].input->priority != 1) continue;
            if (!chart) chart = Calc::radix(place, houseSystem, t, {false, false});
            auto r = PrimaryCorrection::withDirections(place, chart->planets, chart->aspects, chart->houses,
                                                       *events[i].input, t, directionsOf(i));
            if (!r.isValid()) return {};
        }
    }
    std::string signature;
    for (std::size_t i = 0; i < events.size(); ++i) {
        const auto& d = directionsOf(i);
        if (d.isEmpty()) continue;
        signature += '#';
        appendItems(signature, d.directions.directMC);
        signature += '#';
        appendItems(signature, d.directions.directASC);
        signature += '#';
        appendItems(signature, d.directions.converseMC);
        signature += '#';
        appendItems(signature, d.directions.converseASC);
    }
    return signature;
}

}  // namespace

std::optional<PrimaryCorrectionSearchResult> PrimaryCorrection::search(
    const GeoPosition& place, int houseSystem, const std::vector<LifeEventInput>& lifeEvents,
    PrimaryCorrectionSearchMode mode, const std::function<void(double)>& progress, double julianDay,
    SearchControl control) {
    const std::vector<ActiveEvent> active = activeEvents(lifeEvents);

    const Window w = window(mode, julianDay);
    const std::size_t total = w.forward.size() + w.backward.size();
    auto momentAt = [&](std::size_t i) { return i < w.forward.size() ? w.forward[i] : w.backward[i - w.forward.size()]; };
    const unsigned threads = control.threads ? control.threads : std::max(1u, std::thread::hardware_concurrency());
    const std::function<bool()> cancelled = [&] { return control.cancel && control.cancel->load(); };

    // The first half of the progress is the signatures of every moment, the
    // second the full items of the moments reported.
    auto share = [&](double base, std::size_t count) -> std::function<void(std::size_t)> {
        if (!progress) return {};
        return [&progress, base, count](std::size_t done) {
            progress(std::min(1.0, base + 0.5 * static_cast<double>(done) / static_cast<double>(count)));
        };
    };

    // 1. The signature of every moment.
    std::vector<std::string> signatures(total);
    Parallel::spread(total, threads, 64, cancelled, share(0.0, total),
           [&](std::size_t i) { signatures[i] = signatureAt(place, houseSystem, active, mode, momentAt(i)); });
    if (cancelled()) return std::nullopt;

    // 2. The reporting rule, in scan order: a moment counts when every
    // active first-priority event has a direction (and, in accepted-only
    // mode, one that fits), which its signature not being empty says, and
    // its signature differs from the moment before it in the same scan. The
    // first backward moment is compared with the centre.
    std::vector<std::size_t> reported;
    {
        const std::string none;
        const std::string* previous = &none;
        for (std::size_t i = 0; i < w.forward.size(); ++i) {
            if (!signatures[i].empty() && signatures[i] != *previous) reported.push_back(i);
            previous = &signatures[i];
        }
        previous = w.forward.empty() ? &none : &signatures[0];
        for (std::size_t i = w.forward.size(); i < total; ++i) {
            if (!signatures[i].empty() && signatures[i] != *previous) reported.push_back(i);
            previous = &signatures[i];
        }
    }

    // 3. Everything else only for the moments reported.
    std::vector<PrimaryCorrectionSearchResultItem> items(reported.size());
    Parallel::spread(reported.size(), threads, 1, cancelled, share(0.5, reported.size()), [&](std::size_t k) {
        items[k] = itemAt(place, houseSystem, active, mode, momentAt(reported[k]));
    });
    if (cancelled()) return std::nullopt;
    if (progress) progress(1.0);

    PrimaryCorrectionSearchResult result;
    result.julianDay = julianDay;
    // Forward moments come first in `reported`, backward ones after them
    // in falling time: the list in time order is the backward ones reversed,
    // then the forward ones.
    std::size_t forwardCount = 0;
    while (forwardCount < reported.size() && reported[forwardCount] < w.forward.size()) ++forwardCount;
    result.items.reserve(items.size());
    for (std::size_t k = items.size(); k > forwardCount; --k) result.items.push_back(std::move(items[k - 1]));
    for (std::size_t k = 0; k < forwardCount; ++k) result.items.push_back(std::move(items[k]));
    return result;
}

}  // namespace nb

/*
 * Runs the birth-time search around a trial time and applies or undoes a found candidate. Readings
 * become whole seconds since 1970 through the horoscope's time-zone rule, and candidates are
 * compared with the birth time in those seconds. A start passes a JSON message to a worker, whose
 * messages come back tagged with a generation; halting raises the generation and joins the worker,
 * so late messages are dropped. The current horoscope is fetched anew in each operation because it
 * can be switched, while a running search holds on to the one it was started for.
 */
#include "controllers/birth_time_search.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <exception>
#include <thread>

#include "calc/primary_correction_worker.h"
#include "models/app.h"
#include "session/horoscope_manager.h"
#include "base/texts.h"
#include "extensions/number.h"
#include "models/radix_horoscope.h"
#include "models/time_zone_info.h"

namespace nb {

namespace {
constexpr double kUnixEpoch = 2440587.5;  // 1970-01-01 0h as a Julian day

// The reading of an instant in whole seconds, in universal-time form, in
// the calendar of the flag.
DateTime readingOfSeconds(long long seconds, int calendarType) {
    // 86400 seconds, for example, give 2440588.5, which is 1970-01-02 0h.
    return DoubleExtension::toDateTime(kUnixEpoch + static_cast<double>(seconds) / 86400.0, calendarType);
}
}  // namespace

// ---- BirthTimePick

long long BirthTimePick::secondsOf(double julianDay) { return std::llround((julianDay - kUnixEpoch) * 86400.0); }

// The rule turns the reading into universal time first. This can throw for a reading the rule
// cannot handle, and several callers here rely on catching that.
double BirthTimePick::julianDayOf(const DateTime& reading, const RadixHoroscope& horoscope) {
    const TimeZoneInfo info =
        DateTimeExtension::toGMT(reading, horoscope.timeZoneType, horoscope.location, horoscope.calendarType);
    return DateTimeExtension::toJulianDay(info.utc, horoscope.calendarType);
}

long long BirthTimePick::instantOf(const DateTime& reading, const RadixHoroscope& horoscope) {
    return secondsOf(julianDayOf(reading, horoscope));
}

DateTime BirthTimePick::readingAt(double julianDay, const RadixHoroscope& horoscope) {
    const long long target = secondsOf(julianDay);
    // The reading is the instant moved by the rule's offset at that moment;
    // the offset is found by reading the rule forwards until it holds (a
    // zone's offset or the equation of time can differ between the first
    // guess and the answer).
    long long offset = 0;
    DateTime best = readingOfSeconds(target, horoscope.calendarType);
    long long bestMiss = -1;
    // The rounds are limited because a moment without an exact reading would never bring the miss
    // to zero; the closest reading seen so far is then returned.
    for (int round = 0; round < 8; ++round) {
        const DateTime reading = readingOfSeconds(target + offset, horoscope.calendarType);
        const long long miss = instantOf(reading, horoscope) - target;
        if (bestMiss < 0 || std::llabs(miss) < bestMiss) {
            best = reading;
            bestMiss = std::llabs(miss);
        }
        if (miss == 0) break;
        // For a rule one hour ahead of universal time and target 0, the first reading 0:00 has the
        // instant -3600, so the miss is -3600 and the offset becomes 3600. The next reading, 1:00,
        // has the instant 0 and ends the loop.
        offset -= miss;
    }
    return best;
}

// ---- BirthTimeSearch

BirthTimeSearch::Range BirthTimeSearch::rangeOf(TimePart part) {
    return part == TimePart::hour ? Range{-1, 24} : Range{-1, 60};
}

BirthTimeSearch::BirthTimeSearch(std::function<void(Update)> onUpdate) : onUpdate_(std::move(onUpdate)) {
    // One core stays free for the user-interface thread.
    const unsigned cores = std::thread::hardware_concurrency();
    // The core count may be reported as 0 when unknown, which also gives one thread; 8 cores give
    // 7.
    threads = cores > 2 ? cores - 1 : 1;
    resetTrialTime();
    onSwitch_ = HoroscopeManager::onSwitch([this](const SwitchEvent&) {
        halt();
        resetTrialTime();
        notify(Update::state);
    });
    onChange_ = HoroscopeManager::onChange([this](const HoroscopePtr&) {
        auto current = RadixHoroscope::current();
        // While a result is stored, a change of the horoscope leaves the trial time alone; without
        // one, the trial time follows the birth time.
        if (!current || current->searchResult) return;
        searchDateTime_ = current->dateTime;
        notify(Update::state);
    });
    onSave_ = HoroscopeManager::onSave([this](const HoroscopePtr&) { notify(Update::state); });
}

BirthTimeSearch::~BirthTimeSearch() {
    // Cleared first, so the owner of the callback hears nothing while the worker is being ended.
    onUpdate_ = nullptr;
    halt();
}

// Prefers the moment stored with the last result over the birth time, and leaves the trial time as
// it is when there is no horoscope.
void BirthTimeSearch::resetTrialTime() {
    auto current = RadixHoroscope::current();
    if (!current) return;
    if (current->searchResult) {
        try {
            searchDateTime_ = BirthTimePick::readingAt(current->searchResult->julianDay, *current);
            return;
        } catch (const std::exception&) {
            // A rule the reading cannot be found under: the birth time.
        }
    }
    searchDateTime_ = current->dateTime;
}

int BirthTimeSearch::timePart(TimePart part) const {
    switch (part) {
        case TimePart::hour: return searchDateTime_.hour;
        case TimePart::minute: return searchDateTime_.minute;
        case TimePart::second: return searchDateTime_.second;
    }
    return 0;
}

void BirthTimeSearch::setTimePart(TimePart part, double value) {
    const Range range = rangeOf(part);
    const int wanted = std::clamp(static_cast<int>(std::trunc(value)), range.lowest, range.highest);
    const long long unit = part == TimePart::hour ? 3600 : part == TimePart::minute ? 60 : 1;
    // The step is counted in seconds from the present part, so the other parts carry: minute 60 at
    // 14:59:30 is a step of 60 seconds and gives 15:00:30. Hour -1 at hour 0 leads to 23 on the
    // day before.
    const long long delta = (wanted - timePart(part)) * unit;
    if (delta == 0) return;
    // Carried through the day count, so that a reading of the Julian
    // calendar keeps its own dates.
    auto current = RadixHoroscope::current();
    const int calendar = current ? current->calendarType : 1;
    const double julianDay = DateTimeExtension::toJulianDay(searchDateTime_, calendar);
    searchDateTime_ = readingOfSeconds(BirthTimePick::secondsOf(julianDay) + delta, calendar);
    notify(Update::state);
}

// Throws without a horoscope or when the trial time cannot be converted; start turns either into
// its error text.
Json BirthTimeSearch::startMessage(const std::vector<LifeEvent>& events) const {
    auto current = RadixHoroscope::current();
    if (!current) throw AppError("No horoscope to search");
    Json list = Json::array();
    for (const auto& e : events) list.push_back(e.toMap());
    return Json{{"julianDay", BirthTimePick::julianDayOf(searchDateTime_, *current)},
                {"horoscope", current->toMap()},
                {"lifeEvents", std::move(list)},
                {"mode", memberName(mode)}};
}

void BirthTimeSearch::start(const std::vector<LifeEvent>& events) {
    // The old worker has to be joined before its state is reused, and this also makes its
    // remaining messages stale.
    halt();
    error_.clear();
    auto current = RadixHoroscope::current();
    if (current) current->searchResult = nullptr;
    try {
        Json message = startMessage(events);
        searchedEvents_ = message["lifeEvents"];
        // The callback keeps this number by value, so its messages can be told from those of a
        // later search.
        const unsigned generation = ++generation_;
        target_ = current;
        // Set before the worker is created, because onMessage drops whatever arrives while no
        // search is running.
        searching_ = true;
        progress_ = 0;
        shownPercent_ = 0;
        // The settings the user sees, copied now: a later change does not
        // reach a running search.
        worker_ = std::make_unique<PrimaryCorrectionWorker>(
            std::move(message), [this, generation](const Json& m) { onMessage(generation, m); }, threads,
            App::settings);
    } catch (const std::exception& e) {
        // The exception may come before or after the search state was set; halting returns to idle
        // in both cases. It does not touch the error text, which is set afterwards.
        halt();
        error_ = Texts::get().rectSearchFailed(e.what());
    }
    notify(Update::state);
}

void BirthTimeSearch::onMessage(unsigned generation, const Json& message) {
    if (generation != generation_ || !searching_) return;
    const std::string id = message.value("id", std::string());
    if (id == "progress") {
        progress_ = std::clamp(message.value("value", 0.0), 0.0, 1.0);
        // One update per whole per cent; only the end itself reaches 100, so
        // the view always hears of it.
        const int percent = static_cast<int>(std::floor(progress_ * 100));
        // A start has already shown 0, so 0.004 causes no update. 0.999 still counts as 99.
        if (percent != shownPercent_) {
            shownPercent_ = percent;
            notify(Update::progress);
        }
    } else if (id == "ready") {
        auto result = std::make_shared<PrimaryCorrectionSearchResult>(
            PrimaryCorrectionSearchResult::fromMap(message.at("result")));
        // The weak reference is taken before the pointer is moved away, and the result is stored
        // before halt, which forgets the target.
        found_ = result;
        foundEvents_ = searchedEvents_;
        if (target_) target_->searchResult = std::move(result);
        halt();
        notify(Update::state);
    } else if (id == "error") {
        halt();
        error_ = Texts::get().rectSearchFailed(message.value("message", std::string()));
        notify(Update::state);
    }
}

void BirthTimeSearch::stop() {
    // Read before halt resets both, so that stopping an idle search notifies nobody.
    const bool was = searching_ || worker_;
    halt();
    if (was) notify(Update::state);
}

void BirthTimeSearch::halt() {
    // Raised first, so that a message already on its way no longer matches once the worker has
    // ended.
    ++generation_;
    if (worker_) {
        // Cancelling comes before joining; otherwise the join would wait for the search to run to
        // its end.
        worker_->cancel();
        worker_->join();
        worker_.reset();
    }
    searching_ = false;
    progress_ = 0;
    // Matches no real percentage, unlike the 0 that a start sets.
    shownPercent_ = -1;
    target_ = nullptr;
}

std::shared_ptr<PrimaryCorrectionSearchResult> BirthTimeSearch::result() const {
    auto current = RadixHoroscope::current();
    return current ? current->searchResult : nullptr;
}

namespace {
// The events as the search reads them, in an order of their own (the list's
// order follows their activity and does not change a result).
std::vector<std::string> eventKeys(const Json& list) {
    // Sorting the dumped texts makes the comparison independent of order, while an event listed
    // twice still counts twice.
    std::vector<std::string> keys;
    for (const auto& e : list) keys.push_back(e.dump());
    std::sort(keys.begin(), keys.end());
    return keys;
}
}  // namespace

bool BirthTimeSearch::isStale(const std::vector<LifeEvent>& events) const {
    const auto shown = result();
    // Compares the objects themselves, so a result put there by anything else is never called
    // stale, nor is one that has since been dropped.
    if (!shown || shown != found_.lock()) return false;
    Json now = Json::array();
    for (const auto& e : events) now.push_back(e.toMap());
    return eventKeys(now) != eventKeys(foundEvents_);
}

bool BirthTimeSearch::isBirthTime(const PrimaryCorrectionSearchResultItem& item) const {
    auto current = RadixHoroscope::current();
    if (!current) return false;
    try {
        // Both sides are rounded to seconds, since Julian days held as floating-point numbers may
        // differ slightly for the same moment.
        return BirthTimePick::secondsOf(item.julianDay) == BirthTimePick::instantOf(current->dateTime, *current);
    } catch (const std::exception&) {
        return false;
    }
}

std::optional<int> BirthTimeSearch::birthCandidate() const {
    auto current = RadixHoroscope::current();
    auto found = result();
    if (!current || !found) return std::nullopt;
    long long birth = 0;
    try {
        birth = BirthTimePick::instantOf(current->dateTime, *current);
    } catch (const std::exception&) {
        return std::nullopt;
    }
    // The first match wins when several candidates fall on the same second.
    for (std::size_t i = 0; i < found->items.size(); ++i)
        if (BirthTimePick::secondsOf(found->items[i].julianDay) == birth) return static_cast<int>(i);
    return std::nullopt;
}

void BirthTimeSearch::pick(const PrimaryCorrectionSearchResultItem& item) {
    auto current = RadixHoroscope::current();
    if (!current) return;
    // Kept so that a failed calculation leaves the old birth time in place; the exception still
    // reaches the caller, and the modified mark is set only after success.
    const DateTime before = current->dateTime;
    current->dateTime = BirthTimePick::readingAt(item.julianDay, *current);
    try {
        HoroscopeManager::reCalculate();
    } catch (...) {
        current->dateTime = before;
        throw;
    }
    current->isModified = true;
}

void BirthTimeSearch::restore() {
    auto current = RadixHoroscope::current();
    if (!current) return;
    // A failed recalculation puts the picked time back, as in pick.
    const DateTime before = current->dateTime;
    current->dateTime = current->_originalDateTime;
    try {
        HoroscopeManager::reCalculate();
    } catch (...) {
        current->dateTime = before;
        throw;
    }
}

void BirthTimeSearch::notify(Update update) {
    if (onUpdate_) onUpdate_(update);
}

}  // namespace nb

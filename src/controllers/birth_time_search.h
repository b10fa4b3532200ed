#pragma once
// The birth-time search of the rectification workbench without its widgets:
// the trial time at the centre of the next search, the search itself on its
// worker (controllers only start, replace and stop it), its progress, its
// failure, the picking of a candidate as the birth time and the restoring of
// the original one.
//
// States: idle (the trial time, the current horoscope's last result if any)
// and searching (a worker runs; progress rises from 0 to 1). A start while
// searching replaces the running search; "ready" stores the result on the
// horoscope the search was started for and goes back to idle; a failure of
// the worker goes back to idle with its message. Stopping, a switch of the
// current horoscope and destroying the controller end the worker at once:
// nothing it sent before arrives afterwards.
//
// The worker calculates with a copy of the live settings taken at the start
// (what the user sees), not with the stored ones.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "models/primary_correction_search_result.h"
#include "base/enums.h"
#include "base/events.h"
#include "base/json.h"
#include "extensions/date_time.h"
#include "models/life_event.h"

namespace nb {

class PrimaryCorrectionWorker;
class RadixHoroscope;
using RadixHoroscopePtr = std::shared_ptr<RadixHoroscope>;

// Between the moments of the search (Julian days, universal time) and a
// horoscope's birth readings, through the horoscope's own time-zone rule
// and place: the zone, local mean or apparent time, the offset entered by
// hand or universal time.
class BirthTimePick {
public:
    BirthTimePick() = delete;

    // The instant of a reading of the horoscope, in whole seconds since 1970
    // (universal time), as its chart is calculated.
    static long long instantOf(const DateTime& reading, const RadixHoroscope& horoscope);
    // The Julian day of that instant.
    static double julianDayOf(const DateTime& reading, const RadixHoroscope& horoscope);
    // A Julian day to the nearest whole second since 1970.
    static long long secondsOf(double julianDay);
    // The wall-clock reading (in universal-time form, in the horoscope's
    // calendar) whose instant under the horoscope's rule is the moment, to
    // the second. Where the rule shows no reading for the moment (the second
    // pass of a zone's hour that the clocks repeat), the reading of the
    // nearest moment it does show.
    static DateTime readingAt(double julianDay, const RadixHoroscope& horoscope);
};

enum class TimePart { hour, minute, second };

class BirthTimeSearch {
public:
    enum class Update { state, progress };

    // The box ranges of the trial time: one past each end of the usual
    // range, so a step rolls into the neighbouring unit.
    struct Range {
        int lowest, highest;
    };
    static Range rangeOf(TimePart part);

    // Follows RadixHoroscope::current() (switches and changes) and the
    // saves; `onUpdate` after every change the view shows: `state` for
    // anything but a new progress value, `progress` for that.
    explicit BirthTimeSearch(std::function<void(Update)> onUpdate = nullptr);
    ~BirthTimeSearch();
    BirthTimeSearch(const BirthTimeSearch&) = delete;
    BirthTimeSearch& operator=(const BirthTimeSearch&) = delete;

    // ---- the trial time: a reading of the current horoscope, in
    // universal-time form
    const DateTime& searchDateTime() const { return searchDateTime_; }
    int timePart(TimePart part) const;
    // A box's value (truncated, held within the box's range) replaces that
    // part; the reading is built again with the calendar's carry.
    void setTimePart(TimePart part, double value);

    // ---- the search
    // Starts a search of the current horoscope around the trial time over
    // the events (every one, active or not, in the given order; copied),
    // replacing a running one. The current horoscope's last result is
    // dropped at once. A start that cannot be made (no horoscope, a trial
    // time its rule cannot read) ends as a failure.
    void start(const std::vector<LifeEvent>& events);
    // Ends a running search; nothing of it arrives afterwards.
    void stop();
    bool isSearching() const { return searching_; }
    // The last progress of the running search, 0 to 1; 0 when idle.
    double progress() const { return progress_; }
    // The failure of the last search, for the user; empty when none.
    const std::string& error() const { return error_; }
    // A worker thread exists (it is being ended or still runs).
    bool hasWorker() const { return worker_ != nullptr; }

    // The start map the worker gets for these events.
    Json startMessage(const std::vector<LifeEvent>& events) const;

    // ---- the result
    // The current horoscope's last result; null when it has none.
    std::shared_ptr<PrimaryCorrectionSearchResult> result() const;
    // The current horoscope's last result was found by this controller over
    // other events than these (one switched off or on, added, removed or
    // edited since): what it shows is out of date. False for a result made
    // before the controller (its events are not known).
    bool isStale(const std::vector<LifeEvent>& events) const;
    // The candidate at the current horoscope's birth time, if any.
    std::optional<int> birthCandidate() const;
    bool isBirthTime(const PrimaryCorrectionSearchResultItem& item) const;
    // Makes the candidate the current horoscope's birth time: the reading
    // whose instant is the candidate, marked modified and recalculated.
    void pick(const PrimaryCorrectionSearchResultItem& item);
    // The birth time as loaded or last saved, recalculated; the modified
    // flag and the result stay.
    void restore();

    // Threads of the search (0: one per core).
    unsigned threads = 0;
    PrimaryCorrectionSearchMode mode = PrimaryCorrectionSearchMode::all;

private:
    void onMessage(unsigned generation, const Json& message);
    void resetTrialTime();
    void halt();  // ends the worker, back to idle; tells nobody
    void notify(Update update);

    std::function<void(Update)> onUpdate_;
    DateTime searchDateTime_;
    bool searching_ = false;
    double progress_ = 0;
    int shownPercent_ = -1;
    std::string error_;
    RadixHoroscopePtr target_;  // the horoscope of the running search
    Json searchedEvents_;       // the running search's events
    // The last result this controller stored, and the events it was found over.
    std::weak_ptr<PrimaryCorrectionSearchResult> found_;
    Json foundEvents_;
    std::unique_ptr<PrimaryCorrectionWorker> worker_;
    unsigned generation_ = 0;
    Subscription onSwitch_, onChange_, onSave_;
};

}  // namespace nb

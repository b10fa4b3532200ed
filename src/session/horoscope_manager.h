#pragma once
// The register of open horoscopes: the open list in opening order, the
// current horoscope, the five most recently opened stored horoscopes and the
// one chart controller. Every opening, switch, close and recalculation goes
// through here and is announced on the manager's streams, the one channel of
// these facts (all delivered later, in publishing order; see base/events.h).
// The window title follows the current horoscope.
//
// Everything runs on the user-interface thread. The operations take their
// horoscopes by value: a caller may pass current() itself, which they change.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "session/chart_mode_source.h"
#include "base/events.h"
#include "extensions/date_time.h"
#include "models/library_entry.h"

namespace nb {

class Horoscope;
class RadixHoroscope;
class GeoLocation;
class AstrogramController;
struct SyncExport;

using HoroscopePtr = std::shared_ptr<Horoscope>;
using RadixHoroscopePtr = std::shared_ptr<RadixHoroscope>;

// Conditions of the library listing, in the order they are applied: key
// ("aspectPattern" or "tags") and the values of which any one must match.
// Other keys and empty lists add no condition.
using HoroscopeFilters = std::vector<std::pair<std::string, std::vector<std::string>>>;

// What a recalculation of the open horoscopes did.
struct RecalculationReport {
    struct Failure {
        HoroscopePtr horoscope;
        std::string error;
    };
    std::vector<HoroscopePtr> recalculated;  // in opening order
    std::vector<Failure> failed;             // each kept its earlier result
    // The failures for the user, one line each; empty when none failed.
    std::string message() const;
};

class HoroscopeManager {
public:
    HoroscopeManager() = delete;

    // ---- state
    static const std::vector<HoroscopePtr>& horoscopes();
    // The current horoscope; null exactly when none is open.
    static const HoroscopePtr& current();
    // The recent list: light records of the five stored horoscopes opened
    // last (read at start-up, after every open, save and synchronisation).
    static const std::vector<RadixHoroscopePtr>& recent();
    static bool isEmpty();
    static bool isNotEmpty() { return !isEmpty(); }

    // The one chart controller of the run; null until the home screen sets
    // it. Setting it a second time throws AppError. The manager itself only
    // reads its synastry paint mode (through ChartModeSource, which the
    // controller is), for RadixHoroscope::current.
    static const std::shared_ptr<AstrogramController>& astrogram();
    template <class Controller>
    static void setAstrogram(std::shared_ptr<Controller> controller) {
        std::shared_ptr<const ChartModeSource> mode = controller;
        keepAstrogram(std::move(controller), std::move(mode));
    }

    // ---- streams
    static Subscription onOpen(std::function<void(const HoroscopePtr&)> handler);
    static Subscription onChange(std::function<void(const HoroscopePtr&)> handler);
    static Subscription onClose(std::function<void(const HoroscopePtr&)> handler);
    static Subscription onSwitch(std::function<void(const SwitchEvent&)> handler);
    // A radix horoscope was written to the library (RadixHoroscope::save and
    // saveAll publish it after the commit, through publishSaved).
    static Subscription onSave(std::function<void(const HoroscopePtr&)> handler);
    static void publishSaved(HoroscopePtr horoscope);
    static Subscription onRecentListRefreshed(std::function<void(const bool&)> handler);

    // ---- operations
    // Prints "HoroscopeManager init", subscribes for the run ("settings.changed"
    // on the bus recalculates every open chart; "sync.ready" and onSave reread
    // the recent list) and reads the recent list.
    static void init();
    // Calculates the chart, stamps the opening time, adds it, stores the
    // opening time (not in a read-only library) and rereads the recent list. A horoscope is open at most
    // once: the same record again is recalculated and made current; a fresh
    // copy of an open stored horoscope (same id) makes the open one current
    // and keeps its unsaved edits.
    static void open(RadixHoroscopePtr horoscope);
    static void add(HoroscopePtr horoscope);
    // previous: the horoscope current before; null stands for h itself.
    static void switchTo(HoroscopePtr horoscope, HoroscopePtr previous = nullptr);
    // h defaults to the current one. A synastry, or force, closes at once; a
    // radix horoscope otherwise goes through the close protocol, whose
    // listener decides. A horoscope that is not open is left alone.
    static void close(HoroscopePtr horoscope = nullptr, bool force = false);
    static void closeAll();
    // Recalculates the current radix horoscope and announces the change.
    static void reCalculate();
    // Recalculates every open radix chart (also the two of each synastry).
    // A chart that fails keeps its earlier result and the others go on. The
    // current one's change is announced as reCalculate does; then the report
    // is published on the bus as "horoscopes.recalculated" and returned, and
    // each failure is printed on standard error.
    static RecalculationReport reCalculateAll();
    static void triggerChanged(HoroscopePtr horoscope = nullptr);
    // Opens a modified, unsaved chart named "Tranzit - " / "Transit - " (the
    // language in use) and the date, for the given reading (default: the
    // present moment at the place) and place (default: the settings' default
    // location).
    static void newTransit(const std::optional<DateTime>& time = std::nullopt,
                           const GeoLocation* location = nullptr);

    // ---- synchronisation upload (sync_export.cpp)
    // Writes "export.zip" into `folder` (replaced when present) with one
    // entry per horoscope changed or opened after the last synchronisation
    // (its milliseconds rounded to seconds; everything with a time when there
    // was none), ordered by name, birth time and id. A horoscope whose values
    // the format cannot carry (a Sun-house system, an unreadable life event,
    // a text that is not UTF-8) is left out and listed; it stays local. A
    // database or file failure raises AppError.
    static SyncExport exportArchive(const std::optional<DateTime>& lastSync, const std::filesystem::path& folder);

    // ---- library queries (horoscope_queries.cpp)
    static std::vector<RadixHoroscopePtr> all(const HoroscopeFilters& filters = {});
    // The same horoscopes in the same order as the open dialog lists them:
    // only what its rows and views read (models/library_entry.h).
    static LibraryList entries(const HoroscopeFilters& filters = {});
    static std::vector<RadixHoroscopePtr> getRecentList();
    // Rereads the recent list and publishes onRecentListRefreshed (after a
    // change to the library that is not a save, such as a deletion).
    static void refreshRecentList();

    // Forgets every open horoscope, the recent list, the bus subscription and
    // the chart controller without announcing anything (tests).
    static void resetForTests();

private:
    static void closeNow(HoroscopePtr horoscope);
    static void keepAstrogram(std::shared_ptr<AstrogramController> controller,
                              std::shared_ptr<const ChartModeSource> mode);
};

}  // namespace nb

/*
 * Keeps the charts that are open in the program, the current one among them and the list of
 * recently opened ones, and tells subscribers about each change through broadcasts. A chart enters
 * through open, which calculates it, adds it, makes it current, stores its opening time and
 * rereads the recent list. It leaves through close, which either passes it to CloseManager or
 * removes it at once. All of this lives in one State object that only this code can reach. init
 * has to run for setting changes, finished syncs and saves to have an effect here, and
 * keepAstrogram supplies the paint mode that decides which half of a synastry counts as the
 * current chart.
 */
#include "session/horoscope_manager.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <iostream>

#include "calc/calc.h"
#include "models/app.h"
#include "session/close_manager.h"
#include "session/db.h"
#include "base/error.h"
#include "session/horoscope_queries.h"
#include "base/texts.h"
#include "l10n/app_localizations.h"
#include "models/geo_location.h"
#include "models/radix_horoscope.h"
#include "models/synastry_horoscope.h"
#include "base/event_names.h"

namespace nb {
namespace {

// The application title while no horoscope is open; otherwise switchTo puts the chart's name
// there.
constexpr const char* PRODUCT = "Nembrasky";

// Invariant: current is null exactly when horoscopes is empty, apart from the moment inside add
// and closeNow when the list has already changed and switchTo has not yet run.
struct State {
    std::vector<HoroscopePtr> horoscopes;
    HoroscopePtr current;
    std::vector<RadixHoroscopePtr> recent;
    std::shared_ptr<AstrogramController> astrogram;
    std::shared_ptr<const ChartModeSource> chartMode;  // the same object
    Subscription busSubscription;
    Broadcast<HoroscopePtr> onOpen;
    Broadcast<HoroscopePtr> onChange;
    Broadcast<HoroscopePtr> onClose;
    Broadcast<SwitchEvent> onSwitch;
    Broadcast<HoroscopePtr> onSave;
    Subscription saveSubscription;
    Broadcast<bool> onRecentListRefreshed;
};

// Built on the first call, so it does not depend on the initialisation order of other static
// objects.
State& state() {
    static State s;
    return s;
}

DateTime now() { return HoroscopeRows::localNow(); }

std::string nameOf(const HoroscopePtr& h) { return h->getName(); }

// The list is replaced before the event goes out, so handlers find the new one. When reading
// throws, the old list stays and no event is sent.
void refreshRecent() {
    State& s = state();
    s.recent = HoroscopeManager::getRecentList();
    s.onRecentListRefreshed.add(true);
}

// Needs lastOpened to be set, since it is dereferenced without a check; open assigns it just
// before both calls.
void storeOpeningTime(const RadixHoroscope& h) {
    // A library that cannot be written is only read: the opening time stays
    // in memory.
    if (DB::isReadOnly()) return;
    auto db = DB::open("horoscopes.db");
    // The column holds whole seconds, rounded to the nearest: 1499 ms is stored as 1 and 1500 ms
    // as 2.
    long long seconds = static_cast<long long>(std::llround(h.lastOpened->millisecondsSinceEpoch() / 1000.0));
    db.run("UPDATE horoscopes SET last_opened_on = ? WHERE id = ?", seconds, h.id);
}

}  // namespace

const std::vector<HoroscopePtr>& HoroscopeManager::horoscopes() { return state().horoscopes; }
// The reference is to the manager's own slot, so a caller that keeps it sees the next switch
// through it; copy the pointer to hold on to one horoscope.
const HoroscopePtr& HoroscopeManager::current() { return state().current; }
const std::vector<RadixHoroscopePtr>& HoroscopeManager::recent() { return state().recent; }
bool HoroscopeManager::isEmpty() { return state().horoscopes.empty(); }

const std::shared_ptr<AstrogramController>& HoroscopeManager::astrogram() { return state().astrogram; }

// Accepts a controller once; another call throws until resetForTests has cleared the first. Both
// arguments are the same object seen through two types, and RadixHoroscope::current asks the
// second for the paint mode.
void HoroscopeManager::keepAstrogram(std::shared_ptr<AstrogramController> controller,
                                     std::shared_ptr<const ChartModeSource> mode) {
    if (state().astrogram) throw AppError("The chart controller is already set");
    state().astrogram = std::move(controller);
    state().chartMode = std::move(mode);
}

Subscription HoroscopeManager::onOpen(std::function<void(const HoroscopePtr&)> handler) {
    return state().onOpen.listen(std::move(handler));
}
Subscription HoroscopeManager::onChange(std::function<void(const HoroscopePtr&)> handler) {
    return state().onChange.listen(std::move(handler));
}
Subscription HoroscopeManager::onClose(std::function<void(const HoroscopePtr&)> handler) {
    return state().onClose.listen(std::move(handler));
}
Subscription HoroscopeManager::onSwitch(std::function<void(const SwitchEvent&)> handler) {
    return state().onSwitch.listen(std::move(handler));
}
Subscription HoroscopeManager::onSave(std::function<void(const HoroscopePtr&)> handler) {
    return state().onSave.listen(std::move(handler));
}
// The listener that init registers answers this event by rereading the recent list, so code that
// saves need not do it itself.
void HoroscopeManager::publishSaved(HoroscopePtr horoscope) { state().onSave.add(std::move(horoscope)); }
// The value delivered is always true and carries no information; the new list is read through
// recent().
Subscription HoroscopeManager::onRecentListRefreshed(std::function<void(const bool&)> handler) {
    return state().onRecentListRefreshed.listen(std::move(handler));
}

void HoroscopeManager::init() {
    std::cout << "HoroscopeManager init" << std::endl;
    // The report of reCalculateAll is dropped here; failures reach the interface through the
    // HOROSCOPES_RECALCULATED event instead.
    state().busSubscription = Events::on([](const Event& e) {
        if (e.name == EventNames::SETTINGS_CHANGED) {
            reCalculateAll();
        } else if (e.name == EventNames::SYNC_READY) {
            refreshRecent();
        }
    });
    // Both subscriptions are in place before the first read, so a later save or sync can still
    // fill the list when that read fails.
    state().saveSubscription = state().onSave.listen([](const HoroscopePtr&) { refreshRecent(); });
    // A library that cannot be read (a damaged file) must not stop the start:
    // its views show the error when they read it.
    try {
        refreshRecent();
    } catch (const std::exception& e) {
        state().recent.clear();
        std::cerr << "Warning: the recent list cannot be read: " << e.what() << std::endl;
    }
}

void HoroscopeManager::refreshRecentList() { refreshRecent(); }

// Both pointers are taken by value because callers pass s.current itself, which is overwritten
// here. The current chart is set before the events, so handlers that ask for it get the new one,
// and onSwitch precedes onChange. With no previous chart, as for the first one opened, the event
// names h on both sides.
void HoroscopeManager::switchTo(HoroscopePtr h, HoroscopePtr previous) {
    State& s = state();
    s.current = h;
    App::title(nameOf(h));
    s.onSwitch.add(SwitchEvent{h, previous ? previous : h});
    s.onChange.add(h);
}

void HoroscopeManager::add(HoroscopePtr h) {
    State& s = state();
    // Remembered before onOpen, whose handlers still see the old current chart although the new
    // one is already in the list.
    HoroscopePtr before = s.current;
    s.horoscopes.push_back(h);
    s.onOpen.add(h);
    switchTo(h, before);
}

void HoroscopeManager::open(RadixHoroscopePtr h) {
    State& s = state();
    // A horoscope is open at most once. The same record again is
    // recalculated and becomes current; another copy of an open stored
    // horoscope would be a second, independent entry whose save overwrites
    // the first, so the open one (with any unsaved edits) becomes current.
    RadixHoroscopePtr open;
    bool sameRecord = false;
    for (const auto& entry : s.horoscopes) {
        auto radix = std::dynamic_pointer_cast<RadixHoroscope>(entry);
        if (!radix) continue;
        if (radix == h) {
            open = radix;
            sameRecord = true;
            break;
        }
        // Charts without an id are matched by object alone, so several unsaved ones can be open
        // together. With a stored chart of id 7 open, another copy with id 7 is dropped and the
        // open entry is used without recalculation.
        if (h->id && radix->id == h->id) {
            open = radix;
            break;
        }
    }
    if (open) {
        if (sameRecord) open->result = Calc::radixFromHoroscope(*open);
        open->lastOpened = now();
        switchTo(open, s.current);
        storeOpeningTime(*open);
        refreshRecent();
        return;
    }
    // Calculated before anything is registered: if this throws, the list and the current chart
    // stay as they were.
    h->result = Calc::radixFromHoroscope(*h);
    h->lastOpened = now();
    add(h);
    // Written before the recent list is reread, so that the new opening time can count in it.
    storeOpeningTime(*h);
    refreshRecent();
}

// Null stands for the current horoscope. Only a radix chart closed without force goes through
// CloseManager; a synastry is removed directly.
void HoroscopeManager::close(HoroscopePtr horoscope, bool force) {
    HoroscopePtr h = horoscope ? horoscope : state().current;
    if (!h) return;
    auto radix = std::dynamic_pointer_cast<RadixHoroscope>(h);
    if (!radix || force) {
        closeNow(h);
    } else {
        CloseManager::tryClose(radix);
    }
}

// Does nothing, and sends no event, for a horoscope that is not open. Otherwise onClose comes
// last, when the successor is already current; after the last chart it is the only event.
void HoroscopeManager::closeNow(HoroscopePtr h) {
    State& s = state();
    auto it = std::find(s.horoscopes.begin(), s.horoscopes.end(), h);
    if (it == s.horoscopes.end()) return;
    const std::ptrdiff_t i = it - s.horoscopes.begin();
    const std::ptrdiff_t n = static_cast<std::ptrdiff_t>(s.horoscopes.size());
    s.horoscopes.erase(it);
    if (!s.horoscopes.empty()) {
        // The successor is the entry that moved into the gap, or the new last one. n is the size
        // before the removal, so n - 2 is the last index left: of A, B, C, closing B (i = 1) gives
        // min(1, 1) = 1, which is C, and closing C (i = 2) gives min(2, 1) = 1, which is B.
        switchTo(s.horoscopes[static_cast<std::size_t>(std::min(i, n - 2))], h);
    } else {
        s.current = nullptr;
        App::title(PRODUCT);
    }
    s.onClose.add(h);
}

// Every onClose is sent while the list and the current chart are still in place; no onSwitch or
// onChange follows.
void HoroscopeManager::closeAll() {
    State& s = state();
    for (const auto& h : s.horoscopes) s.onClose.add(h);
    s.horoscopes.clear();
    s.current = nullptr;
    App::title(PRODUCT);
}

// Covers a current radix chart only. Unlike in reCalculateAll, a failed calculation is thrown to
// the caller, with the earlier result kept and no event sent.
void HoroscopeManager::reCalculate() {
    State& s = state();
    auto radix = std::dynamic_pointer_cast<RadixHoroscope>(s.current);
    if (!radix) return;
    radix->result = Calc::radixFromHoroscope(*radix);
    s.onChange.add(s.current);
}

// One line for each failed chart, empty when none failed. The fixed English wording serves while
// no text catalogue is loaded.
std::string RecalculationReport::message() const {
    std::string text;
    for (const auto& f : failed) {
        if (!text.empty()) text += "\n";
        const std::string name = f.horoscope ? f.horoscope->getName() : std::string();
        text += Texts::isLoaded() ? Texts::get().errRecalculationFailed(name, f.error)
                                  : "Could not be recalculated: " + name + " (" + f.error + ")";
    }
    return text;
}

RecalculationReport HoroscopeManager::reCalculateAll() {
    State& s = state();
    RecalculationReport report;
    // Every chart is computed before any is replaced, so a synastry whose
    // second chart fails keeps both of its earlier ones.
    auto recalculate = [&](const HoroscopePtr& h, std::vector<RadixHoroscopePtr> charts) {
        std::vector<CalculationResultPtr> results;
        try {
            for (const auto& chart : charts) results.push_back(Calc::radixFromHoroscope(*chart));
        } catch (const std::exception& e) {
            // A failure is recorded and the loop goes on, so one bad chart does not keep the
            // others from being renewed.
            report.failed.push_back({h, e.what()});
            std::cerr << "Recalculation of \"" << h->getName() << "\" failed: " << e.what() << std::endl;
            return false;
        }
        for (std::size_t i = 0; i < charts.size(); ++i) charts[i]->result = results[i];
        report.recalculated.push_back(h);
        return true;
    };
    bool currentDone = false;
    // Runs over a copy of the list, so a change to the open charts cannot invalidate the loop.
    for (const auto& h : std::vector<HoroscopePtr>(s.horoscopes)) {
        if (auto radix = std::dynamic_pointer_cast<RadixHoroscope>(h)) {
            bool done = recalculate(h, {radix});
            if (h == s.current) currentDone = done;
        } else if (auto synastry = std::dynamic_pointer_cast<SynastryHoroscope>(h)) {
            std::vector<RadixHoroscopePtr> charts;
            // Either half of a synastry may be absent and is then skipped.
            for (const auto& chart : {synastry->first, synastry->second})
                if (chart) charts.push_back(chart);
            recalculate(h, std::move(charts));
        }
    }
    // Sent once, after the whole loop, and only when the current chart is a radix whose
    // calculation succeeded. The event below goes out whenever a chart is open, even if all of
    // them failed.
    if (currentDone) s.onChange.add(s.current);
    if (!s.horoscopes.empty())
        Events::trigger(EventNames::HOROSCOPES_RECALCULATED,
                        EventNames::HoroscopesRecalculatedData(std::make_shared<const RecalculationReport>(report)));
    return report;
}

// Announces a change without calculating anything; null stands for the current horoscope.
void HoroscopeManager::triggerChanged(HoroscopePtr horoscope) {
    HoroscopePtr h = horoscope ? horoscope : state().current;
    if (!h) return;
    state().onChange.add(h);
}

// A given time is taken as the reading at the place, without conversion. A null location means the
// default one from the settings.
void HoroscopeManager::newTransit(const std::optional<DateTime>& time, const GeoLocation* location) {
    GeoLocation place = location ? *location : App::settings.defaultLocation;
    // The present moment as the wall-clock reading at the place, so the
    // chart is of now wherever the place is.
    DateTime reading = time ? *time
                            : DateTimeExtension::toLocalTime(now(), place.timezone).asUtcReading();
    auto h = std::make_shared<RadixHoroscope>(reading);
    // The catalogue in use; before one is loaded the program's first language.
    const auto& texts = Texts::isLoaded() ? Texts::get() : lookupAppLocalizations("hu");
    h->name = texts.nameTransitChart() + DateTimeExtension::YYMMDD(reading);
    h->location = place;
    h->isModified = true;
    open(h);
}

// The current horoscope as the record classes offer it (they are declared
// with the records; their answer is the manager's state).

RadixHoroscopePtr RadixHoroscope::current() {
    const HoroscopePtr& h = HoroscopeManager::current();
    if (auto radix = std::dynamic_pointer_cast<RadixHoroscope>(h)) return radix;
    if (auto synastry = std::dynamic_pointer_cast<SynastryHoroscope>(h)) {
        const auto& chart = state().chartMode;
        const SynastryPaintMode mode = chart ? chart->synastryPaintMode() : SynastryPaintMode::innerOuter;
        return mode == SynastryPaintMode::innerOuter ? synastry->first : synastry->second;
    }
    return nullptr;
}

// Null when nothing is open or the current horoscope is a radix chart.
SynastryHoroscopePtr SynastryHoroscope::current() {
    return std::dynamic_pointer_cast<SynastryHoroscope>(HoroscopeManager::current());
}

// Sends no events. Clearing the controller lets keepAstrogram be called again, and init must run
// again to restore the two subscriptions.
void HoroscopeManager::resetForTests() {
    State& s = state();
    s.horoscopes.clear();
    s.current = nullptr;
    s.recent.clear();
    s.astrogram = nullptr;
    s.chartMode = nullptr;
    s.busSubscription.cancel();
    s.saveSubscription.cancel();
}

}  // namespace nb

/*
 * Links the open horoscopes, the shared chart and the main view. The constructor subscribes to the
 * session's events; the handlers put the results of the current horoscope on chart_ and then ask
 * view_ to redraw. User actions such as saving, stepping, full screen and closing the window come
 * in as direct calls. Work that waits for a frame, a timer or a dialog's answer checks alive_
 * first, because the controller may be gone by then.
 */
#include "controllers/home_controller.h"

#include "controllers/astrogram_controller.h"
#include "models/app.h"
#include "session/close_manager.h"
#include "session/db.h"
#include "base/event_names.h"
#include "session/horoscope_manager.h"
#include "base/main_queue.h"
#include "base/sqlite.h"
#include "session/sync.h"
#include "base/texts.h"
#include "models/radix_horoscope.h"
#include "models/synastry_horoscope.h"

namespace nb {
namespace {

// Both casts give null for the other kind and for a null pointer, so the handlers use them as type
// test and null check in one.
RadixHoroscopePtr asRadix(const HoroscopePtr& h) { return std::dynamic_pointer_cast<RadixHoroscope>(h); }
SynastryHoroscopePtr asSynastry(const HoroscopePtr& h) { return std::dynamic_pointer_cast<SynastryHoroscope>(h); }

// Whether the library still holds a row of that id (false when it cannot
// be read either).
bool libraryHolds(int id) {
    // openRecent() uses the answer to choose between its two error messages.
    try {
        auto db = DB::open("horoscopes.db");
        auto st = db.prepare("SELECT 1 FROM horoscopes WHERE id = ?");
        st.bindAll(id);
        return st.step();
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace

HomeController::HomeController(HomeView& view, std::shared_ptr<AstrogramController> chart)
    : view_(view), chart_(std::move(chart)) {
    // Code that asks HoroscopeManager for the chart, as FrameController does, gets this same
    // object.
    HoroscopeManager::setAstrogram(chart_);
    onOpen_ = HoroscopeManager::onOpen([this](const HoroscopePtr& h) { onOpen(h); });
    onChange_ = HoroscopeManager::onChange([this](const HoroscopePtr& h) { onChange(h); });
    onSwitch_ = HoroscopeManager::onSwitch([this](const SwitchEvent& e) { onSwitch(e); });
    onBeforeClose_ = CloseManager::onBeforeClose([this](const std::shared_ptr<BeforeCloseEvent>& e) {
        const RadixHoroscopePtr h = e->horoscope;
        if (!h) return;
        if (!h->isModified) {
            HoroscopeManager::close(h, true);
            return;
        }
        // The view's answer may come after this event has ended, so the event is cancelled and the
        // close is started again from the answer.
        e->cancel();
        view_.redraw();
        view_.askUnsavedChanges(h, [this, h, alive = std::weak_ptr<bool>(alive_)](std::optional<bool> answer) {
            if (alive.expired() || !answer) return;  // dismissed: the horoscope stays open
            // Yes closes only once the save has succeeded.
            if (*answer && !save(h)) return;
            // Reached after a successful save or after a No, which drops the changes.
            HoroscopeManager::close(h, true);
        });
    });
    onClose_ = HoroscopeManager::onClose([this](const HoroscopePtr& h) { onClose(h); });
    onChartChange_ = AstrogramController::onChanged([this](const AstrogramChange&) { chartChanged(); });
    onEvent_ = Events::on([this](const Event& e) { onEvent(e); });
    onSyncError_ = Sync::onError([this](const std::string& message) {
        view_.toastError(Texts::get().msgSyncFailed(message));
    });
    main_.setCurrentTableTitle(Texts::get().lblTableAspects());
}

HomeController::~HomeController() { *alive_ = false; }

// Only a radix goes on the chart here; the two charts of a synastry are set in onSwitch().
void HomeController::onOpen(const HoroscopePtr& h) {
    if (auto radix = asRadix(h)) {
        chart_->setTitle(std::nullopt);
        chart_->setResult(radix->result);
        chart_->setType(AstrogramType::radix);
    }
    if (HoroscopeManager::horoscopes().size() == 1) requestFit();
    view_.redraw();
}

void HomeController::onChange(const HoroscopePtr& h) {
    // Only the current radix horoscope is the chart's: a change of another
    // one (a synastry is current) must not replace the chart's data.
    auto radix = asRadix(h);
    if (radix && h == HoroscopeManager::current()) {
        chart_->setResult(radix->result);
        // Published after setResult(), so listeners that read the chart find the new data.
        AstrogramController::publishChange();
    }
    view_.redraw();
}

void HomeController::onSwitch(const SwitchEvent& e) {
    if (auto synastry = asSynastry(e.horoscope)) {
        view_.removeBanners();
        // The stepper works on a radix only, so its flag goes together with the banner.
        stepperShown_ = false;
        chart_->setTitle(Texts::get().lblSynastryChartTitle());
        chart_->setResult(synastry->first ? synastry->first->result : nullptr);
        auto outer = synastry->second ? synastry->second->result : nullptr;
        chart_->setOuterResult(outer);
        // Without an outer chart the list is set to empty, so no planets of an earlier synastry
        // stay behind.
        chart_->setOuterPlanets(outer ? outer->planets : std::vector<std::shared_ptr<PlanetInfo>>{});
        chart_->setSynastryPaintMode(synastry->paintMode);
        chart_->setType(AstrogramType::synastry);
    } else if (asSynastry(e.previous)) {
        // This also runs when a synastry gives way to nothing; the title and type are reset then
        // too, and only the result is left alone.
        main_.setCurrentDiagramIndex(0);
        chart_->setTitle(std::nullopt);
        if (auto radix = asRadix(e.horoscope)) chart_->setResult(radix->result);
        chart_->setType(AstrogramType::radix);
    }
    requestFit();
    AstrogramController::publishChange();
    view_.redraw();
}

void HomeController::onClose(const HoroscopePtr&) {
    // While another horoscope is open, closing one leaves the side pane, the banners and the
    // stepper as they are.
    if (HoroscopeManager::isEmpty()) {
        main_.showFrame();
        view_.removeBanners();
        stepperShown_ = false;
    }
    view_.redraw();
}

void HomeController::chartChanged() {
    if (auto synastry = SynastryHoroscope::current()) App::title(synastry->getName());
    view_.redraw();
}

void HomeController::onEvent(const Event& e) {
    if (e.name == EventNames::FRAME_CLOSED) {
        // With no horoscope open there is no chart to fit into the room the pane gave up.
        if (HoroscopeManager::isEmpty()) return;
        view_.redraw();
        requestFit();
    } else if (e.name == EventNames::SYNC_STARTED || e.name == EventNames::SYNC_READY) {
        view_.redraw();
    } else if (e.name == EventNames::HOROSCOPES_RECALCULATED) {
        const auto* report = e.dataAs<EventNames::HoroscopesRecalculatedData>();
        recalculated(report ? *report : nullptr);
    }
}

void HomeController::recalculated(const std::shared_ptr<const RecalculationReport>& report) {
    // Every open chart was calculated anew (the settings changed). A radix
    // that succeeded reaches the chart through onChange; a synastry's charts
    // and a radix that kept its earlier result are drawn again here, so the
    // chart and the tables show the new settings either way.
    const HoroscopePtr current = HoroscopeManager::current();
    bool failed = false;
    // Without a report this stays false, and a current radix is then redrawn but not published
    // again.
    if (report)
        for (const auto& f : report->failed) failed = failed || f.horoscope == current;
    if (auto synastry = asSynastry(current)) {
        chart_->setResult(synastry->first ? synastry->first->result : nullptr);
        auto outer = synastry->second ? synastry->second->result : nullptr;
        chart_->setOuterResult(outer);
        chart_->setOuterPlanets(outer ? outer->planets : std::vector<std::shared_ptr<PlanetInfo>>{});
        AstrogramController::publishChange();
    } else if (current && failed) {
        AstrogramController::publishChange();
    }
    // The message covers a failure of any open chart, not just the current one.
    if (report && !report->failed.empty()) view_.toastError(report->message());
    view_.redraw();
}

void HomeController::requestFit() {
    // Requests made before the next frame end in one fit, for example when onOpen() and onSwitch()
    // both ask. The flag is cleared before fitNow(), so a request made during the fit gets a frame
    // of its own.
    if (fitPending_) return;
    fitPending_ = true;
    view_.afterNextFrame([this, alive = std::weak_ptr<bool>(alive_)] {
        if (alive.expired()) return;
        fitPending_ = false;
        fitNow();
    });
}

// A fit that comes too early is dropped and not remembered; a later request has to bring it about.
void HomeController::fitNow() {
    // Nothing to fit before the chart has a painter and a viewport.
    if (!chart_->viewportSize || !chart_->painter()) return;
    chart_->fitScreen(FIT_INSETS);
    view_.chartFitted();
}

void HomeController::firstFrame(double width, double height) {
    doSync();
    // Until this size is set, fitNow() returns without doing anything.
    chart_->viewportSize = Size{width, height - VIEWPORT_RESERVE};
    if (const std::string problem = DB::libraryStatus().message(); !problem.empty()) view_.alert(problem);
}

// The user has been told of the failure when this returns false, so a caller only has to stop; the
// close dialog's Yes then leaves the horoscope open.
bool HomeController::save(const RadixHoroscopePtr& h) {
    try {
        h->save();
        return true;
    } catch (const std::exception& e) {
        // The save says what failed, for the user.
        view_.toastError(e.what());
        view_.redraw();
        return false;
    }
}

void HomeController::doSave() {
    // Only a radix horoscope is stored; a synastry never is.
    auto radix = asRadix(HoroscopeManager::current());
    if (!radix || !save(radix)) return;
    view_.redraw();
    view_.toast(Texts::get().msgSaved());
}

void HomeController::doSync() {
    view_.redraw();
    Sync::horoscopes();
}

void HomeController::toggleFullScreen() {
    fullScreen_ = !fullScreen_;
    // The steps run one after the other: the view switches the window, one more frame passes, the
    // caption flag is set, and 300 ms later the chart is fitted to the window. The callbacks read
    // fullScreen_ when they run, so after two quick toggles they follow the last one.
    view_.setFullScreen(fullScreen_, [this, alive = std::weak_ptr<bool>(alive_)] {
        if (alive.expired()) return;
        view_.afterNextFrame([this, alive] {
            if (alive.expired()) return;
            captionFlag_ = !fullScreen_;
            view_.redraw();
            MainQueue::postDelayed(300, [this, alive] {
                if (!alive.expired()) fitNow();
            });
        });
    });
}

// Drops only the flag and leaves the banner alone; closeRadixStepper() removes both.
void HomeController::forgetStepper() { stepperShown_ = false; }

void HomeController::showRadixStepper() {
    if (stepperShown_ || !asRadix(HoroscopeManager::current())) return;
    // The flag comes first: the redraw hides the chart page's stepper button
    // while the banner is open.
    stepperShown_ = view_.showStepperBanner();
    view_.redraw();
}

void HomeController::closeRadixStepper() {
    view_.removeBanners();
    forgetStepper();
    view_.redraw();
}

void HomeController::toggleRadixStepper() {
    if (stepperShown_) {
        closeRadixStepper();
    } else {
        showRadixStepper();
    }
}

void HomeController::frameShown() {
    captionFlag_ = false;
    view_.redraw();
}

bool HomeController::captionAfterPointer(bool fullScreen, double y, bool captionFlag) {
    if (!fullScreen) return true;
    if (y <= CAPTION_REVEAL) return !captionFlag;
    return false;
}

void HomeController::pointerMoved(double y) {
    const bool flag = captionAfterPointer(fullScreen_, y, captionFlag_);
    // Pointer moves come in long runs, so only a changed flag costs a redraw.
    if (flag == captionFlag_) return;
    captionFlag_ = flag;
    view_.redraw();
}

void HomeController::windowCloseRequested() {
    bool modified = false;
    // One modified horoscope among the open ones is enough to ask. A Yes then destroys the window
    // without saving.
    for (const auto& h : HoroscopeManager::horoscopes()) modified = modified || h->isModified;
    if (!modified) {
        view_.destroyWindow();
        return;
    }
    view_.confirmExit([this, alive = std::weak_ptr<bool>(alive_)](bool yes) {
        if (yes && !alive.expired()) view_.destroyWindow();
    });
}

void HomeController::windowFocused() { view_.redraw(); }

void HomeController::openRecent(const RadixHoroscopePtr& entry) {
    // The horoscope is read anew from the library by its id, so an entry without one cannot be
    // opened.
    if (!entry || !entry->id) return;
    RadixHoroscopePtr stored;
    try {
        stored = RadixHoroscope::open(*entry->id);
    } catch (const std::exception& e) {
        const std::string name = entry->name.empty() ? Texts::get().lblUnnamed() : entry->name;
        // A row that is still there means the reading itself failed, so the error's text is shown;
        // otherwise the user learns by name which horoscope is missing.
        view_.toastError(libraryHolds(*entry->id) ? Texts::get().msgOpenFailed(e.what())
                                                  : Texts::get().msgRecentHoroscopeMissing(name));
        return;
    }
    // Kept apart from the reading above: the horoscope was found, so an error here can only be
    // about opening it.
    try {
        HoroscopeManager::open(stored);
    } catch (const std::exception& e) {
        view_.toastError(Texts::get().msgOpenFailed(e.what()));
    }
}

bool HomeController::acceptQuickAction(long long nowMs) {
    // A call exactly the pause after the last accepted one is still refused. Refused calls do not
    // move the stored time, so repeated calls cannot stretch the pause.
    if (lastQuickAction_ && nowMs - *lastQuickAction_ <= QUICK_ACTION_PAUSE_MS) return false;
    lastQuickAction_ = nowMs;
    return true;
}

std::optional<std::string> HomeController::quickActionOf(const std::vector<std::string>& arguments) {
    // The first matching argument wins: "--quick-action=new_horoscope" gives "new_horoscope". With
    // nothing after the equals sign the result is an empty string, not nullopt.
    static const std::string option = "--quick-action=";
    for (const auto& argument : arguments)
        if (argument.rfind(option, 0) == 0) return argument.substr(option.size());
    return std::nullopt;
}

void HomeController::quickAction(const std::string& type, long long nowMs) {
    // The pause is checked before the type, so an unknown type does nothing but still starts a new
    // pause.
    if (!acceptQuickAction(nowMs)) return;
    if (type == "new_horoscope")
        view_.newHoroscope();
    else if (type == "today_transit")
        HoroscopeManager::newTransit();
}

}  // namespace nb

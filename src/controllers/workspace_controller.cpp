/*
 * Requests for side-pane pages, horoscope switches, chart changes and bus events all end here as
 * changes to shared state followed by a redraw of the view. Work that depends on the new layout,
 * such as fitting the chart, waits until the next frame has been drawn. Those delayed tasks hold a
 * weak reference to the controller's flag, because they may run after it is destroyed.
 */
#include "controllers/workspace_controller.h"

#include "controllers/astrogram_controller.h"
#include "controllers/widths.h"
#include "base/event_names.h"
#include "session/horoscope_manager.h"
#include "base/json.h"
#include "session/horoscope_queries.h"
#include "models/synastry_horoscope.h"

namespace nb {
namespace {

EventNames::FrameClosedData frameData(const std::optional<std::string>& id, const std::optional<std::string>& title) {
    Json data = Json::object();
    data["id"] = id ? Json(*id) : Json(nullptr);
    data["title"] = title ? Json(*title) : Json(nullptr);
    return data;
}

}  // namespace

WorkspaceController::WorkspaceController(MainController& main, WorkspaceView& view) : main_(main), view_(view) {}

WorkspaceController::~WorkspaceController() {
    *alive_ = false;
    frames_.cancel();
    switches_.cancel();
    events_.cancel();
    chartChanges_.cancel();
    frame_.removeAllListeners();
    split_.removeAllListeners();
}

void WorkspaceController::start() {
    year_ = HoroscopeRows::localNow().year;
    frames_ = main_.showFrameListener([this](const FrameRequest& r) { showFrame(r.id, r.title, r.payload); });
    switches_ = HoroscopeManager::onSwitch([this](const SwitchEvent& e) { onSwitch(e); });
    chartChanges_ = AstrogramController::onChanged([this](const AstrogramChange&) { followChart(); });
    events_ = Events::on([this](const Event& e) { onEvent(e); });
}

void WorkspaceController::fitChart() {
    const auto& chart = HoroscopeManager::astrogram();
    if (!chart || !chart->viewportSize || !chart->painter()) return;
    chart->fitScreen(EdgeInsets{0, 56, 0, 0});
}

void WorkspaceController::showFrame(const std::optional<std::string>& id, const std::optional<std::string>& title,
                                    const std::any& payload) {
    // Requests are dropped whole while the workspace is off screen, before the frame controller or
    // the stored id changes.
    if (!view_.isShown()) return;
    const FrameController::Shown shown = frame_.show(id, payload);
    // This must be read before the redraw, which hands the split its new panes; afterwards the
    // pane would no longer look empty.
    const bool paneWasEmpty = split_.right() == nullptr;
    // The event carries the outgoing id and title, so it has to fire before both are overwritten
    // below. A repeated request for the same id triggers no close.
    if (frameId_ != id) Events::trigger(EventNames::FRAME_CLOSED, frameData(frameId_, frame_.title()));

    frame_.setTitle(title.value_or(""));
    frameId_ = id;
    view_.redraw();
    if (paneWasEmpty) {
        // Only a pane that was empty changes the room left for the chart, so replacing one page
        // with another skips the refit and keeps the split ratio.
        view_.afterNextFrame([this, alive = std::weak_ptr<bool>(alive_)] {
            if (alive.expired()) return;
            fitChart();
            // On a narrow window the page takes the whole width.
            if (hasPage() && Widths::isNarrow(view_.windowWidth())) {
                split_.setRatio(0);
                view_.redraw();
            }
        });
    }
    if (shown == FrameController::Shown::notAvailable) view_.pageNotAvailable();
    if (hasPage()) {
        // The page's own hook runs after the redraw has put its state into the widgets, and the
        // host's follow-up comes after that.
        view_.showPage();
        view_.frameShown();
    }
}

void WorkspaceController::closePane() {
    showFrame();
    // fitChart is static and needs no controller, yet the flag is still tested so that a closed
    // workspace does not refit the shared chart.
    view_.afterNextFrame([alive = std::weak_ptr<bool>(alive_)] {
        if (!alive.expired()) fitChart();
    });
}

void WorkspaceController::onSwitch(const SwitchEvent& e) {
    // The cast also yields null for an absent horoscope, so only a synastry with a page open gets
    // past this line.
    if (!std::dynamic_pointer_cast<SynastryHoroscope>(e.horoscope) || !hasPage()) return;
    // A synastry has no result pages: the pane closes without a word.
    frame_.setFrame(nullptr);
    view_.redraw();
    view_.afterNextFrame([alive = std::weak_ptr<bool>(alive_)] {
        if (!alive.expired()) fitChart();
    });
}

void WorkspaceController::followPaintMode() {
    const auto& chart = HoroscopeManager::astrogram();
    // Without a chart the mode falls back to innerOuter, giving {true, false, false}; separated
    // gives {false, false, true}. The array is written in place because the switcher shares the
    // same object.
    const SynastryPaintMode mode = chart ? chart->synastryPaintMode() : SynastryPaintMode::innerOuter;
    (*flags_)[0] = mode == SynastryPaintMode::innerOuter;
    (*flags_)[1] = mode == SynastryPaintMode::outerInner;
    (*flags_)[2] = mode == SynastryPaintMode::separated;
}

void WorkspaceController::followChart() {
    followPaintMode();
    view_.redraw();
    view_.refreshStrip();
}

void WorkspaceController::onEvent(const Event& e) {
    if (e.name == EventNames::SETTINGS_CHANGED) {
        followChart();
    } else if (e.name == EventNames::FRAME_REQUESTED) {
        // dataAs gives a pointer, and an event whose data yields null is ignored.
        if (const auto* r = e.dataAs<EventNames::FrameRequestedData>()) showFrame(r->id, r->title, r->payload);
    } else if (e.name == EventNames::YEAR_CHANGED) {
        if (const int* year = e.dataAs<EventNames::YearChangedData>()) {
            year_ = *year;
            view_.redraw();
        }
    }
}

}  // namespace nb

/*
 * Turns a frame id and its payload into the page held for the side pane. show() checks the
 * payload, resets the shared chart, makes the page through FramePages and stores it with
 * setFrame(), which tells the listeners, also when the frame becomes null.
 */
#include "controllers/frame_controller.h"

#include "controllers/astrogram_controller.h"
#include "base/error.h"
#include "session/horoscope_manager.h"

namespace nb {
namespace {

// any_cast matches the exact type, so a date given as a string ends in the error.
std::optional<DateTime> startTimeOf(const std::optional<std::string>& id, const std::any& payload) {
    if (!payload.has_value()) return std::nullopt;
    if (const auto* t = std::any_cast<DateTime>(&payload)) return *t;
    if (const auto* t = std::any_cast<std::optional<DateTime>>(&payload)) return *t;
    throw AppError("The start of the page \"" + id.value_or("") + "\" must be a date and time");
}

void resetChart(const std::optional<std::string>& id) {
    const auto& chart = HoroscopeManager::astrogram();
    if (!chart) return;
    chart->painterSettings->visiblePlanets = std::nullopt;
    // The painter is rebuilt from the chart's data; without a chart (nothing
    // open) there is nothing to draw and only the mode is left as it is.
    if (!chart->result()) return;
    chart->setSynastryPaintMode(SynastryPaintMode::innerOuter);
    // Only a missing id keeps the decades chart; an id that names no page still brings back the
    // radix.
    if (chart->type() == AstrogramType::decades && !id) return;
    chart->setType(AstrogramType::radix);
    chart->setTitle(std::nullopt);
}

}  // namespace

FrameController::Shown FrameController::show(const std::optional<std::string>& id, const std::any& payload) {
    const bool known = id && FramePages::isKnown(*id);
    // This can throw, so it runs before the chart or the frame is touched. The payload of a page
    // without a start time is not looked at.
    const std::optional<DateTime> start =
        known && FramePages::takesStartTime(*id) ? startTimeOf(id, payload) : std::nullopt;
    resetChart(id);
    if (!known) {
        setFrame(nullptr);
        return Shown::none;
    }
    FramePagePtr page = FramePages::make(*id, start);
    setFrame(page);
    return page ? Shown::page : Shown::notAvailable;
}

void FrameController::setTitle(std::optional<std::string> title) {
    title_ = std::move(title);
    notifyListeners();
}

void FrameController::setFrame(FramePagePtr frame) {
    frame_ = std::move(frame);
    notifyListeners();
}

}  // namespace nb

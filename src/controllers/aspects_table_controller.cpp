/*
 * Decides which calculation result the aspect grid shows and keeps that choice in step with the
 * chart's paint mode. Horoscope changes and switches choose the result again, a chart change
 * brings the segment into line, and bus events bring in a revolution chart or return to the radix.
 * A picked segment travels the other way, to the chart and the current synastry, and is then
 * published. That change comes back to the controller's own handler, where the unchanged segment
 * ends the round trip.
 */
#include "controllers/aspects_table_controller.h"

#include <algorithm>

#include "controllers/astrogram_controller.h"
#include "controllers/table_controller.h"
#include "base/event_names.h"
#include "session/horoscope_manager.h"
#include "base/texts.h"
#include "extensions/string.h"
#include "models/calculation_result.h"
#include "models/radix_horoscope.h"
#include "models/synastry_horoscope.h"

namespace nb {
namespace {

// Turns a segment back into the mode whose index it is; 0 and unexpected values give innerOuter.
SynastryPaintMode modeOf(int segment) {
    return segment == 1 ? SynastryPaintMode::outerInner
           : segment == 2 ? SynastryPaintMode::separated
                          : SynastryPaintMode::innerOuter;
}

}  // namespace

AspectsTableController::AspectsTableController(std::function<void()> redraw) : redraw_(std::move(redraw)) {
    if (auto synastry = SynastryHoroscope::current()) {
        result_ = synastry->first ? synastry->first->result : nullptr;
    } else {
        result_ = currentRadixResult();
    }
    // Starting from the chart's present mode means the first chart change does not count as a new
    // pick.
    if (const auto& chart = HoroscopeManager::astrogram()) segment_ = std::clamp(nb::index(chart->synastryPaintMode()), 0, 2);
    onChange_ = HoroscopeManager::onChange([this](const HoroscopePtr& h) {
        result_ = chosenFor(h);
        if (redraw_) redraw_();
    });
    // A switch only replaces the result; unlike a change, it does not call redraw_.
    onSwitch_ = HoroscopeManager::onSwitch([this](const SwitchEvent& e) { result_ = chosenFor(e.horoscope); });
    onChartChange_ = AstrogramController::onChanged([this](const AstrogramChange&) {
        // This redraw still uses the old segment; selectSegment redraws again only when the mode
        // has moved.
        if (redraw_) redraw_();
        if (const auto& chart = HoroscopeManager::astrogram()) selectSegment(nb::index(chart->synastryPaintMode()));
    });
    onEvent_ = Events::on([this](const Event& e) { onEvent(e); });
}

AspectsTableController::~AspectsTableController() = default;

std::shared_ptr<CalculationResult> AspectsTableController::currentRadixResult() {
    const RadixHoroscopePtr current = RadixHoroscope::current();
    return current ? current->result : nullptr;
}

std::shared_ptr<CalculationResult> AspectsTableController::chosenFor(const std::shared_ptr<Horoscope>& h) {
    if (auto radix = std::dynamic_pointer_cast<RadixHoroscope>(h)) return radix->result;
    // The synastry's own paintMode decides here, not segment_. A null or other horoscope fails
    // both casts and gives no result.
    if (auto synastry = std::dynamic_pointer_cast<SynastryHoroscope>(h)) {
        const RadixHoroscopePtr& chart =
            synastry->paintMode == SynastryPaintMode::outerInner ? synastry->second : synastry->first;
        return chart ? chart->result : nullptr;
    }
    return nullptr;
}

void AspectsTableController::onEvent(const Event& e) {
    if (e.name == EventNames::REVOLUTION) {
        const auto* chart = e.dataAs<EventNames::RevolutionData>();
        // Segment 0 is the inner chart, so a revolution leaves the radix result there. The payload
        // is itself a pointer, hence the test of both levels.
        if (segment_ != 0 && chart && *chart) {
            // Shares the revolution's chart without copying it; the cast is needed because result_
            // points to a non-const type.
            result_ = std::const_pointer_cast<CalculationResult>(*chart);
        } else {
            result_ = currentRadixResult();
        }
        if (redraw_) redraw_();
    } else if (e.name == EventNames::FRAME_CLOSED) {
        result_ = currentRadixResult();
        if (redraw_) redraw_();
    }
}

void AspectsTableController::selectSegment(int segment) {
    segment = std::clamp(segment, 0, 2);
    if (segment == segment_) return;
    segment_ = segment;
    const auto& chart = HoroscopeManager::astrogram();
    if (auto synastry = SynastryHoroscope::current()) {
        const RadixHoroscopePtr& shown = segment != 0 ? synastry->second : synastry->first;
        result_ = shown ? shown->result : nullptr;
    } else {
        // Without an outer result, segments 1 and 2 fall back to the radix chart.
        result_ = segment != 0 && chart && chart->outerResult() ? chart->outerResult() : currentRadixResult();
    }
    if (redraw_) redraw_();
    if (chart) chart->setSynastryPaintMode(modeOf(segment));
    // The synastry keeps its own copy of the mode, which chosenFor reads when that horoscope is
    // changed or switched to.
    if (auto synastry = SynastryHoroscope::current()) synastry->paintMode = modeOf(segment);
    AstrogramController::publishChange();
}

bool AspectsTableController::showsChooser() { return TableController::showsSwitcher(); }

bool AspectsTableController::showsCrossGrid() const { return showsChooser() && segment_ > 1; }

std::array<std::string, 3> AspectsTableController::chooserLabels() {
    const auto [first, second] = TableController::switcherLabels();
    return {first, second, StringExtension::toLowerCase(Texts::get().lblSynastryChartTitle())};
}

std::pair<std::shared_ptr<CalculationResult>, std::shared_ptr<CalculationResult>> AspectsTableController::crossCharts() {
    if (auto synastry = SynastryHoroscope::current())
        return {synastry->first ? synastry->first->result : nullptr,
                synastry->second ? synastry->second->result : nullptr};
    // Outside a synastry the pair is the current radix and the chart's outer result; either may be
    // null.
    const auto& chart = HoroscopeManager::astrogram();
    return {currentRadixResult(), chart ? chart->outerResult() : nullptr};
}

// Gives 136 with the chooser and 66 without it.
int AspectsTableController::topMargin() { return showsChooser() ? 56 + 80 : 56 + 10; }

}  // namespace nb

/*
 * Recomputes a table's values whenever the chart they come from may have changed, and drives the
 * two-segment switcher. The constructor subscribes to chart changes and to closed frames, and both
 * lead through recompute() to the callback with a freshly looked-up chart. The switcher functions
 * are static and keep no state, reading the shared chart at each call. selectSegment() closes the
 * circle: the change it publishes is what the subscriptions listen for.
 */
#include "controllers/table_controller.h"

#include <algorithm>

#include "controllers/astrogram_controller.h"
#include "base/event_names.h"
#include "session/horoscope_manager.h"
#include "base/texts.h"
#include "extensions/string.h"
#include "models/radix_horoscope.h"
#include "models/synastry_horoscope.h"

namespace nb {

TableController::TableController(Compute compute) : compute_(std::move(compute)) {
    chartChanges_ = AstrogramController::onChanged([this](const AstrogramChange&) { recompute(); });
    events_ = Events::on([this](const Event& e) {
        if (e.name == EventNames::FRAME_CLOSED) recompute();
    });
    recompute();
}

void TableController::recompute() {
    // An empty callback is allowed and skipped; a set one must accept a null chart.
    if (compute_) compute_(chart());
}

std::shared_ptr<CalculationResult> TableController::chart() {
    if (const auto& c = HoroscopeManager::astrogram()) {
        // A controller without a result falls through to the radix horoscope.
        if (auto r = c->currentResult()) return r;
    }
    const RadixHoroscopePtr current = RadixHoroscope::current();
    return current ? current->result : nullptr;
}

bool TableController::showsSwitcher() {
    const auto& c = HoroscopeManager::astrogram();
    return c && c->type() == AstrogramType::synastry;
}

int TableController::switcherValue() {
    const auto& c = HoroscopeManager::astrogram();
    if (!c) return 0;
    return std::clamp(nb::index(c->synastryPaintMode()), 0, 1);
}

std::pair<std::string, std::string> TableController::switcherLabels() {
    // A missing chart and an empty name both give the unnamed text.
    auto named = [](const RadixHoroscopePtr& h) {
        return h && !h->name.empty() ? h->name : Texts::get().lblUnnamed();
    };
    if (auto synastry = SynastryHoroscope::current()) return {named(synastry->first), named(synastry->second)};
    const auto& c = HoroscopeManager::astrogram();
    return {"radix", c ? StringExtension::toLowerCase(c->title()) : std::string()};
}

void TableController::selectSegment(std::optional<int> value) {
    // None and -3 become 0, 5 becomes 1.
    const int v = std::clamp(value.value_or(0), 0, 1);
    if (const auto& c = HoroscopeManager::astrogram())
        c->setSynastryPaintMode(v == 0 ? SynastryPaintMode::innerOuter : SynastryPaintMode::outerInner);
    AstrogramController::publishChange();
}

}  // namespace nb

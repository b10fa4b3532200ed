/*
 * Keeps the choices of the synastry dialog and carries presses on the switcher over to the chart.
 * The dialog gathers its candidates once, in the constructor, and the lists speak of them by
 * position. Charts are compared by object identity, not by content, so two charts with equal data
 * remain separate candidates. Confirming hands the chosen pair to HoroscopeManager, while the
 * switcher keeps no state and works on the current chart and synastry.
 */
#include "controllers/synastry_model.h"

#include <algorithm>

#include "controllers/astrogram_controller.h"
#include "controllers/workspace_controller.h"
#include "base/event_names.h"
#include "base/events.h"
#include "session/horoscope_manager.h"
#include "base/texts.h"
#include "extensions/string.h"
#include "models/radix_horoscope.h"
#include "models/synastry_horoscope.h"

namespace nb {

SynastryDialogModel::SynastryDialogModel(std::shared_ptr<SynastryHoroscope> synastry,
                                         std::shared_ptr<RadixHoroscope> first)
    : synastry_(std::move(synastry)) {
    for (const auto& h : HoroscopeManager::horoscopes())
        if (auto radix = std::dynamic_pointer_cast<RadixHoroscope>(h)) candidates_.push_back(radix);
    if (synastry_) {
        // A synastry holds copies, so as a rule both of its charts join.
        for (const auto& own : {synastry_->first, synastry_->second})
            if (own && !positionOf(own)) candidates_.push_back(own);
        // Kept apart from first_ and second_: the lists show these charts, but they are not
        // choices, so canConfirm() stays false until both charts have been chosen.
        shownFirst_ = synastry_->first;
        shownSecond_ = synastry_->second;
    } else if (first && positionOf(first)) {
        first_ = std::move(first);
    }
}

std::string SynastryDialogModel::title() const {
    return isNew() ? Texts::get().lblNewSynastry() : Texts::get().lblChangeSynastry();
}

std::string SynastryDialogModel::confirmLabel() const {
    return isNew() ? Texts::get().btnOpen() : Texts::get().btnModifySynastry();
}

std::string SynastryDialogModel::nameOf(const std::shared_ptr<RadixHoroscope>& h) {
    return h && !h->name.empty() ? h->name : Texts::get().lblUnnamed();
}

std::optional<int> SynastryDialogModel::positionOf(const std::shared_ptr<RadixHoroscope>& h) const {
    if (!h) return std::nullopt;
    const auto it = std::find(candidates_.begin(), candidates_.end(), h);
    if (it == candidates_.end()) return std::nullopt;
    return static_cast<int>(it - candidates_.begin());
}

// The results are positions in the full candidate list, not a fresh numbering: leaving out the
// second of three gives 0 and 2. Without an excluded chart all positions come back.
std::vector<int> SynastryDialogModel::optionsWithout(const std::shared_ptr<RadixHoroscope>& excluded) const {
    std::vector<int> out;
    for (int i = 0; i < static_cast<int>(candidates_.size()); ++i)
        if (!excluded || candidates_[i] != excluded) out.push_back(i);
    return out;
}

std::vector<int> SynastryDialogModel::firstOptions() const { return optionsWithout(second_); }
std::vector<int> SynastryDialogModel::secondOptions() const { return optionsWithout(first_); }

// A choice made in the dialog takes precedence over the chart shown at the start.
std::optional<int> SynastryDialogModel::shownFirst() const { return positionOf(first_ ? first_ : shownFirst_); }
std::optional<int> SynastryDialogModel::shownSecond() const { return positionOf(second_ ? second_ : shownSecond_); }

void SynastryDialogModel::chooseFirst(int candidate) {
    if (candidate < 0 || candidate >= static_cast<int>(candidates_.size())) return;
    // Refusing the other list's chart keeps the two choices distinct; while nothing is chosen
    // there, second_ is null and matches no candidate.
    if (candidates_[candidate] == second_) return;
    first_ = candidates_[candidate];
}

void SynastryDialogModel::chooseSecond(int candidate) {
    if (candidate < 0 || candidate >= static_cast<int>(candidates_.size())) return;
    if (candidates_[candidate] == first_) return;
    second_ = candidates_[candidate];
}

bool SynastryDialogModel::canConfirm() const { return first_ && second_ && first_ != second_; }

void SynastryDialogModel::confirm() {
    if (!canConfirm()) return;
    if (isNew()) {
        HoroscopeManager::add(std::make_shared<SynastryHoroscope>(*first_, *second_));
        return;
    }
    synastry_->first = first_;
    synastry_->second = second_;
    HoroscopeManager::switchTo(synastry_, HoroscopeManager::current());
}

std::array<std::string, 3> SynastrySwitcherModel::labels() {
    const AppLocalizations& t = Texts::get();
    const std::string both = StringExtension::toLowerCase(t.lblSwitcherBoth());
    // The synastry is asked for first, so its two names win over the chart's title when both
    // exist.
    if (const auto synastry = SynastryHoroscope::current())
        return {SynastryDialogModel::nameOf(synastry->first), SynastryDialogModel::nameOf(synastry->second), both};
    const auto& chart = HoroscopeManager::astrogram();
    return {"radix", chart ? StringExtension::toLowerCase(chart->title()) : std::string(), both};
}

void SynastrySwitcherModel::press(int i, Flags& flags) {
    if (i < 0 || i > 2) return;
    for (int k = 0; k < 3; ++k) flags[k] = k == i;
    // The button index is cast directly, so the enumerators of SynastryPaintMode must keep the
    // order of the buttons.
    const auto mode = static_cast<SynastryPaintMode>(i);
    if (const auto& chart = HoroscopeManager::astrogram()) {
        // Read before the new mode is set, or the comparison below could not tell whether it
        // changed. Pressing the active button therefore does not fit the chart again.
        const SynastryPaintMode before = chart->synastryPaintMode();
        chart->setSynastryPaintMode(mode);
        if (const auto synastry = SynastryHoroscope::current()) synastry->paintMode = mode;
        if (mode != before) WorkspaceController::fitChart();
    }
    AstrogramController::publishChange();
}

}  // namespace nb

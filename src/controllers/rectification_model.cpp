/*
 * Holds the workbench's state over the current radix horoscope's life events: their order,
 * results, selection mode, tab and analysed event. Edits go straight into the horoscope's own
 * list. A change of activity passes through markModified, whose announcement brings the change
 * listener to recalculate and refresh the views. A switch only reloads and sorts, leaving the
 * calculation to the change that follows. An index means a place in the list as it stands now, not
 * a lasting handle on an event.
 */
#include "controllers/rectification_model.h"

#include <algorithm>

#include "calc/primary_correction.h"
#include "session/horoscope_manager.h"
#include "extensions/string.h"
#include "models/radix_horoscope.h"

namespace nb {

// The first load and calculation do not call onUpdate, so the owner reads the opening state
// itself. Both listeners capture this, which is why the model cannot be copied.
RectificationModel::RectificationModel(std::function<void()> onUpdate) : onUpdate_(std::move(onUpdate)) {
    reload();
    // A switch is announced before the change that follows it, so the list
    // is reloaded before it is calculated.
    onSwitch_ = HoroscopeManager::onSwitch([this](const SwitchEvent&) {
        reload();
        // The old index pointed into the previous list.
        lifeEventIndex_ = 0;
        ++indexGeneration_;
        updated();
    });
    onChange_ = HoroscopeManager::onChange([this](const HoroscopePtr&) {
        calculate();
        updated();
    });
    calculate();
}

// An active event of priority 3 comes before an inactive one of priority 1. Testing the times both
// ways means that names decide only when neither event is earlier, which keeps the ordering
// consistent for the sort.
bool RectificationModel::precedes(const LifeEvent& a, const LifeEvent& b) {
    if (a.isActive != b.isActive) return a.isActive;
    if (a.priority != b.priority) return a.priority < b.priority;
    if (a.dateTime.isBefore(b.dateTime)) return true;
    if (b.dateTime.isBefore(a.dateTime)) return false;
    return StringExtension::compareToLocalized(a.name, b.name) < 0;
}

bool RectificationModel::sortLifeEvents(std::vector<LifeEvent>& events) {
    // Indexes are sorted instead of events, so a list already in order is recognised by order[i]
    // == i and left untouched.
    std::vector<std::size_t> order(events.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return precedes(events[a], events[b]); });
    bool moved = false;
    for (std::size_t i = 0; i < order.size(); ++i) moved = moved || order[i] != i;
    if (!moved) return false;
    std::vector<LifeEvent> sorted;
    sorted.reserve(events.size());
    // order[i] is the old place of the event that belongs at i. Each index occurs once, so no
    // event is moved from twice.
    for (std::size_t i : order) sorted.push_back(std::move(events[i]));
    // The list object stays the horoscope's own; only its contents move.
    for (std::size_t i = 0; i < sorted.size(); ++i) events[i] = std::move(sorted[i]);
    return true;
}

std::vector<LifeEvent>& RectificationModel::lifeEvents() {
    return horoscope_ ? horoscope_->lifeEvents : noEvents_;
}

const std::vector<LifeEvent>& RectificationModel::lifeEvents() const {
    return horoscope_ ? horoscope_->lifeEvents : noEvents_;
}

void RectificationModel::reload() {
    // The workbench exists only while a radix horoscope is current; when a
    // switch leaves none, it keeps the list it had until it is closed.
    if (auto current = RadixHoroscope::current()) horoscope_ = current;
    // The order the workbench puts a freshly read list in is not an edit:
    // the library reads its events in an order of its own.
    if (horoscope_) sortLifeEvents(horoscope_->lifeEvents);
}

// Without a calculated chart the events keep the results they had. If the engine throws partway,
// the events before the failing one already carry new results and the rest still have their old
// ones.
void RectificationModel::calculate() {
    if (!horoscope_ || !horoscope_->result) return;
    const CalculationResult& chart = *horoscope_->result;
    for (LifeEvent& event : horoscope_->lifeEvents)
        event.result = std::make_shared<PrimaryCorrectionResult>(
            PrimaryCorrection::calcLifeEvent(horoscope_->location.position, chart.planets, chart.aspects,
                                             chart.houses, event, chart.julianDay));
}

// An index outside the list still turns the mode on, without switching any event. Nothing is
// sorted here, so the rows stay in place while boxes are ticked; endSelectionMode does the
// sorting.
void RectificationModel::beginSelectionMode(int index) {
    selectionMode_ = true;
    auto& events = lifeEvents();
    if (index >= 0 && index < static_cast<int>(events.size())) {
        events[index].isActive = !events[index].isActive;
        markModified();
    }
    updated();
}

void RectificationModel::setActive(int index, bool active) {
    auto& events = lifeEvents();
    // An unchanged value stops here, so setting a box to the state it already has does not mark
    // the horoscope modified.
    if (index < 0 || index >= static_cast<int>(events.size()) || events[index].isActive == active) return;
    events[index].isActive = active;
    markModified();
    updated();
}

bool RectificationModel::allActive() const {
    const auto& events = lifeEvents();
    // all_of is true for an empty list, hence the separate test: no events must not count as all
    // active.
    return !events.empty() && std::all_of(events.begin(), events.end(), [](const LifeEvent& e) { return e.isActive; });
}

void RectificationModel::toggleAll() {
    // The target is fixed before the loop, because allActive would change its answer as events are
    // switched. With two of three active it is true, and only the third changes.
    const bool to = !allActive();
    bool changed = false;
    for (auto& e : lifeEvents()) {
        changed = changed || e.isActive != to;
        e.isActive = to;
    }
    if (changed) markModified();
    updated();
}

void RectificationModel::endSelectionMode() {
    selectionMode_ = false;
    // The mark follows the sort, so whoever hears the announcement meets the final order.
    if (horoscope_ && sortLifeEvents(horoscope_->lifeEvents)) markModified();
    updated();
}

int RectificationModel::activeCount() const {
    const auto& events = lifeEvents();
    return static_cast<int>(std::count_if(events.begin(), events.end(), [](const LifeEvent& e) { return e.isActive; }));
}

std::array<int, 3> RectificationModel::activeByPriority() const {
    // Priority 1 is counted in slot 0. Active events with a priority outside 1 to 3 are left out,
    // so the sum can be lower than activeCount.
    std::array<int, 3> counts{0, 0, 0};
    for (const auto& e : lifeEvents())
        if (e.isActive && e.priority >= 1 && e.priority <= 3) ++counts[static_cast<std::size_t>(e.priority - 1)];
    return counts;
}

void RectificationModel::setTabIndex(int index) {
    if (index < 0 || index >= TAB_COUNT || index == tabIndex_) return;
    tabIndex_ = index;
    updated();
}

std::optional<int> RectificationModel::lifeEventIndex() const {
    const int size = static_cast<int>(lifeEvents().size());
    if (size == 0) return std::nullopt;
    // Only the answer is corrected, not the stored index: 5 in a list of three gives 0, and counts
    // as 5 again if the list grows past it.
    return lifeEventIndex_ >= 0 && lifeEventIndex_ < size ? lifeEventIndex_ : 0;
}

bool RectificationModel::chooseForAnalysis(int index) {
    const auto& events = lifeEvents();
    if (index < 0 || index >= static_cast<int>(events.size()) || !events[index].isActive) return false;
    lifeEventIndex_ = index;
    ++indexGeneration_;
    // Set directly instead of through setTabIndex, so the views get a single update with the event
    // and the tab already in step.
    tabIndex_ = TAB_ANALYSIS;
    updated();
    return true;
}

bool RectificationModel::showsFloatingButton(int pageWidth, int tabIndex, bool selectionMode) {
    return pageWidth >= FLOATING_BUTTON_MIN_WIDTH && (tabIndex == TAB_EVENTS || tabIndex == TAB_DIRECTIONS) &&
           !selectionMode;
}

void RectificationModel::markModified() {
    if (!horoscope_) return;
    // Set before the announcement, so that listeners already see the mark.
    horoscope_->isModified = true;
    // Announced like any other edit: the toolbar offers the save, and the
    // workbench recalculates when the change arrives.
    HoroscopeManager::triggerChanged(horoscope_);
}

void RectificationModel::updated() {
    if (onUpdate_) onUpdate_();
}

}  // namespace nb

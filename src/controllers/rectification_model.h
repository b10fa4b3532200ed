#pragma once
// The rectification workbench without its widgets: the current radix
// horoscope's own life-event list in the workbench's order, every event's
// primary-correction result, selection mode, the tab shown and the event the
// analysis tab shows.
//
// The list is the horoscope's own (`RadixHoroscope::lifeEvents`, sorted in
// place), so every tab and the life-event editor see one list in one order.
// The model follows the open horoscopes: a switch reloads and sorts the list
// (the analysis goes back to the first event), a change of any horoscope
// recalculates every event's result. `onUpdate` runs after each change the
// views show.
//
// Switching an event on or off marks the horoscope modified and announces
// the change, so it is saved like any other edit; so does leaving selection
// mode when the sort then moves an event.
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "base/events.h"
#include "models/life_event.h"

namespace nb {

class RadixHoroscope;
using RadixHoroscopePtr = std::shared_ptr<RadixHoroscope>;

class RectificationModel {
public:
    static constexpr int TAB_EVENTS = 0, TAB_DIRECTIONS = 1, TAB_ANALYSIS = 2, TAB_SEARCH = 3;
    static constexpr int TAB_COUNT = 4;
    // The floating "New event" button needs a page at least this wide.
    static constexpr int FLOATING_BUTTON_MIN_WIDTH = 250;

    // Opens on RadixHoroscope::current(): sorts its events and calculates
    // them; subscribes to the switch and change streams.
    explicit RectificationModel(std::function<void()> onUpdate = nullptr);
    RectificationModel(const RectificationModel&) = delete;
    RectificationModel& operator=(const RectificationModel&) = delete;

    // The workbench's order: active events first, then priority ascending,
    // date-time ascending and name in Hungarian alphabetical order.
    static bool precedes(const LifeEvent& a, const LifeEvent& b);
    // Sorts in place (events equal in every key keep their order); whether
    // any event moved.
    static bool sortLifeEvents(std::vector<LifeEvent>& events);

    const RadixHoroscopePtr& horoscope() const { return horoscope_; }
    // The horoscope's own list; an empty one without a horoscope.
    std::vector<LifeEvent>& lifeEvents();
    const std::vector<LifeEvent>& lifeEvents() const;
    bool isEmpty() const { return lifeEvents().empty(); }

    // Every listed event's result, inactive ones included, from the
    // horoscope's chart. Errors of the engine are not caught.
    void calculate();

    // ---- selection mode (the events tab's check boxes)
    bool selectionMode() const { return selectionMode_; }
    // A long press on a row: selection mode on, that event switched over.
    void beginSelectionMode(int index);
    // A check box of a row (in selection mode).
    void setActive(int index, bool active);
    // The heading's check box: every event on when some are off, every
    // event off when all are on.
    void toggleAll();
    bool allActive() const;
    // The back button: selection mode off, the list sorted.
    void endSelectionMode();

    int activeCount() const;
    // Active events of priority 1, 2 and 3.
    std::array<int, 3> activeByPriority() const;

    // ---- tabs
    int tabIndex() const { return tabIndex_; }
    void setTabIndex(int index);
    // The event the analysis tab is asked to show: the chosen index while it
    // lies within the list, else the first event; none for an empty list.
    std::optional<int> lifeEventIndex() const;
    // How many times the analysis index was set from outside (a choice in
    // the directions tab or a switch), so the analysis tab knows when to
    // take it over.
    unsigned lifeEventIndexGeneration() const { return indexGeneration_; }
    // A row of the directions tab: an active event becomes the analysed one
    // and the analysis tab is shown; an inactive one does nothing. Whether
    // it was taken.
    bool chooseForAnalysis(int index);

    static bool showsFloatingButton(int pageWidth, int tabIndex, bool selectionMode);

private:
    void reload();
    void markModified();
    void updated();

    std::function<void()> onUpdate_;
    RadixHoroscopePtr horoscope_;
    std::vector<LifeEvent> noEvents_;  // the list without a horoscope: always empty
    bool selectionMode_ = false;
    int tabIndex_ = TAB_EVENTS;
    int lifeEventIndex_ = 0;
    unsigned indexGeneration_ = 0;
    Subscription onSwitch_, onChange_;
};

}  // namespace nb

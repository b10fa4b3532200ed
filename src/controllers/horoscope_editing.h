#pragma once
// What the editor's and the life-event dialog's OK do, without the dialogs:
// the finished form goes into a horoscope (a new one, or the given one,
// changed in place), which is calculated and then opened, redrawn or handed
// to the library for storing.
#include <functional>
#include <memory>
#include <vector>

#include "models/life_event.h"

namespace nb {

class HoroscopeEditorModel;
class LifeEventsEditorModel;
class RadixHoroscope;
using RadixHoroscopePtr = std::shared_ptr<RadixHoroscope>;

class HoroscopeEditing {
public:
    HoroscopeEditing() = delete;

    // The library's path: stores the edited horoscope (isNew: it was made by
    // this editor). It may throw AppError with the message for the user; the
    // editor then stays open.
    using OnSave = std::function<void(const RadixHoroscopePtr& horoscope, bool isNew)>;

    // The editor's OK. `events` is the life-event tab (null while it was
    // never shown: the horoscope keeps its own events). The form and the
    // events are checked and the chart calculated before anything changes:
    // a refused event list or a chart that cannot be calculated throws
    // AppError, and the horoscope is as it was. Then:
    // - with `onSave`: the horoscope, its chart calculated, goes to it;
    // - a new horoscope is opened (unsaved, modified);
    // - an existing one is redrawn everywhere (switchTo it from itself).
    // Gives the horoscope.
    static RadixHoroscopePtr apply(const HoroscopeEditorModel& form, const LifeEventsEditorModel* events,
                                   RadixHoroscopePtr horoscope, const OnSave& onSave = {});

    // The open radix horoscope that edits of life events, notes and gender
    // go to: the current one when it is a radix horoscope; with a synastry
    // current, the open horoscope its shown chart was made from (the same
    // stored id). None when there is no such horoscope.
    static RadixHoroscopePtr editableCurrent();

    // The life-event dialog's OK: the events replace those of `target`, which
    // is marked modified and made current again, so that the views refresh.
    // The synastry's chart of it gets the events too. Nothing is stored.
    static void applyLifeEvents(const RadixHoroscopePtr& target, std::vector<LifeEvent> events);
};

}  // namespace nb

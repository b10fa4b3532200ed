/*
 * Writes the contents of the editors into horoscopes and makes the result current. apply takes a
 * whole form: it checks, calculates on a scratch record, and only then changes or creates the
 * horoscope. applyLifeEvents replaces the event list alone and calculates nothing. editableCurrent
 * finds the open horoscope that stands behind what is shown.
 */
#include "controllers/horoscope_editing.h"

#include "calc/calc.h"
#include "controllers/horoscope_editor_model.h"
#include "controllers/life_events_editor_model.h"
#include "base/error.h"
#include "session/horoscope_manager.h"
#include "models/radix_horoscope.h"
#include "models/synastry_horoscope.h"

namespace nb {

RadixHoroscopePtr HoroscopeEditing::apply(const HoroscopeEditorModel& form, const LifeEventsEditorModel* events,
                                          RadixHoroscopePtr horoscope, const OnSave& onSave) {
    // Has to be read before the pointer is filled below, since it later chooses between open and
    // switchTo.
    const bool isNew = horoscope == nullptr;
    if (auto refusal = form.confirmRefusal()) throw AppError(*refusal);
    std::vector<LifeEvent> lifeEvents;
    if (events) {
        auto finished = events->finish();
        if (finished.refusal) throw AppError(*finished.refusal);
        lifeEvents = std::move(finished.events);
    } else if (horoscope) {
        // With no events editor the existing list is copied, so that applyTo hands it back
        // unchanged; a new horoscope starts with none.
        lifeEvents = horoscope->lifeEvents;
    }
    // The chart of the finished form, on a scratch record: a failure leaves
    // the horoscope untouched.
    RadixHoroscope scratch(form.enteredMoment());
    form.applyTo(scratch, {});
    CalculationResultPtr result = Calc::radixFromHoroscope(scratch);

    if (isNew) horoscope = std::make_shared<RadixHoroscope>(form.enteredMoment());
    form.applyTo(*horoscope, std::move(lifeEvents));
    horoscope->result = std::move(result);

    // A given onSave replaces the manager calls entirely, so opening or switching is then up to
    // it.
    if (onSave) {
        onSave(horoscope, isNew);
    } else if (isNew) {
        HoroscopeManager::open(horoscope);
    } else {
        HoroscopeManager::switchTo(horoscope, horoscope);
    }
    return horoscope;
}

RadixHoroscopePtr HoroscopeEditing::editableCurrent() {
    const HoroscopePtr& current = HoroscopeManager::current();
    if (auto radix = std::dynamic_pointer_cast<RadixHoroscope>(current)) return radix;
    if (!SynastryHoroscope::current()) return nullptr;
    const RadixHoroscopePtr shown = RadixHoroscope::current();
    // A shown copy without an id can't be traced to an open horoscope, so there is nothing to
    // edit.
    if (!shown || !shown->id) return nullptr;
    for (const HoroscopePtr& h : HoroscopeManager::horoscopes()) {
        auto radix = std::dynamic_pointer_cast<RadixHoroscope>(h);
        if (radix && radix->id == shown->id) return radix;
    }
    return nullptr;
}

void HoroscopeEditing::applyLifeEvents(const RadixHoroscopePtr& target, std::vector<LifeEvent> events) {
    if (!target) throw AppError("No horoscope to take the life events");
    const HoroscopePtr previous = HoroscopeManager::current();
    if (auto synastry = SynastryHoroscope::current()) {
        for (const RadixHoroscopePtr& chart : {synastry->first, synastry->second}) {
            // The id must be set as well as equal, or two records without ids would count as the
            // same. The copies are served before the move below empties the list.
            if (chart && chart != target && chart->id && chart->id == target->id) chart->lifeEvents = events;
        }
    }
    target->lifeEvents = std::move(events);
    target->isModified = true;
    // With nothing current beforehand, the target stands in as its own predecessor.
    HoroscopeManager::switchTo(target, previous ? previous : target);
}

}  // namespace nb

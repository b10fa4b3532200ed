// The rectification entry points that take the horoscope's own records.
#include "calc/primary_correction.h"

#include "models/life_event.h"
#include "models/radix_horoscope.h"
#include "models/time_zone_info.h"

namespace nb {

// The result is in universal time, the scale on which the directions and the solar return take the
// event's moment.
double PrimaryCorrection::eventJulianDay(const LifeEvent& event) {
    // The event's date and time are a wall-clock reading at its place, like
    // the birth time: resolved through the place's zone.
    TimeZoneInfo zone = DateTimeExtension::toGMT(event.dateTime, TimeZoneType::ZONE, event.location);
    return DateTimeExtension::toJulianDay(zone.utc);
}

// Resolves the time zone once and copies what the calculation needs, so a search over thousands of
// birth moments does not repeat that work for each one.
LifeEventInput LifeEventInput::of(const LifeEvent& event) {
    LifeEventInput in;
    in.isActive = event.isActive;
    in.priority = event.priority;
    in.julianDay = PrimaryCorrection::eventJulianDay(event);
    in.latitude = event.location.position.latitude;
    in.longitude = event.location.position.longitude;
    in.analogies = event.analogies;
    in.determines = event.determines;
    in.aspectDirection = event.aspectDirection;
    return in;
}

PrimaryCorrectionResult PrimaryCorrection::calcLifeEvent(const GeoPosition& natalPosition,
                                                         const std::vector<PlanetInfoPtr>& planets,
                                                         const std::vector<AspectInfo>& aspects,
                                                         const std::vector<HouseCuspInfo>& cusps,
                                                         const LifeEvent& event, double natalJulianDay) {
    // The converted argument selects the overload that takes a LifeEventInput, so this does not
    // call itself.
    return calcLifeEvent(natalPosition, planets, aspects, cusps, LifeEventInput::of(event), natalJulianDay);
}

std::optional<PrimaryCorrectionSearchResult> PrimaryCorrection::search(
    const RadixHoroscope& horoscope, const std::vector<LifeEvent>& lifeEvents,
    PrimaryCorrectionSearchMode mode, const std::function<void(double)>& progress, double julianDay,
    SearchControl control) {
    // Inactive events are converted too, since the search called below filters them out. That
    // search keeps pointers to these elements while its threads run; the vector stays alive and
    // unchanged until it returns, so they remain valid.
    std::vector<LifeEventInput> events;
    events.reserve(lifeEvents.size());
    for (const auto& e : lifeEvents) events.push_back(LifeEventInput::of(e));
    return search(horoscope.location.position, horoscope.houseSystem, events, mode, progress, julianDay,
                  control);
}

}  // namespace nb

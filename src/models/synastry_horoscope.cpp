/*
 * Pairs copies of two charts, so later changes to the sources do not show here, and builds the
 * title on each call from the current paintMode.
 */
#include "models/synastry_horoscope.h"

namespace nb {

SynastryHoroscope::SynastryHoroscope(const RadixHoroscope& first_, const RadixHoroscope& second_)
    : Horoscope("", "", false), first(first_.copyWith()), second(second_.copyWith()) {}

std::string SynastryHoroscope::getName() const {
    // A null chart is also shown as "Névtelen".
    auto shown = [](const RadixHoroscopePtr& h) {
        return h && !h->name.empty() ? h->name : std::string("Névtelen");
    };
    if (paintMode == SynastryPaintMode::outerInner) return shown(second) + " - " + shown(first);
    return shown(first) + " - " + shown(second);
}

}  // namespace nb

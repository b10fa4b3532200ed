// The horoscope the result pages work on.
#include "controllers/astrogram_controller.h"
#include "core/horoscope_manager.h"
#include "models/radix_horoscope.h"
#include "models/synastry_horoscope.h"

namespace nb {

RadixHoroscopePtr RadixHoroscope::current() {
    const HoroscopePtr& h = HoroscopeManager::current();
    if (!h) return nullptr;
    if (auto radix = std::dynamic_pointer_cast<RadixHoroscope>(h)) return radix;
    if (auto synastry = std::dynamic_pointer_cast<SynastryHoroscope>(h)) {
        const auto& controller = HoroscopeManager::astrogram();
        // Without a controller the first chart is taken, as in innerOuter mode; every other paint
        // mode hands out the second.
        const bool inner =
            !controller || controller->synastryPaintMode() == SynastryPaintMode::innerOuter;
        return inner ? synastry->first : synastry->second;
    }
    return nullptr;
}

SynastryHoroscopePtr SynastryHoroscope::current() {
    // The cast gives null both for no current horoscope and for one of another kind, so a caller
    // cannot tell the two apart.
    return std::dynamic_pointer_cast<SynastryHoroscope>(HoroscopeManager::current());
}

}  // namespace nb

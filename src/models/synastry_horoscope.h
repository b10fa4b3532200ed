#pragma once
// Two radix charts side by side; never stored.
#include <memory>
#include <string>

#include "base/enums.h"
#include "models/horoscope.h"
#include "models/radix_horoscope.h"

namespace nb {

class SynastryHoroscope;
using SynastryHoroscopePtr = std::shared_ptr<SynastryHoroscope>;

class SynastryHoroscope : public Horoscope {
public:
    // Holds copies of the two horoscopes, in the order given.
    SynastryHoroscope(const RadixHoroscope& first, const RadixHoroscope& second);

    RadixHoroscopePtr first;   // the inner chart
    RadixHoroscopePtr second;
    SynastryPaintMode paintMode = SynastryPaintMode::innerOuter;

    // "first - second" ("second - first" in outerInner mode); an empty name
    // shows as "Névtelen".
    std::string getName() const override;

    // The current open horoscope as a synastry; null when none is open or
    // the current one is a radix chart.
    static SynastryHoroscopePtr current();
};

}  // namespace nb

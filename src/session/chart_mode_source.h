#pragma once
// What the open-horoscope register reads of the one chart controller
// (controllers/astrogram_controller.h, a layer above it): which chart of a
// synastry the chart puts inside, and so which one the result pages work on.
#include "base/enums.h"

namespace nb {

class ChartModeSource {
public:
    virtual ~ChartModeSource() = default;
    virtual SynastryPaintMode synastryPaintMode() const = 0;
};

}  // namespace nb

/*
 * Finds the first arc between neighbouring cusps that holds the longitude, then moves it on to the
 * next house if it lies within the orb before the arc's end.
 */
#include "models/house_cusp_info.h"

#include "models/orbs.h"
#include "base/error.h"

namespace nb::NumExtension {

int toHouse(double x, const std::vector<HouseCuspInfo>& cusps, bool withoutOrbis) {
    if (cusps.size() < 12) throw AppError("A house needs twelve cusps");
    for (int i = 0; i < 12; ++i) {
        double a = cusps[static_cast<size_t>(i)].longitude;
        double b = cusps[static_cast<size_t>((i + 1) % 12)].longitude;
        // An arc across 0 degrees is unrolled on the side of x: a = 330, b = 0.5 and x = 359.8
        // make b 360.5.
        if (a > b) {
            if (x >= a)
                b += 360.0;
            else if (x <= b)
                a -= 360.0;
        }
        if (a <= x && x <= b) {
            const int nextHouse = (i + 1) % 12 + 1;
            const bool angular = nextHouse == 1 || nextHouse == 4 || nextHouse == 7 || nextHouse == 10;
            const double orb =
                withoutOrbis ? 1.0 : Orbs::cusp(angular ? Cusp::ANGULAR : Cusp::INTERMEDIATE);
            return x >= b - orb ? nextHouse : i + 1;
        }
    }
    return 0;
}

}  // namespace nb::NumExtension

/*
 * Checks for a problem at each call, but logs it once per painter, so repeated draws don't flood
 * the log.
 */
#include "controllers/astrogram_painter.h"

#include <iostream>

namespace nb {

bool AstrogramPainter::reportProblem() const {
    const auto why = problem();
    if (!why) return false;
    if (!problemReported_) {
        std::cerr << "Chart: the chart is not drawn: " << *why << std::endl;
        problemReported_ = true;
    }
    return true;
}

}  // namespace nb

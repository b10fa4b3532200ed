/*
 * Copies a chart by duplicating the whole record and then replacing the parts that must not be
 * shared.
 */
#include "models/calculation_result.h"

#include "base/error.h"
#include "models/geo_location.h"
#include "models/time_zone_info.h"

namespace nb {

std::shared_ptr<CalculationResult> CalculationResult::copyWith() const {
    if (!location || !gmt) throw AppError("A chart without its place and zone cannot be copied");
    // Planets stay shared, so a plotPosition written through one chart shows in the other.
    auto c = std::make_shared<CalculationResult>(*this);  // numbers, lists of the same elements
    c->ASC = ASC ? ASC->copyWith() : nullptr;
    c->MC = MC ? MC->copyWith() : nullptr;
    c->location = std::make_shared<GeoLocation>(location->copyWith());
    c->gmt = std::make_shared<TimeZoneInfo>(gmt->copyWith());
    c->mundaneCorrection = mundaneCorrection.copyWith();
    return c;
}

}  // namespace nb

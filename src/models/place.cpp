/*
 * Names a place's time zone by passing its coordinates to ZoneLookup.
 */
#include "models/place.h"

#include "base/zone_lookup.h"

namespace nb {

std::string Place::toTimeZoneName() const { return ZoneLookup::zoneAt(lat.value_or(0.0), lng.value_or(0.0)); }

}  // namespace nb

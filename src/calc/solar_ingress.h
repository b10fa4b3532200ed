#pragma once
// Solar ingress: the solar return that opens the solar year holding a target
// date, and the pairs of its planets that are as many degrees apart as days
// have elapsed since the return (counted back from the next return after half
// a year), within half a day.
#include "models/solar_ingress_result.h"
#include "models/geo_location.h"

namespace nb {

SolarIngressResult solarIngress(const GeoLocation& location, int houseSystem, double natalJulianDay,
                                double targetJulianDay);

}  // namespace nb

// The chart of a place and of a stored horoscope.
#include "calc/calc.h"
#include "models/geo_position.h"
#include "models/radix_horoscope.h"
#include "models/time_zone_info.h"

namespace nb {

CalculationResultPtr Calc::radix(const GeoPosition& position, int houseSystem, double julianDay,
                                 RadixOptions options) {
    return radix(position.latitude, position.longitude, houseSystem, julianDay, options);
}

// Converts the stored local date-time to GMT by its zone type, place and calendar, then to a
// Julian day in that same calendar.
CalculationResultPtr Calc::radixFromHoroscope(const RadixHoroscope& h) {
    const TimeZoneInfo zone =
        DateTimeExtension::toGMT(h.dateTime, h.timeZoneType, h.location, h.calendarType);
    const double jd = DateTimeExtension::toJulianDay(zone.utc, h.calendarType);
    auto result = radix(h.location.position, h.houseSystem, jd);
    // The calculation receives only a position, so place and zone are added here, as copies that
    // do not depend on `h` staying alive.
    result->location = std::make_shared<GeoLocation>(h.location);
    result->gmt = std::make_shared<TimeZoneInfo>(zone);
    return result;
}

}  // namespace nb

/*
 * Turns a local clock reading into an instant of universal time under a chosen time-zone rule, and
 * works out the offset pair stored with a chart. The arithmetic runs on a microsecond count: the
 * reading becomes a count, the rule's offset is taken off, and the count becomes date fields
 * again. The same calendar type has to be used at both ends, or the fields would be read in one
 * calendar and written in the other. castZonePair recovers the offset by subtracting the instant
 * that toGMT gives, so the pair and the instant agree.
 */
#include "models/time_zone_info.h"

#include <swephexp.h>

#include <cmath>

#include "base/error.h"
#include "base/time_zones.h"
#include "base/zone_lookup.h"

namespace nb {

TimeZoneInfo TimeZoneInfo::geoPosition(int year, int month, int day, int hour, int minute, int second,
                                       double latitude, double longitude, int millisecond, int calendarType) {
    const std::string zone = ZoneLookup::zoneAt(latitude, longitude);
    const long long local =
        TimeZones::readingMicros(DateTime::reading(year, month, day, hour, minute, second, millisecond),
                                 calendarType);
    const auto resolved = TimeZones::resolveLocal(TimeZones::locate(zone), local, &longitude);
    return TimeZoneInfo(zone, resolved.isDst, TimeZones::utcFromMicros(resolved.utcMicros, calendarType));
}

namespace DateTimeExtension {

TimeZoneInfo toGMT(const DateTime& reading, TimeZoneType rule, const std::string& zoneName,
                   const std::optional<GeoPosition>& position, std::optional<int> manualOffsetSeconds,
                   int calendarType) {
    const long long local = TimeZones::readingMicros(reading, calendarType);
    switch (rule) {
    case TimeZoneType::ZONE: {
        if (position)
            return TimeZoneInfo::geoPosition(reading.year, reading.month, reading.day, reading.hour,
                                             reading.minute, reading.second, position->latitude,
                                             position->longitude, reading.millisecond, calendarType);
        const auto resolved = TimeZones::resolveLocal(TimeZones::locate(zoneName), local);
        return TimeZoneInfo(zoneName, resolved.isDst, TimeZones::utcFromMicros(resolved.utcMicros, calendarType));
    }
    case TimeZoneType::GMT:
        return TimeZoneInfo(zoneName, false, TimeZones::utcFromMicros(local, calendarType));
    case TimeZoneType::LMT:
    case TimeZoneType::LAT: {
        if (!position)
            throw AppError(std::string("The time-zone rule ") + (rule == TimeZoneType::LMT ? "LMT" : "LAT") +
                           " needs the place's position");
        // At 19 degrees east the offset is 19 / 15 hours, or 4,560,000 ms, and the factor 1000
        // brings it to microseconds. A western longitude gives a negative offset, so taking it off
        // moves the instant later.
        long long offsetMicros = TimeZones::meanTimeOffsetMillis(position->longitude) * 1000;
        if (rule == TimeZoneType::LAT)
            offsetMicros += TimeZones::equationOfTimeMillis(local, position->longitude) * 1000;
        return TimeZoneInfo("", false, TimeZones::utcFromMicros(local - offsetMicros, calendarType));
    }
    case TimeZoneType::MANUAL:
        if (!manualOffsetSeconds) throw AppError("The time-zone rule MANUAL needs the offset entered for the place");
        // The cast comes before the multiplication so that the product is formed in 64 bits; one
        // hour in microseconds, 3,600,000,000, already exceeds a 32-bit int.
        return TimeZoneInfo("", false,
                            TimeZones::utcFromMicros(
                                local - static_cast<long long>(*manualOffsetSeconds) * TimeZones::kMicrosPerSecond,
                                calendarType));
    }
    throw AppError("Unknown time-zone rule");
}

TimeZoneInfo toGMT(const DateTime& reading, TimeZoneType rule, const GeoLocation& location, int calendarType) {
    return toGMT(reading, rule, location.timezone, location.position, location.timezoneOffset, calendarType);
}

ZonePair castZonePair(const DateTime& reading, TimeZoneType rule, const GeoLocation& location, int calendarType) {
    if (rule == TimeZoneType::MANUAL) return {0, location.timezoneOffset};
    const TimeZoneInfo info = toGMT(reading, rule, location, calendarType);
    const long long micros = TimeZones::readingMicros(reading, calendarType) -
                             TimeZones::readingMicros(info.utc, calendarType);
    const long long total = static_cast<long long>(
        std::llround(static_cast<double>(micros) / static_cast<double>(TimeZones::kMicrosPerSecond)));
    // With the flag set, a reading of 14:00 whose instant is 12:00 has a total of 7200 and gives
    // {1, 3600}; with the flag clear it gives {0, 7200}.
    const int dst = rule == TimeZoneType::ZONE && info.isDst ? 1 : 0;
    return {dst, total - 3600LL * dst};
}

double toJulianDay(const DateTime& d, int calendarType) {
    // The real divisors keep the fractions: 6:45:36 becomes 6 + 0.75 + 0.01 = 6.76 hours.
    const double hour = d.hour + d.minute / 60.0 + d.second / 3600.0;
    return swe_julday(d.year, d.month, d.day, hour, calendarType == 0 ? SE_JUL_CAL : SE_GREG_CAL);
}

}  // namespace DateTimeExtension
}  // namespace nb

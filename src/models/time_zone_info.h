#pragma once
// The resolved zone of one local clock reading, and the conversion of
// readings to universal time under each time-zone rule.
#include <optional>
#include <string>

#include "base/enums.h"
#include "extensions/date_time.h"
#include "models/geo_location.h"
#include "models/geo_position.h"

namespace nb {

class TimeZoneInfo {
public:
    // The zone name used; empty for the rules LMT, LAT and MANUAL.
    std::string timezone;
    // The time-zone database's own daylight-saving flag at that moment.
    bool isDst = false;
    // The instant, a universal-time date-time whose fields are in the
    // calendar of the reading.
    DateTime utc;

    TimeZoneInfo() = default;
    TimeZoneInfo(std::string timezone, bool isDst, DateTime utc)
        : timezone(std::move(timezone)), isDst(isDst), utc(utc) {}
    TimeZoneInfo copyWith() const { return *this; }

    // The zone at the coordinates (offline lookup) and the instant of the
    // local reading there. Where the zone keeps local mean time at that
    // moment, the mean time of `longitude` itself is used, not that of the
    // zone's main city, on the zone's side of the date line. A reading in a
    // gap is read with the offset before it, one in a fold is the earlier
    // instant (TimeZones::resolveLocal). `calendarType`: 1 Gregorian, 0 Julian.
    static TimeZoneInfo geoPosition(int year, int month, int day, int hour, int minute, int second,
                                    double latitude, double longitude, int millisecond = 0,
                                    int calendarType = 1);

    bool operator==(const TimeZoneInfo&) const = default;
};

// The pair of stored zone columns a reading was cast with: the reading less
// (offsetSeconds + 3600 * dst) is its instant.
struct ZonePair {
    int dst = 0;
    long long offsetSeconds = 0;
    bool operator==(const ZonePair&) const = default;
};

namespace DateTimeExtension {

// The instant of the local reading held in `reading` (its fields year to
// millisecond, in the calendar of `calendarType`) under the rule:
// - ZONE with a position: TimeZoneInfo::geoPosition at the coordinates (the
//   zone name is not used); without one, the reading in the named zone
//   (local mean time there is the zone's own).
// - GMT: the reading itself is universal time; the zone name is kept.
// - LMT: the reading minus longitude / 15 hours (whole milliseconds, rounded
//   down). LAT: local apparent time, so the equation of time is taken off
//   too. Both need the position.
// - MANUAL: the reading minus the offset entered by hand (seconds east of
//   universal time, GeoLocation::timezoneOffset); it must be given.
// AppError for an unknown zone name (ZONE without a position), a missing
// position (LMT, LAT) or a missing offset (MANUAL).
TimeZoneInfo toGMT(const DateTime& reading, TimeZoneType rule, const std::string& zoneName,
                   const std::optional<GeoPosition>& position = std::nullopt,
                   std::optional<int> manualOffsetSeconds = std::nullopt, int calendarType = 1);
// The same with the place's zone name, position and entered offset.
TimeZoneInfo toGMT(const DateTime& reading, TimeZoneType rule, const GeoLocation& location,
                   int calendarType = 1);

// The stored pair of a reading under its rule: ZONE gives the database's
// daylight-saving flag of the period the reading was read in and the total
// offset less 3600 when it is set; GMT, LMT and LAT give no flag and the
// offset taken off (mean and apparent time rounded to the nearest second,
// which is all the column holds); MANUAL the entered offset. Throws as toGMT.
ZonePair castZonePair(const DateTime& reading, TimeZoneType rule, const GeoLocation& location,
                      int calendarType = 1);

// The Julian day of the date-time's fields as they stand (swe_julday; the
// milliseconds are not used). `calendarType`: 1 Gregorian, 0 Julian.
double toJulianDay(const DateTime& dateTime, int calendarType = 1);

}  // namespace DateTimeExtension
}  // namespace nb

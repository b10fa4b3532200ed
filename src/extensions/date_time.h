#pragma once
// Calendar readings and instants.
#include <string>
#include <string_view>

#include "extensions/duration.h"

namespace nb {

// A date-time as its fields. The fields are kept as given, so a reading of the
// Julian calendar (29 February 1500) keeps its own date; only the instant
// operations (microsecondsSinceEpoch, add, difference, comparisons) read them
// as a proleptic Gregorian date.
//
// Three kinds are used:
// - universal time: isUtc true, no zone;
// - a wall-clock reading held in universal-time form (how the birth and event
//   times are entered and stored): isUtc true, the fields are the local reading;
// - a zone-aware reading: isUtc false, `timeZone` names the zone and
//   `offsetSeconds` is that zone's offset from universal time at the instant.
class DateTime {
public:
    int year = 1970;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millisecond = 0;
    int microsecond = 0;
    bool isUtc = true;
    std::string timeZone;
    int offsetSeconds = 0;

    // A universal-time date-time; fields out of range carry over (month 13 is
    // January of the next year, day 0 the last day of the month before, ...).
    static DateTime utc(int year, int month = 1, int day = 1, int hour = 0, int minute = 0,
                        int second = 0, int millisecond = 0, int microsecond = 0);
    // The fields exactly as given, in universal-time form (a wall-clock
    // reading of any calendar: 29 February 1500 stays that day).
    static DateTime reading(int year, int month = 1, int day = 1, int hour = 0, int minute = 0,
                            int second = 0, int millisecond = 0, int microsecond = 0);
    // The universal-time date-time of an instant.
    static DateTime fromMicrosecondsSinceEpoch(long long microseconds);
    // The current instant in universal time.
    static DateTime nowUtc();
    // Reads ISO 8601 text: "1990-05-17", "1990-05-17T14:30:05", with "T" or a
    // blank, optional fractions of a second (up to microseconds), and "Z" or
    // an offset ("+02:00", "-0130") for universal time. Text without a zone is
    // a plain reading (isUtc false, offset 0). AppError for anything else,
    // including fields out of range.
    static DateTime parse(std::string_view text);

    // "1990-05-17T14:30:05.000Z" ("Z" only for universal time; the
    // microseconds only when not 0; years outside 0..9999 signed, six digits).
    std::string toIso8601String() const;

    // The instant (fields read as a Gregorian date, less the zone offset).
    long long microsecondsSinceEpoch() const;
    long long millisecondsSinceEpoch() const;
    // Day of the week of the reading, 1 Monday to 7 Sunday.
    int weekday() const;
    // The same fields as universal time, dropping any zone.
    DateTime asUtcReading() const;
    // The instant moved by the span: a universal-time result for universal
    // time; a zone-aware reading stays in its zone.
    DateTime add(Duration d) const;
    DateTime subtract(Duration d) const { return add(-d); }
    // This instant minus the other.
    Duration difference(const DateTime& other) const;

    bool isBefore(const DateTime& other) const {
        return microsecondsSinceEpoch() < other.microsecondsSinceEpoch();
    }
    bool isAfter(const DateTime& other) const {
        return microsecondsSinceEpoch() > other.microsecondsSinceEpoch();
    }
    // Same instant.
    bool isAtSameMomentAs(const DateTime& other) const {
        return microsecondsSinceEpoch() == other.microsecondsSinceEpoch();
    }
    // Field-wise equality (same reading, kind and zone).
    bool operator==(const DateTime&) const = default;
};

namespace DateTimeExtension {

// "1990. 05. 17."
std::string YYMMDD(const DateTime& d);
// "1990. 05. 17. 14:30:05"
std::string YYMMDDHHmmss(const DateTime& d);
// "14:30:05"
std::string HHmmss(const DateTime& d);

// The same fields with the day moved by `days`; overflow carries into month
// and year (Gregorian), a universal-time date-time stays universal time.
DateTime addDays(const DateTime& d, int days);

// The same instant as a zone-aware reading in the named zone. AppError for a
// zone the time-zone database does not know.
DateTime toLocalTime(const DateTime& d, const std::string& zoneName);

}  // namespace DateTimeExtension
}  // namespace nb

#pragma once
// The time-zone database (the system's tzdata through the date/tz library)
// and the calendar arithmetic that turns local clock readings into instants.
//
// Instants are microseconds since 1970-01-01 00:00 universal time. A reading
// is turned into such a count in its own calendar (1 Gregorian, 0 Julian), so
// a Julian-calendar date such as 29 February 1500 keeps its meaning; the
// count itself is the same in either calendar.
#include <string>
#include <vector>

namespace date {
class time_zone;
}

namespace nb {

class DateTime;

class TimeZones {
public:
    TimeZones() = delete;

    static constexpr long long kMicrosPerSecond = 1'000'000;
    static constexpr long long kMicrosPerDay = 86'400 * kMicrosPerSecond;

    // Days since 1970-01-01 (Gregorian) of a date in the calendar of the flag
    // (1 Gregorian, otherwise Julian). Months out of 1..12 carry into the
    // year, days outside the month count on from its first day.
    static long long daysFromCivil(long long year, long long month, long long day, int calendarType);
    // The date of a day count in the calendar of the flag.
    static void civilFromDays(long long days, int calendarType, int& year, int& month, int& day);

    // The reading's fields year to millisecond (microseconds are ignored),
    // read in the calendar of the flag as if they were universal time.
    static long long readingMicros(const DateTime& reading, int calendarType);
    // The universal-time date-time of an instant, its fields in the calendar
    // of the flag.
    static DateTime utcFromMicros(long long micros, int calendarType);

    // Loads the time-zone database (the system's zoneinfo) now rather than at
    // the first conversion, so that a missing or broken tzdata shows at
    // start-up. Safe to call from any thread, any number of times; AppError
    // with the library's message when it cannot be read.
    static void init();

    // The zone of that name; AppError (with the library's message) for a
    // name the database does not know.
    static const date::time_zone* locate(const std::string& name);
    // Whether the database knows the name.
    static bool isKnown(const std::string& name);
    // Every zone name the database knows (zones and their aliases), in
    // alphabetical order.
    static const std::vector<std::string>& names();

    // Local mean time of a longitude: longitude / 15 hours in whole
    // milliseconds, rounded toward negative infinity (19° E: 4,560,000).
    static long long meanTimeOffsetMillis(double longitude);

    // The mean time of a place's longitude (as above) moved by whole days to
    // lie within 12 hours of its zone's own mean time (`zoneMeanTimeSeconds`,
    // the zone's offset while it kept mean time), so that the date line falls
    // where the zone put it: Nuku'alofa (175.2° W) kept Tonga's +12:19:12,
    // not -11:40:48.
    static long long ownMeanTimeOffsetMillis(double longitude, long long zoneMeanTimeSeconds);

    // The equation of time (local apparent minus local mean time) in whole
    // milliseconds at the moment whose local apparent time at the longitude
    // is `apparentMicros` (read as a universal-time count). Uses the
    // ephemeris library; AppError with its message when it fails.
    static long long equationOfTimeMillis(long long apparentMicros, double longitude);

    // A local reading of a zone resolved to its instant.
    struct Resolution {
        long long utcMicros = 0;
        // The database's own daylight-saving flag at that instant.
        bool isDst = false;
        // The zone keeps local mean time at that moment ("LMT").
        bool localMeanTime = false;
        // Offset from universal time in force, in seconds (local mean time
        // of the own longitude when that was used, rounded down).
        long long offsetSeconds = 0;
    };
    // `localMicros` is the reading as a count (see readingMicros). Where the
    // zone keeps local mean time and `ownLongitude` is given, the mean time
    // of that longitude is used instead of the zone's (its main city's), on
    // the zone's side of the date line (ownMeanTimeOffsetMillis).
    // A reading that the clocks skipped (a gap) is read with the offset in
    // force before the change, so 2:30 in a gap from 2:00 to 3:00 is 3:30 of
    // the new time and two readings in a gap keep their distance; a reading
    // that the clocks showed twice (a fold) is the earlier of its instants.
    // In both the period before the change also says whether mean time, and
    // daylight saving, are in force: a gap where a zone left mean time is
    // read in mean time.
    static Resolution resolveLocal(const date::time_zone* zone, long long localMicros,
                                   const double* ownLongitude = nullptr);

    // How a local reading meets the zone's clock: once, never (a gap: the
    // clocks skipped it) or twice (a fold). `takenOffsetSeconds` and
    // `takenIsDst` are the period the reading is read in (the one before the
    // change, as resolveLocal), `otherOffsetSeconds` the period after it.
    struct LocalFit {
        enum class Kind { UNIQUE, GAP, FOLD } kind = Kind::UNIQUE;
        long long takenOffsetSeconds = 0;
        bool takenIsDst = false;
        long long otherOffsetSeconds = 0;
    };
    static LocalFit fitLocal(const date::time_zone* zone, long long localMicros);
};

}  // namespace nb

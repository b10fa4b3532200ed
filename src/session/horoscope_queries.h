#pragma once
// How a row of the horoscope library becomes fields of a record, shared by
// the library queries (HoroscopeManager::all, entries, getRecentList) and the
// horoscope's own load and save. One bad value never hides a row or the
// library: it gets a safe reading and a warning on standard output.
#include <cstdint>
#include <optional>
#include <string>

#include "base/enums.h"
#include "extensions/date_time.h"

namespace nb::HoroscopeRows {

// A coordinate as the three stored columns: GeoPosition::toTriple with the
// tenth of the seconds dropped (the sign of an angle between -1 and 0 degrees
// on its first non-zero part).
struct Triple {
    int degrees = 0;
    int minutes = 0;
    int seconds = 0;
};
Triple toTriple(double angle);
// The coordinate as the library holds it (toTriple read back): what a chart
// of a place that will be stored is cast with and every display shows.
double storedCoordinate(double angle);

// The stored seconds the program reads: the first of the year −100,000 to
// the last of the year 100,000 (the editor accepts years up to 99,999 either
// way; the ephemeris computes charts for far fewer). A row written by
// another program may hold anything; outside these it is refused, never
// wrapped round.
constexpr std::int64_t MIN_SECONDS = -3'217'862'419'200;
constexpr std::int64_t MAX_SECONDS = 3'093'559'603'199;
// The seconds, when they are a number within MIN_SECONDS … MAX_SECONDS; else
// AppError saying so.
double checkedSeconds(double seconds);

// The wall-clock reading stored as Unix seconds (taken as universal time);
// AppError for seconds checkedSeconds refuses.
DateTime readingFromSeconds(double seconds);
// The reading of a row in a listing: readingFromSeconds, or for seconds it
// refuses the nearest year it reads (the start of the Unix epoch for no
// number at all), with a warning naming the row: the row stays listed.
DateTime listedReading(double seconds, std::int64_t rowId);
// The whole seconds listedReading reads (with its warning).
std::int64_t listedSeconds(double seconds, std::int64_t rowId);
long long roundedSeconds(const DateTime& reading);
long long flooredSeconds(const DateTime& reading);
// A real instant stored as Unix seconds, as a local time of this computer's
// zone (universal time when the zone cannot be determined); AppError for
// seconds checkedSeconds refuses.
DateTime instantFromSeconds(std::int64_t seconds);
// The instant as a local time of this computer's zone.
DateTime localTime(const DateTime& instant);
// The present moment as a local time.
DateTime localNow();
long long instantSeconds(const DateTime& instant);

// The rule stored under time_zone_type; NULL or a value outside 0..4 reads as
// ZONE with a warning naming the row.
TimeZoneType zoneType(std::optional<std::int64_t> stored, std::int64_t rowId);
// A NULL name reads as the empty text, with a warning naming the row.
std::string name(std::optional<std::string> stored, std::int64_t rowId);
// A stored text as the program uses it: bytes that are not UTF-8 (written
// by another program) are replaced by U+FFFD, so they can be shown and
// saved again.
std::string text(std::string stored);

}  // namespace nb::HoroscopeRows

namespace nb::HoroscopeRows::Sql {

// The statements that write a horoscope's dependent rows, shared by the
// horoscope's own save and the merge of a synchronisation answer. Each takes
// the horoscope's row id first.
inline constexpr const char* deleteTags = "DELETE FROM tags WHERE horoscope_id = ?";
inline constexpr const char* insertTag = "INSERT INTO tags (horoscope_id, tag) VALUES(?, ?)";
inline constexpr const char* deleteLifeEventRow = "DELETE FROM life_events WHERE rowid = ?";
inline constexpr const char* insertLifeEvent =
    "INSERT INTO life_events (horoscope_id, event, analogies, priority, determining, approaching, datetime, "
    "city, country, long_deg, long_min, long_sec, lat_deg, lat_min, lat_sec) "
    "VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";
inline constexpr const char* upsertHouse =
    "INSERT INTO house_positions (horoscope_id, house, position, zodiac, decade) VALUES(?, ?, ?, ?, ?) ON "
    "CONFLICT(horoscope_id, house) DO UPDATE SET position = excluded.position, zodiac = excluded.zodiac, "
    "decade = excluded.decade";
inline constexpr const char* upsertPlanet =
    "INSERT INTO planet_positions (horoscope_id, planet, position, zodiac, decade, house) VALUES(?, ?, ?, ?, "
    "?, ?) ON CONFLICT(horoscope_id, planet) DO UPDATE SET position = excluded.position, zodiac = "
    "excluded.zodiac, decade = excluded.decade, house = excluded.house";
inline constexpr const char* deleteAspects = "DELETE FROM aspects WHERE horoscope_id = ?";
inline constexpr const char* insertAspect =
    "INSERT INTO aspects (horoscope_id, planet1, planet2, aspect, angle, ratio, lower_planet, approaching, "
    "parallel) VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?)";
inline constexpr const char* deletePatterns = "DELETE FROM aspect_patterns WHERE horoscope_id = ?";
inline constexpr const char* insertPattern =
    "INSERT INTO aspect_patterns (horoscope_id, pattern, planets) VALUES(?, ?, ?)";

}  // namespace nb::HoroscopeRows::Sql

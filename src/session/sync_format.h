#pragma once
// The synchronisation exchange format: zip archives of one JSON object per
// horoscope, in both directions.
//
// Upload ("export.zip"): one entry "<local id>.hor" per horoscope changed or
// opened since the last synchronisation, compact UTF-8 JSON, deflated, mode
// 0644. Written by HoroscopeManager::exportArchive.
//
// Answer: every file entry whose name ends with ".hor" is one horoscope; its
// keys differ from the upload's ("id" is the service's id, "localId" links
// back to ours, "calendar" is "j" for Julian, ...). readAnswerEntry checks
// every value the merge writes (types, ranges, required parts) before the
// merge starts, so a bad entry is refused with a message naming it and
// nothing is written.
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/error.h"
#include "base/json.h"
#include "base/sqlite.h"

namespace nb {

namespace SyncFormat {

// The house-system letters of the format, in its order. "i" and "I" are two
// systems; the Sun-house systems (codes 1 to 3) have no letter.
const std::string& houseSystemLetters();
// The letter of a stored house-system code (NULL reads as "P"); none for a
// code without a letter.
std::optional<char> letterOfHouseSystem(std::optional<std::int64_t> code);
// The stored code of an answer's letter: the letter itself when the format
// has it ("i" stays "i"), else its upper case ("p" reads as "P"); none for
// anything else.
std::optional<int> houseSystemOfLetter(std::string_view letter);

// Why the program cannot read a stored life event (its houses, planet
// letters or direction), or none when it can. Such a row is neither uploaded
// nor replaced by a merge: it stays in the library as it is.
std::optional<std::string> lifeEventProblem(const std::optional<std::string>& analogies,
                                            const std::optional<std::string>& determining,
                                            const std::optional<std::int64_t>& approaching);
// The houses of a stored life event ("5,8,12"; NULL and "" give none); none
// when a piece is not a number.
std::optional<std::vector<std::int64_t>> analogiesOf(const std::optional<std::string>& text);

// Compact JSON (no blanks, non-ASCII written as it is).
std::string compact(const Json& value);

// ---- archives

struct ArchiveEntry {
    std::string name;
    bool isDirectory = false;
    std::string bytes;  // empty for a directory
};

// Writes the entries in order, deflated, mode 0644, modified at `mtime`, to
// `file` (replaced when present). No entries give the empty archive.
void writeArchive(const std::filesystem::path& file, const std::vector<ArchiveEntry>& entries, std::time_t mtime);
// The archive as a whole cannot be used: not a zip archive, or past the
// limits. (A bad entry is an AppError naming the entry.)
class ArchiveError : public AppError {
public:
    using AppError::AppError;
};

// What an archive read from the service may hold. A horoscope with its
// note, life events, positions and aspects is a few kilobytes, and a large
// library holds some 50,000 of them (a few hundred megabytes): these limits
// are far above any real answer and only stop one that would unpack into
// more than the memory of the machine. Past one, the reading fails with a
// message that states the limit, and nothing of the answer is used.
struct ArchiveLimits {
    // Entries of the archive, of any kind.
    std::uint64_t entries = 1'000'000;
    // The horoscope entries unpacked, together.
    std::uint64_t totalBytes = 1024ull * 1024u * 1024u;
    // One horoscope entry.
    std::uint64_t entryBytes = 32u * 1024u * 1024u;
};

// Decodes an archive held in memory, entries in archive order; only the
// horoscope entries (isHoroscopeEntry) are unpacked, the others are listed
// without their bytes. A body that is not a zip archive and an archive past
// the limits raise ArchiveError (the limits are checked from the archive's
// directory before anything is unpacked), an entry that cannot be read
// AppError.
std::vector<ArchiveEntry> readArchive(std::string_view bytes, const ArchiveLimits& limits = {});

// Whether an entry of the answer is a horoscope: a file whose name ends with
// ".hor" (case-sensitive).
bool isHoroscopeEntry(const ArchiveEntry& entry);

// ---- answer entries

// One life event of an answer, as the columns of `life_events` after the
// horoscope id.
struct AnswerLifeEvent {
    std::vector<sql::Value> columns;  // event ... lat_sec (14 values)
    std::string analogies;
    std::int64_t dateTime = 0;
};

struct AnswerEntry {
    std::string entryName;
    std::int64_t id = 0;                    // the service's id
    std::optional<std::int64_t> localId;    // the back-link
    std::optional<std::int64_t> modifiedOn;
    // The 23 values of the upsert, in the order of its columns: remote_id,
    // name, gender_id, city, country, calendar_type, date_time, dst,
    // time_zone_type, time_zone_offset, time_zone_name, created_on,
    // modified_on, last_opened_on, house_system, long_deg, long_min,
    // long_sec, lat_deg, lat_min, lat_sec, description, note.
    std::vector<sql::Value> horoscope;
    std::vector<std::string> tags;  // each once, in the answer's order
    std::vector<AnswerLifeEvent> lifeEvents;
    // Present when the answer carries the list (not null); each row holds the
    // columns after horoscope_id.
    std::optional<std::vector<std::vector<sql::Value>>> housePositions;      // house, position, zodiac, decade
    std::optional<std::vector<std::vector<sql::Value>>> planetPositions;     // planet, position, zodiac, decade, house
    std::optional<std::vector<std::vector<sql::Value>>> houseLordPositions;  // lord_type, house, in_house
    std::optional<std::vector<std::vector<sql::Value>>> aspects;  // planet1, planet2, aspect, angle, ratio, lower_planet, approaching, parallel
    std::optional<std::vector<std::vector<sql::Value>>> aspectPatterns;  // pattern, planets
    std::string displayName() const;  // the entry's name and its "name" for messages
};

// Reads one answer entry: strict UTF-8, a JSON object, every value of the
// format checked. A failure raises AppError whose message names the entry
// and the key.
AnswerEntry readAnswerEntry(std::string_view entryName, std::string_view bytes);
// Reads every horoscope entry of an answer's archive with readAnswerEntry,
// one entry unpacked at a time, within the limits (as readArchive). The
// first failure raises AppError; then nothing of the answer is to be merged.
std::vector<AnswerEntry> readAnswer(std::string_view bytes, const ArchiveLimits& limits = {});

}  // namespace SyncFormat

// What HoroscopeManager::exportArchive wrote.
struct SyncExport {
    // A horoscope of the library as the export saw it.
    struct Row {
        std::int64_t id = 0;
        std::string name;
        std::optional<std::int64_t> modifiedOn;
        std::optional<std::int64_t> lastOpenedOn;
    };
    struct LeftOut {
        Row row;
        std::string reason;
    };
    std::filesystem::path file;
    // The threshold in Unix seconds: horoscopes changed or opened after it
    // were chosen.
    std::int64_t threshold = 0;
    // When the rows were read, in Unix seconds.
    std::int64_t exportedAt = 0;
    std::vector<Row> sent;          // in archive order
    int skippedLifeEvents = 0;      // rows the program cannot read; they stay local
    std::vector<LeftOut> leftOut;   // stay local (no letter for the house system, unreadable values)
};

}  // namespace nb

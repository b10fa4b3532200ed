// The library queries of the manager of open horoscopes, and the row
// readings they share with the horoscope's own load and save.
#include "session/horoscope_queries.h"

#include <algorithm>
#include <chrono>

#include <date/tz.h>
#include <cmath>
#include <iostream>

#include "session/db.h"
#include "base/error.h"
#include "session/horoscope_manager.h"
#include "session/library_index.h"
#include "base/num.h"
#include "base/sqlite.h"
#include "base/texts.h"
#include "extensions/string.h"
#include "models/geo_location.h"
#include "models/geo_position.h"
#include "models/library_entry.h"
#include "models/radix_horoscope.h"

namespace nb {

// ------------------------------------------------------------------ rows

namespace HoroscopeRows {

// The seconds are cut toward zero, not rounded: 59.9 gives 59, so they never reach 60 and need no
// carry into the minutes, and a negative part keeps its sign unless it becomes 0.
Triple toTriple(double angle) {
    GeoPosition::Triple t = GeoPosition::toTriple(angle);
    return Triple{t.degrees, t.minutes, static_cast<int>(std::trunc(t.seconds))};
}

double checkedSeconds(double seconds) {
    // The finite test turns away NaN and both infinities. The limits lie well below 2^53, so
    // turning them into doubles loses nothing and the two end values themselves are accepted.
    if (std::isfinite(seconds) && seconds >= static_cast<double>(MIN_SECONDS) &&
        seconds <= static_cast<double>(MAX_SECONDS)) {
        return seconds;
    }
    // Infinities are also reported as "NaN", since only finite values go through num::toText.
    const std::string value = std::isfinite(seconds) ? num::toText(seconds) : std::string("NaN");
    // Falls back to the English wording while the texts are not loaded yet, so a refusal can be
    // reported at that stage too.
    throw AppError(Texts::isLoaded()
                       ? Texts::get().msgStoredTimeOutOfRange(value)
                       : lookupAppLocalizations("en").msgStoredTimeOutOfRange(value));
}

double storedCoordinate(double angle) {
    // Passing through whole seconds of arc drops the fraction, so the result can lie up to one
    // second nearer to zero than the angle given.
    const Triple t = toTriple(angle);
    return GeoPosition::fromTriple(t.degrees, t.minutes, t.seconds);
}

DateTime readingFromSeconds(double seconds) {
    // The range check has to come before the multiplication: the largest accepted size, about
    // 3.2e12 seconds, becomes 3.2e18 microseconds and still fits in 64 bits (about 9.2e18).
    // Fractions go to the nearest second, halves away from zero, so 10.5 reads as 11.
    return DateTime::fromMicrosecondsSinceEpoch(std::llround(checkedSeconds(seconds)) * 1'000'000LL);
}

std::int64_t listedSeconds(double seconds, std::int64_t rowId) {
    try {
        return std::llround(checkedSeconds(seconds));
    } catch (const AppError& e) {
        std::cout << "Warning: horoscope " << rowId << ": " << e.what() << "; listed at the nearest year read"
                  << std::endl;
        // NaN is tested first because every comparison with it is false, and it would otherwise
        // end up as MAX_SECONDS. An infinity goes to the limit on its own side.
        return std::isnan(seconds) ? 0 : seconds < 0 ? MIN_SECONDS : MAX_SECONDS;
    }
}

DateTime listedReading(double seconds, std::int64_t rowId) {
    // Needs no check of its own: listedSeconds returns only values within the limits, so the
    // product cannot overflow.
    return DateTime::fromMicrosecondsSinceEpoch(listedSeconds(seconds, rowId) * 1'000'000LL);
}

long long roundedSeconds(const DateTime& reading) {
    // Rounds to the nearest second, halves away from zero: 1.5 s gives 2 and -1.5 s gives -2.
    // Compare flooredSeconds, which gives 1 and -2.
    return std::llround(static_cast<double>(reading.asUtcReading().microsecondsSinceEpoch()) / 1e6);
}

long long flooredSeconds(const DateTime& reading) {
    long long us = reading.asUtcReading().microsecondsSinceEpoch();
    long long s = us / 1'000'000LL;
    // Integer division cuts toward zero, which is one too high for a negative time with a
    // fraction: -1,500,000 microseconds divide to -1 with remainder -500,000, and the step down
    // gives -2. A whole -2,000,000 has remainder 0 and stays -2.
    if (us % 1'000'000LL < 0) --s;
    return s;
}

DateTime localTime(const DateTime& instant) {
    // Looked up on the first call and kept for the rest of the run, so a later change of the
    // computer's zone is not noticed and the warning about an unknown zone is printed at most
    // once. The empty text marks a failed lookup.
    static const std::string zone = [] {
        try {
            return date::current_zone()->name();
        } catch (const std::exception& e) {
            std::cout << "Warning: the local time zone is unknown (" << e.what() << "); using universal time"
                      << std::endl;
            return std::string();
        }
    }();
    if (zone.empty()) return instant;
    try {
        return DateTimeExtension::toLocalTime(instant, zone);
    } catch (const std::exception&) {
        // When the conversion fails, the instant is returned as it was given, without a warning,
        // so callers get a time in either case.
        return instant;
    }
}

DateTime localNow() { return localTime(DateTime::nowUtc()); }

DateTime instantFromSeconds(std::int64_t seconds) {
    // Called only for its exception; it must run before the multiplication below, which an
    // unchecked value could overflow.
    checkedSeconds(static_cast<double>(seconds));
    return localTime(DateTime::fromMicrosecondsSinceEpoch(seconds * 1'000'000LL));
}

long long instantSeconds(const DateTime& instant) {
    // Counts from the instant itself, without the asUtcReading step that roundedSeconds takes for
    // wall-clock readings. Milliseconds are rounded: 1,499 gives 1 and 1,500 gives 2.
    return std::llround(static_cast<double>(instant.millisecondsSinceEpoch()) / 1000.0);
}

TimeZoneType zoneType(std::optional<std::int64_t> stored, std::int64_t rowId) {
    // The range is tested on the 64-bit value, before it is narrowed to int, so a huge number
    // cannot wrap round into 0..4.
    if (stored && *stored >= 0 && *stored <= 4) return fromIndex<TimeZoneType>(static_cast<int>(*stored));
    std::cout << "Warning: horoscope " << rowId << " has the time-zone type "
              << (stored ? std::to_string(*stored) : std::string("NULL")) << "; read as ZONE" << std::endl;
    return TimeZoneType::ZONE;
}

std::string text(std::string stored) {
    if (StringExtension::isValidUtf8(stored)) return stored;
    return StringExtension::repairUtf8(stored);
}

std::string name(std::optional<std::string> stored, std::int64_t rowId) {
    // Only NULL counts as having no name; a stored empty text passes without a warning.
    if (stored) return text(std::move(*stored));
    std::cout << "Warning: horoscope " << rowId << " has no name; listed with an empty name" << std::endl;
    return {};
}

}  // namespace HoroscopeRows

// ------------------------------------------------------------------ queries

namespace {

// A NULL reads as 0 (as SQLite gives it as a real).
int intColumn(const sql::Statement& st, int column) { return static_cast<int>(std::trunc(st.getDouble(column))); }

// The six columns must stand side by side in the SELECT with the longitude first. getRecentList
// selects the latitude first and therefore builds its position itself.
GeoPosition positionFromColumns(const sql::Statement& st, int longDeg) {
    // long_deg, long_min, long_sec, lat_deg, lat_min, lat_sec from `longDeg` on
    return GeoPosition::angle(intColumn(st, longDeg), intColumn(st, longDeg + 1), intColumn(st, longDeg + 2),
                              intColumn(st, longDeg + 3), intColumn(st, longDeg + 4), intColumn(st, longDeg + 5));
}

// One horoscope of a listing while it is read: its id, its record and
// where its tags go.
template <class Ptr>
struct Listed {
    std::int64_t id;
    Ptr item;
    // Points into the record that item owns. The record does not move when item is moved or the
    // entry copied, so the pointer stays good as long as some item keeps the record alive.
    std::vector<std::string>* tags;
};

// The tags of every listed horoscope (in the order of the ids) in one query,
// each horoscope's in the order of the table's key, as a horoscope reads its
// own (a query per row would make a large library slow to list).
template <class Ptr>
void readTags(sql::Connection& db, std::vector<Listed<Ptr>>& byId) {
    if (byId.empty()) return;
    // Both in the order of the ids: one walk through the listed ones.
    sql::Statement tags = db.prepare("SELECT horoscope_id, tag FROM tags ORDER BY horoscope_id, tag");
    // Requires byId in ascending order of id. With horoscopes 2 and 5 listed and tags stored for
    // 2, 3 and 5, the row for 3 moves the walk on to 5 without a match, and the row for 5 then
    // finds it. The position stays put after a match, so several tags of one horoscope all arrive.
    auto at = byId.begin();
    while (tags.step()) {
        const std::int64_t id = tags.getInt64(0);
        while (at != byId.end() && at->id < id) ++at;
        if (at == byId.end()) break;
        if (at->id == id) at->tags->push_back(HoroscopeRows::text(tags.getText(1)));
    }
}

// The listing: `columns` of "horoscopes h" (h.id first) of the horoscopes
// that pass the filters, each made into a record by `read(row, id)` (the
// record and where its tags go), by name in the LOCALIZED collation, then
// birth time and id.
template <class Ptr, class Read>
std::vector<Ptr> readListing(const HoroscopeFilters& filters, const char* columns, Read read) {
    std::string where;
    std::vector<sql::Value> values;
    auto placeholders = [&](const std::vector<std::string>& list) {
        std::string text;
        for (std::size_t i = 0; i < list.size(); ++i) {
            text += i ? ", ?" : "?";
            // The values are gathered in the order their question marks are written, and binding
            // goes by that order. Each call must therefore belong to a condition that is appended
            // to the text, in the same sequence.
            values.emplace_back(list[i]);
        }
        return text;
    };
    for (const auto& [key, list] : filters) {
        if (list.empty()) continue;
        std::string condition;
        if (key == "aspectPattern") {
            condition = "h.id IN (SELECT horoscope_id FROM aspect_patterns WHERE pattern IN (" + placeholders(list) + "))";
        } else if (key == "tags") {
            condition = "h.id IN (SELECT horoscope_id FROM tags WHERE tag IN (" + placeholders(list) + "))";
        } else {
            // Leaves before anything is added to the text or the values, so an unknown key keeps
            // the two in step.
            continue;
        }
        where += where.empty() ? " WHERE " : " AND ";
        where += condition;
    }
    sql::Connection db = DB::open("horoscopes.db");
    const bool indexed = LibraryIndex::complete(db, !DB::libraryStatus().readOnly());
    // The reads below see the library as it is at the first of them.
    sql::Transaction snapshot(db);
    // Both routes below read their rows through this and differ only in the order they ask for.
    // The order text follows the conditions and holds no placeholders, so the bound values fit
    // either way.
    auto rowsIn = [&](const std::string& order) {
        sql::Statement rows = db.prepare(std::string("SELECT ") + columns + " FROM horoscopes h" + where + order);
        rows.bindValues(values);
        std::vector<Listed<Ptr>> out;
        while (rows.step()) {
            const std::int64_t id = rows.getInt64(0);
            auto [item, tags] = read(rows, id);
            out.push_back(Listed<Ptr>{id, std::move(item), tags});
        }
        return out;
    };
    std::vector<Ptr> result;
    if (indexed) {
        // The rows in the order of the table (each of its pages read once,
        // where the order of the names would jump all over it), then in the
        // order of the name index's keys (bytes in the collation's order).
        std::vector<Listed<Ptr>> byId = rowsIn(" ORDER BY h.id");
        readTags(db, byId);
        result.reserve(byId.size());
        sql::Statement order =
            db.prepare("SELECT horoscope_id FROM horoscope_names ORDER BY sort_key, date_time, horoscope_id");
        while (order.step()) {
            const std::int64_t id = order.getInt64(0);
            // The index names the whole library, so horoscopes the filters left out are looked up
            // and passed over: with 3 and 8 listed and the names in the order 8, 5, 3, the result
            // is 8, 3. A horoscope without an index row would be missing from the result, hence
            // the condition that the index is complete. Moving an item out leaves its id in place,
            // so later searches still work.
            auto it = std::lower_bound(byId.begin(), byId.end(), id,
                                       [](const Listed<Ptr>& l, std::int64_t v) { return l.id < v; });
            if (it != byId.end() && it->id == id) result.push_back(std::move(it->item));
        }
    } else {
        std::vector<Listed<Ptr>> listed =
            rowsIn(" ORDER BY TRIM(COALESCE(h.name, '')) COLLATE LOCALIZED ASC, h.date_time ASC, h.id ASC");
        // readTags needs the order of the ids while the result needs that of the names, so a copy
        // is sorted. Both lists share the same records, and tags added through the copy appear in
        // the original too.
        std::vector<Listed<Ptr>> byId = listed;
        std::sort(byId.begin(), byId.end(), [](const Listed<Ptr>& a, const Listed<Ptr>& b) { return a.id < b.id; });
        readTags(db, byId);
        result.reserve(listed.size());
        for (auto& l : listed) result.push_back(std::move(l.item));
    }
    return result;
}

}  // namespace

std::vector<RadixHoroscopePtr> HoroscopeManager::all(const HoroscopeFilters& filters) {
    // The reader below fetches columns by their position in this list, counted from 0, so a column
    // added or moved here means renumbering there.
    return readListing<RadixHoroscopePtr>(
        filters,
        "h.id, h.remote_id, h.name, h.date_time, h.calendar_type, h.time_zone_type, "
        "NULLIF(h.time_zone_name, '') AS time_zone_name, h.time_zone_offset, h.city, h.country, "
        "h.long_deg, h.long_min, h.long_sec, h.lat_deg, h.lat_min, h.lat_sec, h.description",
        [](const sql::Statement& rows, std::int64_t id) {
            auto h = std::make_shared<RadixHoroscope>(HoroscopeRows::listedReading(rows.getDouble(3), id));
            h->id = static_cast<int>(id);
            if (!rows.isNull(1)) h->remoteId = static_cast<int>(rows.getInt64(1));
            h->name = HoroscopeRows::name(rows.getOptionalText(2), id);
            // Only a stored 0 gives 0; NULL and every other number give 1.
            h->calendarType = (!rows.isNull(4) && rows.getInt64(4) == 0) ? 0 : 1;
            h->timeZoneType = HoroscopeRows::zoneType(rows.getOptionalInt64(5), id);
            GeoPosition position = positionFromColumns(rows, 10);
            std::optional<std::string> zone = rows.getOptionalText(6);
            // The stored offset counts only for the MANUAL type; for the others it is read as 0
            // whatever the row holds. The type must therefore be set first.
            int offset = h->timeZoneType == TimeZoneType::MANUAL ? intColumn(rows, 7) : 0;
            h->location = GeoLocation(HoroscopeRows::text(rows.getText(8)), HoroscopeRows::text(rows.getText(9)),
                                      position, HoroscopeRows::text(zone.value_or("")), offset);
            h->description = HoroscopeRows::text(rows.getText(16));
            // The address is taken before h is moved into the pair, as h is null afterwards.
            std::vector<std::string>* tags = &h->tags;
            return std::make_pair(std::move(h), tags);
        });
}

LibraryList HoroscopeManager::entries(const HoroscopeFilters& filters) {
    return readListing<LibraryEntryPtr>(
        filters,
        "h.id, h.name, h.date_time, h.city, h.country, h.long_deg, h.long_min, h.long_sec, h.lat_deg, "
        "h.lat_min, h.lat_sec",
        [](const sql::Statement& rows, std::int64_t id) {
            auto e = std::make_shared<LibraryEntry>();
            e->id = static_cast<int>(id);
            e->name = HoroscopeRows::name(rows.getOptionalText(1), id);
            // Keeps plain seconds, limited to the same range as the readings in all, without
            // building a DateTime for each row.
            e->seconds = HoroscopeRows::listedSeconds(rows.getDouble(2), id);
            e->city = HoroscopeRows::text(rows.getText(3));
            e->country = HoroscopeRows::text(rows.getText(4));
            e->position = positionFromColumns(rows, 5);
            std::vector<std::string>* tags = &e->tags;
            return std::make_pair(LibraryEntryPtr(std::move(e)), tags);
        });
}

std::vector<RadixHoroscopePtr> HoroscopeManager::getRecentList() {
    sql::Connection db = DB::open("horoscopes.db");
    // SQLite sorts NULL below every value, so in this descending order a row without an opening
    // time comes last and appears only when fewer than five others have one.
    sql::Statement rows = db.prepare(
        "SELECT id, name, date_time, city, country, lat_deg, lat_min, lat_sec, long_deg, long_min, long_sec "
        "FROM horoscopes ORDER BY last_opened_on DESC LIMIT 5");
    std::vector<RadixHoroscopePtr> result;
    while (rows.step()) {
        auto h = std::make_shared<RadixHoroscope>(
            HoroscopeRows::listedReading(rows.getDouble(2), rows.getInt64(0)));
        h->id = static_cast<int>(rows.getInt64(0));
        h->name = HoroscopeRows::text(rows.getText(1));
        // The longitude is passed first although it is selected last, so columns 8 to 10 come
        // before 5 to 7.
        GeoPosition position = GeoPosition::angle(intColumn(rows, 8), intColumn(rows, 9), intColumn(rows, 10),
                                                  intColumn(rows, 5), intColumn(rows, 6), intColumn(rows, 7));
        h->location = GeoLocation(HoroscopeRows::text(rows.getText(3)), HoroscopeRows::text(rows.getText(4)), position);
        result.push_back(std::move(h));
    }
    return result;
}

}  // namespace nb

// The upload of a synchronisation: the horoscopes changed or opened since the
// last one, one compact JSON entry each, in "export.zip".
#include <glib.h>

#include <chrono>
#include <cmath>
#include <ctime>
#include <iostream>
#include <string>
#include <utility>
#include <vector>

#include "session/db.h"
#include "base/error.h"
#include "session/horoscope_manager.h"
#include "base/num.h"
#include "base/sqlite.h"
#include "session/sync_format.h"
#include "base/texts.h"

namespace nb {
namespace {

// Reasons for leaving a horoscope out appear in the active language; with no catalogue loaded the
// English one serves, so an export does not depend on one.
const AppLocalizations& texts() { return Texts::isLoaded() ? Texts::get() : lookupAppLocalizations("en"); }

// A value that the format cannot carry: the horoscope stays local.
struct LeaveOut {
    // Already localised: it is printed and copied into `leftOut` as it stands.
    std::string reason;
};

// A column as JSON, of the type the database returns: an integer column
// gives an integer, a real one a number with a fraction.
Json jsonOf(const sql::Statement& st, int column) {
    // Text is validated here because SyncFormat::compact dumps with the strict handler, which
    // throws on broken UTF-8. That exception is not a LeaveOut and would end the whole export;
    // LeaveOut costs this one horoscope.
    sql::Value v = st.getValue(column);
    if (auto* i = std::get_if<std::int64_t>(&v)) return *i;
    if (auto* d = std::get_if<double>(&v)) return *d;
    if (auto* s = std::get_if<std::string>(&v)) {
        if (!g_utf8_validate_len(s->data(), s->size(), nullptr)) throw LeaveOut{texts().syncLeftOutNotUtf8()};
        return *s;
    }
    // JSON has no type for raw bytes, so a blob is refused with the same reason as broken text.
    if (std::holds_alternative<sql::Blob>(v)) throw LeaveOut{texts().syncLeftOutNotUtf8()};
    return nullptr;
}

// A text column, the empty text for NULL.
Json textOf(const sql::Statement& st, int column) {
    Json v = jsonOf(st, column);
    return v.is_null() ? Json("") : v;
}

// Reads six neighbouring columns from `longDeg` on: degree, minute and second of the longitude,
// then of the latitude. Both queries below must keep that order: 15 to 20 for a horoscope, 8 to 13
// for a life event.
Json position(const sql::Statement& st, int longDeg) {
    Json p = Json::object();
    p["longitude"] = Json{{"degree", jsonOf(st, longDeg)}, {"minute", jsonOf(st, longDeg + 1)},
                          {"second", jsonOf(st, longDeg + 2)}};
    p["latitude"] = Json{{"degree", jsonOf(st, longDeg + 3)}, {"minute", jsonOf(st, longDeg + 4)},
                         {"second", jsonOf(st, longDeg + 5)}};
    return p;
}

// "GJ" -> ["G", "J"]; NULL gives [].
Json lettersOf(const sql::Statement& st, int column) {
    Json list = Json::array();
    if (st.isNull(column)) return list;
    const std::string text = st.getText(column);
    // The check must come before the loop: g_utf8_next_char trusts the lead byte and could step
    // past the end of a broken text.
    if (!g_utf8_validate_len(text.data(), text.size(), nullptr)) throw LeaveOut{texts().syncLeftOutNotUtf8()};
    const char* p = text.c_str();
    const char* end = p + text.size();
    while (p < end) {
        const char* next = g_utf8_next_char(p);
        list.push_back(std::string(p, next));
        p = next;
    }
    return list;
}

long long nowSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

}  // namespace

// Reads the changed rows, turns each into one archive entry and writes the archive at the end. A
// LeaveOut moves its horoscope to `leftOut` and the loop goes on; other exceptions, such as those
// of writeArchive, reach the caller.
SyncExport HoroscopeManager::exportArchive(const std::optional<DateTime>& lastSync, const std::filesystem::path& folder) {
    SyncExport result;
    result.file = folder / "export.zip";
    // The library's times are compared in whole seconds, so milliseconds are rounded: 1500 ms
    // gives 2. Without an earlier synchronisation the threshold is 0; a row with both times NULL
    // is not selected even then, as NULL > 0 is not true.
    result.threshold =
        lastSync ? std::llround(static_cast<double>(lastSync->millisecondsSinceEpoch()) / 1000.0) : 0;
    result.exportedAt = nowSeconds();

    std::vector<SyncFormat::ArchiveEntry> entries;
    {
        // The block ends the statements and the connection before the archive is written.
        sql::Connection db = DB::open("horoscopes.db");
        // Columns are read by number below, from 0 (id) to 23 (last_opened_on), so a column
        // inserted in the middle shifts the reads after it. LOCALIZED is not a collation built
        // into SQLite; the connection has to supply it.
        sql::Statement rows = db.prepare(
            "SELECT id, remote_id, name, gender_id, description, note, house_system, date_time, dst, "
            "calendar_type, time_zone_type, NULLIF(time_zone_name, '') AS time_zone_name, time_zone_offset, "
            "city, country, long_deg, long_min, long_sec, lat_deg, lat_min, lat_sec, created_on, modified_on, "
            "last_opened_on FROM horoscopes WHERE modified_on > ?1 OR last_opened_on > ?1 "
            "ORDER BY TRIM(IFNULL(name, '')) COLLATE LOCALIZED ASC, date_time ASC, id ASC");
        sql::Statement tags = db.prepare("SELECT tag FROM tags WHERE horoscope_id = ?");
        sql::Statement events = db.prepare(
            "SELECT event, datetime, analogies, determining, priority, approaching, city, country, long_deg, "
            "long_min, long_sec, lat_deg, lat_min, lat_sec FROM life_events WHERE horoscope_id = ? "
            "ORDER BY priority ASC, datetime ASC");
        rows.bindAll(static_cast<std::int64_t>(result.threshold));
        while (rows.step()) {
            SyncExport::Row row;
            // Filled before the `try`, so that a horoscope left out is still reported with its id,
            // name and times.
            row.id = rows.getInt64(0);
            row.name = rows.getText(2);
            row.modifiedOn = rows.getOptionalInt64(22);
            row.lastOpenedOn = rows.getOptionalInt64(23);
            try {
                const std::optional<std::int64_t> houseCode =
                    rows.isNull(6) ? std::nullopt : std::optional<std::int64_t>(rows.getInt64(6));
                auto letter = SyncFormat::letterOfHouseSystem(houseCode);
                // A NULL code yields 'P', so an empty result means that `houseCode` holds a value
                // and may be dereferenced. Codes 1 to 3 have a message of their own; another
                // unknown code, say 200, is named in the message.
                if (!letter) {
                    throw LeaveOut{*houseCode >= 1 && *houseCode <= 3
                                       ? texts().syncLeftOutSunHouses()
                                       : texts().syncLeftOutHouseSystem(std::to_string(*houseCode))};
                }
                Json o = Json::object();
                o["id"] = row.id;
                o["remoteId"] = jsonOf(rows, 1);
                o["name"] = jsonOf(rows, 2);
                o["genderId"] = jsonOf(rows, 3);
                o["description"] = jsonOf(rows, 4);
                o["note"] = jsonOf(rows, 5);
                // The column holds a character code: 75 is sent as "K".
                o["houseSystem"] = std::string(1, *letter);
                o["dateTime"] = jsonOf(rows, 7);
                o["calendarType"] = jsonOf(rows, 9);
                o["DST"] = jsonOf(rows, 8);
                o["timeZoneType"] = jsonOf(rows, 10);
                o["timeZoneOffset"] = jsonOf(rows, 12);

                Json tagList = Json::array();
                // SQLite refuses new bindings on a statement that is still running, and a
                // horoscope left out halfway may leave this one or `events` unfinished.
                tags.reset();
                tags.bindAll(row.id);
                while (tags.step()) tagList.push_back(jsonOf(tags, 0));
                o["tags"] = std::move(tagList);

                Json eventList = Json::array();
                events.reset();
                events.bindAll(row.id);
                while (events.step()) {
                    // One bad life event does not hold back its horoscope: it is counted and
                    // passed over. This check also guarantees that analogiesOf returns a list
                    // further down, so `value()` there cannot throw.
                    if (auto problem = SyncFormat::lifeEventProblem(events.getOptionalText(2),
                                                                    events.getOptionalText(3),
                                                                    events.getOptionalInt64(5))) {
                        // Kept in the library as it is, and not sent.
                        std::cout << "Sync: a life event of horoscope " << row.id << " is not sent: " << *problem
                                  << std::endl;
                        ++result.skippedLifeEvents;
                        continue;
                    }
                    Json e = Json::object();
                    e["name"] = textOf(events, 0);
                    e["dateTime"] = jsonOf(events, 1);
                    Json houses = Json::array();
                    const auto analogies = SyncFormat::analogiesOf(events.getOptionalText(2));
                    for (std::int64_t house : analogies.value()) houses.push_back(house);
                    e["analogies"] = std::move(houses);
                    e["determines"] = lettersOf(events, 3);
                    // A priority of NULL is sent as 1, whereas a NULL `approaching` goes out as
                    // null.
                    e["priority"] = events.isNull(4) ? Json(1) : jsonOf(events, 4);
                    e["aspectDirection"] = jsonOf(events, 5);
                    Json place = Json::object();
                    place["city"] = textOf(events, 6);
                    place["country"] = textOf(events, 7);
                    place["position"] = position(events, 8);
                    e["location"] = std::move(place);
                    eventList.push_back(std::move(e));
                }
                o["lifeEvents"] = std::move(eventList);

                Json location = Json::object();
                location["city"] = jsonOf(rows, 13);
                location["country"] = jsonOf(rows, 14);
                location["position"] = position(rows, 15);
                location["timezone"] = jsonOf(rows, 11);
                o["location"] = std::move(location);
                o["createdOn"] = jsonOf(rows, 21);
                o["modifiedOn"] = jsonOf(rows, 22);
                o["lastOpenedOn"] = jsonOf(rows, 23);

                // Added once the object is complete, so a LeaveOut thrown earlier leaves no
                // partial entry behind. Horoscope 12 becomes "12.hor". The id is used here before
                // `row` is moved away on the next line.
                entries.push_back({std::to_string(row.id) + ".hor", false, SyncFormat::compact(o)});
                result.sent.push_back(std::move(row));
            } catch (const LeaveOut& out) {
                std::cout << "Sync: horoscope " << row.id << " stays local: " << out.reason << std::endl;
                result.leftOut.push_back({std::move(row), out.reason});
            }
        }
    }
    // Runs even when no horoscope was selected or all were left out; writeArchive then produces a
    // valid empty archive.
    SyncFormat::writeArchive(result.file, entries, static_cast<std::time_t>(nowSeconds()));
    return result;
}

}  // namespace nb

/*
 * Applies a service's answer to the local horoscope database. merge first indexes what the export
 * saw, then opens the database, prepares its statements once and runs them for each entry inside
 * one transaction. An entry is linked to its local row, checked against local changes, and then
 * either skipped or written with its tags, events and positions. MemoryLinks mirrors the new links
 * into loaded records and can undo them, because a database rollback does not reach memory. After
 * the commit a last query works out which local changes still wait for an upload.
 */
#include "session/sync_merge.h"

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "session/db.h"
#include "session/library_index.h"
#include "base/error.h"
#include "session/horoscope_manager.h"
#include "session/horoscope_queries.h"
#include "base/sqlite.h"
#include "base/texts.h"
#include "models/radix_horoscope.h"

namespace nb {
namespace {

// Falls back to the English texts, so an error can still be worded when no language has been
// loaded.
const AppLocalizations& texts() { return Texts::isLoaded() ? Texts::get() : lookupAppLocalizations("en"); }

// Puts the local row id in front of the answer's columns. The id is known only after the horoscope
// upsert, so the lists come without it, and the insert statements must take it as their first
// parameter.
std::vector<sql::Value> withId(std::int64_t id, const std::vector<sql::Value>& values) {
    std::vector<sql::Value> all;
    all.reserve(values.size() + 1);
    all.push_back(id);
    all.insert(all.end(), values.begin(), values.end());
    return all;
}

struct Statements {
    sql::Statement backLink, remoteIdOf, findByRemote, upsert, localIdOf, deleteTags, insertTag, eventRows,
        deleteEventRow, insertEvent, upsertHouse, upsertPlanet, upsertLord, deleteAspects, insertAspect, deletePatterns,
        insertPattern;
};

Statements prepareAll(sql::Connection& db) {
    Statements s;
    // The IS NULL condition keeps an existing link: a row that already has a remote id is left
    // untouched, and remoteIdOf then reads back the id it really holds.
    s.backLink = db.prepare("UPDATE horoscopes SET remote_id = ? WHERE id = ? AND remote_id IS NULL");
    s.remoteIdOf = db.prepare("SELECT remote_id FROM horoscopes WHERE id = ?");
    s.findByRemote = db.prepare("SELECT id, modified_on FROM horoscopes WHERE remote_id = ?");
    // The creation time is the library's own: a row that exists keeps it;
    // a horoscope new to this library takes the service's modification time.
    s.upsert = db.prepare(
        "INSERT INTO horoscopes (remote_id, name, gender_id, city, country, calendar_type, date_time, dst, "
        "time_zone_type, time_zone_offset, time_zone_name, created_on, modified_on, last_opened_on, "
        "house_system, long_deg, long_min, long_sec, lat_deg, lat_min, lat_sec, description, note) "
        "VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) "
        "ON CONFLICT(remote_id) DO UPDATE SET name = excluded.name, gender_id = excluded.gender_id, "
        "city = excluded.city, country = excluded.country, calendar_type = excluded.calendar_type, "
        "date_time = excluded.date_time, dst = excluded.dst, time_zone_type = excluded.time_zone_type, "
        "time_zone_offset = excluded.time_zone_offset, time_zone_name = excluded.time_zone_name, "
        "modified_on = excluded.modified_on, last_opened_on = excluded.last_opened_on, "
        "house_system = excluded.house_system, long_deg = excluded.long_deg, long_min = excluded.long_min, "
        "long_sec = excluded.long_sec, lat_deg = excluded.lat_deg, lat_min = excluded.lat_min, "
        "lat_sec = excluded.lat_sec, description = excluded.description, note = excluded.note");
    namespace Q = HoroscopeRows::Sql;
    s.localIdOf = db.prepare("SELECT id FROM horoscopes WHERE remote_id = ?");
    s.deleteTags = db.prepare(Q::deleteTags);
    s.insertTag = db.prepare(Q::insertTag);
    s.eventRows = db.prepare(
        "SELECT rowid, analogies, determining, approaching FROM life_events WHERE horoscope_id = ?");
    s.deleteEventRow = db.prepare(Q::deleteLifeEventRow);
    s.insertEvent = db.prepare(Q::insertLifeEvent);
    s.upsertHouse = db.prepare(Q::upsertHouse);
    s.upsertPlanet = db.prepare(Q::upsertPlanet);
    // Lords are matched by horoscope, type and house, so a repeated row changes in_house instead
    // of failing.
    s.upsertLord = db.prepare(
        "INSERT INTO house_lord_positions (horoscope_id, lord_type, house, in_house) VALUES(?, ?, ?, ?) ON "
        "CONFLICT(horoscope_id, lord_type, house) DO UPDATE SET in_house = excluded.in_house");
    s.deleteAspects = db.prepare(Q::deleteAspects);
    s.insertAspect = db.prepare(Q::insertAspect);
    s.deletePatterns = db.prepare(Q::deletePatterns);
    s.insertPattern = db.prepare(Q::insertPattern);
    return s;
}

// The remote ids given to records in memory, to give back after a failure.
class MemoryLinks {
public:
    // Records that already hold the id are skipped. A horoscope present in both lists is therefore
    // recorded once, and the undo list holds only real changes.
    void give(std::int64_t localId, std::optional<int> remoteId) {
        auto apply = [&](const RadixHoroscopePtr& h) {
            if (!h || h->id != static_cast<int>(localId) || h->remoteId == remoteId) return;
            undo_.emplace_back(h, h->remoteId);
            h->remoteId = remoteId;
        };
        for (const auto& h : HoroscopeManager::horoscopes()) apply(std::dynamic_pointer_cast<RadixHoroscope>(h));
        for (const auto& h : HoroscopeManager::recent()) apply(h);
    }
    // Goes backwards so that a record changed more than once ends at its first value: after none
    // to 5 to 7, the undo sets 5 and then none.
    void takeBack() {
        for (auto it = undo_.rbegin(); it != undo_.rend(); ++it) it->first->remoteId = it->second;
        undo_.clear();
    }

private:
    std::vector<std::pair<RadixHoroscopePtr, std::optional<int>>> undo_;
};

}  // namespace

SyncMerge::Result SyncMerge::merge(const std::vector<SyncFormat::AnswerEntry>& entries, const SyncExport& exported,
                                   bool savedDuringRun) {
    // What the export saw of each horoscope it chose (sent or left out).
    std::map<std::int64_t, const SyncExport::Row*> seen;
    // The map holds pointers into `exported`, which must stay unchanged while merge runs.
    for (const auto& row : exported.sent) seen[row.id] = &row;
    for (const auto& out : exported.leftOut) seen[out.row.id] = &out.row;

    // Decides whether a row changed after the export. A row the export did not list counts when
    // its time is past the threshold: with threshold 100, 101 counts and 100 does not. A listed
    // row counts when its time differs at all from the one seen, even if it is earlier. With a
    // save during the run, a time equal to exportedAt counts too, since times in whole seconds
    // cannot show which came first.
    auto modifiedSinceExport = [&](std::int64_t id, std::optional<std::int64_t> modifiedOn) {
        auto it = seen.find(id);
        if (it == seen.end()) return modifiedOn && *modifiedOn > exported.threshold;
        if (modifiedOn != it->second->modifiedOn) return true;
        return savedDuringRun && modifiedOn && *modifiedOn >= exported.exportedAt;
    };

    DB::ensureWritable();
    Result result;
    std::set<std::int64_t> rewritten;
    MemoryLinks links;
    sql::Connection db = DB::open("horoscopes.db");
    Statements s = prepareAll(db);
    // Declared outside the try block so that the handler can tell which entry was being written.
    const SyncFormat::AnswerEntry* current = nullptr;
    try {
        sql::Transaction transaction(db, "BEGIN TRANSACTION");
        for (const auto& entry : entries) {
            current = &entry;
            if (entry.localId) {
                // The link must come before the lookup by remote id. For localId 3 and service id
                // 70, row 3 first takes 70, so the lookup and the upsert below find row 3 instead
                // of inserting a second horoscope.
                s.backLink.rerun(entry.id, *entry.localId);
                s.remoteIdOf.reset();
                s.remoteIdOf.bindAll(*entry.localId);
                // No row means the local horoscope no longer exists; the loaded records are then
                // left alone.
                if (s.remoteIdOf.step() && !s.remoteIdOf.isNull(0)) {
                    links.give(*entry.localId, static_cast<int>(s.remoteIdOf.getInt64(0)));
                }
            }

            s.findByRemote.reset();
            s.findByRemote.bindAll(entry.id);
            if (s.findByRemote.step()) {
                const std::int64_t localId = s.findByRemote.getInt64(0);
                const std::optional<std::int64_t> localModified = s.findByRemote.getOptionalInt64(1);
                // Needs both times and a strictly later local one, so on equal times this test
                // lets the answer win.
                const bool newerHere = localModified && entry.modifiedOn && *localModified > *entry.modifiedOn;
                // A row this merge wrote already is the answer's own: a
                // later entry of the same id replaces it.
                if (!rewritten.count(localId) && (newerHere || modifiedSinceExport(localId, localModified))) {
                    // Only the content is refused here. A link made above stays, so the kept row
                    // still has its service id.
                    result.keptLocal.push_back(localId);
                    continue;
                }
            }

            s.upsert.rerunValues(entry.horoscope);
            // The id is looked up instead of taken from the last insert, because SQLite does not
            // update the last insert id when the upsert turns into an update.
            s.localIdOf.reset();
            s.localIdOf.bindAll(entry.id);
            if (!s.localIdOf.step()) throw AppError(texts().syncErrNoLocalRow(std::to_string(entry.id)));
            const std::int64_t id = s.localIdOf.getInt64(0);

            s.deleteTags.rerun(id);
            for (const auto& tag : entry.tags) s.insertTag.rerun(id, tag);
            // The rows the program cannot read stay as they are (they were
            // not sent either); every other row is replaced.
            std::vector<std::int64_t> replaced;
            // The ids are collected first and the query is reset before the deletes, because
            // changing a table while a SELECT on it is being stepped gives unpredictable results
            // in SQLite.
            s.eventRows.reset();
            s.eventRows.bindAll(id);
            while (s.eventRows.step()) {
                if (!SyncFormat::lifeEventProblem(s.eventRows.getOptionalText(1), s.eventRows.getOptionalText(2),
                                                  s.eventRows.getOptionalInt64(3))) {
                    replaced.push_back(s.eventRows.getInt64(0));
                }
            }
            s.eventRows.reset();
            for (std::int64_t row : replaced) s.deleteEventRow.rerun(row);
            for (const auto& event : entry.lifeEvents) s.insertEvent.rerunValues(withId(id, event.columns));
            // An absent list leaves the stored rows as they are. Houses, planets and lords are
            // upserted without a delete here, so stored rows the list does not name are not
            // removed by this step.
            if (entry.housePositions) {
                for (const auto& row : *entry.housePositions) s.upsertHouse.rerunValues(withId(id, row));
            }
            if (entry.planetPositions) {
                for (const auto& row : *entry.planetPositions) s.upsertPlanet.rerunValues(withId(id, row));
            }
            if (entry.houseLordPositions) {
                for (const auto& row : *entry.houseLordPositions) s.upsertLord.rerunValues(withId(id, row));
            }
            // Unlike the positions, aspects are cleared first. A list that is present but empty
            // therefore removes them all, while an absent list keeps them; patterns below work the
            // same way.
            if (entry.aspects) {
                s.deleteAspects.rerun(id);
                for (const auto& row : *entry.aspects) s.insertAspect.rerunValues(withId(id, row));
            }
            if (entry.aspectPatterns) {
                s.deletePatterns.rerun(id);
                for (const auto& row : *entry.aspectPatterns) s.insertPattern.rerunValues(withId(id, row));
            }
            rewritten.insert(id);
            // Counts entries, not rows: two entries for one id give 2 here but a single id in
            // `rewritten`.
            ++result.written;
        }
        // From here a failure belongs to the whole merge, so the message must not name the last
        // entry.
        current = nullptr;
        LibraryIndex::fillMissing(db);
        transaction.commit();
    } catch (const std::exception& e) {
        // The transaction object has already been destroyed when the handler runs; the ids in
        // memory have to be put back separately.
        links.takeBack();
        std::string message = e.what();
        // The entry is added only when the message does not name it yet, which avoids naming it
        // twice.
        if (current && message.find(current->entryName) == std::string::npos) {
            message = texts().syncErrEntry(current->displayName(), message);
        }
        throw AppError(message);
    }

    // What the next run must upload: rows changed or opened after the export
    // that the answer did not rewrite.
    sql::Statement changed = db.prepare(
        "SELECT id, modified_on, last_opened_on FROM horoscopes WHERE modified_on > ?1 OR last_opened_on > ?1");
    // One bound value serves both uses of ?1. A null time never satisfies the comparison, so each
    // row returned has at least one time past the threshold.
    changed.bindAll(exported.threshold);
    while (changed.step()) {
        const std::int64_t id = changed.getInt64(0);
        if (rewritten.count(id)) continue;
        const auto modifiedOn = changed.getOptionalInt64(1);
        const auto openedOn = changed.getOptionalInt64(2);
        auto it = seen.find(id);
        // The opening time follows the same rule as the modification time: compared with the
        // threshold for an unlisted row, and with the exact value seen for a listed one.
        bool pending = modifiedSinceExport(id, modifiedOn) ||
                       (it == seen.end() ? (openedOn && *openedOn > exported.threshold)
                                         : openedOn != it->second->lastOpenedOn);
        if (!pending) continue;
        // Takes the later time of each row, then the smallest over the rows. With 150 and 180 on
        // one row and only 160 on another, the candidates are 180 and 160, and pendingSince
        // becomes 160.
        std::int64_t since = std::max(modifiedOn.value_or(0), openedOn.value_or(0));
        if (!result.pendingSince || since < *result.pendingSince) result.pendingSince = since;
    }
    return result;
}

}  // namespace nb

// Reading and writing radix horoscopes in the horoscope library
// ("horoscopes.db"): one connection per operation, every value bound as a
// parameter, a save in one transaction that commits everything or nothing.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <iostream>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "calc/aspect_patterns.h"
#include "session/db.h"
#include "session/library_index.h"
#include "base/enums.h"
#include "base/error.h"
#include "session/horoscope_manager.h"
#include "session/horoscope_queries.h"
#include "base/num.h"
#include "base/sqlite.h"
#include "session/sync.h"
#include "base/texts.h"
#include "extensions/date_time.h"
#include "extensions/number.h"
#include "extensions/string.h"
#include "models/geo_location.h"
#include "models/geo_position.h"
#include "models/life_event.h"
#include "models/radix_horoscope.h"
#include "models/time_zone_info.h"

namespace nb {
namespace {

using HoroscopeRows::Triple;
using HoroscopeRows::toTriple;

// Falls back to English while no texts are loaded, so an early failure can still be reported.
const char* pick(const char* hu, const char* en) { return Texts::isLoaded() ? Texts::pick(hu, en) : en; }

// For messages only; an empty name is stored as empty.
std::string displayName(const std::string& name) { return name.empty() ? pick("Névtelen", "Unnamed") : name; }

// NULL reads as 0 and a fraction is cut towards zero, so 12.7 gives 12 and -12.7 gives -12.
int intColumn(const sql::Statement& st, int column) {
    return st.isNull(column) ? 0 : static_cast<int>(std::trunc(st.getDouble(column)));
}

// Reads six neighbouring columns from longDeg on: degrees, minutes and seconds of longitude, then
// of latitude. A query that uses it must list them in that order; open starts at column 14 and
// getLifeEvents at column 8.
GeoPosition positionFromColumns(const sql::Statement& st, int longDeg) {
    return GeoPosition::angle(intColumn(st, longDeg), intColumn(st, longDeg + 1), intColumn(st, longDeg + 2),
                              intColumn(st, longDeg + 3), intColumn(st, longDeg + 4), intColumn(st, longDeg + 5));
}

DateTime nowInstant() { return HoroscopeRows::localNow(); }

// The daylight-saving flag and the standard offset stored with the birth
// time: the pair the reading was cast with, so that the stored reading less
// (offset + 3600 * dst) is the chart's instant under every rule, also for a
// reading in a gap (read with the offset before the change) or in a fold
// (the earlier instant). Under MANUAL they are the user's own offset and 0,
// under GMT 0 and 0. The column holds whole seconds: a mean-time offset
// (LMT, LAT, a zone still on mean time) is rounded to the nearest second.
struct ZoneColumns {
    int dst = 0;
    long long offset = 0;
};

ZoneColumns zoneColumns(const RadixHoroscope& h) {
    // Worked out afresh at each write from the reading, zone rule, place and calendar, so the
    // columns follow an edit of any of them. For a reading of 12:00 with offset 3600 and dst 1,
    // the instant is 12:00 less 7200 seconds, 10:00 UTC.
    const ZonePair pair = DateTimeExtension::castZonePair(h.dateTime, h.timeZoneType, h.location, h.calendarType);
    return {pair.dst, pair.offsetSeconds};
}

// Houses 1, 7 and 10 give "1,7,10", the form getLifeEvents splits again; no houses give an empty
// text. The order is kept, so {1, 7} and {7, 1} make different keys.
std::string joinAnalogies(const std::vector<int>& analogies) {
    std::string text;
    for (std::size_t i = 0; i < analogies.size(); ++i) {
        if (i) text += ",";
        text += std::to_string(analogies[i]);
    }
    return text;
}

// The values are joined without a separator because getLifeEvents reads them back one character at
// a time.
std::string joinPlanets(const std::vector<Planet>& planets) {
    std::string text;
    for (Planet p : planets) text += value(p);
    return text;
}

// The stored key of a life-event row as SQL literals, as the query
// "quote(analogies) || '|' || quote(datetime)" gives it.
std::string rowKey(const std::string& analogies, long long seconds) {
    // Houses "1,7" at second 3600 give '1,7'|3600, with the quotes part of the key. A quote inside
    // the text is doubled, as SQLite's quote() does. The result must match the query's text byte
    // for byte, or checkLifeEvents would miss a clash with a kept row.
    std::string literal = "'";
    for (char c : analogies) {
        literal += c;
        if (c == '\'') literal += '\'';
    }
    return literal + "'|" + std::to_string(seconds);
}

// Every text of a horoscope must be UTF-8 before it is stored; the message
// shows the text with its bad bytes replaced.
void checkTexts(const RadixHoroscope& h) {
    auto check = [](const std::string& text) {
        if (!StringExtension::isValidUtf8(text))
            throw AppError(Texts::isLoaded() ? Texts::get().errInvalidText(StringExtension::repairUtf8(text))
                                             : "Invalid characters (not UTF-8): " + StringExtension::repairUtf8(text));
    };
    // These are the horoscope's own texts that writeOne binds, so a new text column needs its
    // field here too. An event's time zone is not checked below because its row does not store
    // one.
    for (const std::string* text : {&h.name, &h.description, &h.note, &h.location.city, &h.location.country,
                                    &h.location.timezone})
        check(*text);
    for (const auto& tag : h.tags) check(tag);
    for (const auto& event : h.lifeEvents) {
        check(event.name);
        check(event.location.city);
        check(event.location.country);
    }
}

// Two events of one horoscope with the same houses and the same time cannot
// both be stored, nor an event with the houses and time of a stored row that
// could not be read (and is kept); say which ones before anything is written.
void checkLifeEvents(const RadixHoroscope& h) {
    std::map<std::string, const RadixHoroscope::UnreadLifeEvent*> kept;
    // The maps hold pointers into the horoscope's own lists, which must not change while the check
    // runs.
    for (const auto& unread : h.unreadLifeEvents) kept.emplace(unread.key, &unread);
    std::map<std::pair<std::string, long long>, const LifeEvent*> seen;
    for (const auto& event : h.lifeEvents) {
        // The time is floored just as writeOne stores it, so events at 10.2 and 10.9 seconds count
        // as the same time here, as they would in the table.
        auto key = std::make_pair(joinAnalogies(event.analogies), HoroscopeRows::flooredSeconds(event.dateTime));
        if (auto clash = kept.find(rowKey(key.first, key.second)); clash != kept.end()) {
            const std::string what = clash->second->name + ", " + DateTimeExtension::YYMMDDHHmmss(event.dateTime);
            throw AppError(Texts::isLoaded() ? Texts::get().errLifeEventClashesWithUnread(event.name, what)
                                             : "The life event \"" + event.name +
                                                   "\" has the same houses and time as a stored life event that "
                                                   "could not be read (" + what + ").");
        }
        // emplace leaves an existing entry alone and returns it, which lets the message name both
        // the earlier event and this one.
        auto [it, fresh] = seen.emplace(key, &event);
        if (!fresh) {
            throw AppError(std::string(pick("Két életesemény házai és időpontja azonos: ",
                                            "Two life events have the same houses and the same time: ")) +
                           "\"" + it->second->name + "\", \"" + event.name + "\" (" +
                           DateTimeExtension::YYMMDDHHmmss(event.dateTime) + ")");
        }
    }
}

// One set of statements serves all horoscopes of a save, so the SQL is parsed once. The statements
// belong to the connection they were prepared on and must be gone before it closes; saveAll
// declares them after it for that.
struct Statements {
    sql::Statement insertHoroscope, updateHoroscope, deleteTags, insertTag, deleteLifeEvents, insertLifeEvent,
        upsertHouse, upsertPlanet, deleteAspects, insertAspect, deletePatterns, insertPattern, lifeEventKeys,
        deleteLifeEventRow;
};

Statements prepareAll(sql::Connection& db) {
    Statements s;
    // Of the 23 columns, 20 are bound; the three history times come from the database clock. The
    // values in writeOne must follow the order of the question marks.
    s.insertHoroscope = db.prepare(
        "INSERT INTO horoscopes (remote_id,name, description, note, gender_id, city, country,calendar_type, "
        "date_time,dst, time_zone_type, time_zone_offset, time_zone_name,created_on, modified_on, "
        "last_opened_on,house_system,long_deg, long_min, long_sec,lat_deg, lat_min, lat_sec) VALUES(?,?, ?, ?, "
        "?, ?, ?,?, ?,?, ?, ?, ?,UNIXEPOCH(), UNIXEPOCH(), UNIXEPOCH(),?,?, ?, ?,?, ?, ?)");
    // created_on is absent from the list, so an update keeps the stored time of creation. The id
    // is bound last, as the 23rd value.
    s.updateHoroscope = db.prepare(
        "UPDATE horoscopes SET remote_id = ?,name = ?, description = ?, note = ?, gender_id = ?, city = ?, "
        "country = ?,calendar_type = ?, date_time = ?,dst = ?, time_zone_type = ?, time_zone_offset = ?, "
        "time_zone_name = ?,modified_on = ?, last_opened_on = ?,house_system = ?,long_deg = ?, long_min = ?, "
        "long_sec = ?, lat_deg = ?, lat_min = ?, lat_sec = ? WHERE id = ?");
    namespace Q = HoroscopeRows::Sql;
    s.deleteTags = db.prepare(Q::deleteTags);
    s.insertTag = db.prepare(Q::insertTag);
    s.deleteLifeEvents = db.prepare("DELETE FROM life_events WHERE horoscope_id = ?");
    // The key expression must stay the same as the one getLifeEvents selects, since writeOne
    // compares the two as plain text.
    s.lifeEventKeys = db.prepare(
        "SELECT rowid, quote(analogies) || '|' || quote(datetime) FROM life_events WHERE horoscope_id = ?");
    s.deleteLifeEventRow = db.prepare(Q::deleteLifeEventRow);
    s.insertLifeEvent = db.prepare(Q::insertLifeEvent);
    s.upsertHouse = db.prepare(Q::upsertHouse);
    s.upsertPlanet = db.prepare(Q::upsertPlanet);
    s.deleteAspects = db.prepare(Q::deleteAspects);
    s.insertAspect = db.prepare(Q::insertAspect);
    s.deletePatterns = db.prepare(Q::deletePatterns);
    s.insertPattern = db.prepare(Q::insertPattern);
    return s;
}

void writeChart(Statements& s, std::int64_t id, const CalculationResult& result) {
    // Houses and planets are upserted with no delete before them, whereas aspects and patterns are
    // deleted and then inserted, so that those the new chart no longer has disappear. The sign and
    // decade are derived from the longitude at the moment of writing.
    for (const auto& cusp : result.houses) {
        s.upsertHouse.rerun(id, cusp.house, cusp.longitude, value(NumExtension::toZodiac(cusp.longitude)),
                value(NumExtension::toDecade(cusp.longitude)));
    }
    for (const auto& planet : result.planets) {
        s.upsertPlanet.rerun(id, planet->glyph, planet->longitude, value(NumExtension::toZodiac(planet->longitude)),
                value(NumExtension::toDecade(planet->longitude)), planet->house);
    }
    s.deleteAspects.rerun(id);
    // The pair is ordered: the same two bodies listed the other way round make a second entry.
    std::set<std::pair<std::string, std::string>> pairs;
    for (const auto& aspect : result.aspects) {
        // One row per pair of bodies: a pair the chart lists twice keeps its
        // first aspect.
        if (!pairs.emplace(aspect.first->glyph, aspect.second->glyph).second) continue;
        s.insertAspect.rerun(id, aspect.first->glyph, aspect.second->glyph, value(aspect.aspect), aspect.angle,
                aspect.ratio, aspect.lower->glyph, value(aspect.direction), toString(aspect.declinationType));
    }
    s.deletePatterns.rerun(id);
    std::set<std::pair<std::string, std::string>> patterns;
    // The patterns are worked out here from the chart's full aspect list, including pairs skipped
    // above, and are not taken from the result.
    for (const auto& pattern : getAspectPatterns(result.aspects, result.planets)) {
        std::string planets = joinPlanets(pattern.planets);
        // A pattern is a repeat only if both its name and its planets in sequence agree, so one
        // name may be stored with several groups of planets.
        if (!patterns.emplace(pattern.name, planets).second) continue;
        s.insertPattern.rerun(id, pattern.name, planets);
    }
}

void writeOne(Statements& s, sql::Connection& db, RadixHoroscope& h) {
    Triple lon = toTriple(h.location.position.longitude);
    Triple lat = toTriple(h.location.position.latitude);
    ZoneColumns zone = zoneColumns(h);
    // The birth time is rounded to whole seconds, while event times are floored; a comparison with
    // stored values has to use the matching one.
    const long long dateTime = HoroscopeRows::roundedSeconds(h.dateTime);
    const int zoneType = value(h.timeZoneType);
    std::int64_t id;
    // A horoscope without an id is new and gets a row; one with an id is updated in place.
    if (!h.id) {
        s.insertHoroscope.rerun(h.remoteId, h.name, h.description, h.note, h.genderId, h.location.city,
                h.location.country, h.calendarType, dateTime, zone.dst, zoneType, zone.offset, h.location.timezone,
                h.houseSystem, lon.degrees, lon.minutes, lon.seconds, lat.degrees, lat.minutes, lat.seconds);
        // Must be read straight after the insert, because the index row, tags and events written
        // below are inserts too and would change the connection's last row id.
        id = db.lastInsertRowId();
        h.id = static_cast<int>(id);
    } else {
        id = *h.id;
        // The same moment is kept in the object and stored. For a new horoscope the database sets
        // modified_on, and lastModified in memory stays as it was.
        h.lastModified = nowInstant();
        std::optional<long long> lastOpened;
        if (h.lastOpened) lastOpened = HoroscopeRows::instantSeconds(*h.lastOpened);
        s.updateHoroscope.rerun(h.remoteId, h.name, h.description, h.note, h.genderId, h.location.city,
                h.location.country, h.calendarType, dateTime, zone.dst, zoneType, zone.offset, h.location.timezone,
                HoroscopeRows::instantSeconds(*h.lastModified), lastOpened, h.houseSystem, lon.degrees,
                lon.minutes, lon.seconds, lat.degrees, lat.minutes, lat.seconds, id);
    }
    // Has to follow the insert or update, because the triggers on horoscopes drop the index row
    // when either runs. Being in the same transaction, the index and the horoscope are committed
    // together.
    LibraryIndex::write(db, id);

    s.deleteTags.rerun(id);
    // Tags are compared byte for byte, so "Work" and "work" are stored as two rows.
    std::set<std::string> stored;
    for (const auto& tag : h.tags) {
        if (stored.insert(tag).second) s.insertTag.rerun(id, tag);  // a tag given twice is stored once
    }

    if (h.unreadLifeEvents.empty()) {
        s.deleteLifeEvents.rerun(id);
    } else {
        // The rows that could not be read stay; every other row is replaced.
        std::set<std::string> keep;
        // The keys were taken from the table by getLifeEvents, so they can be compared with the
        // keys read now without parsing the rows that failed.
        for (const auto& unread : h.unreadLifeEvents) keep.insert(unread.key);
        std::vector<std::int64_t> replaced;
        // This statement is stepped by hand because its rows are needed, and an earlier horoscope
        // of the same save may have used it, so its state and bindings are cleared first.
        s.lifeEventKeys.reset();
        s.lifeEventKeys.clearBindings();
        s.lifeEventKeys.bindAll(id);
        while (s.lifeEventKeys.step())
            if (!keep.count(s.lifeEventKeys.getText(1))) replaced.push_back(s.lifeEventKeys.getInt64(0));
        // The row ids are collected first and the read is ended here, so that no row is deleted
        // from life_events while a query is still walking through it.
        s.lifeEventKeys.reset();
        for (std::int64_t row : replaced) s.deleteLifeEventRow.rerun(row);
    }
    // The old rows must be gone by now, or an unchanged event would meet its own stored copy with
    // the same houses and time. Clashes with the rows kept above were ruled out by checkLifeEvents
    // before the transaction began.
    for (const auto& event : h.lifeEvents) {
        Triple elon = toTriple(event.location.position.longitude);
        Triple elat = toTriple(event.location.position.latitude);
        s.insertLifeEvent.rerun(id, event.name, joinAnalogies(event.analogies), event.priority,
                joinPlanets(event.determines), value(event.aspectDirection),
                HoroscopeRows::flooredSeconds(event.dateTime), event.location.city, event.location.country,
                elon.degrees, elon.minutes, elon.seconds, elat.degrees, elat.minutes, elat.seconds);
    }

    // A horoscope without a calculated chart is saved all the same, and this step then leaves its
    // stored houses, planets, aspects and patterns alone.
    if (h.result) writeChart(s, id, *h.result);
}

}  // namespace

// ------------------------------------------------------------------ reading

RadixHoroscopePtr RadixHoroscope::open(int id) {
    sql::Connection db = DB::open("horoscopes.db");
    // The columns are read by number below, so a change in this list means renumbering the reads.
    sql::Statement row = db.prepare(
        "SELECT id, remote_id, name, description, note, gender_id, date_time, house_system, calendar_type, "
        "time_zone_type, NULLIF(time_zone_name, '') AS time_zone_name, time_zone_offset, city, country, "
        "long_deg, long_min, long_sec, lat_deg, lat_min, lat_sec, created_on, last_opened_on, modified_on "
        "FROM horoscopes WHERE id = ?");
    row.bindAll(id);
    if (!row.step()) {
        throw AppError(std::string(pick("Nincs ilyen horoszkóp: ", "No horoscope with the id ")) + std::to_string(id));
    }
    DateTime reading;
    // Without a birth time there is no chart to build, so an unreadable one fails the whole call,
    // unlike the history times further down. The name is fetched here for the message, since the
    // object does not exist yet.
    try {
        reading = HoroscopeRows::readingFromSeconds(row.getDouble(6));
    } catch (const AppError& e) {
        const std::string name = HoroscopeRows::text(row.getText(2));
        throw AppError(Texts::isLoaded() ? Texts::get().msgHoroscopeUnreadable(displayName(name), e.what())
                                         : lookupAppLocalizations("en").msgHoroscopeUnreadable(displayName(name),
                                                                                              e.what()));
    }
    auto h = std::make_shared<RadixHoroscope>(reading);
    h->id = id;
    if (!row.isNull(1)) h->remoteId = static_cast<int>(row.getInt64(1));
    h->name = HoroscopeRows::name(row.getOptionalText(2), id);
    h->description = HoroscopeRows::text(row.getText(3));
    h->note = HoroscopeRows::text(row.getText(4));
    h->genderId = row.isNull(5) ? 0 : row.getInt(5);
    h->houseSystem = row.isNull(7) ? 80 : row.getInt(7);
    // Only a stored 0 gives calendar 0; NULL or another number, such as 2, gives 1.
    h->calendarType = (!row.isNull(8) && row.getInt64(8) == 0) ? 0 : 1;
    h->timeZoneType = HoroscopeRows::zoneType(row.getOptionalInt64(9), id);
    std::optional<std::string> zone = row.getOptionalText(10);
    // The stored offset is taken back only under MANUAL. For the other rules it is 0 here, and
    // zoneColumns works out the column again at the next save.
    int offset = h->timeZoneType == TimeZoneType::MANUAL ? intColumn(row, 11) : 0;
    h->location = GeoLocation(HoroscopeRows::text(row.getText(12)), HoroscopeRows::text(row.getText(13)),
                              positionFromColumns(row, 14), HoroscopeRows::text(zone.value_or("")), offset);
    // Times of the row's own history: one that cannot be read is left out
    // with a warning (the chart itself is whole).
    auto instant = [&](int column, const char* what) -> std::optional<DateTime> {
        // Two cases give no time: a NULL column, silently, and a value that cannot be converted,
        // with a warning naming the column.
        auto v = row.getOptionalInt64(column);
        if (!v) return std::nullopt;
        try {
            return HoroscopeRows::instantFromSeconds(*v);
        } catch (const AppError& e) {
            std::cout << "Warning: horoscope " << id << ": " << what << ": " << e.what() << "; left out" << std::endl;
            return std::nullopt;
        }
    };
    h->created = instant(20, "created_on");
    h->lastOpened = instant(21, "last_opened_on");
    h->lastModified = instant(22, "modified_on");
    sql::Statement tags = db.prepare("SELECT tag FROM tags WHERE horoscope_id = ?");
    tags.bindAll(id);
    while (tags.step()) h->tags.push_back(HoroscopeRows::text(tags.getText(0)));
    // The statements are released before the connection is closed, and that before getLifeEvents
    // opens its own, so the two are not open together.
    tags = {};
    row = {};
    db.close();
    h->getLifeEvents();
    return h;
}

void RadixHoroscope::getLifeEvents() {
    sql::Connection db = DB::open("horoscopes.db");
    sql::Statement rows = db.prepare(
        "SELECT event, analogies, priority, determining, approaching, datetime, city, country, long_deg, "
        "long_min, long_sec, lat_deg, lat_min, lat_sec, quote(analogies) || '|' || quote(datetime) FROM "
        "life_events WHERE horoscope_id = ? ORDER BY priority ASC, datetime ASC");
    rows.bindAll(id);
    // Both lists are emptied first, so a second call does not double the events; events changed in
    // memory and not yet saved are replaced by the stored ones.
    lifeEvents.clear();
    unreadLifeEvents.clear();
    while (rows.step()) {
        // Read outside the try block so that the handler can still name the event.
        std::string eventName = HoroscopeRows::text(rows.getText(0));
        try {
            std::vector<int> analogies;
            std::string text = rows.getText(1);
            std::size_t start = 0;
            // For "1,7" the first round takes "1" and moves the start to 2, and the second takes
            // "7", finds no comma and stops. An empty text means no houses. After a closing comma,
            // as in "1,", the start equals the length and the empty last part is still tried as a
            // number.
            while (start <= text.size() && !text.empty()) {
                std::size_t comma = text.find(',', start);
                std::string part = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
                auto n = num::parseInt(part);
                if (!n) throw AppError("the house \"" + part + "\" is not a number");
                analogies.push_back(static_cast<int>(*n));
                if (comma == std::string::npos) break;
                start = comma + 1;
            }
            std::vector<Planet> determines;
            // Undoes joinPlanets: each character must name a planet, and one that does not makes
            // the whole row unread.
            for (char c : rows.getText(3)) {
                auto p = tryFromValue<Planet>(std::string_view(&c, 1));
                if (!p) throw AppError(std::string("the letter \"") + c + "\" names no planet");
                determines.push_back(*p);
            }
            auto direction = tryFromValue<LifeEventAspectDirection>(rows.isNull(4) ? 0 : rows.getInt(4));
            if (!direction) throw AppError("the aspect direction " + rows.getText(4) + " is unknown");
            GeoLocation place(HoroscopeRows::text(rows.getText(6)), HoroscopeRows::text(rows.getText(7)),
                              positionFromColumns(rows, 8));
            // The event is built once its parts have been parsed and joins the list as the last
            // step, so a row that fails leaves no half-filled event behind. AppError alone is
            // caught here; other exceptions end the call.
            LifeEvent event(HoroscopeRows::readingFromSeconds(static_cast<double>(rows.getInt64(5))), place);
            event.name = eventName;
            event.analogies = std::move(analogies);
            event.determines = std::move(determines);
            event.aspectDirection = *direction;
            event.priority = rows.isNull(2) ? 1 : rows.getInt(2);
            event.isActive = true;
            lifeEvents.push_back(std::move(event));
        } catch (const AppError& e) {
            // Not shown, and kept as stored by the next save.
            unreadLifeEvents.push_back({rows.getText(14), eventName, e.what()});
            std::cout << "Warning: life event \"" << eventName << "\" of horoscope " << id.value_or(0)
                      << " cannot be read (" << e.what() << "); it is kept as stored" << std::endl;
        }
    }
}

// ------------------------------------------------------------------ writing

void RadixHoroscope::saveAll(const std::vector<RadixHoroscopePtr>& horoscopes) {
    // Refusals come before anything is written, each with its own message.
    DB::ensureWritable();
    // The whole list is checked before the first write, so one refused horoscope keeps the others
    // from being saved too.
    for (const auto& h : horoscopes) {
        checkTexts(*h);
        checkLifeEvents(*h);
    }

    // What a failed save must give back.
    struct Before {
        // These are the two fields writeOne changes in the object. If it comes to change another,
        // that one belongs here as well.
        std::optional<int> id;
        std::optional<DateTime> lastModified;
    };
    std::vector<Before> before;
    before.reserve(horoscopes.size());
    for (const auto& h : horoscopes) before.push_back({h->id, h->lastModified});

    // Stays null until the first horoscope's turn, so a failure to open or prepare names none. If
    // the commit itself fails, the message names the last one written.
    const RadixHoroscope* writing = nullptr;
    try {
        sql::Connection db = DB::open("horoscopes.db");
        Statements statements = prepareAll(db);
        // Declared last, so on an exception it is destroyed first, then the statements, then the
        // connection, all before the handler below runs.
        sql::Transaction transaction(db, "BEGIN TRANSACTION");
        for (const auto& h : horoscopes) {
            writing = h.get();
            writeOne(statements, db, *h);
        }
        transaction.commit();
    } catch (const std::exception& e) {
        // Without this a new horoscope would keep an id that no committed row has, and the next
        // save would try to update that row instead of inserting one.
        for (std::size_t i = 0; i < horoscopes.size(); ++i) {
            horoscopes[i]->id = before[i].id;
            horoscopes[i]->lastModified = before[i].lastModified;
        }
        const std::string who = writing ? "\"" + displayName(writing->name) + "\" " : std::string();
        throw AppError(Texts::isLoaded() && Texts::isHungarian()
                           ? "A(z) " + who + "horoszkóp mentése nem sikerült: " + e.what()
                           : "Saving the horoscope " + who + "failed: " + e.what());
    }
    // Runs once for the whole list, after the commit and outside the try block, so an error from
    // here is not reported as a failed save and does not take back the ids.
    Sync::horoscopes();
}

void RadixHoroscope::save() {
    // The object must be owned by a shared_ptr, or shared_from_this throws. If the save fails, the
    // exception skips the lines below, and the horoscope still counts as modified.
    saveAll({shared_from_this()});
    isModified = false;
    _originalDateTime = dateTime;
    // Announced after the modified mark is cleared and the original time is updated, so whoever is
    // told sees the saved state. Calling saveAll directly does none of these three steps.
    HoroscopeManager::publishSaved(std::static_pointer_cast<Horoscope>(shared_from_this()));
}

}  // namespace nb

#pragma once
// A stored birth chart: its birth data, tags, life events and calculated
// chart.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/enums.h"
#include "base/json.h"
#include "extensions/date_time.h"
#include "models/calculation_result.h"
#include "models/geo_location.h"
#include "models/horoscope.h"
#include "models/life_event.h"

namespace nb {

class PrimaryCorrectionSearchResult;
class RadixHoroscope;
using RadixHoroscopePtr = std::shared_ptr<RadixHoroscope>;

// The named arguments of the constructor, in alphabetical order, each with
// its default (most callers construct with the date-time alone and set the
// fields they need).
struct RadixHoroscopeArgs {
    int calendarType = 1;
    std::optional<DateTime> created;
    std::string description;
    int genderId = 0;
    int houseSystem = 80;
    std::optional<int> id;
    bool isModified = false;
    std::optional<DateTime> lastModified;
    std::optional<DateTime> lastOpened;
    std::vector<LifeEvent> lifeEvents;
    GeoLocation location;
    std::string name;
    std::string note;
    std::optional<int> remoteId;
    CalculationResultPtr result;
    std::vector<std::string> tags;
    TimeZoneType timeZoneType = TimeZoneType::ZONE;
    std::string type = "radix";
};

class RadixHoroscope : public Horoscope, public std::enable_shared_from_this<RadixHoroscope> {
public:
    explicit RadixHoroscope(DateTime dateTime, RadixHoroscopeArgs args = {});

    // A life-event row of the library that could not be read (an unknown
    // planet letter, aspect direction or house): it is not in lifeEvents,
    // and a save keeps the row as it is stored.
    struct UnreadLifeEvent {
        std::string key;      // the row's stored houses and time, as SQL literals
        std::string name;     // the stored name
        std::string problem;  // what could not be read
    };

    std::optional<int> id;        // row id; absent until the first save
    std::optional<int> remoteId;  // id at the account service
    std::optional<DateTime> created;       // local time
    std::optional<DateTime> lastOpened;    // local time
    std::optional<DateTime> lastModified;  // local time
    int genderId = 0;  // 0 unknown, 1 male, 2 female
    std::string description;
    std::string note;  // HTML
    GeoLocation location;
    DateTime dateTime;  // the birth time as the local reading, in universal-time form
    // The birth time as constructed or last saved.
    DateTime _originalDateTime;
    int houseSystem = 80;  // letter code of the ephemeris, or 1..3 (Sun houses)
    TimeZoneType timeZoneType = TimeZoneType::ZONE;
    int calendarType = 1;  // 1 Gregorian, 0 Julian
    CalculationResultPtr result;
    std::vector<std::string> tags;
    std::vector<LifeEvent> lifeEvents;
    // Filled by getLifeEvents; a copy keeps them.
    std::vector<UnreadLifeEvent> unreadLifeEvents;
    // The last birth-time search; memory only.
    std::shared_ptr<PrimaryCorrectionSearchResult> searchResult;

    // A new horoscope with the same data: copies of the place, the times and
    // the chart; new lists with the same tags and life events; the note and
    // the description too (a copy that keeps the id is saved over the
    // stored row). Not modified, no place of stay, no search result.
    RadixHoroscopePtr copyWith() const;

    // {"id", "remoteId", "name", "genderId", "location", "createdOn",
    //  "modifiedOn", "lastOpenedOn", "dateTime", "type", "houseSystem",
    //  "timeZoneType", "calendarType", "lifeEvents", "tags"}.
    Json toMap() const;
    std::string toJson() const;

    // The radix horoscope the result pages work on: the current one, or the
    // chart of the current synastry that the chart controller shows inside;
    // null when nothing is open.
    static RadixHoroscopePtr current();

    // ---- storage in "horoscopes.db" (radix_horoscope_storage.cpp)
    // The stored horoscope with its tags and life events (not calculated).
    static RadixHoroscopePtr open(int id);
    // Refills lifeEvents from the database.
    void getLifeEvents();
    // Writes this horoscope, marks it saved and publishes it (HoroscopeManager::onSave).
    void save();
    // Writes all of them in one transaction, then starts a synchronisation.
    // Tags, life events, aspects and patterns of a stored horoscope are
    // replaced, except the life-event rows listed in unreadLifeEvents, which
    // stay as they are. Refused with AppError and the message for the user,
    // before anything is written: a read-only library (DB::ensureWritable),
    // a text that is not UTF-8, two life events with the same houses and
    // time. A failed write is rolled back and raises AppError; the records
    // are then as they were.
    static void saveAll(const std::vector<RadixHoroscopePtr>& horoscopes);
};

}  // namespace nb

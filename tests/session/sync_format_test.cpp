// The exchange format: the upload written from the library, and the checks
// of an answer entry.
#include "session/sync_format.h"

#include <gtest/gtest.h>
#include <zip.h>

#include <iostream>
#include <string>
#include <utility>
#include <vector>

#include "session/core_fixture.h"
#include "base/files.h"
#include "session/horoscope_manager.h"
#include "session/horoscope_queries.h"
#include "support/test_home.h"
#include "support/zip_bomb.h"

namespace {

using nb::Json;
using nb::SyncExport;
using nb::SyncFormat::ArchiveEntry;
using nb::SyncFormat::readAnswerEntry;

// Gives the export tests a path from database rows to unpacked archive entries. A test writes rows
// with insertRow or its own SQL, exports them with exportSince, and looks at the result through
// entriesOf or namesOf. The reading back goes through readArchive, so these tests exercise both
// the writer and the reader of the archive.
class SyncFormatTest : public test_support::CoreFixture {
protected:
    // A horoscope row with the given id, name and times; everything else
    // plain.
    static void insertRow(std::int64_t id, const char* name, std::optional<std::int64_t> modifiedOn,
                          std::optional<std::int64_t> lastOpenedOn, double dateTime = 642090600, int houseSystem = 80) {
        // The row goes in by plain SQL, so a test can store what it likes: a NULL name, a house
        // system of 7, or no times at all. An empty optional is stored as NULL, which is what the
        // choosing of rows is tested against.
        auto db = nb::DB::open("horoscopes.db");
        db.run("INSERT INTO horoscopes (id, name, gender_id, date_time, house_system, time_zone_name, created_on, "
               "modified_on, last_opened_on) VALUES(?, ?, 0, ?, ?, 'Europe/Budapest', 1600000000, ?, ?)",
               id, name ? nb::sql::Value(std::string(name)) : nb::sql::Value(nullptr), dateTime, houseSystem,
               modifiedOn, lastOpenedOn);
    }
    // Takes the time of the last sync in milliseconds, while the columns of the rows hold seconds.
    // No value stands for a library that was not synced before.
    static SyncExport exportSince(std::optional<long long> lastMillis) {
        std::optional<nb::DateTime> last;
        // Milliseconds times 1000 give microseconds, so 1999500 becomes 1,999,500,000 µs, that is
        // 1999.5 s. The half second survives to the export, which does the rounding itself.
        if (lastMillis) last = nb::DateTime::fromMicrosecondsSinceEpoch(*lastMillis * 1000);
        return nb::HoroscopeManager::exportArchive(last, test_support::freshDirectory("export"));
    }
    static std::vector<ArchiveEntry> entriesOf(const SyncExport& e) {
        return nb::SyncFormat::readArchive(nb::Files::readAll(e.file));
    }
    // Keeps the order of the entries in the archive, so comparing the result with a list checks
    // the order of the export as well as its choice.
    static std::vector<std::string> namesOf(const SyncExport& e) {
        std::vector<std::string> names;
        for (const auto& entry : entriesOf(e)) names.push_back(entry.name);
        return names;
    }
};

// Compares the text and not the parsed JSON, so the order of keys, the spacing and the form of
// numbers are all part of the format. Any change to the writer that alters a byte fails here, even
// when the JSON means the same.
TEST_F(SyncFormatTest, OneUploadEntryByteForByte) {
    {
        // The inner block lets the test's own database object go before the export runs.
        auto db = nb::DB::open("horoscopes.db");
        db.exec(
            "INSERT INTO horoscopes (id, remote_id, name, gender_id, description, note, house_system, date_time, "
            "dst, calendar_type, time_zone_type, time_zone_name, time_zone_offset, city, country, long_deg, "
            "long_min, long_sec, lat_deg, lat_min, lat_sec, created_on, modified_on, last_opened_on) VALUES(12, "
            "NULL, 'Kovács Éva', 2, '', NULL, 80, 642090600, 0, 1, 0, '', 3600, 'Budapest', 'Magyarország', 19, "
            "2, 25, 47, 29, 54, 1700000000, 1700000100, NULL);"
            "INSERT INTO tags (horoscope_id, tag) VALUES(12, 'család'), (12, 'ügyfél');"
            "INSERT INTO life_events (horoscope_id, event, analogies, priority, determining, approaching, "
            "datetime, city, country, long_deg, long_min, long_sec, lat_deg, lat_min, lat_sec) VALUES"
            "(12, 'Házasság', '7,9', 2, 'GJ', 0, 1000000000, 'Szeged', 'Magyarország', 20, 8, 0, 46, 15, 0),"
            "(12, 'Költözés', '', 1, NULL, -1, 900000000, NULL, NULL, 0, 0, 0, 0, 0, 0);");
    }
    SyncExport e = exportSince(std::nullopt);
    auto entries = entriesOf(e);
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].name, "12.hor");
    // The values change form on the way out: house system 80 becomes "P", the list '7,9' an array
    // of numbers, 'GJ' an array of letters, and an empty zone name null. An empty description
    // stays "" and a NULL note stays null, but the NULL city of a life event becomes "". The birth
    // time is written as a fraction, 642090600.0, the other times as whole numbers. The event
    // stored second has the earlier time and comes out first.
    EXPECT_EQ(entries[0].bytes,
              R"({"id":12,"remoteId":null,"name":"Kovács Éva","genderId":2,"description":"","note":null,)"
              R"("houseSystem":"P","dateTime":642090600.0,"calendarType":1,"DST":0,"timeZoneType":0,)"
              R"("timeZoneOffset":3600,"tags":["család","ügyfél"],"lifeEvents":[{"name":"Költözés",)"
              R"("dateTime":900000000,"analogies":[],"determines":[],"priority":1,"aspectDirection":-1,)"
              R"("location":{"city":"","country":"","position":{"longitude":{"degree":0,"minute":0,"second":0},)"
              R"("latitude":{"degree":0,"minute":0,"second":0}}}},{"name":"Házasság","dateTime":1000000000,)"
              R"("analogies":[7,9],"determines":["G","J"],"priority":2,"aspectDirection":0,"location":)"
              R"({"city":"Szeged","country":"Magyarország","position":{"longitude":{"degree":20,"minute":8,)"
              R"("second":0},"latitude":{"degree":46,"minute":15,"second":0}}}}],"location":{"city":"Budapest",)"
              R"("country":"Magyarország","position":{"longitude":{"degree":19,"minute":2,"second":25},)"
              R"("latitude":{"degree":47,"minute":29,"second":54}},"timezone":null},"createdOn":1700000000,)"
              R"("modifiedOn":1700000100,"lastOpenedOn":null})");
    EXPECT_EQ(e.sent.size(), 1u);
    EXPECT_TRUE(e.leftOut.empty());
}

TEST_F(SyncFormatTest, ArchiveEntriesAreDeflatedFilesOfMode0644) {
    insertRow(3, "A", 100, std::nullopt);
    SyncExport e = exportSince(std::nullopt);
    int error = 0;
    // Opened with libzip directly, because the method and the file attributes are not among the
    // fields of an ArchiveEntry used here.
    zip_t* z = zip_open(e.file.c_str(), ZIP_RDONLY, &error);
    ASSERT_NE(z, nullptr);
    zip_stat_t st;
    ASSERT_EQ(zip_stat_index(z, 0, 0, &st), 0);
    EXPECT_STREQ(st.name, "3.hor");
    EXPECT_EQ(st.comp_method, ZIP_CM_DEFLATE);
    zip_uint8_t system = 0;
    zip_uint32_t attributes = 0;
    ASSERT_EQ(zip_file_get_external_attributes(z, 0, 0, &system, &attributes), 0);
    // The system has to be checked along with the attributes: their upper half is a Unix mode only
    // when the entry says it was made on Unix.
    EXPECT_EQ(system, ZIP_OPSYS_UNIX);
    // The mode sits in the upper 16 bits, and the mask drops the file type above the permission
    // bits. A regular file with 0100644 there gives 0644.
    EXPECT_EQ((attributes >> 16) & 07777, 0644u);
    // Closes the archive without writing anything back to it.
    zip_discard(z);
}

// A row is chosen when either of its two times is later than the threshold, so id 2 gets in by its
// opening time alone. Equal times do not count as later.
TEST_F(SyncFormatTest, ChoosesWhatChangedOrOpenedAfterTheRoundedThresholdInNameOrder) {
    insertRow(1, " beta", 2001, std::nullopt);            // trimmed: "beta"
    insertRow(2, "Álmos", std::nullopt, 2001);            // opened after
    insertRow(3, "almos", 1500, std::nullopt);            // not after
    insertRow(4, nullptr, 2001, std::nullopt);            // NULL name sorts as empty
    insertRow(5, "Zoltán", 2000, std::nullopt);           // same second as the threshold: not chosen
    insertRow(6, "beta", 2002, std::nullopt, 600000000);  // earlier birth than id 1
    insertRow(7, "never", std::nullopt, std::nullopt);    // both NULL: never chosen
    // 1999.5 s rounds to 2000 s.
    SyncExport e = exportSince(1999500);
    // Were 1999.5 cut down to 1999 instead, id 5 with its 2000 would count as changed and be sent
    // too.
    EXPECT_EQ(e.threshold, 2000);
    // The trimmed name decides first, then the birth time: ids 6 and 1 are both "beta", and
    // 600000000 comes before 642090600. "Álmos" stands before "beta" although the first byte of Á
    // in UTF-8 is greater than that of b, so a plain comparison of bytes would break this order.
    EXPECT_EQ(namesOf(e), (std::vector<std::string>{"4.hor", "2.hor", "6.hor", "1.hor"}));

    // Without a last sync the threshold is 0, and six of the seven rows pass. Id 7 stays out even
    // then, since neither of its times has a value to compare.
    SyncExport all = exportSince(std::nullopt);
    EXPECT_EQ(all.threshold, 0);
    EXPECT_EQ(namesOf(all).size(), 6u);
}

TEST_F(SyncFormatTest, NothingChosenWritesAnEmptyArchive) {
    insertRow(1, "A", 100, std::nullopt);
    // 200000 ms is a threshold of 200 s, and the only row changed at 100 s. The result must still
    // be a file that readArchive accepts, not a missing one.
    SyncExport e = exportSince(200000);
    EXPECT_TRUE(std::filesystem::exists(e.file));
    EXPECT_TRUE(entriesOf(e).empty());
    EXPECT_TRUE(e.sent.empty());
}

// Checks the case of a zone name that is present; the null for an empty name is covered by the
// byte for byte test. The lower case 'i' must go out as it is, since 'I' is another house system.
TEST_F(SyncFormatTest, ZoneNameIsNullWhenEmptyAndTheLetterOtherwise) {
    insertRow(1, "A", 100, std::nullopt, 642090600, 'i');
    auto entries = entriesOf(exportSince(std::nullopt));
    Json o = Json::parse(entries.at(0).bytes);
    EXPECT_EQ(o["location"]["timezone"], "Europe/Budapest");
    EXPECT_EQ(o["houseSystem"], "i");
}

// A house system without a letter in the format keeps the whole horoscope out of the archive. The
// export does not fail for it: the other rows are sent, and each row left out is listed with a
// reason.
TEST_F(SyncFormatTest, HoroscopesTheFormatCannotCarryStayLocalAndAreCounted) {
    insertRow(1, "Sun houses", 100, std::nullopt, 642090600, 2);
    insertRow(2, "Odd code", 100, std::nullopt, 642090600, 7);
    insertRow(4, "Fine", 100, std::nullopt);
    SyncExport e = exportSince(std::nullopt);
    EXPECT_EQ(namesOf(e), std::vector<std::string>{"4.hor"});
    // An ASSERT and not an EXPECT, because the lines below index into the list.
    ASSERT_EQ(e.leftOut.size(), 2u);
    // "Odd code" sorts before "Sun houses", so id 2 comes before id 1: the rows left out follow
    // the names, not the ids.
    EXPECT_EQ(e.leftOut[0].row.id, 2);  // name order
    EXPECT_EQ(e.leftOut[1].row.id, 1);
    EXPECT_NE(e.leftOut[1].reason.find("Sun-house"), std::string::npos);
}

// The bad events are dropped one by one and counted, while the horoscope goes out with what
// remains. The three faults are an empty item in the list of houses ('3,,4'), a letter that is no
// planet (Z in 'GZ') and a direction of 5.
TEST_F(SyncFormatTest, LifeEventsTheProgramCannotReadAreNotSentButTheirHoroscopeIs) {
    insertRow(3, "Odd events", 100, std::nullopt);
    {
        auto db = nb::DB::open("horoscopes.db");
        db.exec(
            "INSERT INTO life_events (horoscope_id, event, analogies, determining, approaching, datetime) VALUES"
            "(3, 'bad houses', '3,,4', NULL, 0, 1),"
            "(3, 'bad letter', '1', 'GZ', 0, 2),"
            "(3, 'bad direction', '2', NULL, 5, 3),"
            "(3, 'no houses', '', NULL, 1, 4);");
    }
    SyncExport e = exportSince(std::nullopt);
    EXPECT_EQ(e.skippedLifeEvents, 3);
    auto entries = entriesOf(e);
    ASSERT_EQ(entries.size(), 1u);
    Json o = Json::parse(entries[0].bytes);
    ASSERT_EQ(o["lifeEvents"].size(), 1u);
    EXPECT_EQ(o["lifeEvents"][0]["name"], "no houses");
    // An empty column means no houses and is valid, unlike the empty item within '3,,4'. It must
    // go out as an empty array, not as null.
    EXPECT_EQ(o["lifeEvents"][0]["analogies"], Json::array());
}

TEST(SyncFormatLetters, HouseSystemLettersBothWays) {
    using nb::SyncFormat::houseSystemOfLetter;
    using nb::SyncFormat::letterOfHouseSystem;
    // A row without a house system is sent as 'P', the same default that an answer with a null
    // house system gets when it is read.
    EXPECT_EQ(letterOfHouseSystem(std::nullopt), 'P');
    EXPECT_EQ(letterOfHouseSystem('i'), 'i');
    EXPECT_EQ(letterOfHouseSystem('I'), 'I');
    // A code without a letter gives no value. The caller has to handle that, as the export does by
    // leaving the horoscope out.
    EXPECT_EQ(letterOfHouseSystem(1), std::nullopt);
    struct Case {
        const char* letter;
        std::optional<int> code;
    };
    // Reading is more lenient than writing: "p" and "w" are taken as their capitals. Only "i" and
    // "I" keep their case, because both are codes of their own and folding them would change the
    // houses. An empty text or more than one letter gives no value.
    for (const Case& c : {Case{"P", 'P'}, Case{"p", 'P'}, Case{"i", 'i'}, Case{"I", 'I'}, Case{"w", 'W'},
                          Case{"J", std::nullopt}, Case{"", std::nullopt}, Case{"PP", std::nullopt}}) {
        EXPECT_EQ(houseSystemOfLetter(c.letter), c.code) << c.letter;
    }
}

// ------------------------------------------------------------ answer entries

Json goodAnswer() {
    // The answer is not shaped like the upload: the zone offset is under "timezone", the
    // coordinates stand in the location without a "position", and the planets are one text, not an
    // array. The repeated tag and the unknown key are there on purpose, as a good entry may have
    // both. Tests change one thing in a fresh copy, so everything else in it must stay valid.
    return Json::parse(R"({
      "id": 900, "localId": 5, "name": "Éva", "genderId": 2,
      "location": {"city": "Budapest", "country": "HU",
                   "longitude": {"degree": 19, "minute": 2, "second": 25.5},
                   "latitude": {"degree": 47, "minute": 29, "second": 54}},
      "calendar": "g", "dateTime": 642090600, "DST": 0, "timezoneType": 0, "timezone": 3600,
      "timezoneName": "Europe/Budapest", "modifiedOn": 1700000000, "lastOpenedOn": null,
      "houseSystem": "P", "description": null, "note": "n", "tags": ["a", "b", "a"],
      "lifeEvents": [{"event": "Házasság", "analogies": [7, 9], "priority": 2, "determining": "DF",
                      "approaching": 0, "dateTime": 1000000000,
                      "location": {"city": "Szeged", "country": "HU",
                                   "longitude": {"degree": 20, "minute": 8, "second": 0},
                                   "latitude": {"degree": 46, "minute": 15, "second": 0}}}],
      "aspects": [], "unknownKey": {"ignored": true}
    })");
}

// 1 January of the year 300,000, in Unix seconds.
constexpr std::int64_t kYear300000 = 9'404'918'380'800;

// The columns are found by position, so the numbers here are tied to the order of the upsert:
// adding or moving a column means changing them and the count of 23. std::get also checks the
// type, since it throws when the variant holds another one.
TEST(SyncAnswerEntry, AGoodEntryGivesTheColumnsInUpsertOrder) {
    auto a = readAnswerEntry("x.hor", goodAnswer().dump());
    EXPECT_EQ(a.id, 900);
    EXPECT_EQ(a.localId, 5);
    ASSERT_EQ(a.horoscope.size(), 23u);
    EXPECT_EQ(std::get<std::string>(a.horoscope[1]), "Éva");
    EXPECT_EQ(std::get<std::int64_t>(a.horoscope[5]), 1);  // calendar "g": Gregorian
    // The answer has no creation time of its own; the value is the one it gives as modifiedOn.
    EXPECT_EQ(std::get<std::int64_t>(a.horoscope[11]), 1700000000);  // created_on of a new row
    EXPECT_EQ(std::get<std::int64_t>(a.horoscope[14]), 'P');
    EXPECT_EQ(std::get<double>(a.horoscope[17]), 25.5);
    EXPECT_TRUE(std::holds_alternative<std::nullptr_t>(a.horoscope[21]));
    // A repeated tag is dropped without an error, and the first occurrences keep their order.
    EXPECT_EQ(a.tags, (std::vector<std::string>{"a", "b"}));
    ASSERT_EQ(a.lifeEvents.size(), 1u);
    // The array is turned back into the text form of the life_events column.
    EXPECT_EQ(a.lifeEvents[0].analogies, "7,9");
    // An empty list and a missing key must stay apart. The answer has "aspects": [] and gives an
    // empty list, but has no housePositions and gives no value.
    EXPECT_TRUE(a.aspects.has_value());
    EXPECT_TRUE(a.aspects->empty());
    EXPECT_FALSE(a.housePositions.has_value());
}

TEST(SyncAnswerEntry, CalendarAndHouseSystemReadings) {
    struct Case {
        Json calendar;
        Json houseSystem;
        std::int64_t calendarType;
        std::int64_t code;
    };
    // The calendar letter is case sensitive, unlike most house letters: "j" gives 0, but "J" falls
    // back to 1 as null does. "p" still becomes 'P'.
    for (const Case& c : {Case{"j", "i", 0, 'i'}, Case{"J", "p", 1, 'P'}, Case{nullptr, nullptr, 1, 'P'},
                          Case{"g", "I", 1, 'I'}}) {
        Json doc = goodAnswer();
        doc["calendar"] = c.calendar;
        doc["houseSystem"] = c.houseSystem;
        auto a = readAnswerEntry("x.hor", doc.dump());
        EXPECT_EQ(std::get<std::int64_t>(a.horoscope[5]), c.calendarType) << c.calendar.dump();
        EXPECT_EQ(std::get<std::int64_t>(a.horoscope[14]), c.code) << c.houseSystem.dump();
    }
}

// An entry is refused as a whole for one bad value, and the message has to lead to it: the entry's
// name, then the path of the key with indexes, such as lifeEvents[0].location.
TEST(SyncAnswerEntry, EveryBadValueIsRefusedNamingTheEntryAndTheKey) {
    struct Case {
        const char* what;
        std::function<void(Json&)> spoil;
        const char* key;  // the key the message names
    };
    // Each case spoils one thing. A life event listed twice is refused and named by its text,
    // although a repeated tag is accepted. The times fail in different ways: -1e18 fits in 64 bits
    // but lies outside the years read, while 1e300 does not fit at all. Converting such a double
    // to an integer is undefined in C++, so the range has to be checked before the conversion.
    const std::vector<Case> cases{
        {"no tags", [](Json& d) { d.erase("tags"); }, "tags"},
        {"tags not a list", [](Json& d) { d["tags"] = "a"; }, "tags"},
        {"a tag not a text", [](Json& d) { d["tags"] = Json::array({1}); }, "tags[0]"},
        {"no life events", [](Json& d) { d.erase("lifeEvents"); }, "lifeEvents"},
        {"no location", [](Json& d) { d.erase("location"); }, "location"},
        {"event without location", [](Json& d) { d["lifeEvents"][0].erase("location"); }, "lifeEvents[0].location"},
        {"bad house system", [](Json& d) { d["houseSystem"] = "Z"; }, "houseSystem"},
        {"no birth time", [](Json& d) { d.erase("dateTime"); }, "dateTime"},
        {"birth time a text", [](Json& d) { d["dateTime"] = "1990"; }, "dateTime"},
        {"gender out of range", [](Json& d) { d["genderId"] = 5; }, "genderId"},
        {"no id", [](Json& d) { d.erase("id"); }, "id"},
        {"id a fraction", [](Json& d) { d["id"] = 9.5; }, "id"},
        {"house 13", [](Json& d) { d["lifeEvents"][0]["analogies"] = Json::array({13}); }, "lifeEvents[0].analogies[0]"},
        {"planet letter", [](Json& d) { d["lifeEvents"][0]["determining"] = "Z"; }, "lifeEvents[0].determining"},
        {"priority 4", [](Json& d) { d["lifeEvents"][0]["priority"] = 4; }, "lifeEvents[0].priority"},
        {"minute 75", [](Json& d) { d["location"]["latitude"]["minute"] = 75; }, "location.latitude.minute"},
        {"latitude 95", [](Json& d) { d["location"]["latitude"]["degree"] = 95; }, "location.latitude.degree"},
        {"DST 2", [](Json& d) { d["DST"] = 2; }, "DST"},
        {"aspects not a list", [](Json& d) { d["aspects"] = Json::object(); }, "aspects"},
        {"cusp house 0", [](Json& d) { d["housePositions"] = Json::parse(R"([{"house":0,"position":1}])"); },
         "housePositions[0].house"},
        {"same event twice", [](Json& d) { d["lifeEvents"].push_back(d["lifeEvents"][0]); }, "Házasság"},
        // Times beyond the years the library reads back.
        {"birth in the year 300,000", [](Json& d) { d["dateTime"] = kYear300000; }, "dateTime"},
        {"birth at -1e18 s", [](Json& d) { d["dateTime"] = -1e18; }, "dateTime"},
        {"birth past 64 bits", [](Json& d) { d["dateTime"] = 1e300; }, "dateTime"},
        {"changed in the year 300,000", [](Json& d) { d["modifiedOn"] = kYear300000; }, "modifiedOn"},
        {"opened at -1e18 s", [](Json& d) { d["lastOpenedOn"] = std::int64_t{-1'000'000'000'000'000'000}; },
         "lastOpenedOn"},
        {"event in the year 300,000", [](Json& d) { d["lifeEvents"][0]["dateTime"] = kYear300000; },
         "lifeEvents[0].dateTime"},
        {"event at -1e18 s", [](Json& d) { d["lifeEvents"][0]["dateTime"] = -1e18; }, "lifeEvents[0].dateTime"},
    };
    for (const auto& c : cases) {
        // A fresh copy for each case, so that the faults do not add up and hide one another.
        Json doc = goodAnswer();
        c.spoil(doc);
        try {
            readAnswerEntry("77.hor", doc.dump());
            // Records the failure and goes on, so one run shows every case that was wrongly
            // accepted.
            ADD_FAILURE() << c.what << ": accepted";
        } catch (const nb::AppError& e) {
            const std::string m = e.what();
            EXPECT_NE(m.find("77.hor"), std::string::npos) << c.what << ": " << m;
            EXPECT_NE(m.find(c.key), std::string::npos) << c.what << ": " << m;
        }
    }
}

TEST(SyncAnswerEntry, TimesAtTheEndsOfTheYearsReadAreTaken) {
    // Both ends belong to the range. A check with < in place of <= would refuse them, and the
    // refusals in the test above would not show it.
    for (std::int64_t t : {nb::HoroscopeRows::MIN_SECONDS, nb::HoroscopeRows::MAX_SECONDS}) {
        Json doc = goodAnswer();
        doc["dateTime"] = t;
        doc["modifiedOn"] = t;
        doc["lastOpenedOn"] = t;
        doc["lifeEvents"][0]["dateTime"] = t;
        const auto a = readAnswerEntry("x.hor", doc.dump());
        // A whole number stays an integer in the variant; turned into a double it would make
        // std::get throw.
        EXPECT_EQ(std::get<std::int64_t>(a.horoscope[6]), t);
        EXPECT_EQ(a.modifiedOn, t);
        EXPECT_EQ(std::get<std::int64_t>(a.horoscope[13]), t);
        EXPECT_EQ(a.lifeEvents[0].dateTime, t);
    }
}

TEST(SyncAnswerEntry, NestingDeeperThanAnyEntryIsRefusedBeforeParsing) {
    // 5 MB of "[": refused at once, naming the entry.
    try {
        // The depth has to be limited before a tree is built, as the input could otherwise ask for
        // millions of nested arrays. The message states the limit of 64.
        readAnswerEntry("deep.hor", std::string(5 * 1024 * 1024, '['));
        ADD_FAILURE() << "accepted";
    } catch (const nb::AppError& e) {
        EXPECT_NE(std::string(e.what()).find("deep.hor"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("64"), std::string::npos) << e.what();
    }
    // Brackets in texts do not count; an unknown key nested a few levels is read.
    Json doc = goodAnswer();
    // A thousand brackets are far more than 64, so a count that did not skip texts would refuse
    // this note.
    doc["note"] = std::string(1000, '[');
    doc["unknownKey"] = Json::parse("[[[[[[[[[[{\"a\": [[[]]]}]]]]]]]]]]");
    EXPECT_NO_THROW(readAnswerEntry("x.hor", doc.dump()));
}

TEST(SyncAnswerEntry, ContentThatIsNotUtf8OrNotAJsonObjectIsRefused) {
    // The first input has the byte C3, which opens a two-byte character, followed by 28, which
    // cannot continue one. The last is valid JSON, but an array where an object is needed.
    for (const std::string& bytes : {std::string("{\"name\":\"\xC3\x28\"}"), std::string("{not json"),
                                     std::string("[1, 2]")}) {
        EXPECT_THROW(readAnswerEntry("1.hor", bytes), nb::AppError) << bytes;
    }
}

TEST(SyncArchive, OnlyFilesEndingInHorAreHoroscopes) {
    std::filesystem::path file = test_support::freshDirectory("zip") / "a.zip";
    // Three entries look close but are not horoscopes: a directory whose name contains ".hor", a
    // text file, and "2.HOR", since the ending is case sensitive.
    nb::SyncFormat::writeArchive(file,
                                 {{"1.hor", false, "{}"}, {"dir.hor/", true, ""}, {"notes.txt", false, "x"},
                                  {"2.HOR", false, "{}"}, {"x.hor", false, "{}"}},
                                 1700000000);
    auto entries = nb::SyncFormat::readArchive(nb::Files::readAll(file));
    std::vector<std::string> horoscopes;
    for (const auto& e : entries) {
        if (nb::SyncFormat::isHoroscopeEntry(e)) horoscopes.push_back(e.name);
    }
    EXPECT_EQ(horoscopes, (std::vector<std::string>{"1.hor", "x.hor"}));
    // Bytes that are no archive are an error, not an archive without entries; otherwise a broken
    // answer would look like one with nothing to change.
    EXPECT_THROW(nb::SyncFormat::readArchive("this is no zip"), nb::AppError);
}

// Many small entries and a few large ones adding up past the limit: the
// reading fails from the archive's directory, before any entry is unpacked
// or parsed, with a message that states the limit.
TEST(SyncArchive, AnAnswerUnpackingPastTheLimitFailsBeforeAnythingIsUnpacked) {
    // Valid entries, so that a reader which began to parse before adding up the sizes would have
    // real work to do.
    std::vector<std::pair<std::string, std::string>> small;
    for (int i = 0; i < 5000; ++i) small.emplace_back(std::to_string(i) + ".hor", goodAnswer().dump());
    const std::size_t large = 30u * 1024 * 1024;  // within the limit of one entry
    // 40 entries of 30 MiB are 1200 MiB, past the total of 1024 MiB, though no single entry breaks
    // its own limit.
    const std::string bomb = test_support::zipBomb(small, 40, large);  // 1.2 GiB in all
    EXPECT_LT(bomb.size(), 16u * 1024 * 1024);
    // Holds the default limit in place: if it were raised past 1200 MiB, the archive would no
    // longer exceed it and the text expected below would be wrong.
    ASSERT_EQ(nb::SyncFormat::ArchiveLimits{}.totalBytes, 1024ull * 1024 * 1024);
    test_support::markPeakMemory();
    // Measured after the archive is built, so that building it is not counted as growth.
    const long before = test_support::peakMemoryKb();
    try {
        nb::SyncFormat::readAnswer(bomb);
        ADD_FAILURE() << "read";
    } catch (const nb::SyncFormat::ArchiveError& e) {
        const std::string m = e.what();
        EXPECT_NE(m.find("1024 MiB"), std::string::npos) << m;
        EXPECT_NE(m.find("nothing was changed"), std::string::npos) << m;
    }
    const long grown = test_support::peakMemoryKb() - before;
    std::cout << "resident peak while reading the bomb: +" << grown << " kB" << std::endl;
    // 32 MiB in kB, against the 1200 MiB that unpacking everything would take.
    EXPECT_LT(grown, 32 * 1024) << "kB";
    // Lower limits hold the same way, and one entry past its own limit
    // fails naming it.
    nb::SyncFormat::ArchiveLimits limits;
    // Three entries of 30 MiB make 90 MiB, over this total of 64 MiB.
    limits.totalBytes = 64u * 1024 * 1024;
    EXPECT_THROW(nb::SyncFormat::readArchive(test_support::zipBomb({}, 3, large), limits),
                 nb::SyncFormat::ArchiveError);
    // Back to the defaults, so that only the limit of one entry can fail next: a single entry of
    // 30 MiB is far below the total.
    limits = {};
    // One byte less than the entry unpacks to, the tightest case that must be refused.
    limits.entryBytes = large - 1;
    try {
        nb::SyncFormat::readArchive(test_support::zipBomb({}, 1, large), limits);
        ADD_FAILURE() << "read";
    } catch (const nb::AppError& e) {
        EXPECT_NE(std::string(e.what()).find("large-0.hor"), std::string::npos) << e.what();
    }
}

TEST(SyncArchive, AnAnswerOfMoreEntriesThanTheLimitFailsStatingIt) {
    std::vector<std::pair<std::string, std::string>> entries;
    // Empty text files: they add no bytes, so only the number of entries can break a limit, and
    // they count although none is a horoscope.
    for (int i = 0; i < 1001; ++i) entries.emplace_back(std::to_string(i) + ".txt", "");
    nb::SyncFormat::ArchiveLimits limits;
    limits.entries = 1000;
    try {
        nb::SyncFormat::readAnswer(test_support::zipBomb(entries, 0, 0), limits);
        ADD_FAILURE() << "read";
    } catch (const nb::SyncFormat::ArchiveError& e) {
        EXPECT_NE(std::string(e.what()).find("1001 entries, at most 1000"), std::string::npos) << e.what();
    }
    // Leaves exactly 1000 entries, which the limit allows. The answer is then empty because no
    // name ends in .hor.
    entries.pop_back();
    EXPECT_TRUE(nb::SyncFormat::readAnswer(test_support::zipBomb(entries, 0, 0), limits).empty());
    EXPECT_GE(nb::SyncFormat::ArchiveLimits{}.entries, 20u * 50000u);
}

}  // namespace

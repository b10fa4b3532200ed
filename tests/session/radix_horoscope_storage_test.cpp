/*
 * Saves radix horoscopes to the SQLite file horoscopes.db and reads them back, both through
 * RadixHoroscope::open and with plain SQL on the tables. A test builds a record, has Calc fill its
 * result when chart positions are to be stored, saves it and compares what comes back. Failed
 * saves are checked on both sides: the rows must be as before, and the record in memory must keep
 * its id, modified flag and time stamps. The fixture puts a counter in place of the
 * synchronisation, so the tests also see how many runs a save starts. Rows that save would not
 * write are inserted directly.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "calc/calc.h"
#include "session/db.h"
#include "base/error.h"
#include "base/events.h"
#include "session/horoscope_manager.h"
#include "base/sqlite.h"
#include "session/sync.h"
#include "models/app.h"
#include "session/core_fixture.h"
#include "models/life_event.h"
#include "models/radix_horoscope.h"

using namespace nb;
using test_support::budapestChart;
using test_support::pumpMainLoop;

namespace {

class RadixHoroscopeStorageTest : public test_support::CoreFixture {
protected:
    void SetUp() override {
        CoreFixture::SetUp();
        syncRuns = 0;
        // The runner captures this fixture and only counts, so no real synchronisation starts from
        // a save.
        Sync::setRunner([this] { ++syncRuns; });
    }
    void TearDown() override {
        // Cleared before the base tear-down, as the runner holds a pointer to this object, which
        // is about to be destroyed.
        Sync::setRunner({});
        CoreFixture::TearDown();
    }
    int syncRuns = 0;

    // Makes an event at a fixed place, so that the tests vary only what matters to them. Two
    // events with the same time and the same houses count as duplicates, whatever their names and
    // priorities.
    static LifeEvent event(const std::string& name, DateTime when, std::vector<int> houses, int priority,
                           std::vector<Planet> determines = {}) {
        // GeoPosition takes the longitude first: 20.1414 east, 46.253 north.
        LifeEvent e(when, GeoLocation("Szeged", "Magyarország", GeoPosition(20.1414, 46.253), "Europe/Budapest"));
        e.name = name;
        e.analogies = std::move(houses);
        e.priority = priority;
        e.determines = std::move(determines);
        e.aspectDirection = LifeEventAspectDirection::RECEDING;
        return e;
    }

    // Row counts of every table the save writes.
    static std::vector<long long> counts() {
        // The tables come in a fixed order, so two results can be compared directly. Equal counts
        // do not prove equal contents; tests that need that read the rows as well.
        std::vector<long long> c;
        for (auto t : {"horoscopes", "tags", "life_events", "house_positions", "planet_positions", "aspects",
                       "aspect_patterns"})
            c.push_back(count(t));
        return c;
    }
};

// A manual +5:30 zone at a place 7' 40" west of Greenwich, with whole
// seconds so the stored triples are exact.
std::shared_ptr<RadixHoroscope> manualChart() {
    auto h = std::make_shared<RadixHoroscope>(DateTime::utc(1984, 11, 3, 6, 45, 12));
    h->name = "Kovács Éva";
    h->note = "<p>Jegyzet</p>";
    h->description = "leírás";
    h->genderId = 2;
    h->houseSystem = 75;  // Koch
    h->timeZoneType = TimeZoneType::MANUAL;
    // Gives about -0.12778 degrees. The whole degrees are 0, so the minus sign has to survive in
    // the minutes when the value is split for storage.
    double longitude = -(7 / 60.0 + 40 / 3600.0);
    double latitude = 51 + 30 / 60.0 + 26 / 3600.0;
    // 19800 seconds are 5.5 hours. The zone name is kept next to the manual offset, and the round
    // trip checks both.
    h->location = GeoLocation("London", "United Kingdom", GeoPosition(longitude, latitude), "Europe/London", 19800);
    h->tags = {"család", "kliens"};
    return h;
}

TEST_F(RadixHoroscopeStorageTest, RoundTripGivesTheSameFieldsAndChart) {
    auto h = manualChart();
    // The events are added out of their reading order: priority 2 in 2010, priority 2 in 2008,
    // priority 1 in 2012. They come back by priority and then by time, as 2012, 2008, 2010.
    h->lifeEvents.push_back(event("Házasság", DateTime::utc(2010, 6, 5, 15, 0), {7, 9}, 2, {Planet::VENUS, Planet::JUPITER}));
    h->lifeEvents.push_back(event("Diploma", DateTime::utc(2008, 1, 20, 10, 0), {9}, 2));
    h->lifeEvents.push_back(event("Költözés", DateTime::utc(2012, 3, 1, 9, 30), {3, 4}, 1));
    h->result = Calc::radixFromHoroscope(*h);
    // Set by hand so that the check after the save shows that a successful save clears it.
    h->isModified = true;
    h->save();
    // A new record has no id until its first save gives it one; the lines below dereference it.
    ASSERT_TRUE(h->id);
    EXPECT_FALSE(h->isModified);
    EXPECT_EQ(syncRuns, 1);

    auto back = RadixHoroscope::open(*h->id);
    EXPECT_EQ(back->name, h->name);
    EXPECT_EQ(back->note, h->note);
    EXPECT_EQ(back->description, h->description);
    EXPECT_EQ(back->genderId, 2);
    EXPECT_EQ(back->houseSystem, 75);
    EXPECT_EQ(back->timeZoneType, TimeZoneType::MANUAL);
    EXPECT_EQ(back->calendarType, 1);
    EXPECT_EQ(back->dateTime, h->dateTime);
    EXPECT_EQ(back->tags, h->tags);
    EXPECT_EQ(back->location.city, "London");
    EXPECT_EQ(back->location.timezone, "Europe/London");
    EXPECT_EQ(back->location.timezoneOffset, 19800);
    // The angle is put together again from degrees, minutes and seconds, so the last bits of the
    // floating-point value may differ.
    EXPECT_NEAR(back->location.position.longitude, h->location.position.longitude, 1e-12);
    // A lost sign would put the place about 0.128 degrees east of Greenwich instead of west.
    EXPECT_LT(back->location.position.longitude, 0);
    EXPECT_NEAR(back->location.position.latitude, h->location.position.latitude, 1e-12);
    EXPECT_FALSE(back->isModified);
    ASSERT_TRUE(back->created);
    EXPECT_LT(std::llabs(back->created->millisecondsSinceEpoch() - DateTime::nowUtc().millisecondsSinceEpoch()),
              60'000);
    ASSERT_EQ(back->lifeEvents.size(), 3u);
    EXPECT_EQ(back->lifeEvents[0].name, "Költözés");  // priority 1 first
    EXPECT_EQ(back->lifeEvents[1].name, "Diploma");   // then by time
    EXPECT_EQ(back->lifeEvents[2].name, "Házasság");
    EXPECT_EQ(back->lifeEvents[2].analogies, (std::vector<int>{7, 9}));
    EXPECT_EQ(back->lifeEvents[2].determines, (std::vector<Planet>{Planet::VENUS, Planet::JUPITER}));
    EXPECT_EQ(back->lifeEvents[2].aspectDirection, LifeEventAspectDirection::RECEDING);
    // The helper event() does not set isActive, so this is the default value after a round trip.
    for (const auto& e : back->lifeEvents) EXPECT_TRUE(e.isActive);

    // The chart is calculated again from the record read back, which shows that the stored input
    // is enough to get the same chart within one arc second.
    auto chart = Calc::radixFromHoroscope(*back);
    constexpr double arcSecond = 1.0 / 3600;
    EXPECT_NEAR(chart->julianDay, h->result->julianDay, 1e-9);
    EXPECT_NEAR(chart->ASC->longitude, h->result->ASC->longitude, arcSecond);
    EXPECT_NEAR(chart->MC->longitude, h->result->MC->longitude, arcSecond);
    // The loop below indexes both lists by the same number, so a difference in size has to stop
    // the test first.
    ASSERT_EQ(chart->planets.size(), h->result->planets.size());
    for (std::size_t i = 0; i < chart->planets.size(); ++i)
        EXPECT_NEAR(chart->planets[i]->longitude, h->result->planets[i]->longitude, arcSecond);
    for (std::size_t i = 0; i < chart->houses.size(); ++i)
        EXPECT_NEAR(chart->houses[i].longitude, h->result->houses[i].longitude, arcSecond);

    // The manual offset is stored as given, without daylight saving.
    auto db = DB::open("horoscopes.db");
    auto st = db.prepare("SELECT dst, time_zone_offset, long_deg, long_min, long_sec FROM horoscopes WHERE id = ?");
    st.bindAll(*h->id);
    ASSERT_TRUE(st.step());
    EXPECT_EQ(st.getInt(0), 0);
    EXPECT_EQ(st.getInt(1), 19800);
    // An integer 0 has no sign, so the minutes carry it: 0, -7, 40 stands for -(7/60 + 40/3600)
    // degrees.
    EXPECT_EQ(st.getInt(2), 0);
    EXPECT_EQ(st.getInt(3), -7);
    EXPECT_EQ(st.getInt(4), 40);
}

TEST_F(RadixHoroscopeStorageTest, SecondSaveUpdatesTheSameRowAndReplacesTags) {
    auto h = budapestChart("Anna");
    h->tags = {"b", "c"};
    h->result = Calc::radixFromHoroscope(*h);
    h->save();
    const int id = *h->id;
    // The new list replaces the stored one and is not merged with it: "c" has to disappear, "a" is
    // added once and "b" stays.
    h->tags = {"a", "b", "a"};  // a tag given twice is stored once
    h->name = "Anna 2";
    h->save();
    EXPECT_EQ(*h->id, id);
    EXPECT_EQ(count("horoscopes"), 1);
    EXPECT_TRUE(h->lastModified);
    auto back = RadixHoroscope::open(id);
    EXPECT_EQ(back->name, "Anna 2");
    EXPECT_EQ(back->tags, (std::vector<std::string>{"a", "b"}));
    // The result is still set at the second save, so the positions are written again. The counts
    // have to stay those of one chart, with 12 houses and not 24.
    EXPECT_EQ(count("planet_positions"), static_cast<long long>(h->result->planets.size()));
    EXPECT_EQ(count("house_positions"), 12);
    EXPECT_EQ(syncRuns, 2);
}

TEST_F(RadixHoroscopeStorageTest, SaveWithoutAChartKeepsTheStoredPositions) {
    auto h = budapestChart("Béla");
    h->result = Calc::radixFromHoroscope(*h);
    h->save();
    auto before = counts();
    // A record without a calculated chart says nothing about the positions, so the save must leave
    // the stored rows alone instead of deleting them.
    h->result = nullptr;
    h->save();
    EXPECT_EQ(counts(), before);
}

TEST_F(RadixHoroscopeStorageTest, SavePublishesSavedAfterTheWrite) {
    std::vector<std::string> seen;
    auto sub = HoroscopeManager::onSave([&](const HoroscopePtr& h) { seen.push_back(h->getName()); });
    auto h = budapestChart("Cili");
    h->save();
    // The save only queues the notice; listeners hear of it when the main loop runs, so nothing
    // may have arrived yet.
    EXPECT_TRUE(seen.empty());
    pumpMainLoop();
    EXPECT_EQ(seen, std::vector<std::string>{"Cili"});
}

TEST_F(RadixHoroscopeStorageTest, DuplicateLifeEventsFailNamingThemAndWriteNothing) {
    auto h = budapestChart("Dóra");
    h->lifeEvents.push_back(event("Baleset", DateTime::utc(2001, 2, 3, 4, 5), {3, 7}, 2));
    // Same time and same houses as the event above; the different name and priority do not make it
    // a separate one.
    h->lifeEvents.push_back(event("Műtét", DateTime::utc(2001, 2, 3, 4, 5), {3, 7}, 1));
    h->isModified = true;
    auto before = counts();
    try {
        h->save();
        // FAIL leaves the test at once and throws no AppError, so the handler below cannot take it
        // for the expected error.
        FAIL() << "saved";
    } catch (const AppError& e) {
        std::string message = e.what();
        EXPECT_NE(message.find("Baleset"), std::string::npos) << message;
        EXPECT_NE(message.find("Műtét"), std::string::npos) << message;
    }
    // The refused save has to leave no trace: no row written, no id given, the record still marked
    // as modified and no synchronisation started.
    EXPECT_EQ(counts(), before);
    EXPECT_FALSE(h->id);
    EXPECT_TRUE(h->isModified);
    EXPECT_EQ(syncRuns, 0);
}

// Makes the second record of a list fail after the first is already written, to show that the
// rollback covers both the database and the fields of the records in memory.
TEST_F(RadixHoroscopeStorageTest, FailingSaveRollsBackAndRestoresTheRecord) {
    auto stored = budapestChart("Stored");
    stored->tags = {"x"};
    stored->result = Calc::radixFromHoroscope(*stored);
    stored->save();
    // The save above has already counted one run; from here only the failing call may add to the
    // number.
    syncRuns = 0;
    {
        auto db = DB::open("horoscopes.db");
        // The trigger is part of the database file, so it also acts on the connection that saveAll
        // uses. It aborts the insert of the one tag "boom" and lets other tags through.
        db.exec("CREATE TRIGGER forced_failure BEFORE INSERT ON tags WHEN NEW.tag = 'boom' "
                "BEGIN SELECT RAISE(ABORT, 'forced failure'); END;");
    }
    auto before = counts();
    auto fresh = budapestChart("Fresh");
    fresh->tags = {"y", "boom"};
    fresh->result = Calc::radixFromHoroscope(*fresh);
    fresh->isModified = true;
    stored->tags = {"z"};
    stored->name = "Renamed";
    stored->isModified = true;
    // Kept for comparison, because a failed save has to put back the time stamp it may have
    // changed on the record already written.
    const auto storedModified = stored->lastModified;
    bool failed = false;
    try {
        RadixHoroscope::saveAll({stored, fresh});  // the stored one is written first
    } catch (const AppError& e) {
        failed = true;
        EXPECT_NE(std::string(e.what()).find("forced failure"), std::string::npos) << e.what();
    }
    {
        auto db = DB::open("horoscopes.db");
        // Dropped before the first ASSERT, which could otherwise end the test with the trigger
        // still in the database.
        db.exec("DROP TRIGGER forced_failure");
    }
    ASSERT_TRUE(failed);
    EXPECT_EQ(counts(), before);
    EXPECT_FALSE(fresh->id);
    EXPECT_TRUE(fresh->isModified);
    EXPECT_EQ(stored->lastModified, storedModified);
    // The counts alone would not show a missing rollback here: one tag "x" replaced by one tag "z"
    // is still one row. So the name and the tags are read back.
    EXPECT_EQ(RadixHoroscope::open(*stored->id)->name, "Stored");
    EXPECT_EQ(RadixHoroscope::open(*stored->id)->tags, std::vector<std::string>{"x"});
    EXPECT_EQ(syncRuns, 0);
}

TEST_F(RadixHoroscopeStorageTest, StoredFormsOfTimesAndPlaces) {
    auto h = budapestChart("Forms", DateTime::utc(1990, 5, 17, 14, 30));
    // The latitude has 52.4 seconds, while the column holds whole seconds: it is stored as 47, 29,
    // 52 and read back without the 0.4.
    h->location = GeoLocation("Budapest", "HU", GeoPosition(19.0408, 47 + 29 / 60.0 + 52.4 / 3600), "");
    // An event without houses and planets is stored with empty texts, which have to read back as
    // empty lists and not as lists with one empty item.
    h->lifeEvents.push_back(event("Semmi", DateTime::utc(2000, 1, 1, 0, 0, 59), {}, 3));
    h->save();
    auto db = DB::open("horoscopes.db");
    auto st = db.prepare("SELECT date_time, lat_deg, lat_min, lat_sec, time_zone_name, dst FROM horoscopes WHERE id = ?");
    st.bindAll(*h->id);
    ASSERT_TRUE(st.step());
    // Whole seconds since 1970: 7441 days of 86400 seconds are 642902400, and 14:30 adds 52200.
    EXPECT_EQ(st.getInt64(0), 642954600);  // 1990-05-17 14:30:00 as universal time
    EXPECT_EQ(st.getInt(1), 47);
    EXPECT_EQ(st.getInt(2), 29);
    EXPECT_EQ(st.getInt(3), 52);
    EXPECT_EQ(st.getInt(5), 1);  // summer time in Budapest
    auto ev = db.prepare("SELECT analogies, determining FROM life_events WHERE horoscope_id = ?");
    ev.bindAll(*h->id);
    ASSERT_TRUE(ev.step());
    EXPECT_EQ(ev.getText(0), "");
    EXPECT_EQ(ev.getText(1), "");
    auto back = RadixHoroscope::open(*h->id);
    EXPECT_NEAR(back->location.position.latitude, 47 + 29 / 60.0 + 52 / 3600.0, 1e-12);
    ASSERT_EQ(back->lifeEvents.size(), 1u);
    EXPECT_TRUE(back->lifeEvents[0].analogies.empty());
    EXPECT_TRUE(back->lifeEvents[0].determines.empty());
}

// Inserts a row with values a save would not write and checks what replaces each: a NULL name
// becomes an empty one, the unknown zone type 7 becomes ZONE, and the empty zone name becomes the
// zone of the coordinates.
TEST_F(RadixHoroscopeStorageTest, BadRowsReadWithWarnings) {
    std::int64_t id;
    {
        auto db = DB::open("horoscopes.db");
        db.run("INSERT INTO horoscopes (name, date_time, time_zone_type, time_zone_name, long_deg, lat_deg) "
               "VALUES (NULL, 0, 7, '', 19, 47)");
        id = db.lastInsertRowId();
        db.run("INSERT INTO life_events (horoscope_id, event, analogies, determining, datetime) VALUES (?, 'jó', '1', 'A', 10)", id);
        // One unknown letter in "AQ" makes the whole event unreadable. It is left out of the list
        // with a warning, while the other event and the horoscope still open.
        db.run("INSERT INTO life_events (horoscope_id, event, analogies, determining, datetime) VALUES (?, 'rossz', '2', 'AQ', 20)", id);
    }
    // The warnings go to standard output, so it is captured to check that the event left out is
    // named.
    testing::internal::CaptureStdout();
    auto h = RadixHoroscope::open(static_cast<int>(id));
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(h->name, "");
    EXPECT_EQ(h->timeZoneType, TimeZoneType::ZONE);
    EXPECT_EQ(h->location.timezone, "Europe/Budapest");
    ASSERT_EQ(h->lifeEvents.size(), 1u);
    EXPECT_EQ(h->lifeEvents[0].name, "jó");
    EXPECT_NE(out.find("rossz"), std::string::npos) << out;
    EXPECT_THROW(RadixHoroscope::open(static_cast<int>(id) + 1000), AppError);
}

TEST_F(RadixHoroscopeStorageTest, RowsThatCannotBeReadAreKeptByASave) {
    auto h = budapestChart("Kept");
    h->lifeEvents = {event("Diploma", DateTime::utc(2012, 6, 30, 10), {9}, 2)};
    h->save();
    // Rows another program wrote: an unknown planet letter, an unknown
    // direction, a house that is not a number, and one of kinds the column
    // does not expect.
    {
        auto db = DB::open("horoscopes.db");
        db.run("INSERT INTO life_events (horoscope_id, event, analogies, determining, approaching, datetime) "
               "VALUES (?, 'letter', '5', 'AQ', 0, 100)", *h->id);
        db.run("INSERT INTO life_events (horoscope_id, event, analogies, determining, approaching, datetime) "
               "VALUES (?, 'direction', '7', 'B', 5, 200)", *h->id);
        db.run("INSERT INTO life_events (horoscope_id, event, analogies, determining, approaching, datetime) "
               "VALUES (?, 'house', '1,x', '', 0, 300)", *h->id);
        // A doubled quote is a single one in SQL, so the event is named "it's odd" and its houses
        // are "a'b". The time is a text in place of a number.
        db.run("INSERT INTO life_events (horoscope_id, event, analogies, determining, approaching, datetime) "
               "VALUES (?, 'it''s odd', 'a''b', '', 0, 'no time')", *h->id);
    }
    // Reads the rows past the program's own reader. The SQL function quote() puts texts in quotes
    // and leaves numbers bare, so a value kept with a changed type would show up as a difference
    // too.
    auto stored = [&] {
        std::vector<std::string> rows;
        auto db = DB::open("horoscopes.db");
        auto st = db.prepare(
            "SELECT event || ' ' || quote(analogies) || ' ' || quote(determining) || ' ' || quote(approaching) || ' ' "
            "|| quote(datetime) FROM life_events WHERE horoscope_id = ? ORDER BY event");
        st.bindAll(*h->id);
        while (st.step()) rows.push_back(st.getText(0));
        return rows;
    };
    const auto before = stored();

    testing::internal::CaptureStdout();
    auto opened = RadixHoroscope::open(*h->id);
    const std::string out = testing::internal::GetCapturedStdout();
    ASSERT_EQ(opened->lifeEvents.size(), 1u);
    // The four rows are not dropped on reading but held apart in unreadLifeEvents, from where a
    // later save can keep them.
    ASSERT_EQ(opened->unreadLifeEvents.size(), 4u) << out;
    for (const char* name : {"letter", "direction", "house", "it's odd"})
        EXPECT_NE(out.find(name), std::string::npos) << out;

    // An edit and a save replace the rows the program read and keep the rest.
    opened->lifeEvents[0].name = "Diploma (BSc)";
    opened->lifeEvents.push_back(event("Házasság", DateTime::utc(2015, 8, 1, 15), {7, 9}, 2));
    // Saves a copy on purpose: copyWith has to carry the unread rows along, or the save would lose
    // them.
    opened->copyWith()->save();
    auto after = stored();
    for (const auto& row : before) {
        // This row was readable, so the save replaces it with the renamed event; only the others
        // have to be found unchanged.
        if (row.rfind("Diploma", 0) == 0) continue;
        EXPECT_NE(std::find(after.begin(), after.end(), row), after.end()) << row << " was not kept";
    }
    // Four kept rows, the renamed "Diploma (BSc)" and the new "Házasság".
    EXPECT_EQ(after.size(), 6u);
    auto again = RadixHoroscope::open(*h->id);
    EXPECT_EQ(again->lifeEvents.size(), 2u);
    EXPECT_EQ(again->unreadLifeEvents.size(), 4u);

    // A new event with the houses and time of a kept row is refused by name.
    again->lifeEvents.push_back(event("Ütközés", DateTime::fromMicrosecondsSinceEpoch(100'000'000), {5}, 3));
    try {
        again->save();
        FAIL() << "saved over a kept row";
    } catch (const AppError& e) {
        EXPECT_NE(std::string(e.what()).find("Ütközés"), std::string::npos) << e.what();
    }
    EXPECT_EQ(stored(), after);
}

// The list mixes a record that is already stored, and so is updated, with two new ones that are
// inserted.
TEST_F(RadixHoroscopeStorageTest, SaveAllWritesSeveralHoroscopesInOneTransaction) {
    auto stored = budapestChart("Stored");
    stored->save();
    syncRuns = 0;
    stored->tags = {"régi"};
    auto a = budapestChart("A", DateTime::utc(1950, 1, 2, 3, 4));
    a->result = Calc::radixFromHoroscope(*a);
    a->tags = {"x", "y"};
    a->lifeEvents = {event("Érettségi", DateTime::utc(1968, 6, 1, 9), {3, 9}, 2)};
    auto b = budapestChart("B", DateTime::utc(1975, 7, 8, 9, 10));
    b->result = Calc::radixFromHoroscope(*b);

    RadixHoroscope::saveAll({stored, a, b});
    ASSERT_TRUE(a->id && b->id);
    EXPECT_NE(*a->id, *b->id);
    EXPECT_EQ(count("horoscopes"), 3);
    // "régi" of the stored record plus "x" and "y" of the first new one.
    EXPECT_EQ(count("tags"), 3);
    EXPECT_EQ(count("life_events"), 1);
    // Twelve houses for each of the two new charts; the stored record has no result and adds none.
    EXPECT_EQ(count("house_positions"), 24);
    EXPECT_EQ(syncRuns, 1);  // one synchronisation for the whole list
    EXPECT_EQ(RadixHoroscope::open(*stored->id)->tags, std::vector<std::string>{"régi"});
    EXPECT_EQ(RadixHoroscope::open(*a->id)->lifeEvents.size(), 1u);

    // It is one transaction: one of them failing leaves none of them written.
    const auto before = counts();
    auto c = budapestChart("C");
    auto d = budapestChart("D");
    // The two events share time and house, so this record is refused. The one before it in the
    // list is valid, but must stay unwritten and without an id all the same.
    d->lifeEvents = {event("e", DateTime::utc(2000, 1, 1), {1}, 1), event("f", DateTime::utc(2000, 1, 1), {1}, 2)};
    EXPECT_THROW(RadixHoroscope::saveAll({c, d}), AppError);
    EXPECT_FALSE(c->id);
    EXPECT_EQ(counts(), before);
}

TEST_F(RadixHoroscopeStorageTest, TextsThatAreNotUtf8AreRefusedAndRepairedWhenRead) {
    // Refused before anything is written, with the text shown repaired.
    const std::vector<std::function<void(RadixHoroscope&)>> spoil = {
        [](RadixHoroscope& h) { h.name = "Kov\xE1" "cs"; },
        [](RadixHoroscope& h) { h.note = "<p>\xFF</p>"; },
        [](RadixHoroscope& h) { h.tags = {"ok", "b\xC3"}; },
        [](RadixHoroscope& h) { h.location.city = "Gy\xF5" "r"; },
        [](RadixHoroscope& h) {
            LifeEvent e(DateTime::utc(2001, 1, 1), GeoLocation());
            // The bytes have the shape of a three-byte UTF-8 character, but stand for U+D800,
            // which UTF-8 does not allow. A check of the byte pattern alone would let them pass.
            e.name = "\xED\xA0\x80";  // a surrogate
            h.lifeEvents = {e};
        },
    };
    for (std::size_t i = 0; i < spoil.size(); ++i) {
        // A fresh record for each case, so that just one text is spoiled at a time.
        auto h = budapestChart("Valid");
        spoil[i](*h);
        try {
            h->save();
            // Unlike FAIL, this does not leave the test, so the remaining cases still run.
            ADD_FAILURE() << "case " << i << " was saved";
        } catch (const AppError& e) {
            // These three bytes are U+FFFD in UTF-8, the sign that stands for a byte that could
            // not be read, so the message itself is valid text.
            EXPECT_NE(std::string(e.what()).find("\xEF\xBF\xBD"), std::string::npos) << i << ": " << e.what();
        }
        EXPECT_FALSE(h->id) << i;
        EXPECT_EQ(count("horoscopes"), 0) << i;
    }

    // Bytes another program stored come back with U+FFFD in their place.
    std::int64_t id;
    {
        auto db = DB::open("horoscopes.db");
        // Written with plain SQL, as a save would refuse these bytes. The literal is split because
        // "c" is a hexadecimal digit and would be read as part of the escape before it.
        db.run("INSERT INTO horoscopes (name, date_time, city, time_zone_name) VALUES (?, 0, ?, 'Europe/Budapest')",
               std::string("Kov\xE1" "cs"), std::string("Gy\xF5" "r"));
        id = db.lastInsertRowId();
        db.run("INSERT INTO tags (horoscope_id, tag) VALUES (?, ?)", id, std::string("\xFFtag"));
        db.run("INSERT INTO life_events (horoscope_id, event, analogies, datetime) VALUES (?, ?, '1', 10)", id,
               std::string("esem\xE9" "ny"));
    }
    auto h = RadixHoroscope::open(static_cast<int>(id));
    EXPECT_EQ(h->name, "Kov\xEF\xBF\xBD" "cs");
    EXPECT_EQ(h->location.city, "Gy\xEF\xBF\xBD" "r");
    EXPECT_EQ(h->tags, std::vector<std::string>{"\xEF\xBF\xBDtag"});
    ASSERT_EQ(h->lifeEvents.size(), 1u);
    EXPECT_EQ(h->lifeEvents[0].name, "esem\xEF\xBF\xBD" "ny");
    // The full list and the recent list have to give the repaired name too, not only the opened
    // record.
    auto listed = HoroscopeManager::all();
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed[0]->name, "Kov\xEF\xBF\xBD" "cs");
    EXPECT_EQ(HoroscopeManager::getRecentList().at(0)->name, "Kov\xEF\xBF\xBD" "cs");
    // The repaired record can be saved again, and the window title takes it.
    EXPECT_NO_THROW(h->save());
    HoroscopeManager::open(h);
    EXPECT_EQ(App::title(), "Kov\xEF\xBF\xBD" "cs");
}

}  // namespace

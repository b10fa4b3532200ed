/*
 * Checks how HoroscopeManager lists, sorts and filters stored horoscopes. insertRow() puts rows
 * straight into horoscopes.db, and all() or getRecentList() reads them back, so the queries are
 * tested apart from the manager's own saving. names() reduces a result to its names where the
 * order is what matters. The tests compare whole lists, so each needs an empty library at its
 * start.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/db.h"
#include "core/horoscope_manager.h"
#include "core/sqlite.h"
#include "core/core_fixture.h"
#include "models/radix_horoscope.h"

using namespace nb;

namespace {

class HoroscopeQueriesTest : public test_support::CoreFixture {
protected:
    // Inserts a row directly, as another writer (the synchronisation) would.
    static std::int64_t insertRow(const std::string& name, long long dateTime, std::vector<std::string> tags = {},
                                  std::vector<std::string> patterns = {}, std::optional<long long> lastOpened = {},
                                  std::string zoneName = "Europe/Budapest", int zoneType = 0) {
        auto db = DB::open("horoscopes.db");
        db.run("INSERT INTO horoscopes (name, date_time, time_zone_type, time_zone_name, city, country, long_deg, "
               "long_min, long_sec, lat_deg, lat_min, lat_sec, last_opened_on) "
               "VALUES (?, ?, ?, ?, 'Budapest', 'HU', 19, 2, 27, 47, 29, 52, ?)",
               name, dateTime, zoneType, zoneName, lastOpened);
        // Taken before the tags and patterns are added, since further inserts on this connection
        // can move the last row id.
        auto id = db.lastInsertRowId();
        for (const auto& t : tags) db.run("INSERT INTO tags (horoscope_id, tag) VALUES (?, ?)", id, t);
        for (const auto& p : patterns)
            db.run("INSERT INTO aspect_patterns (horoscope_id, pattern, planets) VALUES (?, ?, 'ABC')", id, p);
        return id;
    }
    // Keeps the order and any duplicates, so comparing names also shows a horoscope that is listed
    // twice.
    static std::vector<std::string> names(const std::vector<RadixHoroscopePtr>& list) {
        std::vector<std::string> out;
        for (const auto& h : list) out.push_back(h->name);
        return out;
    }
};

TEST_F(HoroscopeQueriesTest, EmptyFiltersListEveryHoroscopeOnceInHungarianOrder) {
    // Two patterns on one horoscope: a plain join with the pattern table would list Béla twice.
    insertRow("Béla", 100, {}, {"stellium", "tkvadrat"});
    insertRow("  ábel", 300);
    insertRow("Ábel", 200);
    insertRow("pál", 0);
    insertRow("Őz", 0);
    insertRow("öt", 0);
    insertRow("óra", 0);
    insertRow("ok", 0);
    // Case and leading blanks do not count, so the two Ábels tie and the birth times 200 and 300
    // decide. The letters o and ó rank alike, which puts "ok" before "óra" by k and r; ö and ő
    // follow as a letter of their own, with "öt" before "Őz" by t and z.
    const std::vector<std::string> expected = {"Ábel", "  ábel", "Béla", "ok", "óra", "öt", "Őz", "pál"};
    EXPECT_EQ(names(HoroscopeManager::all()), expected);
    // An empty list of values and an unknown key both leave the result unfiltered.
    EXPECT_EQ(names(HoroscopeManager::all({{"tags", {}}, {"aspectPattern", {}}, {"other", {"x"}}})), expected);
}

TEST_F(HoroscopeQueriesTest, EqualNamesSortByBirthTimeThenId) {
    // The four names are equal once case and the trailing blank are set aside. The birth times
    // 100, 300, 300 and 500 then give the order, and the lower id comes first among the two at
    // 300.
    auto late = insertRow("Anna", 500);
    auto early = insertRow("anna", 100);
    auto sameTimeFirst = insertRow("Anna ", 300);
    auto sameTimeSecond = insertRow("Anna", 300);
    auto list = HoroscopeManager::all();
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(*list[0]->id, early);
    EXPECT_EQ(*list[1]->id, sameTimeFirst);
    EXPECT_EQ(*list[2]->id, sameTimeSecond);
    EXPECT_EQ(*list[3]->id, late);
}

TEST_F(HoroscopeQueriesTest, FiltersByPatternAndTag) {
    insertRow("A", 0, {"család"}, {"stellium", "tkvadrat", "sarkany"});
    insertRow("B", 0, {"kliens", "o'brien"}, {"nagytrigon"});
    insertRow("C", 0, {"család", "kliens"});
    insertRow("D", 0);
    struct Row {
        HoroscopeFilters filters;
        std::vector<std::string> expected;
    };
    // Values under one key are alternatives, while different keys must all match. The tag "kliens"
    // fits B and C, but asking for "nagytrigon" or "stellium" as well leaves only B; A has
    // "stellium" without that tag, so the next case is empty. The apostrophe in "o'brien" must
    // reach the query as data.
    const std::vector<Row> rows = {
        {{{"aspectPattern", {"stellium", "tkvadrat"}}}, {"A"}},
        {{{"aspectPattern", {"nagytrigon", "sarkany"}}}, {"A", "B"}},
        {{{"tags", {"család", "kliens"}}}, {"A", "B", "C"}},
        {{{"tags", {"o'brien"}}}, {"B"}},
        {{{"tags", {"kliens"}}, {"aspectPattern", {"nagytrigon", "stellium"}}}, {"B"}},
        {{{"aspectPattern", {"stellium"}}, {"tags", {"kliens"}}}, {}},
        {{{"tags", {"nincs ilyen"}}}, {}},
    };
    for (const auto& row : rows) EXPECT_EQ(names(HoroscopeManager::all(row.filters)), row.expected);
}

TEST_F(HoroscopeQueriesTest, ListedRecordsCarryTheirFields) {
    auto id = insertRow("Kati", 641'000'000, {"b", "a"}, {}, {}, "");
    auto list = HoroscopeManager::all();
    ASSERT_EQ(list.size(), 1u);
    const auto& h = *list[0];
    EXPECT_EQ(*h.id, id);
    // The column counts seconds since the epoch, hence the factor of a million.
    EXPECT_EQ(h.dateTime, DateTime::fromMicrosecondsSinceEpoch(641'000'000LL * 1'000'000));
    EXPECT_THAT(h.tags, testing::UnorderedElementsAre("a", "b"));
    EXPECT_EQ(h.location.city, "Budapest");
    // The row stores 47 degrees, 29 minutes and 52 seconds, which is about 47.49778 degrees.
    EXPECT_NEAR(h.location.position.latitude, 47 + 29 / 60.0 + 52 / 3600.0, 1e-12);
    EXPECT_EQ(h.location.timezone, "Europe/Budapest");  // empty name: from the coordinates
    EXPECT_FALSE(h.result);

    insertRow("Zoli", 0, {}, {}, {}, "Europe/Vienna");
    auto withZone = HoroscopeManager::all();
    ASSERT_EQ(withZone.size(), 2u);
    EXPECT_EQ(withZone[1]->location.timezone, "Europe/Vienna");  // a stored name is kept
}

TEST_F(HoroscopeQueriesTest, BadRowsStillListWithAWarning) {
    {
        auto db = DB::open("horoscopes.db");
        // The place columns are not given either, so the record has to be built without them.
        db.run("INSERT INTO horoscopes (name, date_time, time_zone_type) VALUES (NULL, 0, 9)");
    }
    insertRow("Jó", 0);
    // Capturing starts after the inserts, so the text searched below comes from the listing.
    testing::internal::CaptureStdout();
    auto list = HoroscopeManager::all();
    std::string out = testing::internal::GetCapturedStdout();
    ASSERT_EQ(list.size(), 2u);
    // The null name is read as an empty text, which sorts before "Jó", and the unknown type 9
    // falls back to ZONE.
    EXPECT_EQ(list[0]->name, "");
    EXPECT_EQ(list[0]->timeZoneType, TimeZoneType::ZONE);
    EXPECT_NE(out.find("no name"), std::string::npos);
    EXPECT_NE(out.find("time-zone type 9"), std::string::npos);
}

TEST_F(HoroscopeQueriesTest, RecentListHoldsFiveOpenedFirstNewestFirst) {
    // Seven rows in all, so the list has to be cut to five, and the two opened ones leave three
    // places for rows never opened.
    for (int i = 0; i < 5; ++i) insertRow("never " + std::to_string(i), 0);
    insertRow("older", 0, {}, {}, 1000);
    insertRow("newer", 0, {}, {}, 2000);
    auto recent = HoroscopeManager::getRecentList();
    ASSERT_EQ(recent.size(), 5u);
    EXPECT_EQ(recent[0]->name, "newer");
    EXPECT_EQ(recent[1]->name, "older");
    // rfind() with position 0 tests for a prefix; the order among the unopened rows is left open.
    for (int i = 2; i < 5; ++i) EXPECT_EQ(recent[i]->name.rfind("never", 0), 0u);
}

TEST_F(HoroscopeQueriesTest, RecentListOfASmallLibrary) {
    // With fewer than five rows the list is simply shorter.
    for (int i = 0; i < 3; ++i) insertRow("h" + std::to_string(i), 0);
    EXPECT_EQ(HoroscopeManager::getRecentList().size(), 3u);
}

}  // namespace

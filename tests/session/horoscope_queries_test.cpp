/*
 * Checks how stored horoscopes are read back: the full listing with its filters and order, the
 * lighter entries for the open dialog, and the recent list. Rows are written straight into the
 * database, including ones with absent names, unknown zone types or times far out of range, and
 * then read through the manager. Listings must survive such rows with a warning on standard
 * output, while opening a chart whose own time cannot be read throws. The last part tests the
 * limits of the functions that turn stored seconds into times.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "session/db.h"
#include "base/error.h"
#include "session/horoscope_queries.h"
#include "session/horoscope_manager.h"
#include "base/sqlite.h"
#include "session/core_fixture.h"
#include "models/library_entry.h"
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
        // Read before the tags and patterns are inserted, because each insert changes the last row
        // id.
        auto id = db.lastInsertRowId();
        for (const auto& t : tags) db.run("INSERT INTO tags (horoscope_id, tag) VALUES (?, ?)", id, t);
        for (const auto& p : patterns)
            db.run("INSERT INTO aspect_patterns (horoscope_id, pattern, planets) VALUES (?, ?, 'ABC')", id, p);
        return id;
    }
    // Keeps the order of the list, so one comparison checks both which charts came and how they
    // were sorted.
    static std::vector<std::string> names(const std::vector<RadixHoroscopePtr>& list) {
        std::vector<std::string> out;
        for (const auto& h : list) out.push_back(h->name);
        return out;
    }
};

// Sorting ignores leading spaces and case. "Ábel" and "  ábel" then count as equal, and the birth
// times 200 and 300 decide. O and ó sort as one letter, so "ok" comes before "óra", and ö and ő as
// one letter after them, so "öt" comes before "Őz". Béla has two patterns but must appear once.
TEST_F(HoroscopeQueriesTest, EmptyFiltersListEveryHoroscopeOnceInHungarianOrder) {
    insertRow("Béla", 100, {}, {"stellium", "tkvadrat"});
    insertRow("  ábel", 300);
    insertRow("Ábel", 200);
    insertRow("pál", 0);
    insertRow("Őz", 0);
    insertRow("öt", 0);
    insertRow("óra", 0);
    insertRow("ok", 0);
    const std::vector<std::string> expected = {"Ábel", "  ábel", "Béla", "ok", "óra", "öt", "Őz", "pál"};
    EXPECT_EQ(names(HoroscopeManager::all()), expected);
    // A filter with no values and a filter with an unknown key both leave the list unrestricted.
    EXPECT_EQ(names(HoroscopeManager::all({{"tags", {}}, {"aspectPattern", {}}, {"other", {"x"}}})), expected);
}

// The four names are equal once case and outer spaces are ignored. The times then give 100, 300,
// 300, 500, and the two at 300 follow their ids. The latest is inserted first, so insertion order
// alone would fail.
TEST_F(HoroscopeQueriesTest, EqualNamesSortByBirthTimeThenId) {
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

// Within one filter any value is enough; different filters must all match. Tag "kliens" gives B
// and C, patterns "nagytrigon" or "stellium" give A and B, so together only B is left. The
// apostrophe in "o'brien" checks that a value cannot break the query.
TEST_F(HoroscopeQueriesTest, FiltersByPatternAndTag) {
    insertRow("A", 0, {"család"}, {"stellium", "tkvadrat", "sarkany"});
    insertRow("B", 0, {"kliens", "o'brien"}, {"nagytrigon"});
    insertRow("C", 0, {"család", "kliens"});
    insertRow("D", 0);
    struct Row {
        HoroscopeFilters filters;
        std::vector<std::string> expected;
    };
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

// A listed record has its time, place and tags filled in, but no result: listing does not
// calculate charts.
TEST_F(HoroscopeQueriesTest, ListedRecordsCarryTheirFields) {
    auto id = insertRow("Kati", 641'000'000, {"b", "a"}, {}, {}, "");
    auto list = HoroscopeManager::all();
    ASSERT_EQ(list.size(), 1u);
    const auto& h = *list[0];
    EXPECT_EQ(*h.id, id);
    // The column holds seconds and the constructor takes microseconds. The LL suffix keeps the
    // product, 641,000,000,000,000, out of 32-bit arithmetic.
    EXPECT_EQ(h.dateTime, DateTime::fromMicrosecondsSinceEpoch(641'000'000LL * 1'000'000));
    // The order of the tags is not part of the check.
    EXPECT_THAT(h.tags, testing::UnorderedElementsAre("a", "b"));
    EXPECT_EQ(h.location.city, "Budapest");
    EXPECT_NEAR(h.location.position.latitude, 47 + 29 / 60.0 + 52 / 3600.0, 1e-12);
    EXPECT_EQ(h.location.timezone, "Europe/Budapest");  // empty name: from the coordinates
    EXPECT_FALSE(h.result);

    insertRow("Zoli", 0, {}, {}, {}, "Europe/Vienna");
    auto withZone = HoroscopeManager::all();
    ASSERT_EQ(withZone.size(), 2u);
    // Names decide the order, so Zoli follows Kati and is found at index 1.
    EXPECT_EQ(withZone[1]->location.timezone, "Europe/Vienna");  // a stored name is kept
}

// A null name is read as an empty one and sorts first, and the unknown zone type 9 falls back to
// ZONE. Each of the two leaves its own warning.
TEST_F(HoroscopeQueriesTest, BadRowsStillListWithAWarning) {
    {
        // The braces end this handle before insertRow opens its own.
        auto db = DB::open("horoscopes.db");
        db.run("INSERT INTO horoscopes (name, date_time, time_zone_type) VALUES (NULL, 0, 9)");
    }
    insertRow("Jó", 0);
    testing::internal::CaptureStdout();
    auto list = HoroscopeManager::all();
    std::string out = testing::internal::GetCapturedStdout();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0]->name, "");
    EXPECT_EQ(list[0]->timeZoneType, TimeZoneType::ZONE);
    EXPECT_NE(out.find("no name"), std::string::npos);
    EXPECT_NE(out.find("time-zone type 9"), std::string::npos);
}

// Times another program wrote beyond the years the program reads: the
// horoscope does not open (a message says why), the listings keep it at the
// nearest year they read with a warning, and a life event or a time of the
// row's history is left out of the opened horoscope.
TEST_F(HoroscopeQueriesTest, StoredTimesBeyondTheYearsReadFailTheirHoroscopeAndTheListingsSurvive) {
    // The seconds are a double because one case, 1e30, does not fit in 64 bits.
    struct Case {
        const char* what;
        double seconds;
        int nearestYear;
    };
    // The first value is about 9.47e12 seconds. Times too late are listed at year 100000 and times
    // too early at -100000. For the life event, 1e30 is replaced by the largest 64-bit integer,
    // since converting a double beyond that range is undefined.
    const Case cases[] = {
        {"year 300,000", 300000.0 * 365.2425 * 86400.0, 100000},
        {"-1e18 seconds", -1e18, -100000},
        {"over 64 bits", 1e30, 100000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        {
            auto db = DB::open("horoscopes.db");
            // Removes the rows of the previous case, which would otherwise appear in the lists
            // compared below.
            db.exec("DELETE FROM horoscopes; DELETE FROM life_events;");
        }
        // The opening times 1000 and 2000 make the recent list run opposite to the list by name:
        // Messzi comes first there, and Jó in the other.
        const auto good = insertRow("Jó", 642090600, {}, {}, 1000);
        const auto bad = insertRow("Messzi", 0, {}, {}, 2000);
        {
            auto db = DB::open("horoscopes.db");
            db.run("UPDATE horoscopes SET date_time = ? WHERE id = ?", c.seconds, bad);
            // The good one: an event and its history beyond the years read
            // (whole seconds, as the column holds them).
            const std::int64_t eventSeconds = c.seconds > 9e18 ? std::numeric_limits<std::int64_t>::max()
                                                               : static_cast<std::int64_t>(c.seconds);
            db.run("UPDATE horoscopes SET created_on = ? WHERE id = ?", static_cast<std::int64_t>(-1e18), good);
            // One event beyond the range and one at 1,000,000,000 seconds, in 2001, so the opened
            // chart must keep the second and set the first aside.
            db.run("INSERT INTO life_events (horoscope_id, event, analogies, priority, determining, approaching, "
                   "datetime) VALUES (?, 'messzi', '7', 1, '', 0, ?), (?, 'közeli', '7', 1, '', 0, 1000000000)",
                   good, eventSeconds, good);
        }
        // Caught by hand because the message is checked as well as the type: it must name the
        // chart and the limit, whose thousands may be separated by a comma or a space.
        try {
            RadixHoroscope::open(static_cast<int>(bad));
            ADD_FAILURE() << "opened";
        } catch (const AppError& e) {
            const std::string m = e.what();
            EXPECT_NE(m.find("Messzi"), std::string::npos) << m;
            EXPECT_TRUE(m.find("100,000") != std::string::npos || m.find("100 000") != std::string::npos) << m;
        }
        testing::internal::CaptureStdout();
        const auto list = HoroscopeManager::all();
        const auto recent = HoroscopeManager::getRecentList();
        const std::string out = testing::internal::GetCapturedStdout();
        ASSERT_EQ(names(list), (std::vector<std::string>{"Jó", "Messzi"}));
        EXPECT_EQ(list[1]->dateTime.year, c.nearestYear);
        ASSERT_EQ(names(recent), (std::vector<std::string>{"Messzi", "Jó"}));
        EXPECT_EQ(recent[0]->dateTime.year, c.nearestYear);
        EXPECT_NE(out.find("horoscope " + std::to_string(bad)), std::string::npos) << out;

        // The capture only keeps the warnings out of the test output; its text is not used.
        testing::internal::CaptureStdout();
        const auto opened = RadixHoroscope::open(static_cast<int>(good));
        testing::internal::GetCapturedStdout();
        ASSERT_EQ(opened->lifeEvents.size(), 1u);
        EXPECT_EQ(opened->lifeEvents[0].name, "közeli");
        ASSERT_EQ(opened->unreadLifeEvents.size(), 1u);
        // The unreadable creation time is left empty, while the readable opening time of the same
        // row is kept.
        EXPECT_FALSE(opened->created.has_value());
        EXPECT_TRUE(opened->lastOpened.has_value());
    }
}

// The open dialog's entries are the full records' rows in their order, with
// what the dialog reads of them: also rows another program wrote (no name,
// a text that is not UTF-8, a time beyond the years read, coordinates west
// and south or missing, ids far apart), filtered or not.
TEST_F(HoroscopeQueriesTest, TheEntriesAreTheFullRecordsRowsInTheirOrder) {
    insertRow("Béla", 100, {"kliens", "család"}, {"stellium"});
    insertRow("  ábel", 300, {"b", "a", "c"});
    insertRow("Ábel", 200, {}, {"nagytrigon"});
    {
        auto db = DB::open("horoscopes.db");
        // The first row has a chosen high id, a time of 1e30 and negative coordinates; the second
        // leaves its id to SQLite and has no name, a city with a byte that is not UTF-8, and a
        // degree of 0 whose sign shows only in the minutes or seconds.
        db.exec("INSERT INTO horoscopes (id, name, date_time, city, country, long_deg, long_min, long_sec, lat_deg,"
                " lat_min, lat_sec) VALUES (1000000, 'Messzi', 1e30, NULL, NULL, -73, -59, -10, -40, -30, 0),"
                " (NULL, NULL, -5, CAST(X'4275FF' AS TEXT), 'HU', 0, -7, -40, 0, 0, -5)");
        db.exec("INSERT INTO tags (horoscope_id, tag) VALUES (1000000, 'messzi'), (1000000, 'a')");
    }
    // The count is stated separately, so two empty lists cannot pass as equal by mistake. Tags "a"
    // or "messzi", for example, match "  ábel" and Messzi, which makes 2.
    struct Case {
        HoroscopeFilters filters;
        std::size_t count;
    };
    const std::vector<Case> cases = {
        {{}, 5},
        {{{"tags", {"a", "messzi"}}}, 2},
        {{{"aspectPattern", {"stellium", "nagytrigon"}}}, 2},
        {{{"tags", {"kliens"}}, {"aspectPattern", {"stellium"}}}, 1},
        {{{"tags", {"nincs ilyen"}}}, 0},
    };
    for (const auto& c : cases) {
        testing::internal::CaptureStdout();
        const auto full = HoroscopeManager::all(c.filters);
        testing::internal::GetCapturedStdout();
        testing::internal::CaptureStdout();
        const auto entries = HoroscopeManager::entries(c.filters);
        const std::string out = testing::internal::GetCapturedStdout();
        ASSERT_EQ(full.size(), c.count);
        ASSERT_EQ(entries.size(), full.size());
        // Each full record is reduced to an entry and compared with the one at the same index, so
        // content and order are checked together.
        for (std::size_t i = 0; i < full.size(); ++i) EXPECT_EQ(*entries[i], LibraryEntry::of(*full[i])) << i;
        // Only the unfiltered list has all five rows at known places: the nameless one first and
        // Messzi last.
        if (c.filters.empty()) {
            EXPECT_EQ(entries[0]->name, "");
            // The byte FF cannot occur in UTF-8 and is read as the replacement character U+FFFD,
            // whose three bytes are written out here.
            EXPECT_EQ(entries[0]->city, "Bu\xEF\xBF\xBD");
            EXPECT_EQ(entries[4]->dateTime().year, 100000);
            // The tags come back as "a", "messzi", though "messzi" was inserted first.
            EXPECT_EQ(entries[4]->tags, (std::vector<std::string>{"a", "messzi"}));
            EXPECT_NE(out.find("no name"), std::string::npos) << out;
            EXPECT_NE(out.find("horoscope 1000000"), std::string::npos) << out;
        }
    }
}

// Both ends of the range are accepted and lead to the years -100000 and 100000; values past them
// throw. In between, -1.5e9 seconds is about 47.5 years before 1970, which falls in 1922.
TEST(HoroscopeRows, TheReadersOfStoredSecondsTakeTheWholeRangeAndRefuseTheRest) {
    EXPECT_EQ(HoroscopeRows::readingFromSeconds(HoroscopeRows::MIN_SECONDS).year, -100000);
    EXPECT_EQ(HoroscopeRows::readingFromSeconds(HoroscopeRows::MAX_SECONDS).year, 100000);
    EXPECT_EQ(HoroscopeRows::readingFromSeconds(-1.5e9).year, 1922);
    // NaN compares false with everything, so a plain test for too small or too large would let it
    // through; it and both infinities must be refused as well.
    for (double seconds : {HoroscopeRows::MAX_SECONDS + 2.0, HoroscopeRows::MIN_SECONDS - 1.0, -1e18, 1e300,
                           std::nan(""), HUGE_VAL, -HUGE_VAL}) {
        EXPECT_THROW(HoroscopeRows::readingFromSeconds(seconds), AppError) << seconds;
    }
    // The extremes of 64 bits would overflow if scaled to microseconds, so they must be refused
    // and not wrapped into a plausible date.
    for (std::int64_t seconds : {std::numeric_limits<std::int64_t>::max(), std::numeric_limits<std::int64_t>::min(),
                                 HoroscopeRows::MAX_SECONDS + 1}) {
        EXPECT_THROW(HoroscopeRows::instantFromSeconds(seconds), AppError) << seconds;
    }
    EXPECT_NO_THROW(HoroscopeRows::instantFromSeconds(HoroscopeRows::MIN_SECONDS));
}

// The opened charts come first, newest first, and charts never opened fill the list up to five.
// The opened ones are inserted last, so a list in insertion order would fail.
TEST_F(HoroscopeQueriesTest, RecentListHoldsFiveOpenedFirstNewestFirst) {
    for (int i = 0; i < 5; ++i) insertRow("never " + std::to_string(i), 0);
    insertRow("older", 0, {}, {}, 1000);
    insertRow("newer", 0, {}, {}, 2000);
    auto recent = HoroscopeManager::getRecentList();
    ASSERT_EQ(recent.size(), 5u);
    EXPECT_EQ(recent[0]->name, "newer");
    EXPECT_EQ(recent[1]->name, "older");
    // A result of 0 from rfind with start 0 means that the name begins with "never".
    for (int i = 2; i < 5; ++i) EXPECT_EQ(recent[i]->name.rfind("never", 0), 0u);
}

// With fewer than five charts stored, the list holds just those that exist.
TEST_F(HoroscopeQueriesTest, RecentListOfASmallLibrary) {
    for (int i = 0; i < 3; ++i) insertRow("h" + std::to_string(i), 0);
    EXPECT_EQ(HoroscopeManager::getRecentList().size(), 3u);
}

}  // namespace

/*
 * Checks PrimaryCorrection's search for birth times that fit a set of life events. The fixture
 * holds one place, birth moment and event list, and its run helper passes them to the search with
 * a chosen mode and thread count. Results are compared between thread counts, with single moments
 * evaluated by getDirections, and with recordings on disk. Comparisons of moments and items are
 * mostly exact, so a change in the order of floating-point additions can break them even where the
 * astronomy is unchanged.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <fstream>
#include <iomanip>
#include <string>
#include <thread>

#include "calc/calc.h"
#include "calc/ephemeris.h"
#include "calc/ephemeris_fixture.h"
#include "calc/primary_correction.h"

using namespace nb;

namespace {

constexpr double kLat = 47.4979, kLon = 19.0402;  // Budapest
using Mode = PrimaryCorrectionSearchMode;

// The hour is fixed at 10.0 and the place at Budapest, so events differ just in date, priority,
// analogies, determined planets and activity.
LifeEventInput event(int priority, int year, int month, int day, std::vector<int> analogies,
                     std::vector<Planet> determines = {}, bool active = true) {
    LifeEventInput e;
    e.isActive = active;
    e.priority = priority;
    e.julianDay = Ephemeris::julDay(year, month, day, 10.0);
    e.latitude = kLat;
    e.longitude = kLon;
    e.analogies = std::move(analogies);
    e.determines = std::move(determines);
    return e;
}

class BirthTimeSearch : public test_support::EphemerisTest {
protected:
    // A progress callback is passed even when no vector is given; it then discards the values. The
    // vector is filled without a lock, and the one test that supplies it searches on a single
    // thread.
    std::optional<PrimaryCorrectionSearchResult> run(const std::vector<LifeEventInput>& events, Mode mode,
                                                     double jd, unsigned threads,
                                                     std::vector<double>* progress = nullptr) {
        SearchControl control;
        control.threads = threads;
        return PrimaryCorrection::search(
            place, 'P', events, mode, [&](double v) { if (progress) progress->push_back(v); }, jd, control);
    }
    GeoPosition place{kLon, kLat};
    double birth = Ephemeris::julDay(1975, 3, 8, 6.25);
    // Two of the four events have priority 1. The tests that expect a priority1Count or
    // priority1Valid of 2 depend on this, so adding or removing such an event means changing them
    // too.
    std::vector<LifeEventInput> events{
        event(1, 1994, 6, 2, {7}, {Planet::VENUS}), event(1, 2001, 9, 14, {4, 10}),
        event(2, 1999, 2, 20, {5}), event(3, 2010, 11, 3, {6, 12}, {Planet::SATURN})};
};

}  // namespace

// The window reaches 1/48 day, or 30 minutes, to each side in one-second steps. That gives 1800
// steps backward and 1801 moments forward, because the centre belongs to the forward list. The
// sizes may be off by one, as rounding in the running sum decides whether the last step still
// fits.
TEST_F(BirthTimeSearch, WindowIsTheSerialRunningSum) {
    auto w = PrimaryCorrection::window(Mode::all, birth);
    EXPECT_EQ(w.forward.front(), birth);
    EXPECT_NEAR(w.forward.size(), 1801u, 1);
    EXPECT_NEAR(w.backward.size(), 1800u, 1);
    double t = birth;
    // The expected times are added up step by step. Computing birth + i / 86400.0 instead would
    // round differently and fail the exact comparison.
    for (std::size_t i = 1; i < w.forward.size(); ++i) {
        t += 1.0 / 86400.0;
        ASSERT_EQ(w.forward[i], t);  // bit for bit
    }
    EXPECT_LE(w.forward.back(), birth + 1.0 / 48);
    EXPECT_GE(w.backward.back(), birth - 1.0 / 48);

    // A whole day: the universal-time day of the moment, midnight to midnight.
    auto day = PrimaryCorrection::window(Mode::fullDay, Ephemeris::julDay(1975, 3, 8, 23.9));
    EXPECT_EQ(day.centre, Ephemeris::julDay(1975, 3, 8, 12.0));
    EXPECT_GE(day.backward.back(), Ephemeris::julDay(1975, 3, 8, 0.0) - 1e-9);
    EXPECT_LE(day.forward.back(), Ephemeris::julDay(1975, 3, 9, 0.0) + 1e-9);
    // Both 23.9 h and 0.1 h on 8 March lead to the same centre, noon of that day. The centre
    // therefore depends on the date and not on the distance to the nearest noon.
    auto early = PrimaryCorrection::window(Mode::fullDay, Ephemeris::julDay(1975, 3, 8, 0.1));
    EXPECT_EQ(early.centre, day.centre);
}

TEST_F(BirthTimeSearch, ParallelAndSerialSearchesAgreeItemForItem) {
    std::vector<double> progress;
    auto serial = run(events, Mode::all, birth, 1, &progress);
    auto parallel = run(events, Mode::all, birth, 8);
    ASSERT_TRUE(serial && parallel);
    EXPECT_FALSE(serial->items.empty());
    EXPECT_EQ(*serial, *parallel);
    EXPECT_EQ(serial->julianDay, birth);
    // Ascending time, each one qualifying.
    for (std::size_t i = 0; i < serial->items.size(); ++i) {
        const auto& item = serial->items[i];
        EXPECT_FALSE(item.directions.empty());
        EXPECT_EQ(item.priority1Count, 2);
        EXPECT_LE(item.priority1Valid, item.priority1Count);
        // Strictly greater, so a moment found by both scan sides or by two threads may not appear
        // twice.
        if (i > 0) {
            EXPECT_GT(item.julianDay, serial->items[i - 1].julianDay);
        }
    }
    ASSERT_FALSE(progress.empty());
    for (std::size_t i = 1; i < progress.size(); ++i) ASSERT_GE(progress[i], progress[i - 1]);
    EXPECT_NEAR(progress.back(), 1.0, 1e-3);
}

TEST_F(BirthTimeSearch, FullDayParallelAndSerialAgree) {
    // One first-priority event keeps the day cheap: most moments are
    // rejected by it before any solar return.
    std::vector<LifeEventInput> one{event(1, 1994, 6, 2, {7}, {Planet::VENUS})};
    // 0.3 day is 7.2 hours, which moves 06:15 to 13:27 on the same date. The moment thus differs
    // from the noon centre, and the check of the result's julianDay can tell the two apart.
    const double moment = birth + 0.3;
    auto serial = run(one, Mode::fullDay, moment, 1);
    auto parallel = run(one, Mode::fullDay, moment, 0);
    ASSERT_TRUE(serial && parallel);
    EXPECT_EQ(*serial, *parallel);
    EXPECT_EQ(serial->julianDay, moment);  // the moment asked about, not the centre
    // Julian days begin at noon, so a whole number is a noon. Here 13:27 is about N + 0.06; adding
    // 0.5 and rounding down gives N, the noon of the same civil day, also for morning moments.
    const double centre = std::floor(moment + 0.5);
    for (const auto& item : serial->items) {
        EXPECT_GE(item.julianDay, centre - 0.5 - 1e-9);
        EXPECT_LE(item.julianDay, centre + 0.5 + 1e-9);
    }
    EXPECT_FALSE(serial->items.empty());
}

TEST_F(BirthTimeSearch, SignatureChangesAreReportedOnce) {
    auto r = run(events, Mode::all, birth, 0);
    ASSERT_TRUE(r);
    // Neighbouring reported moments of one scan side differ in signature,
    // and every reported moment's predecessor (a second before, or after on
    // the backward side) has another signature.
    for (const auto& item : r->items) {
        // The scan runs outward from the birth time, so the predecessor lies one second nearer to
        // it: later for a backward item, earlier for a forward one. The birth moment itself has no
        // predecessor and is skipped.
        const bool backward = item.julianDay < birth;
        const double neighbour = item.julianDay + (backward ? 1.0 : -1.0) / 86400.0;
        if (item.julianDay == birth) continue;
        auto before = PrimaryCorrection::getDirections(place, 'P', events, Mode::all, neighbour);
        // Twelve digits leave five decimals of a Julian day, about 0.86 seconds, enough to tell
        // neighbouring moments apart in the failure text.
        EXPECT_NE(before.directions, item.directions) << std::setprecision(12) << item.julianDay;
    }
}

TEST_F(BirthTimeSearch, NoActiveEventsGiveNoItemsAndInactiveOnesChangeNothing) {
    std::vector<LifeEventInput> inactive = events;
    for (auto& e : inactive) e.isActive = false;
    auto none = run(inactive, Mode::all, birth, 0);
    // A search without active events still succeeds; it returns a result with an empty list,
    // unlike a cancelled search, which returns no result.
    ASSERT_TRUE(none);
    EXPECT_TRUE(none->items.empty());

    std::vector<LifeEventInput> withInactive = events;
    // Adds one inactive event for each priority from 1 to 3, in 1991, 1992 and 1993. Full equality
    // of the results means that they may not enter the priority counts either.
    for (int p = 1; p <= 3; ++p) withInactive.push_back(event(p, 1990 + p, 3, 3, {1, 2, 3}, {Planet::SUN}, false));
    auto a = run(events, Mode::all, birth, 0);
    auto b = run(withInactive, Mode::all, birth, 0);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(*a, *b);
}

TEST_F(BirthTimeSearch, AcceptedOnlyItemsHaveEveryFirstPriorityEventFitting) {
    auto accepted = run(events, Mode::acceptedOnly, birth, 0);
    ASSERT_TRUE(accepted);
    EXPECT_FALSE(accepted->items.empty());
    for (const auto& item : accepted->items) {
        EXPECT_TRUE(item.allPriority1Valid);
        EXPECT_EQ(item.priority1Valid, 2);
    }
    // A moment of the plain search whose first-priority events all fit is
    // reported by the accepted-only search too: its predecessor there has
    // the same signature or none.
    auto all = run(events, Mode::all, birth, 0);
    for (const auto& item : all->items) {
        if (!item.allPriority1Valid) continue;
        // The lookup compares whole items, so the accepted-only search must report the same moment
        // with the same directions and counts, not merely a moment close by.
        EXPECT_NE(std::find(accepted->items.begin(), accepted->items.end(), item), accepted->items.end())
            << std::setprecision(12) << item.julianDay;
    }
}

TEST_F(BirthTimeSearch, TheCentreIsReportedWhenItQualifies) {
    // Find a qualifying moment near the birth time and search around it.
    double centre = 0;
    // Samples the half hour after birth every 7 seconds and stops at the first fit. Zero means
    // nothing found yet, which cannot clash with a Julian day of 1975.
    for (int s = 0; s < 1800 && centre == 0; s += 7) {
        auto item = PrimaryCorrection::getDirections(place, 'P', events, Mode::all, birth + s / 86400.0);
        if (!item.directions.empty() && item.priority1Count == 2) centre = item.julianDay;
    }
    ASSERT_NE(centre, 0);
    auto r = run(events, Mode::all, centre, 0);
    ASSERT_TRUE(r);
    bool found = false;
    // Exact comparison works because the window's first forward moment is the given centre itself,
    // with nothing added.
    for (const auto& item : r->items) found = found || item.julianDay == centre;
    EXPECT_TRUE(found);
}

TEST_F(BirthTimeSearch, WithoutFirstPriorityEventsEveryChangeIsReported) {
    std::vector<LifeEventInput> lower{event(2, 1999, 2, 20, {5}), event(3, 2010, 11, 3, {6, 12})};
    auto r = run(lower, Mode::all, birth, 0);
    ASSERT_TRUE(r);
    for (const auto& item : r->items) {
        EXPECT_EQ(item.priority1Count, 0);
        EXPECT_TRUE(item.allPriority1Valid);  // 0 of 0
        EXPECT_FALSE(item.directions.empty());
    }
}

TEST_F(BirthTimeSearch, CancellingStopsPromptlyAndLeavesThisThreadsChartsAlone) {
    RadixOptions options;
    const auto before = Calc::radix(place, 'P', birth, options);
    std::atomic<bool> cancel{false};
    // Starts out holding a value, so that an empty optional after the join proves the search
    // returned without a result.
    std::optional<PrimaryCorrectionSearchResult> result{PrimaryCorrectionSearchResult{}};
    std::chrono::steady_clock::time_point stopped;
    std::thread searcher([&] {
        SearchControl control;
        control.cancel = &cancel;
        control.threads = 2;  // little load of its own beside the other tests
        result = PrimaryCorrection::search(place, 'P', events, Mode::fullDay, nullptr, birth, control);
        // Taken before the library is closed, so the measured delay covers the search's stop and
        // not the clean-up. The join makes this value and the result readable on the test's
        // thread.
        stopped = std::chrono::steady_clock::now();
        Ephemeris::close();
    });
    // Lets the search get under way before it is cancelled; a whole day of one-second moments is
    // far more work than the shorter windows.
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    auto asked = std::chrono::steady_clock::now();
    cancel = true;
    searcher.join();
    EXPECT_FALSE(result.has_value());
    const double waited = std::chrono::duration<double, std::milli>(stopped - asked).count();
    EXPECT_LT(waited, 100.0);
    const auto after = Calc::radix(place, 'P', birth, options);
    ASSERT_EQ(before->planets.size(), after->planets.size());
    for (std::size_t i = 0; i < before->planets.size(); ++i)
        EXPECT_EQ(before->planets[i]->longitude, after->planets[i]->longitude);
    for (std::size_t i = 0; i < 12; ++i) EXPECT_EQ(before->houses[i].longitude, after->houses[i].longitude);
}

// The items of three searches as the engine gave them when each moment was
// evaluated in full (recorded in tests/data/calc): the same, item for item,
// on any number of threads.
TEST_F(BirthTimeSearch, ItemsAreTheRecordedOnesOnAnyNumberOfThreads) {
    struct Case {
        const char* file;
        Mode mode;
        double jd;
        std::vector<LifeEventInput> events;
        std::vector<unsigned> threads;
    };
    // The fullDay recording belongs to the single-event list and the moment birth + 0.3, as in the
    // full-day comparison above. Changing the shared birth time or events invalidates the recorded
    // files.
    const std::vector<Case> cases{
        {"search-all.json", Mode::all, birth, events, {1, 3, 8}},
        {"search-acceptedOnly.json", Mode::acceptedOnly, birth, events, {1, 8}},
        {"search-fullDay.json", Mode::fullDay, birth + 0.3, {event(1, 1994, 6, 2, {7}, {Planet::VENUS})}, {8}},
    };
    for (const auto& c : cases) {
        std::ifstream in(std::string(NEMBRASKY_TEST_DATA_DIR) + "/calc/" + c.file);
        ASSERT_TRUE(in) << c.file;
        const auto recorded = PrimaryCorrectionSearchResult::fromMap(Json::parse(in));
        // An empty recording would let an empty search result pass as a match.
        ASSERT_FALSE(recorded.items.empty()) << c.file;
        for (unsigned threads : c.threads) {
            SCOPED_TRACE(std::string(c.file) + " on " + std::to_string(threads) + " threads");
            const auto r = run(c.events, c.mode, c.jd, threads);
            ASSERT_TRUE(r);
            // Compared exactly, so the recorded number needs enough digits to give back the same
            // double when parsed.
            EXPECT_EQ(r->julianDay, recorded.julianDay);
            ASSERT_EQ(r->items.size(), recorded.items.size());
            for (std::size_t i = 0; i < r->items.size(); ++i)
                ASSERT_EQ(r->items[i], recorded.items[i]) << i << ": " << r->items[i].toMap().dump();
        }
    }
}

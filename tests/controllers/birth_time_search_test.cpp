// The birth-time search of the workbench without its widgets: the trial
// time, a search on its worker with the user-interface thread free, stop,
// replace and failure, and picking a candidate through every time-zone rule.
#include "controllers/birth_time_search.h"

#include <gtest/gtest.h>

#include <glib.h>

#include <algorithm>
#include <chrono>

#include "calc/calc.h"
#include "calc/primary_correction.h"
#include "controllers/rectification_fixture.h"
#include "models/app.h"
#include "extensions/number.h"

namespace nb {
namespace {

using test_support::lifeEvent;
using test_support::pumpMainLoop;
using Clock = std::chrono::steady_clock;

// Runs the loop until the condition holds or the time is up.
bool loopUntil(const std::function<bool()>& done, std::chrono::seconds limit = std::chrono::seconds(180)) {
    // A steady clock keeps the limit right even if the system time is changed during the wait.
    const auto end = Clock::now() + limit;
    while (!done()) {
        // Giving up with false lets the calling assertion fail, where a lost result would
        // otherwise hang the test.
        if (Clock::now() > end) return false;
        // FALSE makes the call return at once when no event is waiting, so the condition and the
        // time limit are still checked on a quiet loop.
        g_main_context_iteration(nullptr, FALSE);
        // Half a millisecond of rest leaves the processor to the worker and is still short beside
        // the 5 ms heartbeat used below.
        g_usleep(500);
    }
    return true;
}

// Records what a search reports: progress values in order of arrival, and a plain count of the
// other updates.
class BirthTimeSearchTest : public test_support::RectificationTest {
protected:
    std::vector<double> progress;
    int states = 0;
    std::unique_ptr<BirthTimeSearch> search;

    void makeSearch() {
        // The callback reads the progress through the member search, which is set only once
        // make_unique has returned. It therefore counts on no progress update arriving from within
        // the constructor.
        search = std::make_unique<BirthTimeSearch>([this](BirthTimeSearch::Update u) {
            if (u == BirthTimeSearch::Update::progress) progress.push_back(search->progress());
            else ++states;
        });
        search->threads = 2;
    }
    void TearDown() override {
        // The search goes first, which ends its worker while the horoscope and the rest of the
        // base fixture still exist.
        search.reset();
        RectificationTest::TearDown();
    }
};

TEST_F(BirthTimeSearchTest, TheTrialTimeStartsAtTheBirthAndCarriesIntoTheDate) {
    auto h = openedWithEvents();
    // One second before midnight, so a small step already crosses into the next day. It is set
    // before the search is made, as the trial time is taken from the birth then.
    h->dateTime = DateTime::utc(1975, 3, 8, 23, 59, 59);
    makeSearch();
    EXPECT_EQ(search->searchDateTime(), h->dateTime);
    // Hour 24 is accepted and means hour 0 of the following day, with minute and second kept.
    search->setTimePart(TimePart::hour, 24);
    EXPECT_EQ(search->searchDateTime(), DateTime::utc(1975, 3, 9, 0, 59, 59));
    // A full 60 seconds carries upwards through minute and hour: 0:59:59 becomes 1:00:00.
    search->setTimePart(TimePart::second, 60);
    EXPECT_EQ(search->searchDateTime(), DateTime::utc(1975, 3, 9, 1, 0, 0));
    // Below zero it borrows in the same way: minute -1 of 1:00:00 is 0:59:00.
    search->setTimePart(TimePart::minute, -1);
    EXPECT_EQ(search->searchDateTime(), DateTime::utc(1975, 3, 9, 0, 59, 0));
    search->setTimePart(TimePart::hour, 99.7);
    EXPECT_EQ(search->searchDateTime().hour, 0) << "held at 24, carried to 0 of the next day";
    EXPECT_EQ(search->searchDateTime().day, 10);
    EXPECT_EQ(h->dateTime, DateTime::utc(1975, 3, 8, 23, 59, 59)) << "the birth time is not touched";
}

TEST_F(BirthTimeSearchTest, ASearchRisesToOneAndDeliversExactlyOneResultWhileTheLoopKeepsTurning) {
    auto h = openedWithEvents();
    // The reference chart, calculated while no worker is running.
    const auto before = Calc::radixFromHoroscope(*h);
    makeSearch();

    // A heartbeat on the user-interface thread's loop.
    struct Beat {
        Clock::time_point last = Clock::now();
        // The longest gap between two beats, which is the longest time the loop was held up.
        double longestMs = 0;
        int beats = 0;
    } beat;
    // The timer runs on the same loop the search reports to, so anything that blocks this thread
    // shows as a long gap. It holds a pointer to the local beat and has to be removed before that
    // goes out of scope.
    const guint source = g_timeout_add(
        5,
        [](gpointer data) -> gboolean {
            auto* b = static_cast<Beat*>(data);
            const auto now = Clock::now();
            b->longestMs = std::max(b->longestMs, std::chrono::duration<double, std::milli>(now - b->last).count());
            b->last = now;
            ++b->beats;
            return G_SOURCE_CONTINUE;
        },
        &beat);

    int results = 0;
    std::shared_ptr<PrimaryCorrectionSearchResult> seen;
    search->start(h->lifeEvents);
    EXPECT_TRUE(search->isSearching());
    EXPECT_TRUE(search->hasWorker());
    bool chartsEqual = true;
    int chartsDuring = 0;
    ASSERT_TRUE(loopUntil([&] {
        // A delivery is recognised by the result pointer changing; a change to null is remembered
        // but not counted.
        if (h->searchResult != seen) {
            seen = h->searchResult;
            if (seen) ++results;
        }
        // The user-interface thread calculates charts meanwhile: at once,
        // then as the search goes on.
        if (search->isSearching() && chartsDuring < 5 &&
            (chartsDuring == 0 || search->progress() > 0.2 * chartsDuring)) {
            // At most five charts are made: one at once, then one each time the progress has
            // passed 0.2, 0.4, 0.6 and 0.8.
            const auto during = Calc::radixFromHoroscope(*h);
            ++chartsDuring;
            // Compared exactly and without a tolerance, because the search must not alter a
            // calculation on this thread even in the last digit.
            for (std::size_t i = 0; i < during->planets.size(); ++i)
                chartsEqual = chartsEqual && during->planets[i]->longitude == before->planets[i]->longitude &&
                              during->planets[i]->speed == before->planets[i]->speed;
            for (std::size_t i = 0; i < during->houses.size(); ++i)
                chartsEqual = chartsEqual && during->houses[i].longitude == before->houses[i].longitude;
            chartsEqual = chartsEqual && during->aspects.size() == before->aspects.size();
        }
        return !search->isSearching();
    }));
    g_source_remove(source);
    // Keeps the loop turning after the end so that a second, late result would still arrive and be
    // counted below.
    test_support::runMainLoopFor(200);
    if (h->searchResult != seen) ++results;

    EXPECT_EQ(results, 1);
    ASSERT_TRUE(h->searchResult);
    EXPECT_FALSE(h->searchResult->items.empty());
    EXPECT_FALSE(search->hasWorker()) << "no worker stays after its search";
    EXPECT_TRUE(search->error().empty()) << search->error();
    ASSERT_FALSE(progress.empty());
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    // The last reported value is exactly the full 1, while progress() itself drops back to 0 once
    // the search is idle.
    EXPECT_DOUBLE_EQ(progress.back(), 1.0);
    EXPECT_EQ(search->progress(), 0) << "idle again";
    EXPECT_GT(chartsDuring, 0);
    EXPECT_TRUE(chartsEqual) << "charts of the user-interface thread are those of before the search";
    // However fast the search, the heartbeat kept beating through it.
    EXPECT_GE(beat.beats, 3);
    EXPECT_LT(beat.longestMs, 500.0) << "the loop was never held up";

    // The same result as the search on this thread.
    auto direct = PrimaryCorrection::search(*h, h->lifeEvents, PrimaryCorrectionSearchMode::all, nullptr,
                                            BirthTimePick::julianDayOf(h->dateTime, *h));
    ASSERT_TRUE(direct);
    // Compares the contents of the two results, not the pointers, so splitting the work over
    // threads must not change the outcome.
    EXPECT_EQ(*h->searchResult, *direct);
}

TEST_F(BirthTimeSearchTest, PickingSetsTheBirthTimeAndMarksModifiedRestoreBringsTheOriginalBack) {
    auto h = openedWithEvents();
    const DateTime original = h->dateTime;
    makeSearch();
    search->start(h->lifeEvents);
    ASSERT_TRUE(loopUntil([&] { return !search->isSearching(); }));
    ASSERT_TRUE(h->searchResult);
    ASSERT_GE(h->searchResult->items.size(), 2u);
    // A copy, so the checks after the pick do not depend on the list it came from.
    const auto item = h->searchResult->items.front();

    search->pick(item);
    pumpMainLoop();
    EXPECT_TRUE(h->isModified);
    // Both sides are whole seconds. A birth time cannot hold the fraction of the candidate's
    // Julian day, which is why the next check allows half a second, 0.5 / 86400 of a day.
    EXPECT_EQ(BirthTimePick::instantOf(h->dateTime, *h), BirthTimePick::secondsOf(item.julianDay));
    EXPECT_NEAR(h->result->julianDay, item.julianDay, 0.5 / 86400) << "recalculated at the candidate";
    // The picked item was the first, so its index in the candidate list is 0.
    EXPECT_EQ(search->birthCandidate(), 0);
    EXPECT_TRUE(h->searchResult) << "the candidates stay";

    search->restore();
    pumpMainLoop();
    EXPECT_EQ(h->dateTime, original);
    EXPECT_TRUE(h->isModified) << "the modified flag is left as it was";
    // The tolerance of 1e-9 day is under a tenth of a millisecond, so this is the original time
    // and not merely a near candidate.
    EXPECT_NEAR(h->result->julianDay, BirthTimePick::julianDayOf(original, *h), 1e-9);
    EXPECT_TRUE(h->searchResult);
}

TEST_F(BirthTimeSearchTest, APickRoundTripsToTheSecondUnderEveryTimeZoneRule) {
    auto h = openedWithEvents();
    struct Case {
        TimeZoneType rule;
        // In seconds: 5400 is an hour and a half and -10800 is three hours. Only the manual rule
        // is given a value other than zero here.
        int offset;
        // 1 selects the Gregorian calendar and 0 the Julian one.
        int calendar;
        DateTime instant;  // universal time
    };
    // Several instants lie near midnight or the end of the year, so the local reading falls on
    // another date and the way back has to undo that too.
    const std::vector<Case> cases = {
        {TimeZoneType::ZONE, 0, 1, DateTime::utc(1975, 3, 8, 7, 15, 42)},
        {TimeZoneType::ZONE, 0, 1, DateTime::utc(1990, 7, 1, 23, 30, 5)},  // summer time, next local day
        {TimeZoneType::ZONE, 0, 1, DateTime::utc(1880, 6, 1, 12, 0, 1)},   // local mean time
        {TimeZoneType::LMT, 0, 1, DateTime::utc(1975, 3, 8, 7, 15, 42)},
        {TimeZoneType::LMT, 0, 1, DateTime::utc(1975, 12, 31, 23, 10, 0)},  // into the next year
        {TimeZoneType::LAT, 0, 1, DateTime::utc(1975, 11, 3, 7, 0, 17)},
        {TimeZoneType::MANUAL, 5400, 1, DateTime::utc(1975, 3, 8, 23, 15, 42)},
        {TimeZoneType::MANUAL, -10800, 1, DateTime::utc(1975, 3, 8, 1, 0, 0)},
        {TimeZoneType::GMT, 0, 1, DateTime::utc(1975, 3, 8, 7, 15, 42)},
        {TimeZoneType::LMT, 0, 0, DateTime::utc(1500, 3, 10, 23, 0, 0)},  // a Julian-calendar horoscope
    };
    for (const auto& c : cases) {
        // All three fields are set on every turn, since the cases share one horoscope and would
        // otherwise inherit values from the one before.
        h->timeZoneType = c.rule;
        h->location.timezoneOffset = c.offset;
        h->calendarType = c.calendar;
        // 2440587.5 is the Julian day of 1 January 1970, 0:00 universal time, and 86400e6 is the
        // number of microseconds in a day.
        const double jd = 2440587.5 + static_cast<double>(c.instant.microsecondsSinceEpoch()) / 86400e6 +
                          3e-7 / 86400;  // the running sum of a search is a hair off the second
        const DateTime reading = BirthTimePick::readingAt(jd, *h);
        EXPECT_TRUE(reading.isUtc);
        // Going from instant to local reading and back must give the same second. Cutting off the
        // fraction could lose one, so the comparison is made on secondsOf.
        EXPECT_EQ(BirthTimePick::instantOf(reading, *h), BirthTimePick::secondsOf(jd))
            << static_cast<int>(c.rule) << " " << c.instant.toIso8601String() << " read " << reading.toIso8601String();
    }
    // The zone rule reads summer time: 23:30:05 UTC on 1 July 1990 is 01:30:05
    // in Budapest on 2 July.
    h->timeZoneType = TimeZoneType::ZONE;
    // The last case left the Julian calendar set, which would shift the date read below.
    h->calendarType = 1;
    EXPECT_EQ(BirthTimePick::readingAt(2440587.5 + DateTime::utc(1990, 7, 1, 23, 30, 5).microsecondsSinceEpoch() / 86400e6, *h),
              DateTime::utc(1990, 7, 2, 1, 30, 5));
}

TEST_F(BirthTimeSearchTest, StopEndsTheWorkerAndNothingArrivesAfterwards) {
    auto h = openedWithEvents();
    makeSearch();
    search->start(h->lifeEvents);
    // Waiting for the first progress makes sure that the worker is really calculating when it is
    // stopped.
    ASSERT_TRUE(loopUntil([&] { return !progress.empty(); }));
    search->stop();
    EXPECT_FALSE(search->isSearching());
    EXPECT_FALSE(search->hasWorker()) << "ended, not left running";
    // Counted after the stop, so a message already queued by the worker would raise the number
    // while the loop runs on.
    const auto seen = progress.size();
    test_support::runMainLoopFor(300);
    EXPECT_EQ(progress.size(), seen);
    EXPECT_FALSE(h->searchResult);
}

TEST_F(BirthTimeSearchTest, ASwitchOfHoroscopeEndsTheSearchAndShowsThatHoroscopesOwnResult) {
    auto h = openedWithEvents();
    auto other = test_support::budapestChart("Másik", DateTime::utc(1980, 1, 1, 10, 0));
    other->searchResult = std::make_shared<PrimaryCorrectionSearchResult>();
    // The centre is 20 minutes and 30 seconds after this horoscope's birth time, so the trial time
    // shows which of the two it was taken from.
    other->searchResult->julianDay = BirthTimePick::julianDayOf(DateTime::utc(1980, 1, 1, 10, 20, 30), *other);
    makeSearch();
    search->start(h->lifeEvents);
    ASSERT_TRUE(loopUntil([&] { return !progress.empty(); }));
    // The search is not stopped by hand; making another horoscope current has to end it.
    HoroscopeManager::open(other);
    pumpMainLoop();
    EXPECT_FALSE(search->isSearching());
    EXPECT_FALSE(search->hasWorker());
    EXPECT_EQ(search->result(), other->searchResult);
    EXPECT_EQ(search->searchDateTime(), DateTime::utc(1980, 1, 1, 10, 20, 30)) << "the trial time is its centre";
    test_support::runMainLoopFor(300);
    EXPECT_FALSE(h->searchResult) << "nothing reaches the horoscope left behind";
}

TEST_F(BirthTimeSearchTest, DestroyingTheSearchEndsItsWorker) {
    auto h = openedWithEvents();
    makeSearch();
    search->start(h->lifeEvents);
    ASSERT_TRUE(loopUntil([&] { return !progress.empty(); }));
    const auto started = Clock::now();
    // The destructor has to end a worker in the middle of its calculation. The time limit shows
    // that it is interrupted and does not first finish the whole search.
    search.reset();
    const double waited = std::chrono::duration<double, std::milli>(Clock::now() - started).count();
    EXPECT_LT(waited, 1000.0);
    test_support::runMainLoopFor(300);
    EXPECT_FALSE(h->searchResult);
}

TEST_F(BirthTimeSearchTest, ASecondStartReplacesTheFirst) {
    auto h = openedWithEvents();
    makeSearch();
    search->start(h->lifeEvents);
    ASSERT_TRUE(loopUntil([&] { return !progress.empty(); }));
    // Moving the trial time gives the second search a centre of its own, 8:20, by which its result
    // can be told from one of the first search.
    search->setTimePart(TimePart::minute, 20);
    // Emptied before the new start, so a late value of the first search would land among the new
    // ones and could break their rising order.
    progress.clear();
    search->start(h->lifeEvents);
    EXPECT_TRUE(search->isSearching());
    int results = 0;
    std::shared_ptr<PrimaryCorrectionSearchResult> seen;
    ASSERT_TRUE(loopUntil([&] {
        // The assignment inside the condition remembers the new pointer, and the count rises only
        // if that pointer is not null.
        if (h->searchResult != seen && (seen = h->searchResult)) ++results;
        return !search->isSearching();
    }));
    test_support::runMainLoopFor(300);
    EXPECT_EQ(results, 1);
    ASSERT_TRUE(h->searchResult);
    EXPECT_NEAR(h->searchResult->julianDay, BirthTimePick::julianDayOf(DateTime::utc(1975, 3, 8, 8, 20), *h), 1e-9);
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end())) << "no progress of the first search mixed in";
}

TEST_F(BirthTimeSearchTest, AFailedSearchEndsWithAVisibleMessage) {
    auto h = openedWithEvents();
    // An event the ephemeris cannot reach.
    auto far = lifeEvent(true, 1, DateTime::utc(30000, 1, 1, 12, 0), "Túl messze");
    makeSearch();
    search->start({far});
    // A failure must end the searching state just as a success does, or this wait would run into
    // its limit.
    ASSERT_TRUE(loopUntil([&] { return !search->isSearching(); }, std::chrono::seconds(60)));
    EXPECT_FALSE(search->hasWorker());
    EXPECT_NE(search->error().find("A keresés nem sikerült"), std::string::npos) << search->error();
    EXPECT_FALSE(h->searchResult);
    // The count of updates other than progress, taken to show that the new start also notifies its
    // listener.
    const int before = states;
    search->start(h->lifeEvents);
    EXPECT_TRUE(search->error().empty()) << "a new start clears the message";
    EXPECT_GT(states, before);
    search->stop();
}

TEST_F(BirthTimeSearchTest, TheWorkerCalculatesWithTheSettingsTheUserSees) {
    auto h = openedWithEvents();
    // A full copy, needed later to compare with a search under the unchanged settings.
    const Settings saved = App::settings;
    // Wide orbs on the user-interface thread only; nothing is stored.
    for (auto& [glyph, orbs] : App::settings.orbises.planets)
        for (auto& [aspect, orb] : orbs) orb *= 2;
    // Set before the start, so that the search begins with the changed values already in place.
    App::settings.orbises.primaryDirection = 1.0;
    makeSearch();
    search->start(h->lifeEvents);
    // Both comparison searches take their centre from this message, so they differ from each other
    // only in the settings.
    const auto message = search->startMessage(h->lifeEvents);
    ASSERT_TRUE(loopUntil([&] { return !search->isSearching(); }));
    ASSERT_TRUE(h->searchResult);
    // Runs while the wide orbs are still in force; the settings are put back only after it.
    auto direct = PrimaryCorrection::search(*h, h->lifeEvents, PrimaryCorrectionSearchMode::all, nullptr,
                                            message["julianDay"].get<double>());
    App::settings = saved;
    // The same search under the restored orbs. Without this contrast, the equality below could
    // also hold for a worker that had ignored the changed settings.
    auto stored = PrimaryCorrection::search(*h, h->lifeEvents, PrimaryCorrectionSearchMode::all, nullptr,
                                            message["julianDay"].get<double>());
    ASSERT_TRUE(direct && stored);
    EXPECT_EQ(*h->searchResult, *direct);
    EXPECT_NE(*h->searchResult, *stored) << "the orbs make a difference here";
}

}  // namespace
}  // namespace nb

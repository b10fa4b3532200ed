/*
 * Runs birth-time searches through PrimaryCorrectionWorker and checks the JSON messages handed to
 * a callback. Start supplies the chart, life events and moment as a map for the worker, and pump
 * turns the default GLib main context so that messages can reach a local vector. The tests join
 * the worker and then compare the messages with a direct search, or check cancelling, a rejected
 * mode and the calling thread's ephemeris state. The callback captures the vector by reference, so
 * the vector is declared before the worker and outlives it.
 */
#include <gtest/gtest.h>

#include <glib.h>

#include <chrono>

#include "calc/calc.h"
#include "calc/ephemeris.h"
#include "calc/ephemeris_fixture.h"
#include "calc/primary_correction.h"
#include "calc/primary_correction_worker.h"
#include "models/life_event.h"
#include "models/radix_horoscope.h"

using namespace nb;

namespace {

constexpr double kLat = 47.4979, kLon = 19.0402;

// The horoscope holds 7:15 while julianDay is built from 6.25 hours, that is 06:15. The gap equals
// Budapest's one-hour winter offset, so the two values have to be changed together.
struct Start {
    RadixHoroscope horoscope{DateTime::utc(1975, 3, 8, 7, 15)};
    std::vector<LifeEvent> events;
    double julianDay = Ephemeris::julDay(1975, 3, 8, 6.25);

    Start() {
        GeoLocation budapest("Budapest", "HU", GeoPosition(kLon, kLat), std::string("Europe/Budapest"));
        horoscope.location = budapest;
        horoscope.houseSystem = 'P';
        LifeEvent a(DateTime::utc(1994, 6, 2, 12, 0), budapest);
        a.analogies = {7};
        a.determines = {Planet::VENUS};
        LifeEvent b(DateTime::utc(2001, 9, 14, 12, 0), budapest);
        b.analogies = {4, 10};
        b.priority = 2;
        events = {a, b};
    }

    // The mode stays plain text here, which lets a test put an unknown word into an otherwise
    // complete map.
    Json map(const char* mode) const {
        Json events = Json::array();
        for (const auto& e : this->events) events.push_back(e.toMap());
        return Json{{"julianDay", julianDay}, {"horoscope", horoscope.toMap()}, {"lifeEvents", events},
                    {"mode", mode}};
    }
};

// Runs the main loop until `done` or the time is up.
template <class Done>
void pump(Done done, std::chrono::milliseconds limit) {
    // FALSE makes the iteration non-blocking, so the deadline is still checked when no event
    // source is ready. A condition that stays false turns the call into a timed wait.
    auto end = std::chrono::steady_clock::now() + limit;
    while (!done() && std::chrono::steady_clock::now() < end) g_main_context_iteration(nullptr, FALSE);
}

class SearchWorker : public test_support::EphemerisTest {};

}  // namespace

TEST_F(SearchWorker, SendsRisingProgressThenOneResult) {
    Start start;
    std::vector<Json> messages;
    PrimaryCorrectionWorker worker(start.map("all"), [&](const Json& m) { messages.push_back(m); });
    // Anything other than progress ends the wait, so an error message stops it at once instead of
    // using up the two minutes.
    pump([&] { return !messages.empty() && messages.back()["id"] != "progress"; }, std::chrono::seconds(120));
    worker.join();
    ASSERT_FALSE(messages.empty());
    ASSERT_EQ(messages.back()["id"], "ready") << messages.back().dump();
    double last = 0;
    for (std::size_t i = 0; i + 1 < messages.size(); ++i) {
        ASSERT_EQ(messages[i]["id"], "progress");
        double v = messages[i]["value"].get<double>();
        EXPECT_GE(v, last);
        last = v;
    }
    // With no progress message at all, last would still be 0 and this check would fail.
    EXPECT_NEAR(last, 1.0, 1e-3);

    // The same as a search on this thread.
    auto direct = PrimaryCorrection::search(start.horoscope, start.events, PrimaryCorrectionSearchMode::all,
                                            nullptr, start.julianDay);
    ASSERT_TRUE(direct);
    // The result is read back from its map, so the exact comparison also covers the conversion to
    // JSON and back.
    auto received = PrimaryCorrectionSearchResult::fromMap(messages.back()["result"]);
    EXPECT_EQ(received, *direct);
    EXPECT_FALSE(received.items.empty());
}

TEST_F(SearchWorker, ACancelledWorkerSendsNothingMoreAndEndsAtOnce) {
    Start start;
    std::vector<Json> messages;
    // Two threads, so that the test's own load does not slow the stop down
    // when it runs beside other tests.
    auto worker = std::make_unique<PrimaryCorrectionWorker>(start.map("fullDay"),
                                                            [&](const Json& m) { messages.push_back(m); }, 2);
    pump([&] { return !messages.empty(); }, std::chrono::seconds(30));
    ASSERT_FALSE(messages.empty());
    // The main context is not turned between this count and cancel(), so a message still waiting
    // at that point must be dropped, not delivered later.
    const auto before = messages.size();
    auto asked = std::chrono::steady_clock::now();
    worker->cancel();
    worker->join();
    const double waited = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - asked).count();
    EXPECT_LT(waited, 100.0);
    EXPECT_FALSE(worker->isRunning());
    // Gives leftover callbacks 200 ms to show up after the join; without it a late message would
    // go unnoticed.
    pump([] { return false; }, std::chrono::milliseconds(200));
    EXPECT_EQ(messages.size(), before);
    for (const auto& m : messages) EXPECT_NE(m["id"], "ready");
}

TEST_F(SearchWorker, ABadStartMapIsReportedAsAnError) {
    Start start;
    Json map = start.map("sometimes");
    std::vector<Json> messages;
    PrimaryCorrectionWorker worker(map, [&](const Json& m) { messages.push_back(m); });
    pump([&] { return !messages.empty(); }, std::chrono::seconds(30));
    worker.join();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0]["id"], "error");
    EXPECT_NE(messages[0]["message"].get<std::string>().find("sometimes"), std::string::npos);
}

TEST_F(SearchWorker, LeavesTheEphemerisOfTheThreadThatStartedItAlone) {
    Start start;
    const auto folder = Ephemeris::path();
    const double jd = Ephemeris::julDay(2000, 1, 1, 12.0);
    const auto before = Calc::fixedStars(jd);
    // Read after the first star calculation, so a path hand-over needed by that calculation is
    // already counted.
    const unsigned sets = Ephemeris::threadPathSets();

    std::vector<Json> messages;
    PrimaryCorrectionWorker worker(start.map("all"), [&](const Json& m) { messages.push_back(m); }, 2);
    pump([&] { return !messages.empty() && messages.back()["id"] != "progress"; }, std::chrono::seconds(120));
    worker.join();
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages.back()["id"], "ready");

    // Same folder, no new hand-over to the library on this thread (which
    // would have dropped its files and caches), the same stars.
    EXPECT_EQ(Ephemeris::path(), folder);
    const auto after = Calc::fixedStars(jd);
    EXPECT_EQ(Ephemeris::threadPathSets(), sets);
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t i = 0; i < after.size(); ++i) {
        EXPECT_EQ(after[i]->name, before[i]->name);
        EXPECT_EQ(after[i]->longitude, before[i]->longitude);
    }
}

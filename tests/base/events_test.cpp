/*
 * Exercises the asynchronous event bus, the broadcasts and main queue it shares an order with, and
 * the cancellable close request. Publishing queues an item; handlers run later, when the test
 * pumps the default GLib main context on its own thread. The tests therefore publish, check that
 * nothing has arrived where that matters, pump, and compare a log the handlers filled by
 * reference. A subscription object keeps its handler registered, so its scope decides who is
 * called. The close tests run the loop for a fixed time instead, because the outcome is reported
 * from a timed wait.
 */
#include "base/events.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "session/close_manager.h"
#include "base/json.h"
#include "base/main_queue.h"
#include "base/main_loop.h"

using namespace nb;
using test_support::pumpMainLoop;
using test_support::runMainLoopFor;

namespace {

class EventsTest : public ::testing::Test {
protected:
    // The default main context belongs to the whole process, so anything an earlier test left
    // queued is run before this test registers handlers.
    void SetUp() override { pumpMainLoop(); }
    // The locals of the test body, subscriptions included, are already destroyed here; items still
    // queued run now instead of inside the next test.
    void TearDown() override { pumpMainLoop(); }
};

// Listeners are fixed at publishing time: "sync.started" is still undelivered when the handler
// subscribes, yet the pump does not hand it over.
TEST_F(EventsTest, EventWithoutListenerIsLostAndLateSubscriberSeesNothing) {
    Events::trigger("sync.started");
    std::vector<std::string> seen;
    auto sub = Events::on([&](const Event& e) { seen.push_back(e.name); });
    pumpMainLoop();
    EXPECT_TRUE(seen.empty());
    Events::trigger("sync.ready");
    pumpMainLoop();
    EXPECT_EQ(seen, std::vector<std::string>{"sync.ready"});
}

// Delivery goes event by event and, within one event, in subscription order, so "first b" must
// come after "second a".
TEST_F(EventsTest, HandlersRunInSubscriptionOrderAfterTriggerReturns) {
    std::vector<std::string> seen;
    auto first = Events::on([&](const Event& e) { seen.push_back("first " + e.name); });
    auto second = Events::on([&](const Event& e) { seen.push_back("second " + e.name); });
    Events::trigger("a");
    Events::trigger("b");
    EXPECT_TRUE(seen.empty()) << "delivered inside the publishing call";
    pumpMainLoop();
    EXPECT_EQ(seen, (std::vector<std::string>{"first a", "second a", "first b", "second b"}));
}

// An event's payload is optional and typed. dataAs gives a null pointer both when there is no data
// and when the stored type differs, so asking the Json event for an int yields null rather than a
// conversion.
TEST_F(EventsTest, DataIsCarriedOrAbsent) {
    std::vector<Event> seen;
    auto sub = Events::on([&](const Event& e) { seen.push_back(e); });
    Events::trigger("settings.changed");
    Events::trigger("frame.closed", Json{{"id", "transits"}});
    Events::trigger("year.changed", 1994);
    pumpMainLoop();
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_FALSE(seen[0].hasData());
    EXPECT_EQ(seen[0].dataAs<Json>(), nullptr);
    ASSERT_NE(seen[1].dataAs<Json>(), nullptr);
    EXPECT_EQ(seen[1].dataAs<Json>()->at("id"), "transits");
    EXPECT_EQ(seen[1].dataAs<int>(), nullptr);
    ASSERT_NE(seen[2].dataAs<int>(), nullptr);
    EXPECT_EQ(*seen[2].dataAs<int>(), 1994);
}

// Ending a subscription also affects items already queued. The first handler is registered when
// its event is published, but is gone by the time the loop delivers it.
TEST_F(EventsTest, CancelledOrDestroyedSubscriptionIsNeverCalled) {
    int calls = 0;
    {
        auto sub = Events::on([&](const Event&) { ++calls; });
        Events::trigger("published.before.dispose");
    }  // disposed before delivery
    auto other = Events::on([&](const Event&) { ++calls; });
    other.cancel();
    EXPECT_FALSE(other.isActive());
    Events::trigger("after.cancel");
    pumpMainLoop();
    EXPECT_EQ(calls, 0);
}

TEST_F(EventsTest, ListenerDisposedByAnEarlierListenerOfTheSameItemIsSkipped) {
    std::vector<std::string> seen;
    // Declared before the first handler, whose lambda captures it by reference, and assigned after
    // that handler is registered, so the cancelling listener runs ahead of the one it cancels.
    Subscription second;
    auto first = Events::on([&](const Event&) {
        seen.push_back("first");
        second.cancel();
    });
    second = Events::on([&](const Event&) { seen.push_back("second"); });
    // Both listeners are registered at this point, so the second is skipped only if its state is
    // looked at again just before its call.
    Events::trigger("x");
    pumpMainLoop();
    EXPECT_EQ(seen, std::vector<std::string>{"first"});
}

TEST_F(EventsTest, PublishingFromAHandlerDeliversLaterAndNotToNewSubscribers) {
    std::vector<std::string> seen;
    // Lives outside the handler so that the subscription made inside it is still active when
    // "nested" is delivered; otherwise the missing "late" entry would prove nothing.
    Subscription late;
    auto sub = Events::on([&](const Event& e) {
        seen.push_back("outer " + e.name);
        if (e.name == "first") {
            Events::trigger("nested");
            // Logged ahead of "outer nested", which shows that a trigger inside a handler returns
            // before its event is delivered.
            seen.push_back("after nested trigger");
            late = Events::on([&](const Event& e2) { seen.push_back("late " + e2.name); });
        }
    });
    Events::trigger("first");
    Events::trigger("second");
    pumpMainLoop();
    // "nested" was published after "second" and so arrives after it; the late
    // listener subscribed after all three were published and gets none.
    EXPECT_EQ(seen, (std::vector<std::string>{"outer first", "after nested trigger", "outer second",
                                              "outer nested"}));
}

// Two separate broadcasts and the bus are interleaved: the result 1, two, three, 4 is possible
// only if they share one queue. A queue per broadcast drained in turn would put 4 next to 1.
TEST_F(EventsTest, ItemsOfDifferentBroadcastsArriveInPublishingOrder) {
    Broadcast<int> numbers;
    Broadcast<std::string> words;
    std::vector<std::string> seen;
    auto a = numbers.listen([&](const int& n) { seen.push_back(std::to_string(n)); });
    auto b = words.listen([&](const std::string& w) { seen.push_back(w); });
    auto c = Events::on([&](const Event& e) { seen.push_back("bus " + e.name); });
    numbers.add(1);
    words.add("two");
    Events::trigger("three");
    numbers.add(4);
    pumpMainLoop();
    EXPECT_EQ(seen, (std::vector<std::string>{"1", "two", "bus three", "4"}));
}

TEST_F(EventsTest, ThrowingHandlerDoesNotStopTheOthers) {
    std::vector<std::string> seen;
    auto bad = Events::on([&](const Event&) { throw std::runtime_error("listener failed"); });
    auto good = Events::on([&](const Event& e) { seen.push_back(e.name); });
    // The failure is expected to surface as text on stderr, not as an exception leaving
    // pumpMainLoop, so capture has to begin before delivery.
    testing::internal::CaptureStderr();
    Events::trigger("x");
    Events::trigger("y");
    pumpMainLoop();
    std::string err = testing::internal::GetCapturedStderr();
    // The throwing handler is registered first and fails for both events, so "x" shows that later
    // listeners still run and "y" that the queue goes on.
    EXPECT_EQ(seen, (std::vector<std::string>{"x", "y"}));
    EXPECT_NE(err.find("listener failed"), std::string::npos);
}

TEST_F(EventsTest, OtherThreadsPostToTheMainLoopInOrder) {
    const auto mainThread = std::this_thread::get_id();
    std::vector<int> seen;
    // Atomic because the flag would be written off the main thread in exactly the case the test
    // looks for.
    std::atomic<bool> wrongThread = false;
    std::thread worker([&] {
        for (int i = 0; i < 100; ++i) {
            // The index is copied into each task, since the loop variable has moved on by the time
            // it runs; the rest is captured by reference and outlives the pump below.
            MainQueue::post([&, i] {
                if (std::this_thread::get_id() != mainThread) wrongThread = true;
                seen.push_back(i);
            });
        }
    });
    // Joining first puts all 100 tasks in the queue and ends the worker, so the vector can be read
    // here without a lock.
    worker.join();
    EXPECT_TRUE(seen.empty());
    pumpMainLoop();
    ASSERT_EQ(seen.size(), 100u);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(seen[i], i);
    EXPECT_FALSE(wrongThread);
    EXPECT_EQ(MainQueue::pending(), 0u);
}

// ------------------------------------------------------------ close protocol

TEST_F(EventsTest, CancelledCloseIsReportedOnceAfterTheWait) {
    // Keeps the event objects alive past their delivery, so that the cancelled flag can be read
    // after the loop has run.
    std::vector<std::shared_ptr<BeforeCloseEvent>> seen;
    auto sub = CloseManager::onBeforeClose([&](const std::shared_ptr<BeforeCloseEvent>& e) {
        seen.push_back(e);
        e->cancel();
    });
    testing::internal::CaptureStdout();
    CloseManager::tryClose(nullptr);
    // The close request is also delivered from the loop, not from inside tryClose.
    EXPECT_TRUE(seen.empty());
    // Three times the wait leaves room for both the queued delivery and the timer that follows it.
    runMainLoopFor(CloseManager::cancelWaitMilliseconds * 3);
    std::string out = testing::internal::GetCapturedStdout();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_TRUE(seen[0]->cancelled);
    // Comparing the whole output, not searching in it, is what catches a message printed twice.
    EXPECT_EQ(out, "Close esemény megszakítva.\n");
}

TEST_F(EventsTest, CloseThatNobodyCancelsPrintsNothing) {
    testing::internal::CaptureStdout();
    CloseManager::tryClose(nullptr);  // nobody listens
    int delivered = 0;
    // Subscribed after the first request, so of the two requests only the second is counted,
    // although both are still pending when the loop starts.
    auto sub = CloseManager::onBeforeClose([&](const std::shared_ptr<BeforeCloseEvent>& e) {
        ++delivered;
        EXPECT_FALSE(e->cancelled);
    });
    CloseManager::tryClose(nullptr);  // listened to, not cancelled
    runMainLoopFor(CloseManager::cancelWaitMilliseconds * 3);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(delivered, 1);
}

}  // namespace

// The worker of the pages' long calculations: only the latest request's
// result is applied, on the main loop, with the settings of the moment of
// the request; failures are told; a worker going away applies nothing.
#include "controllers/page_worker.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "models/app.h"
#include "base/main_loop.h"

namespace nb {
namespace {

bool waitUntil(const std::function<bool()>& condition) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end) return false;
        test_support::pumpMainLoop();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

TEST(PageWorker, AppliesOnlyTheLatestRequestOnTheMainLoop) {
    std::vector<int> applied;
    std::vector<bool> busy;
    const auto mainThread = std::this_thread::get_id();
    std::atomic<bool> release{false};
    PageWorker worker;
    worker.onBusyChanged = [&](bool b) { busy.push_back(b); };
    worker.request([&] {
        while (!release) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return PageWorker::Apply([&] { applied.push_back(1); });
    });
    // Waits while the first runs: replaced by the third, never started.
    worker.request([&] { return PageWorker::Apply([&] { applied.push_back(2); }); });
    worker.request([&] {
        EXPECT_NE(std::this_thread::get_id(), mainThread);
        return PageWorker::Apply([&, mainThread] {
            EXPECT_EQ(std::this_thread::get_id(), mainThread);
            applied.push_back(3);
        });
    });
    EXPECT_TRUE(worker.isBusy());
    release = true;
    ASSERT_TRUE(waitUntil([&] { return !worker.isBusy(); }));
    test_support::pumpMainLoop();
    EXPECT_EQ(applied, std::vector<int>{3});
    EXPECT_EQ(busy, (std::vector<bool>{true, false}));
}

TEST(PageWorker, RunsWithTheSettingsOfTheRequest) {
    const Settings saved = App::settings;
    App::settings.useColorsOnTables = true;
    PageWorker worker;
    bool seen = false;
    worker.request([&seen] {
        const bool colours = App::settings.useColorsOnTables;
        return PageWorker::Apply([&seen, colours] { seen = colours; });
    });
    App::settings.useColorsOnTables = false;  // later changes do not reach the job
    ASSERT_TRUE(waitUntil([&] { return !worker.isBusy(); }));
    EXPECT_TRUE(seen);
    App::settings = saved;
}

TEST(PageWorker, TellsAFailureAndAppliesNothing) {
    std::string error;
    PageWorker worker([&](const std::string& e) { error = e; });
    worker.request([]() -> PageWorker::Apply { throw std::runtime_error("no return found"); });
    ASSERT_TRUE(waitUntil([&] { return !worker.isBusy(); }));
    EXPECT_EQ(error, "no return found");
}

TEST(PageWorker, DropsWhatIsCancelledOrOutlivesIt) {
    int applied = 0;
    {
        PageWorker worker;
        worker.request([&] { return PageWorker::Apply([&] { ++applied; }); });
        worker.cancel();
        EXPECT_FALSE(worker.isBusy());
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        test_support::pumpMainLoop();
        worker.request([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            return PageWorker::Apply([&] { ++applied; });
        });
    }  // gone before its result arrives
    std::this_thread::sleep_for(std::chrono::milliseconds(40));
    test_support::pumpMainLoop();
    EXPECT_EQ(applied, 0);
}

}  // namespace
}  // namespace nb

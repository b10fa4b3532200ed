/*
 * Checks nb::Sync::horoscopes() with no runner, with a working one and with one that throws. The
 * runner is static state that outlives a test, so every test here sets its own and ends with an
 * empty one in place. A failure must not leave the call: its text goes to stderr and, once the
 * main loop is pumped, to the onError listener.
 */
#include "session/sync.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "base/main_loop.h"

namespace {

TEST(SyncSeamTest, WithoutARunnerNothingRunsAndItSaysSo) {
    nb::Sync::setRunner({});
    EXPECT_FALSE(nb::Sync::isAvailable());
    testing::internal::CaptureStdout();
    nb::Sync::horoscopes();
    EXPECT_NE(testing::internal::GetCapturedStdout().find("no account synchronisation"), std::string::npos);
}

TEST(SyncSeamTest, InstalledRunnerStartsOncePerCallAndItsFailureStaysInside) {
    int runs = 0;
    // The lambda refers to a local, so this runner must be replaced before the test returns.
    nb::Sync::setRunner([&] { ++runs; });
    EXPECT_TRUE(nb::Sync::isAvailable());
    nb::Sync::horoscopes();
    nb::Sync::horoscopes();
    EXPECT_EQ(runs, 2);
    nb::Sync::setRunner([] { throw std::runtime_error("offline"); });
    testing::internal::CaptureStderr();
    EXPECT_NO_THROW(nb::Sync::horoscopes());
    EXPECT_NE(testing::internal::GetCapturedStderr().find("offline"), std::string::npos);
    nb::Sync::setRunner({});
}

}  // namespace

namespace {

TEST(SyncSeamTest, ARunnerThatCannotStartIsReportedOnTheErrorStream) {
    std::vector<std::string> errors;
    auto sub = nb::Sync::onError([&](const std::string& m) { errors.push_back(m); });
    nb::Sync::setRunner([] { throw std::runtime_error("offline"); });
    testing::internal::CaptureStderr();
    nb::Sync::horoscopes();
    // Ends the capture and drops its text, since the listener is what counts here.
    testing::internal::GetCapturedStderr();
    EXPECT_TRUE(errors.empty()) << "delivered later, never inside the call";
    test_support::pumpMainLoop();
    EXPECT_EQ(errors, std::vector<std::string>{"offline"});
    nb::Sync::setRunner({});
}

}  // namespace

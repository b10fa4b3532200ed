/*
 * Checks the replaceable runner behind nb::Sync::horoscopes(). Without a runner the call only
 * prints a notice to standard output; an exception from an installed runner is reported on
 * standard error and does not reach the caller.
 */
#include "core/sync.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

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
    nb::Sync::setRunner([&] { ++runs; });
    EXPECT_TRUE(nb::Sync::isAvailable());
    nb::Sync::horoscopes();
    nb::Sync::horoscopes();
    EXPECT_EQ(runs, 2);
    nb::Sync::setRunner([] { throw std::runtime_error("offline"); });
    testing::internal::CaptureStderr();
    EXPECT_NO_THROW(nb::Sync::horoscopes());
    EXPECT_NE(testing::internal::GetCapturedStderr().find("offline"), std::string::npos);
    // The runner outlives the test, and an empty one restores the state without synchronisation.
    nb::Sync::setRunner({});
}

}  // namespace

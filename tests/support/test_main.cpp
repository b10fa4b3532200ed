// Test entry: every test program runs against a temporary home, so nothing a
// test does touches the user's own data, settings or caches.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/test_home.h"

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    test_support::TemporaryHome home;
    return RUN_ALL_TESTS();
}

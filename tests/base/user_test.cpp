/*
 * Checks that the identifier is a lowercase version 4 UUID, stays one and the same string object
 * within a process, and differs in a second process.
 */
#include "base/user.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <regex>
#include <string>


namespace {

TEST(UserTest, UuidIsACanonicalVersion4UuidStableForTheRun) {
    const std::string& first = nb::User::uuid();
    static const std::regex canonical("^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$");
    EXPECT_TRUE(std::regex_match(first, canonical)) << first;
    EXPECT_EQ(nb::User::uuid(), first);
    EXPECT_EQ(&nb::User::uuid(), &first);
}

TEST(UserTest, UuidDiffersBetweenRuns) {
    // Another run of this test program prints its own identifier.
    std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    std::string command = self + " --gtest_filter=UserTest.PrintUuid 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string output;
    char buffer[256];
    while (fgets(buffer, sizeof buffer, pipe)) output += buffer;
    pclose(pipe);
    auto at = output.find("uuid=");
    ASSERT_NE(at, std::string::npos) << output;
    // Skips the 5 characters of "uuid=" and takes the 36 of a UUID: 32 hex digits and 4 hyphens.
    std::string other = output.substr(at + 5, 36);
    EXPECT_EQ(other.size(), 36u);
    EXPECT_NE(other, nb::User::uuid());
}

// UuidDiffersBetweenRuns runs this test by name and searches its output for "uuid=", so change
// them together.
TEST(UserTest, PrintUuid) { std::printf("uuid=%s\n", nb::User::uuid().c_str()); }

}  // namespace

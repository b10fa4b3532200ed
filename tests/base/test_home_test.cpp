#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

// The test programs must never run against the user's own folders.
TEST(TestHome, XdgFoldersPointIntoATemporaryHome) {
    for (const char* var : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME"}) {
        const char* value = std::getenv(var);
        ASSERT_NE(value, nullptr) << var;
        std::string v(value);
        EXPECT_NE(v.find("nembrasky-test-"), std::string::npos) << var << "=" << v;
        EXPECT_TRUE(std::filesystem::is_directory(v)) << v;
    }
}

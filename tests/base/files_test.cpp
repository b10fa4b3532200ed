#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <filesystem>

#include "base/error.h"
#include "base/files.h"
#include "base/json.h"
#include "base/num.h"
#include "support/test_home.h"

using namespace nb;

TEST(Files, WriteReplacesWholeAndLeavesNoTemporaries) {
    auto dir = test_support::freshDirectory("files");
    auto target = dir / "sub" / "a.txt";
    Files::writeAtomically(target, "first");
    Files::writeAtomically(target, "second");
    EXPECT_EQ(Files::readAll(target), "second");
    int count = 0;
    for (auto& e : std::filesystem::directory_iterator(target.parent_path())) { (void)e; ++count; }
    EXPECT_EQ(count, 1);
}

TEST(Files, FailedCopyLeavesNoFileUnderTheFinalName) {
    auto dir = test_support::freshDirectory("files");
    EXPECT_THROW(Files::copyAtomically(dir / "missing.bin", dir / "copy.bin"), AppError);
    EXPECT_FALSE(std::filesystem::exists(dir / "copy.bin"));
    Files::writeAtomically(dir / "src.bin", std::string(200000, 'x'));
    Files::copyAtomically(dir / "src.bin", dir / "copy.bin");
    EXPECT_EQ(Files::readAll(dir / "copy.bin").size(), 200000u);
}

// The number helpers under a locale that writes and reads a decimal comma.
// The build makes hu_HU.UTF-8 into its own locale folder; the test refuses to
// pass when the locale cannot be switched on.
TEST(Num, LocaleFreeRoundTripUnderADecimalCommaLocale) {
    const char* oldLocPath = std::getenv("LOCPATH");
    const std::string saved = oldLocPath ? oldLocPath : "";
    setenv("LOCPATH", NEMBRASKY_TEST_LOCALE_DIR, 1);
    ASSERT_NE(std::setlocale(LC_ALL, "hu_HU.UTF-8"), nullptr)
        << "hu_HU.UTF-8 is not in " << NEMBRASKY_TEST_LOCALE_DIR;
    ASSERT_STREQ(std::localeconv()->decimal_point, ",");
    char printed[16];
    std::snprintf(printed, sizeof printed, "%.2f", 47.5);
    ASSERT_STREQ(printed, "47,50");  // the C library itself now writes a comma

    EXPECT_EQ(num::toText(19.0), "19");
    EXPECT_EQ(num::toText(47.4979), "47.4979");
    EXPECT_EQ(num::toFixed(2.005, 1), "2.0");
    EXPECT_EQ(num::toFixed(-0.0001, 2), "0.00");
    EXPECT_EQ(*num::parseDouble(" -19.25 "), -19.25);
    EXPECT_FALSE(num::parseDouble("19,25").has_value());
    EXPECT_FALSE(num::parseDouble("").has_value());
    EXPECT_EQ(*num::parseInt("+42"), 42);
    EXPECT_FALSE(num::parseInt("4.2").has_value());
    // The documents the program stores.
    EXPECT_EQ(Json(47.5).dump(), "47.5");
    EXPECT_EQ(Json::parse("[19.0408]")[0].get<double>(), 19.0408);

    std::setlocale(LC_ALL, "C");
    if (oldLocPath) setenv("LOCPATH", saved.c_str(), 1);
    else unsetenv("LOCPATH");
}

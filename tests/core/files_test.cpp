/*
 * Checks that files appear under their final name only when whole, and that numbers become text
 * and are read back in the same way whatever the C locale is.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <filesystem>

#include "core/error.h"
#include "core/files.h"
#include "core/num.h"
#include "support/test_home.h"

using namespace nb;

TEST(Files, WriteReplacesWholeAndLeavesNoTemporaries) {
    auto dir = test_support::freshDirectory("files");
    auto target = dir / "sub" / "a.txt";
    Files::writeAtomically(target, "first");
    Files::writeAtomically(target, "second");
    EXPECT_EQ(Files::readAll(target), "second");
    // A single entry means that the second write took the place of the first and left no helper
    // file beside it.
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

TEST(Num, LocaleFreeRoundTrip) {
    // Hungarian uses a decimal comma, so a conversion that followed the locale would give
    // "47,4979" below.
    std::setlocale(LC_ALL, "hu_HU.UTF-8");  // no-op where the locale is missing
    EXPECT_EQ(num::toText(19.0), "19");
    EXPECT_EQ(num::toText(47.4979), "47.4979");
    EXPECT_EQ(num::toFixed(2.005, 1), "2.0");
    // Rounds to zero at two decimals, and the minus sign must go with it.
    EXPECT_EQ(num::toFixed(-0.0001, 2), "0.00");
    EXPECT_EQ(*num::parseDouble(" -19.25 "), -19.25);
    EXPECT_FALSE(num::parseDouble("19,25").has_value());
    EXPECT_FALSE(num::parseDouble("").has_value());
    EXPECT_EQ(*num::parseInt("+42"), 42);
    EXPECT_FALSE(num::parseInt("4.2").has_value());
    // The locale belongs to the whole process, so it is set back for later tests.
    std::setlocale(LC_ALL, "C");
}

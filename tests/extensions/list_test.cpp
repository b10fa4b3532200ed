/*
 * Checks that unique() drops later duplicates inside the caller's own vector and keeps the order
 * of the first ones.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "extensions/list.h"

using namespace nb;

TEST(ListExtensions, UniqueKeepsFirstInPlace) {
    std::vector<int> list{3, 1, 3, 2, 1};
    std::vector<int>& result = ListExtensions::unique(list);
    EXPECT_EQ(&result, &list);
    EXPECT_EQ(list, (std::vector<int>{3, 1, 2}));

    std::vector<int> empty;
    EXPECT_TRUE(ListExtensions::unique(empty).empty());

    std::vector<std::string> words{"Alma", "alma", "Körte", "ALMA", "körte", "szilva"};
    // The key skips the first byte, so "Alma" and "alma" share "lma".
    ListExtensions::unique(words, [](const std::string& w) { return w.substr(1); });
    EXPECT_EQ(words, (std::vector<std::string>{"Alma", "Körte", "ALMA", "szilva"}));
}

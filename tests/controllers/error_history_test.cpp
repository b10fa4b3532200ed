// The last error messages, kept to be read again from the drawer.
#include "controllers/error_history.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "controllers/drawer_model.h"
#include "controller_fixture.h"
#include "models/app.h"

namespace nb {
namespace {

TEST(ErrorHistory, KeepsTheNewestMessagesFirstUpToItsLimit) {
    // The history is shared by the whole process, so it is emptied before the test and again at
    // its end.
    ErrorHistory::clear();
    for (int i = 1; i <= 12; ++i) ErrorHistory::record("error " + std::to_string(i));
    const auto& recent = ErrorHistory::recent();
    // Twelve messages go in and the oldest two drop out, leaving error 12 down to error 3, which
    // makes the limit ten.
    ASSERT_EQ(recent.size(), ErrorHistory::MAX);
    EXPECT_EQ(recent.front().message, "error 12");
    EXPECT_EQ(recent.back().message, "error 3");
    const std::string text = ErrorHistory::text();
    EXPECT_LT(text.find("error 12"), text.find("error 11"));
    EXPECT_EQ(text.find("error 2\n"), std::string::npos);
    ErrorHistory::clear();
    EXPECT_TRUE(ErrorHistory::recent().empty());
    EXPECT_EQ(ErrorHistory::text(), "");
}

TEST(ErrorHistory, TheDrawerOffersTheRecentErrorsOnlyAfterAnError) {
    // The language is global; it is kept here and given back at the end of the test.
    const std::string language = nb::App::language;
    test_support::useLanguage("en");
    auto has = [](const std::vector<DrawerModel::Item>& items) {
        return std::any_of(items.begin(), items.end(),
                           [](const auto& i) { return i.entry == DrawerEntry::recentErrors && i.title == "Recent errors"; });
    };
    DrawerModel::State state;
    EXPECT_FALSE(has(DrawerModel::items(state)));
    // The drawer goes by the count in its state. Nothing is recorded in ErrorHistory here, so
    // whoever fills the state has to pass the count on.
    state.recentErrors = 2;
    EXPECT_TRUE(has(DrawerModel::items(state)));
    test_support::useLanguage(language);
}

}  // namespace
}  // namespace nb

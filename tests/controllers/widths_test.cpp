// Every width rule at both sides of its boundary.
#include "controllers/widths.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace nb {
namespace {

// Fits only rules that turn from false to true as the width grows. A rule that holds below its
// boundary has to be negated, as isNarrow is: false at 600, true at 601.
struct Boundary {
    const char* rule;
    std::function<bool(int)> test;
    int lastFalse;  // the widest width where the rule does not hold
};

class WidthRules : public testing::TestWithParam<Boundary> {};

// Only the two widths next to the boundary are tried, which catches a shift by one or a swap of <
// and <=.
TEST_P(WidthRules, SwitchExactlyAtTheirBoundary) {
    const auto& b = GetParam();
    EXPECT_FALSE(b.test(b.lastFalse)) << b.rule << " at " << b.lastFalse;
    EXPECT_TRUE(b.test(b.lastFalse + 1)) << b.rule << " at " << b.lastFalse + 1;
}

INSTANTIATE_TEST_SUITE_P(
    Boundaries, WidthRules,
    testing::Values(Boundary{"not narrow", [](int w) { return !Widths::isNarrow(w); }, 600},
                    Boundary{"wide", Widths::isWide, 649}, Boundary{"extra wide", Widths::isExtraWide, 949},
                    Boundary{"dialog framed", Widths::dialogFramed, 799},
                    Boundary{"notes dialog framed", Widths::notesDialogFramed, 1023},
                    Boundary{"notebook entry framed", Widths::notebookEntryFramed, 320},
                    Boundary{"stepper all buttons", Widths::stepperAllButtons, 800},
                    Boundary{"stepper label beside", Widths::stepperLabelBeside, 299},
                    Boundary{"stepper button", Widths::stepperButtonShown, 279},
                    Boundary{"life-event button", Widths::lifeEventButtonShown, 249},
                    Boundary{"date and time in a row", Widths::dateTimeInOneRow, 449},
                    Boundary{"date in a row", Widths::dateInOneRow, 419},
                    Boundary{"search fields in a row", Widths::searchFieldsInOneRow, 449},
                    Boundary{"mundane sections", Widths::mundaneSectionsSideBySide, 499},
                    Boundary{"position cards", Widths::positionCardsSideBySide, 549},
                    Boundary{"house-lord blocks", Widths::houseLordBlocksSideBySide, 469},
                    Boundary{"polarity blocks", Widths::polarityBlocksSideBySide, 379},
                    Boundary{"halves", Widths::halvesSideBySide, 599},
                    Boundary{"settings groups", Widths::settingsGroupsSideBySide, 649},
                    Boundary{"settings columns", Widths::settingsColumnsSideBySide, 419}),
    [](const testing::TestParamInfo<Boundary>& info) {
        // Test names may hold only letters, digits and underscores, so "life-event button" becomes
        // life_event_button. Two rules that differ only in punctuation would end up with the same
        // name, which GoogleTest rejects.
        std::string name = info.param.rule;
        // isalnum is undefined for negative values, hence the cast to unsigned char for bytes
        // above 127.
        for (auto& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return name;
    });

// The parameterized tests run under the name Boundaries/WidthRules, so these plain ones can share
// the suite's name.
TEST(WidthRules, HelpColumnsAndCaptionFollowTheWindow) {
    EXPECT_EQ(Widths::helpColumns(649), 1);
    EXPECT_EQ(Widths::helpColumns(650), 2);
    EXPECT_EQ(Widths::captionTitleWidth(1280), 1122);
    EXPECT_DOUBLE_EQ(Widths::barChartAspectRatio(500), 4.0);
    EXPECT_DOUBLE_EQ(Widths::barChartAspectRatio(650), 5.0);
}

TEST(WidthRules, SettingsGroupsAndTheDialogFollowTheirSpace) {
    EXPECT_EQ(Widths::settingsGroupWidth(649), 649);
    // From 650 on two groups stand side by side, the same boundary as in the table above: 2 x 315
    // = 630, which leaves 20 of the width outside them. At 649 one group takes it all.
    EXPECT_EQ(Widths::settingsGroupWidth(650), 315);
    // The dialog leaves 30 of the window free until it reaches its largest size: 1000 gives 970,
    // while 1280 would give 1250 and is held at 1024. The height works alike: 720 gives 690, and
    // 1080 is held at 800.
    EXPECT_EQ(Widths::settingsDialogWidth(1280), 1024);
    EXPECT_EQ(Widths::settingsDialogWidth(1000), 970);
    EXPECT_EQ(Widths::settingsDialogHeight(720), 690);
    EXPECT_EQ(Widths::settingsDialogHeight(1080), 800);
}

}  // namespace
}  // namespace nb

// The analogies column: sign indexes and sign numbers give the same labels.
#include "controllers/sign_analogies.h"

#include <gtest/gtest.h>

namespace nb {
namespace {

// One expected label. The base decides which sign a number means: 1 is the second sign as an
// index, so "2", but the first as a number, so "I".
struct Label {
    int sign;
    SignBase base;
    const char* text;
};

class SignHouseLabels : public testing::TestWithParam<Label> {};

TEST_P(SignHouseLabels, CountFromAriesAsTheFirstHouse) {
    const Label& l = GetParam();
    EXPECT_EQ(SignAnalogies::houseText(l.sign, l.base), l.text)
        << l.sign << (l.base == SignBase::index ? " as an index" : " as a number");
}

// Houses 1, 4, 7 and 10 are expected in Roman numerals, the two others tried in Arabic. Each case
// under index returns under number with its sign raised by one.
INSTANTIATE_TEST_SUITE_P(
    BothBases, SignHouseLabels,
    testing::Values(Label{0, SignBase::index, "I"}, Label{3, SignBase::index, "IV"},
                    Label{6, SignBase::index, "VII"}, Label{9, SignBase::index, "X"},
                    Label{1, SignBase::index, "2"}, Label{11, SignBase::index, "12"},
                    Label{1, SignBase::number, "I"}, Label{4, SignBase::number, "IV"},
                    Label{7, SignBase::number, "VII"}, Label{10, SignBase::number, "X"},
                    Label{2, SignBase::number, "2"}, Label{12, SignBase::number, "12"}));

TEST(SignAnalogies, NeverWriteALabelZero) {
    for (int i = 0; i < 12; ++i) EXPECT_NE(SignAnalogies::houseText(i, SignBase::index), "0") << i;
    for (int n = 1; n <= 12; ++n) EXPECT_NE(SignAnalogies::houseText(n, SignBase::number), "0") << n;
}

TEST(SignAnalogies, JoinInAscendingOrder) {
    // The signs come unsorted on purpose. They are ordered by sign, 0, 3, 11; ordering the
    // finished texts would put "12" before "I".
    EXPECT_EQ(SignAnalogies::joined({11, 0, 3}, SignBase::index), "I, IV, 12");
    EXPECT_EQ(SignAnalogies::joined({12, 1, 4}, SignBase::number), "I, IV, 12");
    EXPECT_EQ(SignAnalogies::joined({}, SignBase::number), "");
}

}  // namespace
}  // namespace nb

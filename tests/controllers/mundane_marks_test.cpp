// The marks of the mundane-correction tables: on a house the other side's
// analogies decide; on an axis each entry has its own condition, checked
// case by case here, including the cases where the two sides disagree.
#include "controllers/mundane_marks.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

namespace nb {
namespace {

using enum Planet;
using Z = Zodiac;

// A side ruled by `lord` in `lordSign` / decan `lordDecan`, house `lordHouse`.
MundaneCorrectionHouseInfo side(Planet lord, Z lordSign, Z lordDecan, int lordHouse) {
    MundaneCorrectionHouseInfo s;
    s.lord = lord;
    s.lordSign = lordSign;
    s.lordDecan = lordDecan;
    s.lordHouse = lordHouse;
    return s;
}
MundaneCorrectionHouseInfo withCoRuler(MundaneCorrectionHouseInfo s, Planet coLord, Z sign, Z decan, int house) {
    s.coLord = coLord;
    s.coLordSign = sign;
    s.coLordDecan = decan;
    s.coLordHouse = house;
    return s;
}

struct AxisCase {
    const char* what;
    MundaneCorrectionHouseInfo self, other;
    Z decan;
    std::function<bool(const MundaneMarks::Axis&)> mark;
    bool expected;
};

class AxisMarkCases : public testing::TestWithParam<AxisCase> {};

TEST_P(AxisMarkCases, FollowTheirOwnCondition) {
    const AxisCase& c = GetParam();
    EXPECT_EQ(c.mark(MundaneMarks::onAxis(c.self, c.other, c.decan)), c.expected) << c.what;
}

auto lordSign = [](const MundaneMarks::Axis& m) { return m.lordSign; };
auto coLordSign = [](const MundaneMarks::Axis& m) { return m.coLordSign; };
auto lordDecan = [](const MundaneMarks::Axis& m) { return m.lordDecan; };
auto coLordDecan = [](const MundaneMarks::Axis& m) { return m.coLordDecan; };
auto lordHouse = [](const MundaneMarks::Axis& m) { return m.lordHouse; };
auto coLordHouse = [](const MundaneMarks::Axis& m) { return m.coLordHouse; };

// Mars in Aries (row: Aries, 1, Mars), Venus in Taurus (row: Taurus, 2, Venus).
const auto marsInAries = side(MARS, Z::ARIES, Z::LEO, 5);
const auto venusInTaurus = side(VENUS, Z::TAURUS, Z::TAURUS, 2);
// Mars co-ruled by Pluto in Scorpio (row: Scorpio, 8, Mars, Pluto).
const auto marsWithPluto = withCoRuler(side(MARS, Z::GEMINI, Z::GEMINI, 3), PLUTO, Z::SCORPIO, Z::PISCES, 8);

INSTANTIATE_TEST_SUITE_P(
    Cases, AxisMarkCases,
    testing::Values(
        // The ruler's sign: its row (and the co-ruler's) against the other side's decans.
        AxisCase{"ruler sign row holds the other ruler decan", marsInAries, side(SUN, Z::LEO, Z::ARIES, 5),
                 Z::CANCER, lordSign, true},
        AxisCase{"ruler sign row lacks both other decans", marsInAries, side(SUN, Z::LEO, Z::LEO, 5), Z::ARIES,
                 lordSign, false},
        AxisCase{"ruler sign row holds the other co-ruler decan", marsInAries,
                 withCoRuler(side(SUN, Z::LEO, Z::LEO, 5), URANUS, Z::AQUARIUS, Z::ARIES, 11), Z::CANCER, lordSign,
                 true},
        AxisCase{"the co-ruler's sign row counts for the ruler sign", marsWithPluto,
                 side(SUN, Z::LEO, Z::SCORPIO, 5), Z::CANCER, lordSign, true},
        // The co-ruler's sign, decan and house: the axis point's decan sign.
        AxisCase{"co-ruler sign in the axis decan's row", marsWithPluto, venusInTaurus, Z::SCORPIO, coLordSign,
                 true},
        AxisCase{"co-ruler sign outside the axis decan's row", marsWithPluto, venusInTaurus, Z::ARIES, coLordSign,
                 false},
        AxisCase{"co-ruler decan in the axis decan's row", marsWithPluto, venusInTaurus, Z::PISCES, coLordDecan,
                 true},
        AxisCase{"co-ruler decan outside the axis decan's row", marsWithPluto, venusInTaurus, Z::SCORPIO,
                 coLordDecan, false},
        AxisCase{"co-ruler house in the axis decan's row", marsWithPluto, venusInTaurus, Z::SCORPIO, coLordHouse,
                 true},
        AxisCase{"co-ruler house outside the axis decan's row", marsWithPluto, venusInTaurus, Z::ARIES,
                 coLordHouse, false},
        AxisCase{"no co-ruler, nothing of it marked", marsInAries, venusInTaurus, Z::ARIES,
                 [](const MundaneMarks::Axis& m) { return m.coLordSign || m.coLordDecan || m.coLordHouse; },
                 false},
        // The ruler's decan: the other side's sign rows against this side's decans.
        AxisCase{"other ruler sign row holds this ruler decan", side(MARS, Z::ARIES, Z::TAURUS, 1), venusInTaurus,
                 Z::CANCER, lordDecan, true},
        AxisCase{"other ruler sign row lacks this decan", side(MARS, Z::ARIES, Z::ARIES, 1), venusInTaurus,
                 Z::ARIES, lordDecan, false},
        AxisCase{"this co-ruler decan found in the other row", marsWithPluto, side(JUPITER, Z::PISCES, Z::LEO, 9),
                 Z::CANCER, lordDecan, true},
        AxisCase{"the other co-ruler's sign row counts", side(MARS, Z::ARIES, Z::SCORPIO, 1), marsWithPluto,
                 Z::CANCER, lordDecan, true},
        // The ruler's house: the identity groups of this side's houses against the other decans.
        AxisCase{"ruler house group holds the other decan", side(MARS, Z::ARIES, Z::ARIES, 8),
                 side(SUN, Z::LEO, Z::SCORPIO, 5), Z::CANCER, lordHouse, true},
        AxisCase{"ruler house group lacks the other decans", side(MARS, Z::ARIES, Z::ARIES, 2),
                 side(SUN, Z::LEO, Z::SCORPIO, 5), Z::SCORPIO, lordHouse, false},
        AxisCase{"the co-ruler's house group counts for the ruler house", marsWithPluto,
                 side(SUN, Z::LEO, Z::ARIES, 5), Z::CANCER, lordHouse, true}));

TEST(MundaneAxisMarks, ConjunctionPartnersFollowTheAxisDecanOneByOne) {
    auto s = marsWithPluto;
    s.lordConjunctions = {MARS, VENUS, PLUTO};
    s.coLordConjunctions = {MOON};
    const auto m = MundaneMarks::onAxis(s, venusInTaurus, Z::ARIES);  // row: Aries, 1, Mars
    EXPECT_EQ(m.lordConjunctions, (std::vector<bool>{true, false, false}));
    EXPECT_EQ(m.coLordConjunctions, (std::vector<bool>{false}));
    EXPECT_EQ(MundaneMarks::onAxis(s, venusInTaurus, Z::SCORPIO).lordConjunctions,
              (std::vector<bool>{true, false, true}));
}

TEST(MundaneAxisMarks, AreNotSymmetricBetweenTheSides) {
    // Mars's row (Aries, 1, Mars) holds the other side's decan Aries, so this
    // ruler's sign is marked; the other side's row (Leo, 5, Sun) does not
    // hold this side's decan Taurus, so its own ruler's decan is not.
    const auto mundane = side(MARS, Z::ARIES, Z::TAURUS, 1);
    const auto horizon = side(SUN, Z::LEO, Z::ARIES, 5);
    const auto a = MundaneMarks::onAxis(mundane, horizon, Z::CANCER);
    const auto b = MundaneMarks::onAxis(horizon, mundane, Z::CANCER);
    EXPECT_TRUE(a.lordSign);
    EXPECT_FALSE(a.lordDecan);
    EXPECT_FALSE(b.lordSign);
    EXPECT_TRUE(b.lordDecan);
}

TEST(MundaneAxisMarks, AxisPointsTakeTheDecanOfTheirLongitude) {
    // Ascendant 15° Aries (second decan: Leo), so the Descendant is 15°
    // Libra (Aquarius); Midheaven 25° Capricorn (third decan: Virgo), so the
    // Imum Coeli is 25° Cancer (Pisces).
    EXPECT_EQ(MundaneMarks::axisDecan(Axes::ASC, 15, 295), Z::LEO);
    EXPECT_EQ(MundaneMarks::axisDecan(Axes::DSC, 15, 295), Z::AQUARIUS);
    EXPECT_EQ(MundaneMarks::axisDecan(Axes::MC, 15, 295), Z::VIRGO);
    EXPECT_EQ(MundaneMarks::axisDecan(Axes::IC, 15, 295), Z::PISCES);
    EXPECT_EQ(MundaneMarks::axisDecan(Axes::ASC, 5, 295), Z::ARIES);
}

TEST(MundaneHouseMarks, AnEntryIsMarkedWhenTheOtherSideHoldsIt) {
    MundaneCorrectionHouseInfo other;
    other.analogies = {Z::LEO, 5, SUN, 8};
    EXPECT_TRUE(MundaneMarks::inHouse(Z::LEO, other));
    EXPECT_TRUE(MundaneMarks::inHouse(SUN, other));
    EXPECT_TRUE(MundaneMarks::inHouse(8, other));
    EXPECT_FALSE(MundaneMarks::inHouse(Z::ARIES, other));
    EXPECT_FALSE(MundaneMarks::inHouse(MOON, other));
    EXPECT_FALSE(MundaneMarks::inHouse(1, other));
}

}  // namespace
}  // namespace nb

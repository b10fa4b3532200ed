#include <gtest/gtest.h>

#include "calc/calc.h"
#include "calc/ephemeris.h"
#include "calc/ephemeris_fixture.h"
#include "models/app.h"
#include "base/texts.h"
#include "extensions/number.h"

using namespace nb;

// The four interpretation tables on a chart from the ephemeris: nothing
// throws and every list has its length.
class InterpretationOfARealChart : public test_support::EphemerisTest {};

TEST_F(InterpretationOfARealChart, AllFourTablesAreComplete) {
    App::language = "en";
    Texts::init();
    // 17 May 1990, 12:30 UT, Budapest, Placidus.
    double jd = Ephemeris::julDay(1990, 5, 17, 12.5);
    auto chart = Calc::radix(47.4979, 19.0402, 'P', jd);
    ASSERT_EQ(chart->houses.size(), 12u);
    ASSERT_EQ(chart->planets.size(), 12u);

    auto lords = Calc::houseLords(chart->houses, chart->planets, chart->aspects, ConjunctionRule::HOUSE);
    auto mundane = Calc::houseLords(chart->houses, chart->planets, chart->aspects,
                                    ConjunctionRule::HOUSE_AND_ZODIAC, true);
    ASSERT_EQ(lords.size(), 12u);
    ASSERT_EQ(mundane.size(), 12u);
    for (const auto& [house, lord] : lords)
        if (lord) {
            EXPECT_TRUE(*lord >= 1 && *lord <= 12) << house;
        }
    EXPECT_TRUE(mundane.at(4).has_value());  // Cancer: the Moon always rules
    EXPECT_TRUE(mundane.at(5).has_value());  // Leo: the Sun

    auto activations = Calc::activations(DateTime::utc(1990, 5, 17, 14, 30), chart->planets);
    size_t booked = 0;
    for (const auto& [year, item] : activations) {
        EXPECT_GE(year, 1990);
        EXPECT_LE(year, 1990 + 121);
        booked += item.planets.size();
    }
    EXPECT_EQ(booked, 10u * 8u);  // every planet but the nodes, eight times

    auto scoring = Calc::scoring(chart->houses, chart->planets);
    ASSERT_EQ(scoring.size(), 104u);
    // With the default points the first column books the Ascendant, Sun, Moon and
    // Mercury with 2, Venus to Pluto with 1 and the Midheaven and nodes with 0.
    EXPECT_EQ(scoring.at("fire_all").score + scoring.at("earth_all").score + scoring.at("air_all").score +
                  scoring.at("water_all").score,
              15);
    EXPECT_EQ(scoring.at("positive").score + scoring.at("negative").score, 15);

    auto hyleg = Calc::hyleg(chart->planets);
    (void)Calc::anareta(hyleg, chart->aspects);
    (void)Calc::hiddenAsc(NumExtension::toZodiac(chart->ASC->longitude), scoring);
    (void)Calc::hiddenHouse(scoring);
    EXPECT_TRUE(Calc::injuredModel(1, chart->planets, chart->aspects).has_value());
    int strongest = Calc::strongestHouse(chart->houses);
    EXPECT_TRUE(strongest == -1 || (strongest >= 1 && strongest <= 12));
    auto seasons = Calc::seasonalDivision(scoring);
    EXPECT_GE(seasons.size(), 1u);
    EXPECT_LE(seasons.size(), 6u);

    auto fate = Calc::fateType(chart->planets, chart->houses, chart->aspects);
    EXPECT_FALSE(fate.label.empty());
    EXPECT_FALSE(fate.explanation.empty());
    EXPECT_FALSE(fate.planets.empty());
}

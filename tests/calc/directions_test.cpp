#include <gtest/gtest.h>

#include <cmath>

#include "calc/calc.h"
#include "calc/directions.h"
#include "calc/ephemeris.h"
#include "calc/ephemeris_fixture.h"
#include "core/app.h"
#include "extensions/number.h"

using namespace nb;

namespace {

constexpr double kLat = 47.4979, kLon = 19.0402;  // Budapest

class PrimaryDirections : public test_support::EphemerisTest {
protected:
    void SetUp() override {
        EphemerisTest::SetUp();
        natalJd = Ephemeris::julDay(1975, 3, 8, 6.25);
        chart = Calc::radix(kLat, kLon, 'P', natalJd);
    }
    double natalJd = 0;
    CalculationResultPtr chart;
};

double inSign(double x) { return std::fmod(x, 30.0); }

}  // namespace

TEST_F(PrimaryDirections, AtBirthTheDirectedAnglesAreTheNatalAngles) {
    auto r = Directions::primary(kLat, kLon, chart->planets, natalJd, natalJd);
    EXPECT_DOUBLE_EQ(r.days, 0);
    EXPECT_NEAR(NumExtension::degDiff(r.directMC, chart->MC->longitude), 0, 1.0 / 3600);
    EXPECT_NEAR(NumExtension::degDiff(r.converseMC, chart->MC->longitude), 0, 1.0 / 3600);
    EXPECT_NEAR(NumExtension::degDiff(r.directAsc, chart->ASC->longitude), 0, 1.0 / 3600);
    EXPECT_NEAR(NumExtension::degDiff(r.converseAsc, chart->ASC->longitude), 0, 1.0 / 3600);
}

TEST_F(PrimaryDirections, OneYearTurnsTheMidheavenByAboutADegree) {
    double target = natalJd + Directions::TROPICAL_YEAR_DAYS;
    auto r = Directions::primary(kLat, kLon, chart->planets, natalJd, target);
    // One degree of right ascension is a little more or less than a degree of longitude.
    EXPECT_NEAR(NumExtension::degDiff(r.directMC, chart->MC->longitude), 1.0, 0.15);
    EXPECT_NEAR(NumExtension::degDiff(r.converseMC, chart->MC->longitude), 1.0, 0.15);
    // Direct moves forward in longitude, converse backward.
    EXPECT_GT(NumExtension::normalize(r.directMC - chart->MC->longitude + 180) - 180, 0);
    EXPECT_LT(NumExtension::normalize(r.converseMC - chart->MC->longitude + 180) - 180, 0);
}

TEST_F(PrimaryDirections, EveryItemIsAnAspectWithinTheOrb) {
    const double orb = App::settings.orbises.primaryDirection;
    int found = 0;
    for (int year = 1; year <= 60; ++year) {
        double target = natalJd + year * 365.25 + 17;
        auto r = Directions::primary(kLat, kLon, chart->planets, natalJd, target);
        const std::pair<const std::vector<PrimaryDirectionListItem>*, double> lists[] = {
            {&r.directions.directMC, r.directMC}, {&r.directions.directASC, r.directAsc},
            {&r.directions.converseMC, r.converseMC}, {&r.directions.converseASC, r.converseAsc}};
        for (const auto& [list, angle] : lists) {
            bool secondPass = false;
            for (const auto& item : *list) {
                ++found;
                EXPECT_EQ(item.startJulianDay, target);
                EXPECT_EQ(item.endJulianDay, target);
                EXPECT_NE(item.planet, Planet::MOON_ASC_NODE);
                EXPECT_NE(item.planet, Planet::MOON_DESC_NODE);
                double lon = 0;
                for (auto& p : chart->planets)
                    if (p->planet == item.planet) lon = p->longitude;
                double dev = NumExtension::degDiff(NumExtension::degDiff(angle, lon), *exactAngle(item.aspect));
                EXPECT_LE(dev, orb + 1e-9) << item.toString();
                bool semi = item.aspect == Aspect::SEMISQUARE || item.aspect == Aspect::SESQUISQUARE;
                if (semi) secondPass = true;
                else EXPECT_FALSE(secondPass) << "first-pass items come first";
            }
        }
    }
    EXPECT_GT(found, 10);
}

TEST_F(PrimaryDirections, NodesAloneNeverGiveADirection) {
    std::vector<PlanetInfoPtr> nodes;
    for (auto& p : chart->planets)
        if (p->planet == Planet::MOON_ASC_NODE || p->planet == Planet::MOON_DESC_NODE) nodes.push_back(p);
    ASSERT_EQ(nodes.size(), 2u);
    for (int day = 0; day < 20000; day += 97)
        EXPECT_TRUE(Directions::primary(kLat, kLon, nodes, natalJd, natalJd + day).isEmpty()) << day;
}

TEST_F(PrimaryDirections, ADirectionAcrossASignBoundaryIsFound) {
    // A day on which the direct Midheaven stands at 29.9 degrees of its sign,
    // and a planet 0.2 degrees on, at 0.1 degrees of the next sign.
    double target = 0;
    PrimaryDirectionResult r;
    for (double t = natalJd + 365; t < natalJd + 365 * 40; t += 1) {
        r = Directions::primary(kLat, kLon, {}, natalJd, t);
        double s = inSign(r.directMC);
        if (s > 29.88 && s < 29.92) { target = t; break; }
    }
    ASSERT_NE(target, 0);
    auto planet = std::make_shared<PlanetInfo>(Planet::SATURN, 1, NumExtension::normalize(r.directMC + 0.2), 0.0, 0.0, 0.0);
    auto withPlanet = Directions::primary(kLat, kLon, {planet}, natalJd, target);
    ASSERT_EQ(withPlanet.directions.directMC.size(), 1u);
    EXPECT_EQ(withPlanet.directions.directMC[0].aspect, Aspect::CONJUNCTION);
    EXPECT_EQ(withPlanet.directions.directMC[0].toString(), "MG");
}

TEST(PrimaryDirectionListItem, EqualByPlanetAndAspectOnly) {
    PrimaryDirectionListItem a{Planet::SUN, Aspect::CONJUNCTION, 1, 2};
    PrimaryDirectionListItem b{Planet::SUN, Aspect::CONJUNCTION, 5, 9};
    PrimaryDirectionListItem c{Planet::MOON, Aspect::TRINE, 1, 2};
    EXPECT_EQ(a, b);
    EXPECT_EQ(a.hashCode(), b.hashCode());
    EXPECT_FALSE(a == c);
    EXPECT_EQ(a.toString(), "MA");
    EXPECT_EQ(c.toString(), "SB");
}

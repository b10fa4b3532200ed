/*
 * Checks primary directions, the aspects that the turned Midheaven and Ascendant make to natal
 * planets, in two stages. Directions::primary is tried on single days: the angles at birth, their
 * movement in a year, the orb, the excluded nodes and sign boundaries.
 * Directions::allPrimaryForYear is then held against it, because the runs of days it reports must
 * agree with day-by-day calls. Further tests check which year a run belongs to, which solar
 * returns an entry carries, and that the number of threads changes nothing.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <tuple>

#include "calc/calc.h"
#include "calc/directions.h"
#include "calc/ephemeris.h"
#include "calc/ephemeris_fixture.h"
#include "models/app.h"
#include "extensions/number.h"
#include "models/time_zone_info.h"

using namespace nb;

namespace {

constexpr double kLat = 47.4979, kLon = 19.0402;  // Budapest

class PrimaryDirections : public test_support::EphemerisTest {
protected:
    // The base SetUp has to come first: it sets the ephemeris path before the chart is calculated.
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
    // The tolerance is one arc second. degDiff gives a distance without direction.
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
    // Both distances are about 1, so the signed differences below tell the directions apart. With
    // a natal Midheaven of 359 and a directed one of 0, normalize(0 - 359 + 180) - 180 gives 1,
    // not -359.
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
            // Reset for each list, since the order rule holds within one list: semisquares and
            // sesquisquares come after the other types.
            bool secondPass = false;
            for (const auto& item : *list) {
                ++found;
                // A call for a single day knows no run, so both ends of an item are the target day
                // itself. The year map is what fills in real ranges.
                EXPECT_EQ(item.startJulianDay, target);
                EXPECT_EQ(item.endJulianDay, target);
                EXPECT_NE(item.planet, Planet::MOON_ASC_NODE);
                EXPECT_NE(item.planet, Planet::MOON_DESC_NODE);
                double lon = 0;
                for (auto& p : chart->planets)
                    if (p->planet == item.planet) lon = p->longitude;
                // The inner call gives the distance from angle to planet, the outer one how far
                // that is from the exact aspect. An angle at 10 and a planet at 281 are 89 apart,
                // 1 off a square.
                double dev = NumExtension::degDiff(NumExtension::degDiff(angle, lon), *exactAngle(item.aspect));
                EXPECT_LE(dev, orb + 1e-9) << item.toString();
                bool semi = item.aspect == Aspect::SEMISQUARE || item.aspect == Aspect::SESQUISQUARE;
                if (semi) secondPass = true;
                else EXPECT_FALSE(secondPass) << "first-pass items come first";
            }
        }
    }
    // Without this, empty lists would pass the loops above.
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
    // With no planets given, primary still returns the turned angles, which is all this search
    // needs. The Midheaven moves about a degree a year, so it stays in the 0.04-degree window for
    // some two weeks and daily steps can't jump over it. Over 39 years it is bound to reach the
    // end of a sign.
    for (double t = natalJd + 365; t < natalJd + 365 * 40; t += 1) {
        r = Directions::primary(kLat, kLon, {}, natalJd, t);
        double s = inSign(r.directMC);
        if (s > 29.88 && s < 29.92) { target = t; break; }
    }
    ASSERT_NE(target, 0);
    // normalize matters when the sign is the last one: 359.9 + 0.2 has to become 0.1. A comparison
    // of degrees within the sign would see 29.9 against 0.1 and miss the pair.
    auto planet = std::make_shared<PlanetInfo>(Planet::SATURN, 1, NumExtension::normalize(r.directMC + 0.2), 0.0, 0.0, 0.0);
    auto withPlanet = Directions::primary(kLat, kLon, {planet}, natalJd, target);
    ASSERT_EQ(withPlanet.directions.directMC.size(), 1u);
    EXPECT_EQ(withPlanet.directions.directMC[0].aspect, Aspect::CONJUNCTION);
    EXPECT_EQ(withPlanet.directions.directMC[0].toString(), "MG");
}

// Equality and hash leave out the days, so the tests below can look up an item by planet and
// aspect alone. The text is the aspect's letter, then the planet's.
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

namespace {

// One run, flattened for comparison. Unlike the list item, it includes start and end in its
// equality. The list field is the index 0 to 3 that listAt takes.
struct DirectionRun {
    int list;
    Planet planet;
    Aspect aspect;
    double start, end;
    bool operator<(const DirectionRun& o) const {
        return std::tie(list, planet, aspect, start, end) < std::tie(o.list, o.planet, o.aspect, o.start, o.end);
    }
    bool operator==(const DirectionRun& o) const = default;
};

// Gathers the items of all entries and drops the keys, so two maps can be compared whatever their
// entries' order. The array of lists must keep the order used in listAt, because the index is
// stored in the run.
std::set<DirectionRun> runsOf(const PrimaryDirectionYearMap& map) {
    std::set<DirectionRun> runs;
    for (const auto& [key, entry] : map) {
        const auto& d = entry.direction.directions;
        const std::vector<PrimaryDirectionListItem>* lists[] = {&d.directMC, &d.directASC, &d.converseMC,
                                                                &d.converseASC};
        for (int l = 0; l < 4; ++l)
            for (const auto& item : *lists[l]) runs.insert({l, item.planet, item.aspect, item.startJulianDay, item.endJulianDay});
    }
    return runs;
}

// The reference leads into r, so the result must outlive it. The index has to be 0 to 3.
const std::vector<PrimaryDirectionListItem>& listAt(const PrimaryDirectionResult& r, int l) {
    const std::vector<PrimaryDirectionListItem>* lists[] = {&r.directions.directMC, &r.directions.directASC,
                                                            &r.directions.converseMC, &r.directions.converseASC};
    return *lists[l];
}

}  // namespace

TEST_F(PrimaryDirections, YearMapRunsAreWholeAndReportedUnderTheirMiddleDay) {
    // GeoPosition takes longitude first, while primary takes latitude first.
    const GeoPosition birthPlace(kLon, kLat);
    auto map = Directions::allPrimaryForYear(1990, birthPlace, birthPlace, chart->planets, 'P', natalJd);
    ASSERT_FALSE(map.empty());
    const double first = Ephemeris::julDay(1990, 1, 1, 0), last = Ephemeris::julDay(1991, 1, 1, 0);
    for (const auto& [key, entry] : map) {
        EXPECT_EQ(key.year, 1990);
        EXPECT_EQ(key.hour, 0);
        EXPECT_EQ(key.minute, 0);
        EXPECT_EQ(key.second, 0);
        EXPECT_EQ(DateTimeExtension::toJulianDay(key), entry.direction.julianDay);
        EXPECT_GT(entry.solar.julianDay, 0);
        EXPECT_LE(entry.startSolar.julianDay, entry.endSolar.julianDay);
    }
    for (const DirectionRun& run : runsOf(map)) {
        // The direction holds on every day of the run, and not on the days
        // just before and after it.
        for (double t = run.start; t <= run.end; t += 1) {
            auto r = Directions::primary(kLat, kLon, chart->planets, natalJd, t);
            const auto& list = listAt(r, run.list);
            EXPECT_NE(std::find(list.begin(), list.end(), PrimaryDirectionListItem{run.planet, run.aspect}), list.end());
        }
        // Both neighbouring days must lack the direction, which shows that the run is complete and
        // not cut off at the edge of the year. The comparison ignores days, so an item built
        // without them still matches.
        for (double t : {run.start - 1, run.end + 1}) {
            auto r = Directions::primary(kLat, kLon, chart->planets, natalJd, t);
            const auto& list = listAt(r, run.list);
            EXPECT_EQ(std::find(list.begin(), list.end(), PrimaryDirectionListItem{run.planet, run.aspect}), list.end());
        }
        EXPECT_LE(run.start, last + 400);
        EXPECT_GE(run.end, first - 400);
    }
}

TEST_F(PrimaryDirections, RunsAcrossNewYearBelongToTheYearOfTheirMiddleDay) {
    const GeoPosition birthPlace(kLon, kLat);
    // The first pair of years of this chart with a run across the New Year.
    int crossingYear = 0;
    // A crossing run is listed only under the year that holds its middle day. Each round therefore
    // scans the year before the boundary and, if that gives none, the year after it. A hit ends
    // the loop.
    for (int year = 1980; year < 2040 && !crossingYear; ++year) {
        const double newYear = Ephemeris::julDay(year + 1, 1, 1, 0);
        for (const DirectionRun& r : runsOf(Directions::allPrimaryForYear(year, birthPlace, birthPlace, chart->planets, 'P', natalJd)))
            if (r.start < newYear && r.end > newYear) crossingYear = year;
        if (!crossingYear)
            for (const DirectionRun& r : runsOf(Directions::allPrimaryForYear(year + 1, birthPlace, birthPlace, chart->planets, 'P', natalJd)))
                if (r.start < newYear && r.end > newYear) crossingYear = year;
    }
    ASSERT_NE(crossingYear, 0);
    const double newYear = Ephemeris::julDay(crossingYear + 1, 1, 1, 0);

    // Scanned year by year, every run is reported once, in the year of its
    // middle day; scanned together the runs are the same.
    std::set<DirectionRun> separate;
    int crossing = 0;
    for (int year : {crossingYear, crossingYear + 1}) {
        for (const auto& [key, entry] : Directions::allPrimaryForYear(year, birthPlace, birthPlace, chart->planets, 'P', natalJd)) {
            EXPECT_EQ(key.year, year);
            // Only this entry goes in, so its runs can be held against its own key and day. The
            // insert below returns false if the same run was already listed.
            std::set<DirectionRun> one = runsOf({{key, entry}});
            for (const DirectionRun& r : one) {
                EXPECT_TRUE(separate.insert(r).second) << "a run reported in two years";
                if (r.start < newYear && r.end > newYear) {
                    ++crossing;
                    // The middle day, halves rounded up, decides the year.
                    const double middle = r.start + std::floor((r.end - r.start + 1) / 2);
                    EXPECT_EQ(entry.direction.julianDay, middle);
                    EXPECT_EQ(middle >= newYear ? crossingYear + 1 : crossingYear, year);
                }
            }
        }
    }
    EXPECT_GE(crossing, 1);
    // The added argument is the last year, itself included. Set equality covers the lists and days
    // as well.
    auto together = runsOf(Directions::allPrimaryForYear(crossingYear, birthPlace, birthPlace, chart->planets, 'P', natalJd,
                                                         crossingYear + 1));
    EXPECT_EQ(together, separate);
}

TEST_F(PrimaryDirections, EveryEntryHasTheSolarReturnsOfItsOwnDays) {
    // Ten years, the returns at another place of stay than the birth place.
    const GeoPosition birthPlace(kLon, kLat), residence(-0.1278, 51.5074);
    const auto map = Directions::allPrimaryForYear(1988, birthPlace, residence, chart->planets, 'P', natalJd, 1997);
    ASSERT_GT(map.size(), 20u);
    auto same = [](const RevolutionResult& a, const RevolutionResult& b) {
        return a.julianDay == b.julianDay && a.house == b.house && a.isRetrograde == b.isRetrograde &&
               a.onCusp == b.onCusp;
    };
    auto fresh = [&](double jd) { return Calc::solarRevolution(natalJd, jd, residence.latitude, residence.longitude); };
    for (const auto& [key, entry] : map) {
        // The run that made the entry: the earliest start, the first of the
        // lists in the order they are joined (direct and converse Ascendant,
        // direct and converse Midheaven).
        const PrimaryDirectionListItem* maker = nullptr;
        const auto& d = entry.direction.directions;
        // The strict < keeps the earlier list's item when two starts are equal, so this order,
        // which differs from listAt's, decides the maker.
        for (const auto* list : {&d.directASC, &d.converseASC, &d.directMC, &d.converseMC})
            for (const auto& item : *list)
                if (!maker || item.startJulianDay < maker->startJulianDay) maker = &item;
        ASSERT_TRUE(maker);
        // An entry may hold several runs but has one start and one end return, taken from the
        // maker's days. The solar return of the entry itself goes by the middle day.
        EXPECT_TRUE(same(entry.solar, fresh(entry.direction.julianDay))) << key.year << "-" << key.month << "-" << key.day;
        EXPECT_TRUE(same(entry.startSolar, fresh(maker->startJulianDay))) << key.year << "-" << key.month;
        EXPECT_TRUE(same(entry.endSolar, fresh(maker->endJulianDay))) << key.year << "-" << key.month;
    }
}

TEST_F(PrimaryDirections, TheYearMapIsTheSameOnAnyNumberOfThreads) {
    const GeoPosition birthPlace(kLon, kLat);
    auto same = [](const RevolutionResult& a, const RevolutionResult& b) {
        return a.julianDay == b.julianDay && a.house == b.house;
    };
    auto itemsOf = [](const PrimaryDirectionResult& r) {
        // Tuples are needed because the item's own equality ignores the days, so a run with a
        // different end would go unnoticed.
        std::vector<std::tuple<int, Planet, Aspect, double, double>> items;
        for (int l = 0; l < 4; ++l)
            for (const auto& i : listAt(r, l)) items.emplace_back(l, i.planet, i.aspect, i.startJulianDay, i.endJulianDay);
        return items;
    };
    const auto one = Directions::allPrimaryForYear(2015, birthPlace, birthPlace, chart->planets, 'P', natalJd, 2024, 1);
    ASSERT_GT(one.size(), 20u);
    // Neither the entries nor their order may depend on the count, so each result is compared by
    // index with the single-thread one.
    for (unsigned threads : {0u, 3u, 7u}) {
        SCOPED_TRACE(threads);
        const auto many =
            Directions::allPrimaryForYear(2015, birthPlace, birthPlace, chart->planets, 'P', natalJd, 2024, threads);
        ASSERT_EQ(many.size(), one.size());
        for (std::size_t i = 0; i < one.size(); ++i) {
            EXPECT_TRUE(many[i].first == one[i].first);
            const auto &a = many[i].second, &b = one[i].second;
            EXPECT_TRUE(same(a.solar, b.solar) && same(a.startSolar, b.startSolar) && same(a.endSolar, b.endSolar));
            EXPECT_EQ(a.direction.julianDay, b.direction.julianDay);
            EXPECT_EQ(a.direction.directMC, b.direction.directMC);
            EXPECT_EQ(a.direction.converseAsc, b.direction.converseAsc);
            EXPECT_EQ(itemsOf(a.direction), itemsOf(b.direction));
        }
    }
}

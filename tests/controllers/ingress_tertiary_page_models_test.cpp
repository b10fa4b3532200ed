// The solar-ingress and tertiary pages' models: the day read as universal
// time with its kept time of day, the pairs and directions as the lists
// show them, and the chart drawing only their planets (none on a day
// without any).
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>

#include "controllers/page_fixture.h"
#include "controllers/solar_ingress_page_model.h"
#include "controllers/tertiary_page_model.h"
#include "models/planet_info.h"

namespace nb {
namespace {

using test_support::PageFixture;

// A place of stay that must give another ascendant than the natal location does; the tertiary test
// uses it to show that the place changes nothing there.
const GeoLocation kTokyo("Tokyo", "Japan", GeoPosition(139.6917, 35.6895), "Asia/Tokyo");

// The base fixture supplies the current horoscope (natal), the chart the pages write to, and
// open(), which makes another horoscope current. The tests build a page first and then compare it
// with that shared chart.
class IngressTertiaryPageModelTest : public PageFixture {
protected:
    // Steps the page a day at a time (at most `days`) until the condition holds.
    template <class Page>
    static bool stepUntil(Page& page, int days, const std::function<bool()>& condition) {
        // The condition is tested before each step, so the page's opening day counts as a
        // candidate.
        for (int i = 0; i < days; ++i) {
            if (condition()) return true;
            // Asking for one day past the month's end must roll over into the next month: the page
            // opens on 30 March, so the second step asks for day 32 and has to land on 1 April.
            page.setBox(DateBox::day, page.date().day + 1);
        }
        // The loop tests before it steps, so the day reached by the last step still has to be
        // tested here.
        return condition();
    }
};

// Only the planet and the longitude matter to these tests; the other values are fixed fillers.
PlanetInfoPtr planetAt(Planet p, double longitude) {
    return std::make_shared<PlanetInfo>(p, 0, longitude, 1.0, 0.0, 0.0);
}

// ---------------------------------------------------------------- solar ingress

TEST_F(IngressTertiaryPageModelTest, IngressAnalogiesAreHouseLabelsOfTheSignsFromAries) {
    // Aries, Cancer and Pisces, the record's sign numbers 1, 4 and 12.
    SolarIngressResult result;
    // The signs are given out of order on purpose: 12, 1, 4 must come out as I, IV, 12. Houses 1
    // and 4 are angular and written in Roman numerals, the twelfth in Arabic. The std::nullopt
    // stands for a pair with no aspect.
    result.items.push_back({planetAt(Planet::MARS, 10), planetAt(Planet::MOON, 100), std::nullopt, {12, 1, 4}});
    const auto rows = SolarIngressPageModel::rowsOf(result);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].analogies, "I, IV, 12");
    // No aspect between them: the list writes "-".
    EXPECT_FALSE(rows[0].aspect.has_value());
    // The sign glyph runs from a for Aries: 10 / 30 gives index 0, so a, and 100 / 30 gives index
    // 3, so d for Cancer. E is Mars and B the Moon.
    EXPECT_EQ(rows[0].first.sign + rows[0].first.planet, "aE");
    EXPECT_EQ(rows[0].second.sign + rows[0].second.planet, "dB");
}

TEST_F(IngressTertiaryPageModelTest, IngressReadsTheDayAsUniversalTimeAndKeepsItsTimeOfDay) {
    SolarIngressPageModel page;
    EXPECT_EQ(page.date(), DateBoxes::now());
    EXPECT_EQ(page.place(), natal->location);
    // Near a present-day Julian day neighbouring doubles lie about 4.7e-10 apart, so 1e-9 allows
    // rounding only, under a tenth of a millisecond. A time-zone shift of even one minute would
    // fail.
    EXPECT_NEAR(page.julianDay(), julianDayOf(DateTime::utc(2024, 3, 30, 12, 0, 0)), 1e-9);
    page.setBox(DateBox::day, 31);
    EXPECT_NEAR(page.julianDay(), julianDayOf(DateTime::utc(2024, 3, 31, 12, 0, 0)), 1e-9);
    // After the step the chart must hold the page's new result, not the one from the opening day.
    EXPECT_EQ(chart().solarIngress(), page.result());
}

TEST_F(IngressTertiaryPageModelTest, ADayWithoutPairsListsNothingAndTheChartDrawsNoPlanet) {
    SolarIngressPageModel page;
    // The lambda asks the page for its result at each call, because every step recalculates it.
    ASSERT_TRUE(stepUntil(page, 120, [&] { return page.result()->items.empty(); }));
    EXPECT_TRUE(page.rows().empty());
    // An empty list, not none: none would draw every planet.
    ASSERT_TRUE(chart().painterSettings->visiblePlanets.has_value());
    EXPECT_TRUE(chart().painterSettings->visiblePlanets->empty());
}

TEST_F(IngressTertiaryPageModelTest, TheChartDrawsThePlanetsOfEveryPairRepeatsKept) {
    SolarIngressPageModel page;
    ASSERT_TRUE(stepUntil(page, 200, [&] { return !page.result()->items.empty(); }));
    std::vector<Planet> expected;
    for (const auto& item : page.result()->items) {
        // First, then second, pair by pair and with no removal of duplicates: Mars-Moon followed
        // by Mars-Sun is expected as Mars, Moon, Mars, Sun.
        expected.push_back(item.first->planet);
        expected.push_back(item.second->planet);
    }
    EXPECT_EQ(chart().painterSettings->visiblePlanets, expected);
    EXPECT_EQ(page.rows().size(), page.result()->items.size());
}

TEST_F(IngressTertiaryPageModelTest, APickedPlaceCastsTheReturnThereAndStaysTheHoroscopes) {
    SolarIngressPageModel page;
    // Kept as a plain number before the place is picked, because picking it recalculates the
    // result.
    const double ascendant = page.result()->chart->ASC->longitude;
    page.pickPlace(kTokyo);
    EXPECT_NE(page.result()->chart->ASC->longitude, ascendant);
    ASSERT_TRUE(natal->stayLocation);
    EXPECT_EQ(*natal->stayLocation, kTokyo);
    // A new page can know Tokyo only through the horoscope's stayLocation, so this shows that the
    // place outlives the page that picked it.
    SolarIngressPageModel reopened;
    EXPECT_EQ(reopened.place(), kTokyo);
}

// ---------------------------------------------------------------- tertiary

TEST_F(IngressTertiaryPageModelTest, TertiaryNeverPairsAPlanetWithItselfNorListsTheNodes) {
    TertiaryPageModel page;
    int rows = 0;
    // 120 steps of one month cover ten years. In December the step asks for month 13, which must
    // roll into the next year.
    for (int step = 0; step < 120; ++step) {
        for (const auto& d : page.directions()) {
            // The aspect's ends are held by a base type. The reference cast throws if an end is
            // not a planet, so such a direction fails the test instead of being skipped.
            const auto& directed = dynamic_cast<const PlanetInfo&>(*d->aspectInfo.first);
            const auto& reached = dynamic_cast<const PlanetInfo&>(*d->aspectInfo.second);
            EXPECT_NE(directed.planet, reached.planet);
            EXPECT_FALSE(isLunarNode(directed.planet));
            EXPECT_FALSE(isLunarNode(reached.planet));
            ++rows;
        }
        page.setBox(DateBox::month, page.date().month + 1);
    }
    // Without this the loop could find no direction at all and the checks inside it would pass
    // unrun.
    EXPECT_GT(rows, 0) << "ten years without a single direction";
}

TEST_F(IngressTertiaryPageModelTest, APlanetReachingTwoNatalPlanetsShowsInTwoRows) {
    TertiaryPageModel page;
    // Returns the first planet, in enum order, that is the directed end of at least two directions
    // on the page's current day.
    auto twice = [&]() -> std::optional<Planet> {
        std::map<Planet, int> count;
        for (const auto& d : page.directions())
            ++count[dynamic_cast<const PlanetInfo&>(*d->aspectInfo.first).planet];
        for (const auto& [p, n] : count)
            if (n >= 2) return p;
        return std::nullopt;
    };
    // Up to 400 steps of nine days search some 3600 days, almost ten years, and stop at the first
    // day that fits.
    for (int step = 0; step < 400 && !twice(); ++step) page.setDate(DateTimeExtension::addDays(page.date(), 9));
    const auto planet = twice();
    ASSERT_TRUE(planet) << "no day found on which one planet reaches two";
    // The rows hold glyphs rather than planets, so the planet found is matched by its glyph.
    const std::string glyph = value(*planet);
    std::vector<std::string> reached;
    for (const auto& r : page.rows())
        if (r.directed.planet == glyph) reached.push_back(r.reached.planet);
    ASSERT_EQ(reached.size(), 2u);
    EXPECT_NE(reached[0], reached[1]);
}

TEST_F(IngressTertiaryPageModelTest, TertiaryRowsAndChartFollowTheDirections) {
    TertiaryPageModel page;
    ASSERT_TRUE(stepUntil(page, 400, [&] { return !page.directions().empty(); }));
    const auto rows = page.rows();
    ASSERT_EQ(rows.size(), page.directions().size());
    std::vector<Planet> expected;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const auto& d = *page.directions()[i];
        EXPECT_TRUE(rows[i].aspect == Aspect::CONJUNCTION || rows[i].aspect == Aspect::OPPOSITION);
        EXPECT_FALSE(rows[i].analogies.empty());
        expected.push_back(dynamic_cast<const PlanetInfo&>(*d.aspectInfo.first).planet);
        expected.push_back(dynamic_cast<const PlanetInfo&>(*d.aspectInfo.second).planet);
    }
    EXPECT_EQ(chart().painterSettings->visiblePlanets, expected);
    EXPECT_EQ(chart().tertiaryDirections(), page.directions());
}

TEST_F(IngressTertiaryPageModelTest, TertiaryIgnoresThePlaceOfStayAndKeepsTheTimeOfDay) {
    TertiaryPageModel page;
    const double day = page.julianDay();
    const auto count = page.directions().size();
    natal->stayLocation = kTokyo;
    // The stay location was written straight to the horoscope, so the same day is set again to
    // make the page recalculate with it. The Julian day must then be exactly equal, not merely
    // near.
    page.setBox(DateBox::day, page.date().day);
    EXPECT_EQ(page.julianDay(), day);
    EXPECT_EQ(page.directions().size(), count);
    page.setBox(DateBox::day, page.date().day + 1);
    EXPECT_NEAR(page.julianDay(), day + 1, 1e-9);
}

TEST_F(IngressTertiaryPageModelTest, BothPagesRecalculateForTheNewCurrentHoroscope) {
    SolarIngressPageModel ingress;
    TertiaryPageModel tertiary;
    // Both pages already exist when the other horoscope becomes current, so they must follow the
    // change by themselves. It has no place of stay, so the ingress page falls back to its own
    // location.
    auto other = open("Other", DateTime::utc(1970, 11, 2, 6, 0));
    EXPECT_EQ(ingress.horoscope(), other);
    EXPECT_EQ(tertiary.horoscope(), other);
    EXPECT_EQ(ingress.place(), other->location);
}

}  // namespace
}  // namespace nb

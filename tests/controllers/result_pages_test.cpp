// What the result pages share: the horoscope a notification concerns, the
// place of stay, the toggled selection, the chart of a moment and the texts
// of a moment's zone.
#include "controllers/result_pages.h"

#include <gtest/gtest.h>

#include "controllers/page_fixture.h"
#include "extensions/number.h"

namespace nb {
namespace {

using test_support::PageFixture;

class ResultPagesTest : public PageFixture {};

TEST_F(ResultPagesTest, ConcernOnlyTheCurrentRadixHoroscope) {
    EXPECT_EQ(ResultPages::concerned(natal), natal);
    // Opening the second chart makes it current, which is why natal is no longer concerned
    // although it stays open.
    auto other = open("Budapest 1985", DateTime::utc(1985, 2, 3, 8, 15));
    EXPECT_EQ(ResultPages::concerned(other), other);
    EXPECT_EQ(ResultPages::concerned(natal), nullptr);  // open, but not current
    EXPECT_EQ(ResultPages::concerned(nullptr), nullptr);
    auto synastry = std::make_shared<SynastryHoroscope>(*natal, *other);
    HoroscopeManager::add(synastry);
    HoroscopeManager::switchTo(synastry);
    test_support::pumpMainLoop();
    // The synastry is current by now but is no radix horoscope, so the answer is still null.
    EXPECT_EQ(ResultPages::concerned(synastry), nullptr);
}

TEST_F(ResultPagesTest, StartAtThePlaceOfStayElseTheBirthPlace) {
    EXPECT_EQ(ResultPages::placeOf(*natal), natal->location);
    const GeoLocation szeged("Szeged", "Magyarország", GeoPosition(20.1414, 46.253), "Europe/Budapest");
    // The place of stay is kept on the horoscope itself; from then on placeOf prefers it to the
    // birth location.
    ResultPages::keepPlaceOfStay(*natal, szeged);
    EXPECT_EQ(ResultPages::placeOf(*natal), szeged);
    EXPECT_EQ(natal->location.city, "Budapest");  // the birth place is not touched
}

TEST(ResultPages, ToggleTheSelectedRowAndIgnoreRowsOutsideTheList) {
    // The arguments are the present selection, the chosen row and the length of the list. Choosing
    // the selected row again clears it. Valid rows run from 0 to length - 1, so row 13 of 13
    // leaves the selection at 3, and an empty list accepts no row.
    EXPECT_EQ(ResultPages::toggled(std::nullopt, 3, 13), 3);
    EXPECT_EQ(ResultPages::toggled(3, 3, 13), std::nullopt);
    EXPECT_EQ(ResultPages::toggled(3, 4, 13), 4);
    EXPECT_EQ(ResultPages::toggled(3, 13, 13), 3);
    EXPECT_EQ(ResultPages::toggled(std::nullopt, -1, 13), std::nullopt);
    EXPECT_EQ(ResultPages::toggled(std::nullopt, 0, 0), std::nullopt);
}

TEST(ResultPages, WriteAPositiveZoneOffsetOnly) {
    DateTime summer = DateTime::utc(2024, 7, 1, 14);
    // The offset is written only for a time not marked as UTC, so the flag is cleared along with
    // setting the seconds. 7200 gives 2:00, and 19800 is 5 hours and 1800 seconds, hence 5:30.
    summer.isUtc = false;
    summer.offsetSeconds = 7200;
    EXPECT_EQ(ResultPages::offsetSuffix(summer), " (+2:00)");
    DateTime india = summer;
    india.offsetSeconds = 19800;
    EXPECT_EQ(ResultPages::offsetSuffix(india), " (+5:30)");
    DateTime west = summer;
    west.offsetSeconds = -18000;
    EXPECT_EQ(ResultPages::offsetSuffix(west), "");
    west.offsetSeconds = 0;
    EXPECT_EQ(ResultPages::offsetSuffix(west), "");
    EXPECT_EQ(ResultPages::offsetSuffix(DateTime::utc(2024, 7, 1)), "");
}

TEST(ResultPages, ShowTheAscendingNodeAsTheTrueNodeWhenTheSettingsSaySo) {
    // App::settings is shared by the whole program, so the copy is put back at the end to keep the
    // node type from reaching other tests.
    const Settings saved = App::settings;
    EXPECT_EQ(ResultPages::shownGlyph("K"), "K");
    App::settings.moonNodeType = MoonNodeType::TRUE_NODE;
    EXPECT_EQ(ResultPages::shownGlyph("K"), "y");
    EXPECT_EQ(ResultPages::shownGlyph("L"), "z");
    // Glyphs other than the two nodes pass through unchanged.
    EXPECT_EQ(ResultPages::shownGlyph("A"), "A");
    App::settings = saved;
}

TEST_F(ResultPagesTest, CastTheChartOfAMomentAtAPlaceWithTheHoroscopesZone) {
    const GeoLocation szeged("Szeged", "Magyarország", GeoPosition(20.1414, 46.253), "Europe/Budapest");
    // In Budapest's summer time this moment is 12:30 local, so an hour of 10 below shows that the
    // offset was taken off again correctly.
    const double jd = julianDayOf(DateTime::utc(2024, 6, 20, 10, 30));
    const CalculationResultPtr chart = ResultPages::momentChart(*natal, szeged, jd);
    EXPECT_DOUBLE_EQ(chart->julianDay, jd);
    EXPECT_EQ(*chart->location, szeged);
    // 10:30 universal time read in Budapest's summer time, and back.
    ASSERT_TRUE(chart->gmt);
    EXPECT_EQ(chart->gmt->utc.hour, 10);
    EXPECT_EQ(chart->gmt->utc.minute, 30);
    EXPECT_EQ(chart->gmt->timezone, "Europe/Budapest");
    EXPECT_FALSE(chart->fixedStars.empty());
    // The houses are those of the place, not of the birth place.
    const CalculationResultPtr atBirthPlace = ResultPages::momentChart(*natal, natal->location, jd);
    // Both charts share the moment and the horoscope and differ only in the place, so nothing else
    // can move the first house.
    EXPECT_NE(chart->houses[0].longitude, atBirthPlace->houses[0].longitude);
}

}  // namespace
}  // namespace nb

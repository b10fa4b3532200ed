// Places and positions: maps, degree/minute/second form, text, nearest place.
#include "models/geo_location.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "models/app.h"
#include "session/db.h"
#include "base/error.h"
#include "base/paths.h"
#include "base/texts.h"
#include "base/zone_lookup.h"
#include "extensions/number.h"
#include "support/test_home.h"

namespace nb {
namespace {

// Longitude comes first in the constructor and in the map. A missing key and an explicit null both
// read as 0.
TEST(GeoPositionMap, RoundTripAndDefaults) {
    const GeoPosition p(19.0408, 47.4979, 120.5);
    const Json m = p.toMap();
    EXPECT_EQ(m.dump(), R"({"longitude":19.0408,"latitude":47.4979,"altitude":120.5})");
    EXPECT_EQ(GeoPosition::fromMap(m), p);
    EXPECT_EQ(GeoPosition::fromMap(Json::object()), GeoPosition(0, 0, 0));
    EXPECT_EQ(GeoPosition::fromMap(Json::parse(R"({"longitude":null,"latitude":-3.5})")), GeoPosition(0, -3.5, 0));
    // A double is always written, also for a whole value.
    EXPECT_TRUE(GeoPosition(19, 47).toMap()["longitude"].is_number_float());
}

TEST(GeoPositionMap, WholeNumbersAreReadOtherTypesRefused) {
    EXPECT_EQ(GeoPosition::fromMap(Json::parse(R"({"longitude":19,"latitude":-47,"altitude":0})")),
              GeoPosition(19, -47, 0));
    // A number written as text is refused and not converted. The error is the program's own
    // AppError, so callers need not know the JSON library's exceptions.
    EXPECT_THROW(GeoPosition::fromMap(Json::parse(R"({"longitude":"19.0"})")), AppError);
    EXPECT_THROW(GeoPosition::fromMap(Json::parse(R"({"latitude":true})")), AppError);
    EXPECT_THROW(GeoPosition::fromMap(Json::parse("[1, 2]")), AppError);
}

// A whole number of 0 degrees cannot hold a minus sign, so the first part that is not 0 carries
// it: the degrees, else the minutes, else the seconds. Without this rule London would end up east
// of Greenwich.
TEST(GeoPositionTriple, SignOfCoordinatesBetweenZeroAndMinusOne) {
    struct Case {
        int d, m;
        double s;
        double value;
    };
    const Case cases[] = {
        {19, 2, 26.9, 19 + 2 / 60.0 + 26.9 / 3600},
        {-19, 2, 26.9, -(19 + 2 / 60.0 + 26.9 / 3600)},
        {0, -7, 40.1, -(7 / 60.0 + 40.1 / 3600)},  // London, 0° 7' 40" W
        {0, 0, -30.0, -30.0 / 3600},
        {0, 7, 40.1, 7 / 60.0 + 40.1 / 3600},      // a stored row without a sign reads east
        {0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(GeoPosition::fromTriple(c.d, c.m, c.s), c.value, 1e-12) << c.d << " " << c.m << " " << c.s;
        const auto t = GeoPosition::toTriple(c.value);
        // An exact comparison is possible because toTriple rounds the seconds to tenths.
        EXPECT_EQ(t, (GeoPosition::Triple{c.d, c.m, c.s})) << c.value;
    }
    // Through the triple and back, the west and south signs stay.
    for (double v : {-0.1278, -0.9999, -0.0001, 0.1278, -179.5, 89.99}) {
        const auto t = GeoPosition::toTriple(v);
        // The rounding may be off by half a tenth of a second, which is the tolerance of 0.05 /
        // 3600 degrees.
        EXPECT_NEAR(GeoPosition::fromTriple(t.degrees, t.minutes, t.seconds), v, 0.05 / 3600 + 1e-12) << v;
    }
    // 0.1278 degrees are 7.668 minutes, and 0.668 minutes are 40.08 seconds, rounded to 40.1. The
    // degrees are 0, so the minus sign sits on the 7.
    EXPECT_EQ(GeoPosition::toTriple(-0.1278), (GeoPosition::Triple{0, -7, 40.1}));
}

TEST(GeoPositionTriple, AngleBuildsBothCoordinates) {
    // The first three numbers are the longitude, the last three the latitude. The minus sign on
    // the minutes applies to the unsigned 40 seconds as well: -(7/60 + 40/3600) is about
    // -0.127778.
    const GeoPosition london = GeoPosition::angle(0, -7, 40, 51, 30, 26);
    EXPECT_NEAR(london.longitude, -0.127778, 1e-6);
    EXPECT_NEAR(london.latitude, 51.507222, 1e-6);
    EXPECT_EQ(london.altitude, 0);
    const GeoPosition south = GeoPosition::angle(-70, 40, 0, 0, -30, 0);
    EXPECT_NEAR(south.longitude, -70.666667, 1e-6);
    EXPECT_NEAR(south.latitude, -0.5, 1e-12);
}

// App::language and the loaded texts outlive a single test, so this fixture sets English again
// after each one, also when an expectation has failed.
class GeoTextTest : public ::testing::Test {
protected:
    void TearDown() override {
        App::language = "en";
        Texts::init();
    }
};

TEST_F(GeoTextTest, PositionTextWithLettersOfTheCatalogue) {
    App::language = "en";
    // init has to follow each change of the language, because it loads the texts for the language
    // set at that moment.
    Texts::init();
    const GeoPosition budapest(19.0408, 47.4979);
    const std::string lat = DoubleExtension::toAngleString(47.4979);
    const std::string lon = DoubleExtension::toAngleString(19.0408);
    // 0.4979 degrees are 29.874 minutes, and 0.874 minutes are 52.44 seconds, shown as whole
    // seconds.
    EXPECT_EQ(lat, "47° 29' 52\"");
    EXPECT_EQ(budapest.toString(), "N " + lat + " - E " + lon);
    // The compass letter replaces the minus sign, so the angle is written from the absolute value.
    // The text puts latitude first, the reverse of the constructor.
    EXPECT_EQ(GeoPosition(-74.006, -33.8688).toString(),
              "S " + DoubleExtension::toAngleString(33.8688) + " - W " + DoubleExtension::toAngleString(74.006));
    // An angle of 0 gives an empty text, so only the letters remain, and 0 counts as north and
    // east.
    EXPECT_EQ(GeoPosition(0, 0).toString(), "N  - E ");
    App::language = "hu";
    Texts::init();
    EXPECT_EQ(budapest.toString(), "É " + lat + " - K " + lon);
    EXPECT_EQ(GeoPosition(-74.006, -33.8688).toString(),
              "D " + DoubleExtension::toAngleString(33.8688) + " - NY " + DoubleExtension::toAngleString(74.006));
}

TEST(GeoLocationRecord, ConstructorFillsTheZoneFromThePosition) {
    const GeoLocation budapest("Budapest", "Hungary", GeoPosition(19.0408, 47.4979));
    EXPECT_EQ(budapest.timezone, "Europe/Budapest");
    // An empty zone name counts as not given and is looked up from the position. A name that is
    // given stays, even if it does not fit the place, as the next line shows.
    EXPECT_EQ(GeoLocation("x", "", GeoPosition(19.0408, 47.4979), std::string("")).timezone, "Europe/Budapest");
    EXPECT_EQ(GeoLocation("x", "", GeoPosition(19.0408, 47.4979), std::string("Asia/Tokyo")).timezone, "Asia/Tokyo");
    const GeoLocation def;
    // The default place has the fixed zone GMT. A place read from an empty map instead looks up
    // the zone at 0, 0, as the map test below checks.
    EXPECT_EQ(def.timezone, "GMT");
    EXPECT_EQ(def.position, GeoPosition::empty());
    EXPECT_EQ(def.timezoneOffset, 0);
    EXPECT_EQ(GeoLocation::defaultLocation(), def);
}

TEST(GeoLocationRecord, TextOfCityAndCountry) {
    EXPECT_EQ(GeoLocation("Szeged", "", GeoPosition(20.1414, 46.253), std::string("Europe/Budapest")).toString(),
              "Szeged");
    EXPECT_EQ(GeoLocation("Szeged", "Hungary", GeoPosition(20.1414, 46.253), std::string("Europe/Budapest")).toString(),
              "Szeged, Hungary");
}

TEST(GeoLocationRecord, MapRoundTripAndDefaults) {
    // The offset is in seconds: 5 hours 30 minutes are 19800.
    const GeoLocation place("Mumbai", "India", GeoPosition(72.8777, 19.076), std::string("Asia/Kolkata"), 19800);
    const Json m = place.toMap();
    EXPECT_EQ(m.dump(),
              R"({"city":"Mumbai","country":"India","position":{"longitude":72.8777,"latitude":19.076,"altitude":0.0},)"
              R"("timezone":"Asia/Kolkata","timezoneOffset":19800})");
    EXPECT_EQ(GeoLocation::fromMap(m), place);
    const GeoLocation empty = GeoLocation::fromMap(Json::object());
    EXPECT_EQ(empty.city, "");
    EXPECT_EQ(empty.country, "");
    EXPECT_EQ(empty.position, GeoPosition(0, 0, 0));
    EXPECT_EQ(empty.timezone, ZoneLookup::zoneAt(0, 0));
    EXPECT_EQ(empty.timezoneOffset, 0);
    // A position written with whole numbers by another program.
    const GeoLocation whole = GeoLocation::fromMap(
        Json::parse(R"({"city":"Budapest","position":{"longitude":19,"latitude":47},"timezone":null})"));
    EXPECT_EQ(whole.position, GeoPosition(19, 47));
    // A null zone is treated like a missing one and is looked up from the position just read.
    EXPECT_EQ(whole.timezone, "Europe/Budapest");
}

TEST(GeoLocationRecord, WrongTypesAreRefused) {
    EXPECT_THROW(GeoLocation::fromMap(Json::parse(R"({"city":5})")), AppError);
    EXPECT_THROW(GeoLocation::fromMap(Json::parse(R"({"timezone":1})")), AppError);
    EXPECT_THROW(GeoLocation::fromMap(Json::parse(R"({"timezoneOffset":"3600"})")), AppError);
    // The offset must be a whole number, so 1.5 is refused although it is numeric.
    EXPECT_THROW(GeoLocation::fromMap(Json::parse(R"({"timezoneOffset":1.5})")), AppError);
    // An error in the nested position reaches the caller of GeoLocation::fromMap and is not
    // replaced by a default.
    EXPECT_THROW(GeoLocation::fromMap(Json::parse(R"({"position":{"longitude":"x"}})")), AppError);
}

TEST(GeoLocationRecord, WestOfGreenwichKeepsItsSignThroughTheTriple) {
    const auto lon = GeoPosition::toTriple(-0.1278);
    const auto lat = GeoPosition::toTriple(51.5074);
    // The cast drops the fraction of a second, 40.1 to 40, so the position may shift by up to one
    // second of arc. The tolerance of 1.0 / 3600 below allows for that.
    const GeoLocation back = GeoLocation::angle(lon.degrees, lon.minutes, static_cast<int>(lon.seconds), lat.degrees,
                                                lat.minutes, static_cast<int>(lat.seconds), "London", "United Kingdom");
    EXPECT_LT(back.position.longitude, 0);
    EXPECT_NEAR(back.position.longitude, -0.1278, 1.0 / 3600);
    EXPECT_EQ(back.timezone, "Europe/London");
    EXPECT_EQ(back.timezoneOffset, 0);
}

class NearestPlaceTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The built place database, installed in a folder of its own: the
        // program's folder may hold the empty stand-in of other tests.
        previous_ = DB::directory();
        DB::init(test_support::freshDirectory("places"), Paths::assetsDir());
    }
    static void TearDownTestSuite() {
        // If no database was set before this suite there is nothing to go back to, and the places
        // folder stays in use.
        if (previous_) DB::init(*previous_, Paths::assetsDir());
    }
    // Static because the suite's setup and teardown run without a fixture object, while each test
    // gets a new one.
    static inline std::optional<std::filesystem::path> previous_;
};

TEST_F(NearestPlaceTest, TheNearestSettlementWithin25Miles) {
    // nearest takes latitude first, the reverse of the GeoPosition constructor.
    const auto found = GeoLocation::nearest(47.4979, 19.0408);
    // Stops the test when nothing is found, since the lines below dereference the result.
    ASSERT_TRUE(found);
    EXPECT_EQ(found->city, "Budapest");
    EXPECT_EQ(found->country, "Hungary");
    EXPECT_EQ(found->timezone, "Europe/Budapest");
    // The row's latitude is the latitude, its longitude the longitude.
    EXPECT_NEAR(found->position.latitude, 47.4979, 0.01);
    // Swapped coordinates would miss by some 28 degrees, so the narrow tolerance also proves the
    // order.
    EXPECT_NEAR(found->position.longitude, 19.0408, 0.01);
    const auto london = GeoLocation::nearest(51.5074, -0.1278);
    ASSERT_TRUE(london);
    EXPECT_EQ(london->country, "United Kingdom");
    // The bound is loose and above 0, because the nearest settlement may be a district slightly
    // east of the point asked for.
    EXPECT_LT(london->position.longitude, 0.1);
}

TEST_F(NearestPlaceTest, NothingFarFromEverySettlement) {
    // A point in the open Atlantic and one in Antarctica: with no settlement in range the result
    // is empty, not the closest place at any distance.
    EXPECT_FALSE(GeoLocation::nearest(30.0, -40.0));
    EXPECT_FALSE(GeoLocation::nearest(-75.0, 0.0));
}

}  // namespace
}  // namespace nb

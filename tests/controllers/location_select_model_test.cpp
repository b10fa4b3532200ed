// The values of the location control: degrees, minutes and seconds with
// their hemisphere, the limits, the texts the fields show, and places taken.
#include "controllers/location_select_model.h"

#include <gtest/gtest.h>

#include "controllers/country_suggestions.h"
#include "models/app.h"
#include "base/texts.h"

namespace nb {
namespace {

using Field = LocationSelectModel::Field;

// These tests build a model from a stored place, change it through edit(), setDirection() or
// updatePlace(), and then check two outputs: the six field texts, and the position that location()
// computes from the held values.
class LocationSelectModelTest : public ::testing::Test {
protected:
    // The language is set before the texts are initialised. The missing-value cases below search
    // for English phrases such as "the country", so they depend on it.
    void SetUp() override {
        App::language = "en";
        Texts::init();
    }
    // Takes latitude first, while GeoPosition takes longitude first. Both are doubles, so a
    // swapped pair would still compile and only show up as wrong numbers.
    static GeoLocation at(double latitude, double longitude, std::string city = "Budapest",
                          std::string country = "Hungary") {
        return GeoLocation(std::move(city), std::move(country), GeoPosition(longitude, latitude, 0), "Europe/Budapest");
    }
    // Index 0 to 2 are the degrees, minutes and seconds of latitude, 3 to 5 those of longitude.
    // Tests that read a single index rely on this order.
    static std::vector<std::string> texts(const LocationSelectModel& m) {
        std::vector<std::string> out;
        for (Field f : {Field::latitudeDegrees, Field::latitudeMinutes, Field::latitudeSeconds, Field::longitudeDegrees,
                        Field::longitudeMinutes, Field::longitudeSeconds})
            out.push_back(m.fieldText(f));
        return out;
    }
};

// 0.4979° is 29.874', which leaves 29' and 52.44", shown as 52.4. 0.0402° is 2.412', which leaves
// 2' and 24.72", shown as 24.7. The tolerance below is half of the tenth that this rounding can
// cost.
TEST_F(LocationSelectModelTest, AStoredPlaceShowsItsSecondsToATenthAndComesBackUnchanged) {
    LocationSelectModel m(at(47.4979, 19.0402));
    EXPECT_EQ(texts(m), (std::vector<std::string>{"47", "29", "52.4", "19", "2", "24.7"}));
    EXPECT_EQ(m.latitude.direction, 1);
    EXPECT_EQ(m.longitude.direction, 1);
    const GeoLocation back = m.location();
    // 0.05″ is 1.4e-5 degrees.
    EXPECT_NEAR(back.position.latitude, 47.4979, 0.05 / 3600);
    EXPECT_NEAR(back.position.longitude, 19.0402, 0.05 / 3600);
    EXPECT_EQ(back.city, "Budapest");
    EXPECT_EQ(back.country, "Hungary");
    EXPECT_EQ(back.timezone, "Europe/Budapest");
    EXPECT_EQ(back.timezoneOffset, 0);
    EXPECT_EQ(back.position.altitude, 0);
    // Shown again, the held place does not move.
    EXPECT_EQ(LocationSelectModel(back).location().position, back.position);
}

// London lies at 0° 7' 40.08" west, so its degrees field reads "0" and cannot carry a minus sign.
// The hemisphere has to live in direction, apart from the degrees.
TEST_F(LocationSelectModelTest, WestAndSouthKeepTheirHemisphereAlsoBelowOneDegree) {
    LocationSelectModel london(at(51.5074, -0.1278, "London", "United Kingdom"));
    EXPECT_EQ(london.longitude.direction, -1);
    EXPECT_EQ(texts(london), (std::vector<std::string>{"51", "30", "26.6", "0", "7", "40.1"}));
    EXPECT_NEAR(london.location().position.longitude, -0.1278, 0.05 / 3600);
    LocationSelectModel m(at(0, 0));
    // The first argument true picks latitude. With 0 degrees and 30 minutes the result is -1 ×
    // 30/60 = -0.5.
    m.setDirection(true, -1);
    m.edit(Field::latitudeMinutes, "30");
    EXPECT_DOUBLE_EQ(m.location().position.latitude, -0.5);
}

TEST_F(LocationSelectModelTest, DegreesAtTheLimitHoldTheLimitAndTheFieldShowsIt) {
    LocationSelectModel m(at(47.4979, 19.0402));
    // 95 is brought down to 90, and the 29' 52.4" of the stored place must go to 0 with it, or the
    // position would lie past the pole.
    m.edit(Field::latitudeDegrees, "95");
    EXPECT_EQ(m.latitude.degrees, 90);
    EXPECT_EQ(texts(m)[0], "90");
    EXPECT_FALSE(m.shows(Field::latitudeDegrees, "95"));  // the field is rewritten
    EXPECT_EQ(texts(m)[1], "0");
    EXPECT_EQ(texts(m)[2], "0");
    // Minutes count as 0 while the degrees are at the limit...
    m.edit(Field::latitudeMinutes, "30");
    EXPECT_EQ(m.latitude.minutes, 0);
    EXPECT_FALSE(m.shows(Field::latitudeMinutes, "30"));
    EXPECT_DOUBLE_EQ(m.location().position.latitude, 90);
    // ...and count again below it.
    m.edit(Field::latitudeDegrees, "89");
    m.edit(Field::latitudeMinutes, "30");
    // 89 + 30/60. An exact 89.5 also shows that the 52.4 seconds dropped at the limit do not
    // return when the degrees go below it again.
    EXPECT_DOUBLE_EQ(m.location().position.latitude, 89.5);
    // No value passes the limit through its minutes.
    m.edit(Field::latitudeMinutes, "75");
    // 89° 75' would be 90.25°, so the position is held at 90.
    EXPECT_DOUBLE_EQ(m.location().position.latitude, 90);

    m.edit(Field::longitudeDegrees, "170");
    m.edit(Field::longitudeMinutes, "30");
    // An empty field counts as 0. This clears the 24.7 seconds of the stored place, so that 170°
    // 30' is exactly 170.5.
    m.edit(Field::longitudeSeconds, "");
    EXPECT_DOUBLE_EQ(m.location().position.longitude, 170.5);
    m.edit(Field::longitudeMinutes, "75");  // 75 minutes are 1° 15'
    EXPECT_DOUBLE_EQ(m.location().position.longitude, 171.25);
    m.edit(Field::longitudeDegrees, "180");
    // Latitude reads 90, 0, 0 although its last edits were 89 and 75: reaching the limit through
    // the minutes ends in the same texts as typing the limit. On longitude, 180 likewise clears
    // the 75 minutes entered before.
    EXPECT_EQ(texts(m), (std::vector<std::string>{"90", "0", "0", "180", "0", "0"}));
}

TEST_F(LocationSelectModelTest, FieldTextsAreReadAsTyped) {
    struct Case {
        Field field;
        const char* text;
        bool accepted;
        double held;  // the minutes or seconds held (degrees 10)
    };
    // Digits that overflow are accepted but read as 0, not as the largest number. Seconds take a
    // point or a comma and one decimal at most; minutes take digits only.
    const Case cases[] = {
        {Field::latitudeMinutes, "", true, 0},
        {Field::latitudeMinutes, "05", true, 5},
        {Field::latitudeMinutes, "99999999999999999999", true, 0},  // past 64 bits
        {Field::latitudeMinutes, "1.5", false, 0},
        {Field::latitudeMinutes, "-3", false, 0},
        {Field::latitudeSeconds, "52.4", true, 52.4},
        {Field::latitudeSeconds, "52,4", true, 52.4},
        {Field::latitudeSeconds, "52.", true, 52},
        {Field::latitudeSeconds, ".5", true, 0.5},
        {Field::latitudeSeconds, "52.45", false, 52.5},
        {Field::latitudeSeconds, "5.2.4", false, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LocationSelectModel::accepts(c.field, c.text), c.accepted) << c.text;
        LocationSelectModel m(at(10, 10));
        // Degrees of 10 are well below the limit, where minutes and seconds would be forced to 0
        // whatever the text.
        m.edit(Field::latitudeDegrees, "10");
        m.edit(c.field, c.text);
        const double held = c.field == Field::latitudeMinutes ? static_cast<double>(m.latitude.minutes)
                                                               : m.latitude.seconds;
        if (c.accepted) {
            EXPECT_DOUBLE_EQ(held, c.held) << c.text;
            // The text stays as typed even when it is not how the value would be written: "05"
            // holds 5 and "52." holds 52, so the field is not rewritten under the user's hands.
            EXPECT_TRUE(m.shows(c.field, c.text)) << c.text << " is kept as typed";
        }
    }
}

TEST_F(LocationSelectModelTest, APlaceIsTakenWhole) {
    LocationSelectModel m(at(47.4979, 19.0402));
    Place gyor;
    gyor.lat = 47.6875;
    gyor.lng = 17.6504;
    gyor.city = "Győr";
    gyor.country = "Hungary";
    // updatePlace() returns an error text, or nothing when the place was taken, so false means
    // success here.
    EXPECT_FALSE(m.updatePlace(gyor));
    EXPECT_EQ(m.city, "Győr");
    EXPECT_EQ(m.country, "Hungary");
    // Held as the library stores it: 17° 39' 01.44" is 17° 39' 01", and the
    // coordinates read back from the stored columns are the same numbers.
    EXPECT_EQ(texts(m), (std::vector<std::string>{"47", "41", "15", "17", "39", "1"}));
    // angle() takes the longitude's degrees, minutes and seconds first, then the latitude's.
    // 0.6875° is 41.25', that is 41' 15" exactly.
    EXPECT_EQ(m.location().position, GeoPosition::angle(17, 39, 1, 47, 41, 15));
    // The place sets no time zone here, so the one from the starting location stays.
    EXPECT_EQ(m.location().timezone, "Europe/Budapest");
}

// Latitude and longitude share one phrase, named once even when both are lacking. Several missing
// values are joined in the order coordinates, country, settlement.
TEST_F(LocationSelectModelTest, APlaceLackingAValueChangesNothingAndSaysWhich) {
    Place full;
    full.lat = -33.8688;
    full.lng = 151.2093;
    full.city = "Sydney";
    full.country = "Australia";
    struct Case {
        const char* what;
        Place place;
        const char* says;
    };
    Place noLat = full, noLng = full, noCountry = full, noCity = full, none;
    // Each copy loses one value and keeps the rest, so the message can only come from that value.
    noLat.lat.reset();
    noLng.lng.reset();
    noCountry.country.reset();
    noCity.city.reset();
    const Case cases[] = {
        {"latitude", noLat, "the coordinates"},
        {"longitude", noLng, "the coordinates"},
        {"country", noCountry, "the country"},
        {"settlement", noCity, "the settlement"},
        {"everything", none, "the coordinates, the country, the settlement"},
    };
    for (const auto& c : cases) {
        LocationSelectModel m(at(47.4979, 19.0402));
        // Kept to compare all four parts after the refusal: a place with only its country missing
        // must not leave its city or coordinates behind in the model.
        const LocationSelectModel before = m;
        const auto error = m.updatePlace(c.place);
        // A fatal check, because the next line dereferences the error.
        ASSERT_TRUE(error) << c.what;
        EXPECT_NE(error->find(c.says), std::string::npos) << *error;
        EXPECT_EQ(m.city, before.city) << c.what;
        EXPECT_EQ(m.country, before.country) << c.what;
        EXPECT_EQ(m.latitude, before.latitude) << c.what;
        EXPECT_EQ(m.longitude, before.longitude) << c.what;
    }
}

// The flag picks the language: true searches the Hungarian names, false the English ones. Only the
// beginning of a name is matched.
TEST(CountrySuggestionsTest, BeginningsInTheLanguageInUseInListOrder) {
    EXPECT_EQ(CountrySuggestions::fetch("mag", true), std::vector<std::string>{"Magyarország"});
    EXPECT_EQ(CountrySuggestions::fetch("united", false),
              (std::vector<std::string>{"United Arab Emirates", "United Kingdom", "United States"}));
    // Unicode case counts, accents do, blanks are kept.
    EXPECT_EQ(CountrySuggestions::fetch("ÖRM", true), std::vector<std::string>{"Örményország"});
    EXPECT_TRUE(CountrySuggestions::fetch("orm", true).empty());
    EXPECT_TRUE(CountrySuggestions::fetch(" united", false).empty());
    // Every name begins with the empty text, so the whole list comes back.
    EXPECT_EQ(CountrySuggestions::fetch("", false).size(), 196u);
    EXPECT_EQ(CountrySuggestions::names(true).size(), 196u);
    // Position 74 holds the same country in both languages.
    EXPECT_EQ(CountrySuggestions::names(true)[74], "Magyarország");
    EXPECT_EQ(CountrySuggestions::names(false)[74], "Hungary");
}

}  // namespace
}  // namespace nb

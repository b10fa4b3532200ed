// The local place search on the built place database: folding, the two
// patterns of a text, the order of the suggestions and the place of a pick.
#include "session/place_search.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "models/app.h"
#include "base/error.h"
#include "session/place_fixture.h"
#include "base/texts.h"
#include "models/geo_location.h"

namespace nb {
namespace {

class PlaceSearchTest : public ::testing::Test {
protected:
    // The language is the default "en", so the country names expected below are English unless a
    // test changes it.
    static void SetUpTestSuite() { test_support::usePlaceDatabase(); }

    // A search without a match still gives one empty suggestion, which is why the tests can look
    // at element 0.
    static std::vector<Suggestion> search(const std::string& text) {
        testing::internal::CaptureStdout();
        auto out = PlaceSearch::suggestions(text);
        testing::internal::GetCapturedStdout();
        return out;
    }
    static std::vector<std::string> descriptions(const std::string& text) {
        std::vector<std::string> out;
        for (const auto& s : search(text)) out.push_back(s.description);
        return out;
    }
    // Compares the whole description at any position, so it says that a place is listed and
    // nothing about its rank.
    static bool lists(const std::string& text, const std::string& description) {
        for (const auto& s : search(text))
            if (s.description == description) return true;
        return false;
    }
};

// Folding is not one character for one: ß becomes "ss" and Æ becomes "ae", so the result can have
// more letters. Cyrillic is lowered but not transliterated, and spaces and hyphens stay.
TEST(PlaceSearchFold, CaseAndAccentsFoldToPlainLowerCase) {
    struct Case {
        const char* text;
        const char* folded;
    };
    const Case cases[] = {
        {"Győr", "gyor"},
        {"GYŐR", "gyor"},
        {"Székesfehérvár", "szekesfehervar"},
        {"Łódź", "lodz"},
        {"Øster Ulslev", "oster ulslev"},
        {"Straße", "strasse"},
        {"İstanbul", "istanbul"},
        {"Ærøskøbing", "aeroskobing"},
        {"Москва", "москва"},
        {"Saint-Étienne", "saint-etienne"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(PlaceSearch::fold(c.text), c.folded) << c.text;
}

// The text is cut at commas into a name and a country, each trimmed, folded and freed of percent
// signs. A third part is ignored: "Paris, Fr%an, Texas" gives "paris" and "fran". A blank country
// becomes nullopt instead of an empty string, so "no country given" has a single form.
TEST(PlaceSearchParse, NameAndCountryPatterns) {
    using Q = PlaceSearch::Query;
    struct Case {
        const char* text;
        Q query;
    };
    const Case cases[] = {
        {"Paris, Fr", Q{"paris", "fr"}},
        {"Győr,", Q{"gyor", std::nullopt}},
        {"  Győr  ,  ", Q{"gyor", std::nullopt}},
        {"Bu%da%", Q{"buda", std::nullopt}},
        {"%", Q{"", std::nullopt}},
        {"Paris, Fr%an, Texas", Q{"paris", "fran"}},
        {"Győr, Magyarország", Q{"gyor", "magyarorszag"}},
    };
    for (const auto& c : cases) EXPECT_EQ(PlaceSearch::parse(c.text), c.query) << c.text;
}

TEST_F(PlaceSearchTest, BudaListsTheCapitalBudapestFirst) {
    const auto found = search("Buda");
    ASSERT_FALSE(found.empty());
    EXPECT_EQ(found[0].mainText, "Budapest");
    EXPECT_EQ(found[0].secondaryText, "Hungary");
    EXPECT_EQ(found[0].description, "Budapest, Hungary");
    // Ten is the upper limit of a list, however many names begin with the text.
    EXPECT_LE(found.size(), 10u);
    // The one-letter search comes from the stored best places of "b".
    EXPECT_EQ(search("B")[0].description, "Budapest, Hungary");
}

// The typed forms mix case and accents, also within one word, and each has to fold to the same
// "gyor" as the stored name.
TEST_F(PlaceSearchTest, FoldedSpellingsFindTheAccentedName) {
    for (const char* typed : {"Győr", "gyor", "GYŐR", "GYOR", "gyŐr"}) {
        const auto found = search(typed);
        ASSERT_FALSE(found.empty()) << typed;
        EXPECT_EQ(found[0].description, "Győr, Hungary") << typed;
    }
    EXPECT_EQ(search("szekesfeh")[0].mainText, "Székesfehérvár");
}

TEST_F(PlaceSearchTest, TheCountryPartNarrowsByTheBeginningOfTheCountryName) {
    const auto paris = search("Paris, Fr");
    ASSERT_FALSE(paris.empty());
    EXPECT_EQ(paris[0].description, "Paris, France");
    // Checks each suggestion and not just the first, since a place of another country further down
    // would also mean that the filter leaks.
    for (const auto& s : paris) EXPECT_EQ(s.secondaryText, "France") << s.description;
    // Without a country, or with an empty one, every country: Paris in
    // Texas is there as well (places of one name and country show once).
    for (const char* text : {"Paris", "Paris,", "Paris, "}) {
        EXPECT_TRUE(lists(text, "Paris, France")) << text;
        EXPECT_TRUE(lists(text, "Paris, United States")) << text;
    }
    EXPECT_FALSE(lists("Paris, Fr", "Paris, United States"));
    // The country in Hungarian as well.
    EXPECT_EQ(search("Győr, Magyar")[0].description, "Győr, Hungary");
    EXPECT_EQ(search("Győr,")[0].description, "Győr, Hungary");
}

TEST_F(PlaceSearchTest, PercentSignsAreRemovedAndUnderscoreIsAnyOneCharacter) {
    // Compares the two whole lists in order, so the removed signs may change neither the matches
    // nor their ranking.
    EXPECT_EQ(descriptions("Bu%da%"), descriptions("Buda"));
    EXPECT_EQ(search("%Győr")[0].description, "Győr, Hungary");
    EXPECT_EQ(search("Gy_r")[0].description, "Győr, Hungary");
    // The wildcard may also be the first character, so a search cannot count on a known first
    // letter.
    EXPECT_EQ(search("_yőr")[0].description, "Győr, Hungary");
}

TEST_F(PlaceSearchTest, HungarianPlacesComeBeforeOthersOfTheSameStart) {
    // "Debre" is also the start of Ethiopian towns (Debre Birhan, Debre
    // Tabor...): Debrecen comes first.
    EXPECT_EQ(search("Debre")[0].description, "Debrecen, Hungary");
    EXPECT_EQ(search("Sze")[0].secondaryText, "Hungary");
}

// The typed name only finds the place; the description shows the main name, so "Wien" lists
// "Vienna, Austria".
TEST_F(PlaceSearchTest, OtherNamesFindThePlaceByItsMainName) {
    // Vienna by its German and Hungarian names.
    EXPECT_TRUE(lists("Wien", "Vienna, Austria"));
    EXPECT_TRUE(lists("Bécs", "Vienna, Austria"));
    // A main-name match comes before the other names' matches: "B" does not
    // begin with a capital known by a foreign name only.
    for (const auto& s : search("B")) EXPECT_EQ(PlaceSearch::fold(s.mainText).substr(0, 1), "b") << s.mainText;
}

TEST_F(PlaceSearchTest, NothingFoundIsTheOneEmptySuggestion) {
    const auto found = search("Qxzqxzq");
    // The list is never empty: a miss is one suggestion whose isEmpty() is true, and callers have
    // to test for that instead of the size.
    ASSERT_EQ(found.size(), 1u);
    EXPECT_TRUE(found[0].isEmpty());
    // A known name with a country that matches nothing is a miss too; the search does not fall
    // back to the name alone.
    EXPECT_TRUE(search("Győr, Qxz")[0].isEmpty());
}

TEST_F(PlaceSearchTest, CountryNamesFollowTheInterfaceLanguage) {
    const struct {
        const char* language;
        const char* gyor;
        const char* vienna;
    } cases[] = {{"hu", "Magyarország", "Ausztria"}, {"en", "Hungary", "Austria"}};
    for (const auto& c : cases) {
        // The language has to be set before Texts::init, which loads the texts for it.
        App::language = c.language;
        Texts::init();
        const auto found = search("Győr");
        EXPECT_EQ(found[0].secondaryText, c.gyor) << c.language;
        // "Aus" begins both "Ausztria" and "Austria", so the same text works in either language
        // and only the name shown differs.
        EXPECT_EQ(search("Wien, Aus")[0].secondaryText, c.vienna) << c.language;
        testing::internal::CaptureStdout();
        // The suggestion, the place made from its id and the nearest place to a position all have
        // to name the country in the same language.
        const Place p = PlaceSearch::place(found[0].placeId);
        const auto nearest = GeoLocation::nearest(47.687, 17.635);
        testing::internal::GetCapturedStdout();
        EXPECT_EQ(p.country, c.gyor) << c.language;
        ASSERT_TRUE(nearest) << c.language;
        EXPECT_EQ(nearest->country, c.gyor) << c.language;
    }
    // The language and the texts are shared by the whole process, and the other tests expect
    // English names, so both are put back.
    App::language = "en";
    Texts::init();
}

TEST_F(PlaceSearchTest, ThePlaceOfASuggestion) {
    const auto found = search("Győr");
    testing::internal::CaptureStdout();
    const Place p = PlaceSearch::place(found[0].placeId);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(p.city, "Győr");
    EXPECT_EQ(p.country, "Hungary");
    // The coordinates are optional values; the test stops here if one is missing, before they are
    // dereferenced below.
    ASSERT_TRUE(p.lat && p.lng);
    // The tolerance of 0.02 degrees is about two kilometres of latitude, so a small shift of the
    // town's centre in the data does not fail the test.
    EXPECT_NEAR(*p.lat, 47.68, 0.02);
    EXPECT_NEAR(*p.lng, 17.63, 0.02);
    EXPECT_EQ(p.toTimeZoneName(), "Europe/Budapest");
    testing::internal::CaptureStdout();
    EXPECT_THROW(PlaceSearch::place("999999999"), AppError);
    // The whole id has to be a number: "12a" must throw and not be read as 12.
    EXPECT_THROW(PlaceSearch::place("12a"), AppError);
    testing::internal::GetCapturedStdout();
}

TEST(PlaceRecord, AMissingCoordinateCountsAsZeroForTheZone) {
    // A Place without coordinates gives the zone at latitude 0 and longitude 0 instead of
    // throwing.
    EXPECT_EQ(Place().toTimeZoneName(), ZoneLookup::zoneAt(0, 0));
    Place budapest;
    budapest.lat = 47.4979;
    budapest.lng = 19.0402;
    EXPECT_EQ(budapest.toTimeZoneName(), "Europe/Budapest");
}

}  // namespace
}  // namespace nb

// The place database's search tables as the set-up tool builds them, on a
// few places: which place a name shows, and in which order.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "session/db.h"
#include "session/place_search.h"
#include "base/texts.h"
#include "support/test_home.h"

namespace nb {
namespace {

namespace fs = std::filesystem;

// One line of the GeoNames dump: the fields the builder reads, the rest empty.
std::string place(int id, const std::string& name, const std::string& alternates, double lat, double lon,
                  const char* featureClass, const char* country, int population) {
    // A dump line has 19 tab-separated columns, so the ones not set here have to stay as empty
    // strings to keep the later fields at their index.
    std::vector<std::string> f(19);
    f[0] = std::to_string(id);
    f[1] = name;
    f[3] = alternates;
    f[4] = std::to_string(lat);
    f[5] = std::to_string(lon);
    f[6] = featureClass;
    f[8] = country;
    f[14] = std::to_string(population);
    // Every row gets this zone, the American and French ones too; the tests compare ids only, so
    // it does not matter to them.
    f[17] = "Europe/Budapest";
    std::string line;
    for (size_t i = 0; i < f.size(); ++i) line += (i ? "\t" : "") + f[i];
    return line + "\n";
}

class PlaceBuilder : public ::testing::Test {
protected:
    // Builds the database once for the suite, by running the real Python script on two small input
    // files; the tests then only read it.
    static void SetUpTestSuite() {
        const fs::path dir = test_support::freshDirectory("place-builder");
        // The stream is a temporary, closed at the end of the statement, so the file is complete
        // on disk before the script reads it.
        std::ofstream(dir / "cities.txt")
            << place(100, "Győr", "Raab", 47.7, 17.6, "A", "HU", 0)          // the county, not a settlement
            << place(101, "Győr", "Raab,Jaurinum", 47.6875, 17.6504, "P", "HU", 129527)
            << place(102, "Budapest", "Bécs utca", 47.4979, 19.0402, "P", "HU", 1741041)
            << place(103, "Budaörs", "", 47.4621, 18.9580, "P", "HU", 29000)
            << place(104, "Paris", "", 33.66, -95.55, "P", "US", 24782)
            << place(105, "Paris", "", 36.30, -88.33, "P", "US", 10150)
            << place(106, "Paris", "", 48.8534, 2.3488, "P", "FR", 2138551)
            << place(107, "Parisot", "", 44.26, 1.86, "P", "FR", 500);
        // Only Hungary has a Hungarian name here, which the search for "Győr, Magyar" needs. The
        // capital of the United States is not among the cities, so no American Paris can rank as a
        // capital.
        std::ofstream(dir / "countries.json")
            << R"([{"cca2": "HU", "name": {"common": "Hungary"}, "capital": ["Budapest"],
                    "translations": {"hun": {"common": "Magyarország"}}},
                   {"cca2": "FR", "name": {"common": "France"}, "capital": ["Paris"]},
                   {"cca2": "US", "name": {"common": "United States"}, "capital": ["Washington D.C."]}])";
        fs::create_directories(dir / "assets" / "db");
        const std::string command = "/usr/bin/python3 " NEMBRASKY_SOURCE_DIR "/tools/places/build_geonames_db.py " +
                                    (dir / "cities.txt").string() + " " + (dir / "countries.json").string() + " " +
                                    (dir / "assets" / "db" / "geonames.db").string() + " > /dev/null";
        // A failing script ends the set-up here, before DB::init is pointed at a database that was
        // not built.
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
        testing::internal::CaptureStdout();
        DB::init(dir / "support", dir / "assets");
        testing::internal::GetCapturedStdout();
        if (!Texts::isLoaded()) Texts::init();
    }
    static void TearDownTestSuite() {
        // Leave the databases of the test home to the other tests.
        testing::internal::CaptureStdout();
        // The set-up pointed the process-wide DB at its own directories; init without arguments
        // goes back to the default ones.
        DB::init();
        testing::internal::GetCapturedStdout();
    }
    // Keeps the order of the suggestions, as the tests compare the order as well as the ids.
    static std::vector<std::string> ids(const std::string& text) {
        testing::internal::CaptureStdout();
        const auto found = PlaceSearch::suggestions(text);
        testing::internal::GetCapturedStdout();
        std::vector<std::string> out;
        for (const auto& s : found) out.push_back(s.placeId);
        return out;
    }
};

// Rows 100 and 101 share the name and the alternate "Raab"; the county has feature class A and
// population 0, and must not show beside or instead of the town.
TEST_F(PlaceBuilder, ANameSharedWithAnotherFeatureShowsThePopulatedPlace) {
    EXPECT_EQ(ids("Győr"), std::vector<std::string>{"101"});
    EXPECT_EQ(ids("raab"), std::vector<std::string>{"101"});
}

TEST_F(PlaceBuilder, PlacesOfOneNameAndCountryShowOnceAsTheMostPopulous) {
    // The capital first; the two American towns named Paris as the larger.
    EXPECT_EQ(ids("Paris"), (std::vector<std::string>{"106", "104", "107"}));
    // The extra parentheses keep the macro from splitting the braced list at its commas.
    EXPECT_EQ(ids("Paris, fr"), (std::vector<std::string>{"106", "107"}));
    // 104 and 105 share name and country, so only 104 is left, with 24782 people against 10150.
    EXPECT_EQ(ids("Paris, United"), std::vector<std::string>{"104"});
}

TEST_F(PlaceBuilder, MainNamesFirstThenTheCapitalThenShorterNames) {
    // Budaörs is the shorter name, seven letters against eight, so length cannot be what puts
    // Budapest first.
    EXPECT_EQ(ids("Bud"), (std::vector<std::string>{"102", "103"}));
    // Only another name of Budapest begins with "Bécs".
    EXPECT_EQ(ids("becs"), std::vector<std::string>{"102"});
    EXPECT_EQ(ids("Győr, Magyar"), std::vector<std::string>{"101"});
}

}  // namespace
}  // namespace nb

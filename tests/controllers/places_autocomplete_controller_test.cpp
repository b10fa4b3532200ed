// The place field's rules without widgets: arming, the newest request's
// answer, the newest pick's place, the service switch and the position.
#include "controllers/places_autocomplete_controller.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "base/main_loop.h"
#include "session/place_fixture.h"
#include "session/place_search.h"
#include "extensions/number.h"
#include "support/places_test_server.h"

namespace nb {
namespace {

using Options = PlacesAutocompleteController::Options;

// Sources whose answers wait until the test releases them, in any order.
struct HeldSources {
    std::vector<std::pair<std::string, Reply<Options>>> searches;
    std::vector<std::pair<std::string, Reply<Place>>> lookups;
    std::vector<std::string> log;

    PlacesAutocompleteController::Sources sources() {
        PlacesAutocompleteController::Sources s;
        s.localSuggestions = [this](const std::string& t, Reply<Options> r) {
            log.push_back("local " + t);
            searches.emplace_back(t, std::move(r));
        };
        s.webSuggestions = [this](const std::string& t, Reply<Options> r) {
            log.push_back("web " + t);
            searches.emplace_back(t, std::move(r));
        };
        s.localPlace = [this](const std::string& id, Reply<Place> r) {
            log.push_back("local place " + id);
            lookups.emplace_back(id, std::move(r));
        };
        s.webPlace = [this](const std::string& id, Reply<Place> r) {
            log.push_back("web place " + id);
            lookups.emplace_back(id, std::move(r));
        };
        return s;
    }
    static Options one(const std::string& name) { return {Suggestion{name, name + ", X", name, "X"}}; }
    static Place placeNamed(const std::string& name) {
        Place p;
        p.city = name;
        p.country = "X";
        p.lat = 1;
        p.lng = 2;
        return p;
    }
};

class PlacesAutocompleteControllerTest : public ::testing::Test {
protected:
    PlacesAutocompleteControllerTest() : controller(held.sources()) {
        controller.onText = [this](const std::string& t) { texts.push_back(t); };
        controller.onSelected = [this](const Place& p) { selected.push_back(*p.city); };
        controller.onError = [this](const std::string& e) { errors.push_back(e); };
    }
    // Requests options and records what arrives for which text.
    void request(const std::string& text) {
        controller.requestOptions(text, [this, text](Outcome<Options> o) {
            shown.push_back(text + ":" + (o.value().empty() ? "none" : o.value()[0].mainText));
        });
    }

    HeldSources held;
    PlacesAutocompleteController controller;
    std::vector<std::string> texts, selected, errors, shown;
};

TEST_F(PlacesAutocompleteControllerTest, ThePresetTextIsNotSearchedAtTheFirstFocusButTheNextLetterIs) {
    request("Szeged");  // the selection made when the field first takes the focus
    EXPECT_TRUE(held.log.empty());
    EXPECT_EQ(shown, std::vector<std::string>{"Szeged:none"});
    EXPECT_TRUE(controller.armed());
    request("Szeged");  // the same text again: nothing
    EXPECT_TRUE(held.log.empty());
    request("Szegedi");
    EXPECT_EQ(held.log, std::vector<std::string>{"local Szegedi"});
}

TEST_F(PlacesAutocompleteControllerTest, AnEmptyTextArmsAndGetsNoOptions) {
    request("");
    EXPECT_TRUE(controller.armed());
    request("B");
    EXPECT_EQ(held.log, std::vector<std::string>{"local B"});
    request("");
    EXPECT_EQ(shown, (std::vector<std::string>{":none", ":none"}));
}

TEST_F(PlacesAutocompleteControllerTest, OnlyTheAnswerToTheNewestTextIsShown) {
    request("");
    request("B");
    request("Bu");
    request("Bud");
    // Answers in the reverse order, then the first one late.
    held.searches[2].second(Outcome<Options>::success(HeldSources::one("Budapest")));
    held.searches[1].second(Outcome<Options>::success(HeldSources::one("Buják")));
    held.searches[0].second(Outcome<Options>::success(HeldSources::one("Baja")));
    EXPECT_EQ(shown, (std::vector<std::string>{":none", "Bud:Budapest"}));
}

TEST_F(PlacesAutocompleteControllerTest, ALookUpFinishingAfterANewerPickIsDropped) {
    EXPECT_TRUE(controller.pick(HeldSources::one("Győr")[0]));
    EXPECT_TRUE(controller.pick(HeldSources::one("Pécs")[0]));
    EXPECT_EQ(texts, (std::vector<std::string>{"Győr", "Pécs"}));
    ASSERT_EQ(held.lookups.size(), 2u);
    held.lookups[1].second(Outcome<Place>::success(HeldSources::placeNamed("Pécs")));
    held.lookups[0].second(Outcome<Place>::success(HeldSources::placeNamed("Győr")));
    EXPECT_EQ(selected, std::vector<std::string>{"Pécs"});
}

TEST_F(PlacesAutocompleteControllerTest, PickingTheEmptySuggestionDoesNothing) {
    EXPECT_FALSE(controller.pick(Suggestion::empty()));
    EXPECT_TRUE(texts.empty());
    EXPECT_TRUE(held.lookups.empty());
}

TEST_F(PlacesAutocompleteControllerTest, AFailedLookUpSelectsNothingAndSaysWhy) {
    controller.pick(HeldSources::one("Győr")[0]);
    held.lookups[0].second(Outcome<Place>::failure("no such place"));
    EXPECT_TRUE(selected.empty());
    EXPECT_EQ(errors, std::vector<std::string>{"no such place"});
}

TEST_F(PlacesAutocompleteControllerTest, AFailedSearchKeepsTheOptionsAndIsToldOnceUntilASearchSucceeds) {
    request("");
    for (const char* t : {"a", "ab", "abc"}) {
        request(t);
        held.searches.back().second(Outcome<Options>::failure("offline"));
    }
    EXPECT_EQ(shown, std::vector<std::string>{":none"});
    EXPECT_EQ(errors, std::vector<std::string>{"offline"});
    request("abcd");
    held.searches.back().second(Outcome<Options>::success(HeldSources::one("Abcd")));
    request("abcde");
    held.searches.back().second(Outcome<Options>::failure("offline"));
    EXPECT_EQ(errors, (std::vector<std::string>{"offline", "offline"}));
}

TEST_F(PlacesAutocompleteControllerTest, TheServiceDecidesWhoSearchesAndLooksUp) {
    request("");
    controller.setService(PlaceSearchService::googlemaps);
    request("Győr");
    controller.pick(Suggestion{"ChIJ", "Győr, Magyarország", "Győr", "Magyarország"});
    controller.setService(PlaceSearchService::local);
    request("");
    request("Győr");
    EXPECT_EQ(held.log, (std::vector<std::string>{"web Győr", "web place ChIJ", "local Győr"}));
}

TEST_F(PlacesAutocompleteControllerTest, AGoneControllerReceivesNothing) {
    std::optional<PlacesAutocompleteController> c(std::in_place, held.sources());
    bool called = false;
    c->onSelected = [&](const Place&) { called = true; };
    c->requestOptions("", [](Outcome<Options>) {});
    c->requestOptions("x", [&](Outcome<Options>) { called = true; });
    c->pick(HeldSources::one("x")[0]);
    c.reset();
    held.searches.back().second(Outcome<Options>::success(HeldSources::one("x")));
    held.lookups.back().second(Outcome<Place>::success(HeldSources::placeNamed("x")));
    EXPECT_FALSE(called);
}

class PlacesAutocompleteSources : public ::testing::Test {
protected:
    static void SetUpTestSuite() { test_support::usePlaceDatabase(); }
};

TEST_F(PlacesAutocompleteSources, NothingFoundLocallyThenTheWebServiceFindsNothingEither) {
    test_support::PlacesTestServer server;
    PlacesAutocompleteController c(PlacesAutocompleteController::sourcesWith(PlaceApiProvider(
        std::make_shared<HttpClient>(), "token", "hu_HU", "AIzaTestKeyOnlyForTheLoopbackServer0001", server.address())));
    std::optional<Options> got;
    auto ask = [&](const std::string& text) {
        got.reset();
        testing::internal::CaptureStdout();
        c.requestOptions(text, [&](Outcome<Options> o) { got = o.value(); });
        EXPECT_TRUE(test_support::runLoopUntil([&] { return got.has_value(); })) << text;
        testing::internal::GetCapturedStdout();
    };
    ask("");
    ask("Qxzqxzq");
    ASSERT_EQ(got->size(), 1u);
    EXPECT_TRUE(got->at(0).isEmpty());
    EXPECT_TRUE(server.requests().empty());
    // The nothing-found panel's button: the same text, now on the web.
    c.setService(PlaceSearchService::googlemaps);
    ask("");
    ask("Qxzqxzq");
    ASSERT_EQ(server.requests().size(), 1u);
    EXPECT_EQ(server.requests()[0].value("input"), "Qxzqxzq");
    ASSERT_EQ(got->size(), 1u);
    EXPECT_TRUE(got->at(0).isEmpty());
}

TEST_F(PlacesAutocompleteSources, ALocalPickHandsOverThePlaceOfTheDatabase) {
    PlacesAutocompleteController c;
    std::optional<Place> place;
    c.onSelected = [&](const Place& p) { place = p; };
    testing::internal::CaptureStdout();
    const auto found = PlaceSearch::suggestions("Győr");
    c.pick(found.at(0));
    EXPECT_FALSE(place) << "delivered inside the call";
    test_support::pumpMainLoop();
    testing::internal::GetCapturedStdout();
    ASSERT_TRUE(place);
    EXPECT_EQ(place->city, "Győr");
    EXPECT_EQ(place->country, "Hungary");
}

TEST_F(PlacesAutocompleteSources, APositionGivesTheNearestSettlementOrItsCoordinates) {
    PlacesAutocompleteController c;
    std::vector<std::string> texts;
    std::vector<Place> places;
    c.onText = [&](const std::string& t) { texts.push_back(t); };
    c.onSelected = [&](const Place& p) { places.push_back(p); };
    testing::internal::CaptureStdout();
    c.positionFound(47.69, 17.64);  // in Győr
    c.positionFound(-48.0, -125.0);  // the South Pacific
    testing::internal::GetCapturedStdout();
    ASSERT_EQ(places.size(), 2u);
    EXPECT_EQ(texts[0], "Győr");
    EXPECT_EQ(places[0].city, "Győr");
    EXPECT_EQ(places[0].country, "Hungary");
    EXPECT_NEAR(*places[0].lat, 47.68, 0.02);
    EXPECT_EQ(texts[1], DoubleExtension::toAngleString(-48.0) + " " + DoubleExtension::toAngleString(-125.0));
    EXPECT_EQ(places[1].city, texts[1]);
    EXPECT_EQ(places[1].country, "");
    EXPECT_DOUBLE_EQ(*places[1].lat, -48.0);
    EXPECT_DOUBLE_EQ(*places[1].lng, -125.0);
}

}  // namespace
}  // namespace nb

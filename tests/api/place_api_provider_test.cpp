// The places web-service client against a real HTTP server on 127.0.0.1
// answering the two paths with canned JSON.
#include "api/place_api_provider.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "api/places_service.h"
#include "models/app.h"
#include "base/main_loop.h"
#include "base/texts.h"
#include "support/places_test_server.h"

namespace nb {
namespace {

using test_support::PlacesTestServer;
using test_support::runLoopUntil;

constexpr const char* kKey = "AIzaTestKeyOnlyForTheLoopbackServer0001";
constexpr const char* kToken = "0f8fad5b-d9cb-469f-a165-70867728950e";

class PlaceApiProviderTest : public ::testing::Test {
protected:
    void SetUp() override {
        App::language = "en";
        Texts::init();
    }
    PlaceApiProvider provider(unsigned timeoutSeconds = 20) {
        return PlaceApiProvider(std::make_shared<HttpClient>(timeoutSeconds), kToken, "hu_HU", kKey,
                                server.address());
    }
    std::optional<Outcome<std::vector<Suggestion>>> suggest(const std::string& text, PlaceApiProvider p) {
        std::optional<Outcome<std::vector<Suggestion>>> got;
        p.fetchSuggestions(text, [&](Outcome<std::vector<Suggestion>> o) { got.emplace(std::move(o)); });
        EXPECT_TRUE(runLoopUntil([&] { return got.has_value(); })) << text;
        return got;
    }
    std::optional<Outcome<std::vector<Suggestion>>> suggest(const std::string& text) {
        return suggest(text, provider());
    }
    std::optional<Outcome<Place>> details(const std::string& id) {
        std::optional<Outcome<Place>> got;
        const auto p = provider();  // its client lives until the answer
        p.getPlaceDetailFromId(id, [&](Outcome<Place> o) { got.emplace(std::move(o)); });
        EXPECT_TRUE(runLoopUntil([&] { return got.has_value(); })) << id;
        return got;
    }
    void answerAll(unsigned status, std::string body) {
        server.setHandler([status, body](const PlacesTestServer::Request&) {
            return PlacesTestServer::Answer{status, body, 0};
        });
    }

    PlacesTestServer server;
};

TEST_F(PlaceApiProviderTest, TypedTextReachesTheServiceEncodedAndDecodesBackWithTheKeysInOrder) {
    const std::string typed = "Szent & #1 Ő";
    const auto got = suggest(typed);
    ASSERT_EQ(server.requests().size(), 1u);
    const auto& r = server.requests()[0];
    EXPECT_EQ(r.path, PlaceApiProvider::AUTOCOMPLETE_PATH);
    EXPECT_EQ(r.rawQuery.substr(0, r.rawQuery.find('&')), "input=Szent%20%26%20%231%20%C5%90");
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"input", typed}, {"types", "(cities)"}, {"language", "hu_HU"}, {"key", kKey}, {"sessiontoken", kToken}};
    EXPECT_EQ(r.query, expected);

    details("ChIJ&#=?");
    const auto& d = server.requests().at(1);
    EXPECT_EQ(d.path, PlaceApiProvider::DETAILS_PATH);
    const std::vector<std::pair<std::string, std::string>> expectedDetails = {
        {"place_id", "ChIJ&#=?"}, {"fields", "address_component,name,geometry"}, {"language", "hu_HU"},
        {"key", kKey}, {"sessiontoken", kToken}};
    EXPECT_EQ(d.query, expectedDetails);
}

TEST_F(PlaceApiProviderTest, SuggestionsInTheServicesOrderAndZeroResultsAsTheEmptySuggestion) {
    answerAll(200, PlacesTestServer::predictions({{"id-1", "Győr", "Magyarország"}, {"id-2", "Győrújbarát",
                                                                                       "Magyarország"}}));
    auto got = suggest("Győr");
    ASSERT_TRUE(got && got->ok()) << (got ? got->error() : "");
    ASSERT_EQ(got->value().size(), 2u);
    EXPECT_EQ(got->value()[0], (Suggestion{"id-1", "Győr, Magyarország", "Győr", "Magyarország"}));
    EXPECT_EQ(got->value()[1].placeId, "id-2");

    answerAll(200, PlacesTestServer::zeroResults());
    got = suggest("Qxz");
    ASSERT_TRUE(got && got->ok());
    ASSERT_EQ(got->value().size(), 1u);
    EXPECT_TRUE(got->value()[0].isEmpty());
}

TEST_F(PlaceApiProviderTest, APredictionMissingATextIsLeftOutAndTheOthersCount) {
    answerAll(200, R"({"status": "OK", "predictions": [
        {"place_id": "a", "description": "A, X", "structured_formatting": {"main_text": "A"}},
        {"place_id": "b", "description": "B, Y", "structured_formatting": {"main_text": "B", "secondary_text": "Y"}},
        {"place_id": 7, "description": "C, Z", "structured_formatting": {"main_text": "C", "secondary_text": "Z"}},
        {"description": "D, W", "structured_formatting": {"main_text": "D", "secondary_text": "W"}},
        "not a prediction"]})");
    auto got = suggest("x");
    ASSERT_TRUE(got && got->ok()) << (got ? got->error() : "");
    ASSERT_EQ(got->value().size(), 1u);
    EXPECT_EQ(got->value()[0].placeId, "b");
    // With none usable the answer is "nothing found".
    answerAll(200, R"({"status": "OK", "predictions": [{"place_id": "a"}]})");
    got = suggest("x");
    ASSERT_TRUE(got && got->ok());
    EXPECT_TRUE(got->value().at(0).isEmpty());
}

TEST_F(PlaceApiProviderTest, FailuresCarryTheServicesMessageOrTheFetchFailure) {
    struct Case {
        unsigned status;
        std::string body;
        std::string message;
    };
    const Case cases[] = {
        {200, PlacesTestServer::denied("The provided API key is invalid."), "The provided API key is invalid."},
        {200, R"({"status": "OVER_QUERY_LIMIT"})", "OVER_QUERY_LIMIT"},
        {403, PlacesTestServer::denied("not read"), "Failed to fetch suggestion"},
        {500, "Internal error", "Failed to fetch suggestion"},
        {200, "<html>not JSON</html>", Texts::get().placesErrBadAnswer()},
    };
    for (const auto& c : cases) {
        answerAll(c.status, c.body);
        const auto s = suggest("Győr");
        ASSERT_TRUE(s.has_value());
        EXPECT_FALSE(s->ok()) << c.body;
        if (!s->ok()) {
            EXPECT_EQ(s->error(), c.message) << c.status << " " << c.body;
        }
        const auto d = details("id");
        ASSERT_TRUE(d.has_value());
        EXPECT_FALSE(d->ok()) << c.body;
        if (!d->ok()) {
            EXPECT_EQ(d->error(), c.message) << c.status << " " << c.body;
        }
    }
}

TEST_F(PlaceApiProviderTest, ALocalityComponentWinsOverTheNameAndALaterComponentOverAnEarlier) {
    answerAll(200, PlacesTestServer::details("Budapest V. kerület", 47.4979, 19.0402,
                                             {{"Belváros", "sublocality"}, {"Budapest", "locality"},
                                              {"Magyarország", "country"}}));
    auto d = details("id");
    ASSERT_TRUE(d && d->ok()) << (d ? d->error() : "");
    EXPECT_EQ(d->value().city, "Budapest");
    EXPECT_EQ(d->value().country, "Magyarország");
    EXPECT_DOUBLE_EQ(*d->value().lat, 47.4979);
    EXPECT_DOUBLE_EQ(*d->value().lng, 19.0402);

    // Without a locality the name; without a country none; without a
    // location no coordinates.
    answerAll(200, R"({"status": "OK", "result": {"name": "Somewhere", "address_components": [
        {"long_name": "Region", "types": ["administrative_area_level_1"]}]}})");
    d = details("id");
    ASSERT_TRUE(d && d->ok());
    EXPECT_EQ(d->value().city, "Somewhere");
    EXPECT_FALSE(d->value().country);
    EXPECT_FALSE(d->value().lat);
    EXPECT_FALSE(d->value().lng);
    EXPECT_EQ(d->value().toTimeZoneName(), Place().toTimeZoneName());
}

TEST_F(PlaceApiProviderTest, AnswersComeInTheOrderTheServerGivesThemAndASlowOneTimesOut) {
    server.setHandler([](const PlacesTestServer::Request& r) {
        const bool slow = r.value("input") == "slow";
        return PlacesTestServer::Answer{200, PlacesTestServer::predictions({{r.value("input"), r.value("input"), "X"}}),
                                        slow ? 400u : 0u};
    });
    auto p = provider();
    std::vector<std::string> order;
    p.fetchSuggestions("slow", [&](Outcome<std::vector<Suggestion>> o) { order.push_back(o.value().at(0).placeId); });
    p.fetchSuggestions("fast", [&](Outcome<std::vector<Suggestion>> o) { order.push_back(o.value().at(0).placeId); });
    ASSERT_TRUE(runLoopUntil([&] { return order.size() == 2; }));
    EXPECT_EQ(order, (std::vector<std::string>{"fast", "slow"}));

    // An answer later than the client's timeout fails the request.
    server.setHandler([](const PlacesTestServer::Request&) {
        return PlacesTestServer::Answer{200, PlacesTestServer::zeroResults(), 2500};
    });
    const auto got = suggest("late", provider(1));
    ASSERT_TRUE(got.has_value());
    EXPECT_FALSE(got->ok());
}

TEST_F(PlaceApiProviderTest, ADestroyedClientCallsNobody) {
    server.setHandler([](const PlacesTestServer::Request&) {
        return PlacesTestServer::Answer{200, PlacesTestServer::zeroResults(), 100};
    });
    bool called = false;
    {
        auto p = provider();
        p.fetchSuggestions("x", [&](Outcome<std::vector<Suggestion>>) { called = true; });
        runLoopUntil([&] { return !server.requests().empty(); });
    }
    test_support::runMainLoopFor(300);
    EXPECT_FALSE(called);
}

TEST_F(PlaceApiProviderTest, NoKeyOrAnAddressThatIsNotHttpsSendsNothing) {
    auto noKey = provider();
    noKey.apiKey = "";
    auto got = suggest("Győr", noKey);
    ASSERT_TRUE(got && !got->ok());
    EXPECT_EQ(got->error(), Texts::get().placesErrNoKey());
    auto plain = provider();
    plain.baseAddress = "http://maps.example.com";
    got = suggest("Győr", plain);
    ASSERT_TRUE(got && !got->ok());
    EXPECT_EQ(got->error(), Texts::get().placesErrInsecureAddress());
    EXPECT_TRUE(server.requests().empty());
}

TEST(PlaceApiAddresses, HttpsOrALoopbackHostMayReceiveTheKey) {
    struct Case {
        const char* address;
        bool allowed;
    };
    const Case cases[] = {
        {"https://maps.googleapis.com", true},   {"https://proxy.example.org:8443", true},
        {"http://maps.googleapis.com", false},   {"http://127.0.0.1:8080", true},
        {"http://127.1.2.3", true},              {"http://localhost:9", true},
        {"http://[::1]:80", true},               {"ftp://maps.googleapis.com", false},
        {"maps.googleapis.com", false},          {"", false},
        {"https://user:pw@maps.example.com", false}, {"https://maps.example.com?key=x", false},
    };
    for (const auto& c : cases) EXPECT_EQ(PlaceApiProvider::isAllowedAddress(c.address), c.allowed) << c.address;
}

TEST(PlacesServiceSettings, KeysHaveTheServicesShapeAndTheAddressIsASetting) {
    EXPECT_TRUE(PlacesService::isValidApiKey("AIzaSyA-bcdefghijklmnopqrstuvwxyz_01234"));
    EXPECT_FALSE(PlacesService::isValidApiKey("AIzaSyA-bcdefghijklmnopqrstuvwxyz_0123"));
    EXPECT_FALSE(PlacesService::isValidApiKey("AIzaSyA bcdefghijklmnopqrstuvwxyz_01234"));
    EXPECT_FALSE(PlacesService::isValidApiKey(""));
    EXPECT_EQ(PlacesService::baseAddress(), PlacesService::DEFAULT_ADDRESS);
    PlacesService::useApiKeyForThisRun("k");
    EXPECT_EQ(PlacesService::apiKey(), "k");
    EXPECT_EQ(PlaceApiProvider::fromSettings().apiKey, "k");
    EXPECT_EQ(PlaceApiProvider::fromSettings().lang, "hu_HU");
}

}  // namespace
}  // namespace nb

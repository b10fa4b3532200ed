#pragma once
// The client of the places web service: suggestions for a typed settlement
// name (autocomplete) and the coordinates, settlement and country of a
// picked suggestion (place details).
//
// Requests go to PlaceApiProvider::baseAddress (a setting, PlacesService),
// which must be HTTPS; plain HTTP is accepted only for a loopback host (a
// local test server or proxy). The API key travels in the query and is never
// logged or put into a message. Answers arrive on the main loop in any
// order; the caller decides which one it shows.
#include <memory>
#include <string>
#include <vector>

#include "api/http_client.h"
#include "base/outcome.h"
#include "models/place.h"

namespace nb {

class PlaceApiProvider {
public:
    static constexpr const char* AUTOCOMPLETE_PATH = "/maps/api/place/autocomplete/json";
    static constexpr const char* DETAILS_PATH = "/maps/api/place/details/json";

    std::shared_ptr<HttpClient> client;
    std::string sessionToken;  // User::uuid(): the same for every request of the run
    std::string lang = "hu_HU";
    std::string apiKey;
    std::string baseAddress;  // "https://maps.googleapis.com"; no path

    PlaceApiProvider(std::shared_ptr<HttpClient> client, std::string sessionToken, std::string lang,
                     std::string apiKey, std::string baseAddress);
    // A provider with a new client and this run's settings: the session
    // token, "hu_HU", and the key and address of PlacesService. Sends
    // nothing.
    static PlaceApiProvider fromSettings();

    // The suggestions for `input`: one per usable prediction, in the
    // service's order; nothing found (or no usable prediction) gives the one
    // empty suggestion. A failure: the service's own message for a status
    // other than "OK" and "ZERO_RESULTS", "Failed to fetch suggestion" for an
    // HTTP status other than 200, the network's message, or a message for a
    // body that is no JSON, a missing key or an address that is not allowed.
    void fetchSuggestions(const std::string& input, Reply<std::vector<Suggestion>> reply) const;
    // The place of a suggestion's id; values the answer lacks stay empty.
    void getPlaceDetailFromId(const std::string& placeId, Reply<Place> reply) const;

    // The request addresses (with the key: never print them).
    std::string suggestionsUrl(const std::string& input) const;
    std::string detailsUrl(const std::string& placeId) const;

    // Reading the answers; AppError with the failure's message.
    static std::vector<Suggestion> readSuggestions(unsigned status, const std::string& body);
    static Place readPlace(unsigned status, const std::string& body);

    // Whether an address may receive the key: the rule of every service
    // (ServiceAddress).
    static bool isAllowedAddress(const std::string& address);

private:
    // The error of a request that must not go out, or empty.
    std::string refusal() const;
};

}  // namespace nb

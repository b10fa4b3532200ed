/*
 * Looks up towns and their coordinates at a places web service and turns its JSON answers into
 * Suggestion and Place values. Both lookups go the same way: refusal() decides whether a request
 * may be sent, a URL is built with the key and session token, HttpClient fetches it, and answer()
 * passes status and body to a static reader. The readers throw AppError for an unusable answer,
 * which answer() turns into a failed Outcome. They need no provider object, so they can be run on
 * a stored body alone.
 */
#include "api/place_api_provider.h"

#include <gio/gio.h>

#include "api/places_service.h"
#include "api/service_address.h"
#include "base/error.h"
#include "base/json.h"
#include "base/texts.h"
#include "base/user.h"

namespace nb {

namespace {

// The text at `key` of an object, or none when it is absent or not a text.
const std::string* textAt(const Json& object, const char* key) {
    if (!object.is_object()) return nullptr;
    auto it = object.find(key);
    // The pointer leads into the JSON object itself, so it is valid only while that object lives
    // unchanged.
    return it != object.end() && it->is_string() ? it->get_ptr<const std::string*>() : nullptr;
}

// The last argument of parse() turns off its exceptions; broken text comes back as a discarded
// value. Valid JSON that is not an object, such as an array, is refused too, so callers can use
// find() on the result straight away.
Json parseBody(const std::string& body) {
    Json json = Json::parse(body, nullptr, false);
    if (json.is_discarded() || !json.is_object()) throw AppError(Texts::get().placesErrBadAnswer());
    return json;
}

// The message of an answer whose status is neither "OK" nor "ZERO_RESULTS":
// the service's "error_message", else its status.
std::string serviceError(const Json& json) {
    // An empty "error_message" counts as absent: with the status "REQUEST_DENIED" beside it, the
    // user sees "REQUEST_DENIED". With neither text, the general bad-answer message is used.
    if (const std::string* m = textAt(json, "error_message"); m && !m->empty()) return *m;
    if (const std::string* s = textAt(json, "status"); s && !s->empty()) return *s;
    return Texts::get().placesErrBadAnswer();
}

// The bridge between the transport and a reader. No response means the transport failed, and its
// message is passed on without calling the reader. An AppError from the reader becomes a failure;
// other exceptions travel on to HttpClient, which prints them.
template <class T>
void answer(const Reply<T>& reply, const HttpClient::Result& result, T (*read)(unsigned, const std::string&)) {
    if (!result.response) {
        reply(Outcome<T>::failure(result.error));
        return;
    }
    try {
        reply(Outcome<T>::success(read(result.response->status, result.response->body)));
    } catch (const AppError& e) {
        reply(Outcome<T>::failure(e.what()));
    }
}

}  // namespace

PlaceApiProvider::PlaceApiProvider(std::shared_ptr<HttpClient> client, std::string sessionToken, std::string lang,
                                   std::string apiKey, std::string baseAddress)
    : client(std::move(client)),
      sessionToken(std::move(sessionToken)),
      lang(std::move(lang)),
      apiKey(std::move(apiKey)),
      baseAddress(std::move(baseAddress)) {}

// Creates a client with the default timeout, held by the new provider alone until the provider is
// copied.
PlaceApiProvider PlaceApiProvider::fromSettings() {
    return PlaceApiProvider(std::make_shared<HttpClient>(), User::uuid(), "hu_HU", PlacesService::apiKey(),
                            PlacesService::baseAddress());
}

// Trailing slashes of the base are dropped so the joined path has no double slash; withQuery()
// encodes what the user typed.
std::string PlaceApiProvider::suggestionsUrl(const std::string& input) const {
    std::string base = baseAddress;
    while (!base.empty() && base.back() == '/') base.pop_back();
    return HttpClient::withQuery(base + AUTOCOMPLETE_PATH, {{"input", input},
                                                            {"types", "(cities)"},
                                                            {"language", lang},
                                                            {"key", apiKey},
                                                            {"sessiontoken", sessionToken}});
}

// Carries the same session token as suggestionsUrl(). The "fields" value asks for just the parts
// readPlace() reads, so a new part read there has to be requested here as well.
std::string PlaceApiProvider::detailsUrl(const std::string& placeId) const {
    std::string base = baseAddress;
    while (!base.empty() && base.back() == '/') base.pop_back();
    return HttpClient::withQuery(base + DETAILS_PATH, {{"place_id", placeId},
                                                       {"fields", "address_component,name,geometry"},
                                                       {"language", lang},
                                                       {"key", apiKey},
                                                       {"sessiontoken", sessionToken}});
}

bool PlaceApiProvider::isAllowedAddress(const std::string& address) { return ServiceAddress::isAllowed(address); }

// Empty text means the request may go out. It is asked before a URL is built, so the key is not
// sent to an address that is not allowed. A missing key is reported ahead of a bad address.
std::string PlaceApiProvider::refusal() const {
    if (apiKey.empty()) return Texts::get().placesErrNoKey();
    if (!isAllowedAddress(baseAddress)) return Texts::get().placesErrInsecureAddress();
    return "";
}

// The callbacks capture the reply but not this provider. The client must outlive the request,
// though: once the last provider copy or other holder of it is gone, the request is cancelled and
// the reply is never called. A refusal is also answered later, through the client, so callers see
// the same timing in both cases.
void PlaceApiProvider::fetchSuggestions(const std::string& input, Reply<std::vector<Suggestion>> reply) const {
    if (std::string why = refusal(); !why.empty()) {
        client->failLater(why, [reply](HttpClient::Result r) { reply(Outcome<std::vector<Suggestion>>::failure(r.error)); });
        return;
    }
    client->get(suggestionsUrl(input),
                [reply](HttpClient::Result result) { answer(reply, result, &PlaceApiProvider::readSuggestions); });
}

// Follows the same steps as fetchSuggestions() and depends on the client's lifetime in the same
// way.
void PlaceApiProvider::getPlaceDetailFromId(const std::string& placeId, Reply<Place> reply) const {
    if (std::string why = refusal(); !why.empty()) {
        client->failLater(why, [reply](HttpClient::Result r) { reply(Outcome<Place>::failure(r.error)); });
        return;
    }
    client->get(detailsUrl(placeId),
                [reply](HttpClient::Result result) { answer(reply, result, &PlaceApiProvider::readPlace); });
}

// On success the list has at least one entry: when nothing was found, it holds the single
// Suggestion::empty(), so a caller must recognise that entry and not rely on an empty list.
std::vector<Suggestion> PlaceApiProvider::readSuggestions(unsigned status, const std::string& body) {
    if (status != 200) throw AppError(Texts::get().placesErrFetch());
    const Json json = parseBody(body);
    const std::string* s = textAt(json, "status");
    if (s && *s == "ZERO_RESULTS") return {Suggestion::empty()};
    // A missing status is treated like a bad one, so predictions are read only from an answer that
    // says "OK".
    if (!s || *s != "OK") throw AppError(serviceError(json));
    std::vector<Suggestion> out;
    auto predictions = json.find("predictions");
    if (predictions != json.end() && predictions->is_array()) {
        for (const Json& p : *predictions) {
            // A prediction that lacks one of its texts is left out; the
            // others still count.
            const Json* formatting = nullptr;
            if (p.is_object())
                if (auto f = p.find("structured_formatting"); f != p.end()) formatting = &*f;
            // textAt() gives null for a missing or non-text value, and also when the prediction or
            // its formatting is not an object, so one test below covers every malformed shape.
            const std::string* id = textAt(p, "place_id");
            const std::string* description = textAt(p, "description");
            const std::string* main = formatting ? textAt(*formatting, "main_text") : nullptr;
            const std::string* secondary = formatting ? textAt(*formatting, "secondary_text") : nullptr;
            if (!id || !description || !main || !secondary) continue;
            out.push_back(Suggestion{*id, *description, *main, *secondary});
        }
    }
    // Reached when "predictions" is absent, empty, or had each of its entries left out.
    if (out.empty()) out.push_back(Suggestion::empty());
    return out;
}

Place PlaceApiProvider::readPlace(unsigned status, const std::string& body) {
    if (status != 200) throw AppError(Texts::get().placesErrFetch());
    const Json json = parseBody(body);
    const std::string* s = textAt(json, "status");
    if (!s || *s != "OK") throw AppError(serviceError(json));
    Place place;
    auto result = json.find("result");
    // An "OK" answer without a usable result gives a default Place, not an error. Fields missing
    // further down likewise keep their defaults.
    if (result == json.end() || !result->is_object()) return place;
    if (auto geometry = result->find("geometry"); geometry != result->end() && geometry->is_object()) {
        if (auto location = geometry->find("location"); location != geometry->end() && location->is_object()) {
            // Each coordinate is taken on its own, so one can be set while the other keeps its
            // default. Whole numbers are accepted as well as fractions.
            if (auto lat = location->find("lat"); lat != location->end() && lat->is_number())
                place.lat = lat->get<double>();
            if (auto lng = location->find("lng"); lng != location->end() && lng->is_number())
                place.lng = lng->get<double>();
        }
    }
    // Only a first value for the city: a component typed "locality" replaces it below, so this
    // must stay ahead of the loop. With the name "Old Town" and the locality "Springfield", the
    // city becomes "Springfield"; without a locality it stays "Old Town".
    if (const std::string* name = textAt(*result, "name")) place.city = *name;
    if (auto components = result->find("address_components");
        components != result->end() && components->is_array()) {
        for (const Json& c : *components) {
            const std::string* longName = textAt(c, "long_name");
            auto types = c.is_object() ? c.find("types") : c.end();
            if (!longName || types == c.end() || !types->is_array()) continue;
            // A component can have several types, for example "locality" and "political", so all
            // are examined. If two components share a type, the later one wins.
            for (const Json& t : *types) {
                if (!t.is_string()) continue;
                if (t == "country") place.country = *longName;
                if (t == "locality") place.city = *longName;
            }
        }
    }
    return place;
}

}  // namespace nb

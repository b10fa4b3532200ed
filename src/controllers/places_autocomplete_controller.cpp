/*
 * Turns the texts, picks and positions of a place field into look-ups and passes on only the
 * answers that still count. Texts and picks have separate counters: each look-up remembers the
 * number it was given, and its answer is dropped if the counter has moved on. The sources are
 * plain functions, local or web, chosen by service_ at the moment of the call. Answers reach the
 * controller through a weak pointer, so one that arrives after its destruction finds nothing to
 * call.
 */
#include "controllers/places_autocomplete_controller.h"

#include "base/error.h"
#include "base/main_queue.h"
#include "session/place_search.h"
#include "extensions/number.h"
#include "models/geo_location.h"

namespace nb {

namespace {

// Runs a synchronous look-up of the place database now and hands its result
// over later, as an answer of the network would come.
template <class T, class F>
void answerLater(F&& work, Reply<T> reply) {
    std::optional<Outcome<T>> outcome;
    try {
        outcome = Outcome<T>::success(work());
    } catch (const std::exception& e) {
        outcome = Outcome<T>::failure(e.what());
    }
    // Both branches above fill the outcome, so it holds a value here; a standard exception reaches
    // the caller as a failed outcome with its message.
    MainQueue::post([reply = std::move(reply), o = std::move(*outcome)]() mutable { reply(std::move(o)); });
}

}  // namespace

PlacesAutocompleteController::Sources PlacesAutocompleteController::sourcesWith(PlaceApiProvider api) {
    // Shared by the two web functions, so the client lives as long as either of them or a copy
    // does.
    auto web = std::make_shared<PlaceApiProvider>(std::move(api));
    Sources s;
    s.localSuggestions = [](const std::string& text, Reply<Options> reply) {
        answerLater<Options>([text] { return PlaceSearch::suggestions(text); }, std::move(reply));
    };
    s.localPlace = [](const std::string& id, Reply<Place> reply) {
        answerLater<Place>([id] { return PlaceSearch::place(id); }, std::move(reply));
    };
    s.webSuggestions = [web](const std::string& text, Reply<Options> reply) {
        web->fetchSuggestions(text, std::move(reply));
    };
    s.webPlace = [web](const std::string& id, Reply<Place> reply) {
        web->getPlaceDetailFromId(id, std::move(reply));
    };
    return s;
}

PlacesAutocompleteController::Sources PlacesAutocompleteController::defaultSources() {
    return sourcesWith(PlaceApiProvider::fromSettings());
}

PlacesAutocompleteController::PlacesAutocompleteController(Sources sources)
    : sources_(std::move(sources)), self_(std::make_shared<PlacesAutocompleteController*>(this)) {}

PlacesAutocompleteController::~PlacesAutocompleteController() = default;

void PlacesAutocompleteController::setService(PlaceSearchService service) {
    service_ = service;
    // Forgetting the error lets the new service report a failure even in the same words;
    // forgetting the text lets the same text be searched again.
    lastSearchError_.reset();
    lastRequestText_.reset();
}

void PlacesAutocompleteController::requestOptions(const std::string& text, Reply<Options> reply) {
    if (armed_ && lastRequestText_ == text) return;
    lastRequestText_ = text;
    // Counted before the empty-text test, so emptying the field also drops an answer still on its
    // way.
    const unsigned generation = ++requestGeneration_;
    // With a preset "Paris", the first request arms the field and gets no options, a repeated
    // "Paris" ends at the test above, and "Paris T" is searched. armed_ stays true from then on.
    if (text.empty() || !armed_) {
        armed_ = true;
        reply(Outcome<Options>::success({}));
        return;
    }
    auto& source = service_ == PlaceSearchService::local ? sources_.localSuggestions : sources_.webSuggestions;
    std::weak_ptr<PlacesAutocompleteController*> alive = self_;
    source(text, [alive, generation, reply = std::move(reply)](Outcome<Options> o) {
        auto self = alive.lock();
        if (!self || (*self)->requestGeneration_ != generation) return;  // a newer text is shown
        // On failure the reply is not called at all, which is what leaves the options shown
        // untouched.
        if (!o.ok()) {
            (*self)->searchFailed(o.error());
            return;
        }
        (*self)->lastSearchError_.reset();
        reply(std::move(o));
    });
}

void PlacesAutocompleteController::searchFailed(const std::string& message) {
    // The same message in a row is reported once; a different one, or the same after a successful
    // search, is reported again.
    if (lastSearchError_ == message) return;
    lastSearchError_ = message;
    if (onError) onError(message);
}

bool PlacesAutocompleteController::pick(const Suggestion& suggestion) {
    if (suggestion.isEmpty()) return false;
    // Taken before onText and the look-up, so the answer to an earlier pick is already out of date
    // when this one starts.
    const unsigned generation = ++pickGeneration_;
    if (onText) onText(suggestion.mainText);
    auto& source = service_ == PlaceSearchService::local ? sources_.localPlace : sources_.webPlace;
    std::weak_ptr<PlacesAutocompleteController*> alive = self_;
    source(suggestion.placeId, [alive, generation](Outcome<Place> o) {
        auto self = alive.lock();
        if (!self || (*self)->pickGeneration_ != generation) return;  // a newer pick wins
        if (!o.ok()) {
            if ((*self)->onError) (*self)->onError(o.error());
            return;
        }
        if ((*self)->onSelected) (*self)->onSelected(o.value());
    });
    return true;
}

void PlacesAutocompleteController::positionFound(double latitude, double longitude) {
    // A position ends any look-up still under way: it is the newest choice.
    ++pickGeneration_;
    const std::optional<GeoLocation> near = GeoLocation::nearest(latitude, longitude);
    Place place;
    std::string text;
    // A settlement that is found replaces the device's coordinates with its own; only without one
    // are the measured values kept.
    if (near) {
        text = near->city;
        place.lat = near->position.latitude;
        place.lng = near->position.longitude;
        place.country = near->country;
    } else {
        text = DoubleExtension::toAngleString(latitude) + " " + DoubleExtension::toAngleString(longitude);
        place.lat = latitude;
        place.lng = longitude;
        place.country = "";
    }
    place.city = text;
    if (onText) onText(text);
    if (onSelected) onSelected(place);
}

}  // namespace nb

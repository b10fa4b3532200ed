#pragma once
// The place field without its widgets: which service searches, when a text
// is searched, which answers count, and what a pick or the device's position
// hands to the field's owner.
//
// - The field asks for options at every change it reports (text, or only the
//   selection, as when it first takes the focus). The first request after
//   the control is made (or after the text was emptied) only arms it: a
//   preset text is not searched when the field first takes the focus.
// - Only the answer to the newest request is delivered; older ones are
//   dropped, so the options always belong to the text shown.
// - A pick looks the place up; a look-up that finishes after a newer pick is
//   dropped, so the newest pick always wins. Picking the empty suggestion
//   (Enter on the nothing-found panel) does nothing.
// - A failed search keeps the options as they were; its message is passed on
//   once until a search succeeds again.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "api/place_api_provider.h"
#include "base/outcome.h"
#include "models/place.h"

namespace nb {

enum class PlaceSearchService { local, googlemaps };

class PlacesAutocompleteController {
public:
    using Options = std::vector<Suggestion>;
    // Where suggestions and places come from; each answers later, on the
    // main loop.
    struct Sources {
        std::function<void(const std::string& text, Reply<Options>)> localSuggestions;
        std::function<void(const std::string& id, Reply<Place>)> localPlace;
        std::function<void(const std::string& text, Reply<Options>)> webSuggestions;
        std::function<void(const std::string& id, Reply<Place>)> webPlace;
    };
    // The place database (PlaceSearch) and a web client made from the
    // settings (PlaceApiProvider::fromSettings; making it sends nothing).
    static Sources defaultSources();
    static Sources sourcesWith(PlaceApiProvider api);

    explicit PlacesAutocompleteController(Sources sources = defaultSources());
    ~PlacesAutocompleteController();
    PlacesAutocompleteController(const PlacesAutocompleteController&) = delete;
    PlacesAutocompleteController& operator=(const PlacesAutocompleteController&) = delete;

    // The text the field is to show (a pick's settlement, the position's
    // place); called before the place is looked up or handed over.
    std::function<void(const std::string&)> onText;
    // Every place picked or found.
    std::function<void(const Place&)> onSelected;
    // A failed look-up or search (the message for the user).
    std::function<void(const std::string&)> onError;

    PlaceSearchService service() const { return service_; }
    // Switches the service; the field then sets its text again (empty, then
    // the same) so that the text is searched by the new service.
    void setService(PlaceSearchService service);

    bool armed() const { return armed_; }
    // The options for the text the field shows now: `reply` gets them later
    // unless a request for another text began first; an empty text (or the
    // first request) gets no options at once. A request for the same text
    // as the one before (a change of the selection only) changes nothing.
    void requestOptions(const std::string& text, Reply<Options> reply);

    // A pick: the field takes the suggestion's settlement (onText) and its
    // place is looked up (onSelected, or onError). Returns false for the
    // empty suggestion, which does nothing.
    bool pick(const Suggestion& suggestion);

    // The device's position: the nearest settlement within 25 miles (its
    // name, country and coordinates), else the coordinates written as angles
    // with no country. The field takes the text (onText), then onSelected
    // gets the place; a look-up still under way is dropped.
    void positionFound(double latitude, double longitude);

    // Requests and look-ups made so far (each new one gets the next number).
    unsigned requestGeneration() const { return requestGeneration_; }
    unsigned pickGeneration() const { return pickGeneration_; }

private:
    void searchFailed(const std::string& message);

    Sources sources_;
    PlaceSearchService service_ = PlaceSearchService::local;
    bool armed_ = false;
    std::optional<std::string> lastRequestText_;
    unsigned requestGeneration_ = 0;
    unsigned pickGeneration_ = 0;
    std::optional<std::string> lastSearchError_;
    // Answers check it: a controller that is gone receives nothing.
    std::shared_ptr<PlacesAutocompleteController*> self_;
};

}  // namespace nb

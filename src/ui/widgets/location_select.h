#pragma once
// The place editor of the program: a settlement field with suggestions and,
// on "More", a country field with suggestions and the latitude and longitude
// as hemisphere, degrees, minutes and seconds. It holds a GeoLocation and
// tells its host every change.
//
// Used by the default-location dialog of the settings, the set-place dialogs
// of the result pages and the life-event editor:
//
//   auto* place = Gtk::manage(new LocationSelect({.location = settings.defaultLocation,
//                                                 .autofocus = true,
//                                                 .onChanged = [this](const GeoLocation& l) { ... }}));
//   ... place->location()    // the location held now, its zone computed
//
// A field always shows the value held (95° typed as a latitude shows 90),
// the seconds keep their tenths, and a place from the web service that
// lacks a value changes nothing (an error toast says which value).
#include <gtkmm/box.h>
#include <gtkmm/button.h>
#include <gtkmm/comboboxtext.h>
#include <gtkmm/entry.h>
#include <gtkmm/label.h>

#include <array>
#include <functional>
#include <optional>
#include <string>

#include "controllers/location_select_model.h"
#include "ui/refresh_on.h"
#include "ui/widgets/headline.h"
#include "ui/widgets/places_autocomplete.h"
#include "ui/widgets/suggestions_popover.h"
#include "base/events.h"

namespace nb {

struct LocationSelectConfig {
    GeoLocation location;                              // the place shown first
    bool autofocus = false;                            // the settlement field takes the focus
    bool enabled = true;                               // settlement, hemispheres and coordinates accept input
    std::optional<std::string> title;                  // the heading; "Hely"/"Place" when absent
    std::function<void(const GeoLocation&)> onChanged;  // after every change (optional)
    // Where suggestions and places come from (tests give their own).
    std::optional<PlacesAutocompleteController::Sources> sources;
};

class LocationSelect : public Gtk::Box {
public:
    using Config = LocationSelectConfig;
    using Field = LocationSelectModel::Field;

    explicit LocationSelect(Config config);

    // The location held now (made anew at each call).
    GeoLocation location() const { return model_.location(); }
    // Shows another location: every field is reset to it (what the user
    // typed is overwritten); the host is not told.
    void setLocation(const GeoLocation& location);
    // Takes a picked or found place into the fields; a place lacking a value
    // changes nothing and shows an error toast. Tells the host.
    void updatePlace(const Place& place);

    bool expanded() const { return expanded_; }
    void setExpanded(bool expanded);
    void refresh();

    const LocationSelectModel& model() const { return model_; }
    PlacesAutocomplete& settlement() { return settlement_; }
    Gtk::Entry& country() { return country_; }
    SuggestionsPopover& countryPanel() { return countryPanel_; }
    Gtk::Entry& coordinate(Field field) { return coordinates_[static_cast<std::size_t>(field)]; }
    Gtk::ComboBoxText& direction(bool latitude) { return latitude ? latitudeDirection_ : longitudeDirection_; }
    Gtk::Button& moreButton() { return more_; }

private:
    void init(const GeoLocation& location);
    void showHeld(bool exceptMatching);
    void coordinateEdited(Field field);
    void countryEdited();
    void changed();
    Gtk::Box& captioned(Gtk::Label& caption, Gtk::Widget& field);

    Config config_;
    LocationSelectModel model_;
    bool expanded_ = false;
    bool quiet_ = false;  // fields written by the control itself

    Gtk::Box header_{Gtk::ORIENTATION_HORIZONTAL, 10};
    Headline headline_;
    Gtk::Button more_;
    Gtk::Box placeRow_{Gtk::ORIENTATION_HORIZONTAL, 10};
    PlacesAutocomplete settlement_;
    Gtk::Box countryBox_{Gtk::ORIENTATION_VERTICAL, 2};
    Gtk::Label countryCaption_;
    Gtk::Entry country_;
    SuggestionsPopover countryPanel_;
    std::vector<std::string> countryOptions_;
    Gtk::Box coordinatesBox_{Gtk::ORIENTATION_VERTICAL, 10};
    Gtk::Label latitudeHeading_, longitudeHeading_;
    Gtk::Box latitudeRow_{Gtk::ORIENTATION_HORIZONTAL, 10}, longitudeRow_{Gtk::ORIENTATION_HORIZONTAL, 10};
    Gtk::ComboBoxText latitudeDirection_, longitudeDirection_;
    std::array<Gtk::Label, 2> directionCaptions_;
    std::array<Gtk::Entry, 6> coordinates_;
    std::array<Gtk::Label, 6> coordinateCaptions_;
    RefreshOn refreshOn_;  // refresh() on a language change
};

}  // namespace nb

#pragma once
// The settlement field of every place entry: the user types the beginning of
// a settlement's name and picks one of at most ten suggestions; the owner
// gets the Place (settlement, country, coordinates). Suggestions come from
// the local place database, or from the places web service after the user
// switches the search service with the menu at the field's end; beside it
// the current-position button gives the nearest settlement of the device.
//
// The rules (arming, newest answer, newest pick) are the controller's
// (controllers/places_autocomplete_controller.h); this widget shows them.
//
//   auto* field = Gtk::manage(new PlacesAutocomplete([this](const Place& p) { take(p); },
//                                                    {.initialText = "Szeged"}));
#include <gtkmm/box.h>
#include <gtkmm/button.h>
#include <gtkmm/entry.h>
#include <gtkmm/image.h>
#include <gtkmm/label.h>
#include <gtkmm/popover.h>

#include <functional>
#include <memory>
#include <string>

#include "controllers/places_autocomplete_controller.h"
#include "ui/refresh_on.h"
#include "ui/widgets/get_location_button.h"
#include "ui/widgets/suggestions_popover.h"
#include "base/events.h"

namespace nb {

struct PlacesAutocompleteConfig {
    std::string initialText;  // the first text (not searched)
    bool autofocus = false;   // takes the focus when first shown
    bool enabled = true;      // the field and its buttons accept input
};

class PlacesAutocomplete : public Gtk::Box {
public:
    using Config = PlacesAutocompleteConfig;

    explicit PlacesAutocomplete(std::function<void(const Place&)> onSelected, Config config = {},
                                PlacesAutocompleteController::Sources sources =
                                    PlacesAutocompleteController::defaultSources(),
                                const Geolocation::Service& location = Geolocation::service());
    ~PlacesAutocomplete() override;

    // The settlement text. setText is the program's: it is not searched and
    // opens no panel until the user changes the text.
    std::string text() const { return entry_.get_text(); }
    void setText(const std::string& text);
    void setEnabled(bool enabled);
    // Switches the search service and searches the text again.
    void setService(PlaceSearchService service);
    // Texts of the language in use.
    void refresh();

    Gtk::Entry& entry() { return entry_; }
    Gtk::Label& caption() { return caption_; }
    SuggestionsPopover& panel() { return panel_; }
    PlacesAutocompleteController& controller() { return controller_; }
    GetLocationButton& locationButton() { return locationButton_; }
    Gtk::Button& serviceButton() { return serviceButton_; }
    Gtk::Popover& serviceMenu() { return *serviceMenu_; }
    Gtk::Button& startSearchButton() { return startSearch_; }

    // Enter in the field while no suggestions are open (after a pick, or on
    // a typed name): the owner's form takes it as its own Enter.
    std::function<void()> onSubmitted;

    // The folder of the pictures ("assets/img"), added to the icon theme.
    static void registerPictures();

private:
    void request();
    void showOptions(const PlacesAutocompleteController::Options& options);
    void setTextQuietly(const std::string& text);
    void buildNotFound();
    void buildServiceMenu();
    void refreshServiceIcon();

    PlacesAutocompleteController controller_;
    std::function<void(const Place&)> onSelected_;
    bool enabled_;
    bool programmatic_ = false;
    bool panelHeld_ = false;  // after a pick or a text set by the program
    PlacesAutocompleteController::Options options_;

    Gtk::Label caption_;
    Gtk::Box row_{Gtk::ORIENTATION_HORIZONTAL, 2};
    Gtk::Entry entry_;
    Gtk::Box tools_{Gtk::ORIENTATION_HORIZONTAL, 0};
    GetLocationButton locationButton_;
    Gtk::Button serviceButton_;
    Gtk::Image serviceIcon_;
    // The service menu and its parts belong to the toolkit (the window holds
    // the menu); the destructor destroys them.
    Gtk::Popover* serviceMenu_ = nullptr;
    Gtk::Button* localItem_ = nullptr;
    Gtk::Button* webItem_ = nullptr;
    Gtk::Image* localMark_ = nullptr;
    Gtk::Image* webMark_ = nullptr;
    Gtk::Label* localLabel_ = nullptr;
    Gtk::Label* webLabel_ = nullptr;
    // The "nothing found" panels: the local one offers the web search.
    Gtk::Box localNotFound_{Gtk::ORIENTATION_HORIZONTAL, 16};
    Gtk::Image notFoundPicture_;
    Gtk::Label notFoundTitle_, notFoundHint_;
    Gtk::Button startSearch_;
    Gtk::Label webNotFound_;
    // After the panels it shows, so that it goes first.
    SuggestionsPopover panel_;
    RefreshOn refreshOn_;  // refresh() on a language change
};

}  // namespace nb

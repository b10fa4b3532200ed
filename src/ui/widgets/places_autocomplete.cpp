/*
 * Builds a place search field: an entry with a location button and a service button, and a panel
 * of suggestions. Changes of the text or the caret, and each focus in, send the entry's text to
 * the controller, and the answer comes back to showOptions(). A picked row goes to the controller,
 * whose callbacks set the entry's text and hand the place to the owner. programmatic_ marks text
 * set by the program, and panelHeld_ keeps the panel shut after it until the user types or the
 * service is changed.
 */
#include "ui/widgets/places_autocomplete.h"

#include <glibmm/main.h>
#include <gtkmm/icontheme.h>
#include <gtkmm/separator.h>

#include "base/paths.h"
#include "base/texts.h"
#include "extensions/string.h"
#include "ui/guard.h"
#include "ui/layers/toast_layer.h"
#include "ui/widgets/headline.h"

namespace nb {

namespace {
constexpr int kPanelHeight = 195;
constexpr const char* kLocalPicture = "map-symbolic";
constexpr const char* kWebPicture = "google-maps";
}  // namespace

void PlacesAutocomplete::registerPictures() {
    // A local static is initialised once per process, so the search path is appended once however
    // many fields are made.
    static const bool done = [] {
        Gtk::IconTheme::get_default()->append_search_path((Paths::assetsDir() / "img").string());
        return true;
    }();
    (void)done;
}

PlacesAutocomplete::PlacesAutocomplete(std::function<void(const Place&)> onSelected, Config config,
                                       PlacesAutocompleteController::Sources sources,
                                       const Geolocation::Service& location)
    : Gtk::Box(Gtk::ORIENTATION_VERTICAL, 2),
      controller_(std::move(sources)),
      onSelected_(std::move(onSelected)),
      enabled_(config.enabled),
      locationButton_([this](double lat, double lon) { controller_.positionFound(lat, lon); }, config.enabled,
                      location),
      panel_(row_, kPanelHeight) {
    registerPictures();
    set_name("places-autocomplete");
    caption_.set_xalign(0);
    caption_.get_style_context()->add_class("nb-input-label");
    entry_.set_name("place-entry");
    entry_.get_style_context()->add_class("nb-input");
    entry_.set_hexpand(true);
    // Enter does not press the window's default button; it reaches the activate handler below.
    entry_.set_activates_default(false);

    serviceButton_.set_name("place-service-button");
    serviceButton_.set_relief(Gtk::RELIEF_NONE);
    serviceButton_.get_style_context()->add_class("nb-icon-button");
    serviceButton_.set_valign(Gtk::ALIGN_CENTER);
    serviceIcon_.set_pixel_size(20);
    serviceButton_.set_image(serviceIcon_);
    tools_.pack_start(locationButton_, false, false);
    tools_.pack_start(serviceButton_, false, false);
    auto* keepOut = Gtk::manage(new NoFocus(tools_));
    row_.pack_start(entry_, true, true);
    row_.pack_start(*keepOut, false, false);
    pack_start(caption_, false, false);
    pack_start(row_, false, false);

    // The menu has to exist before refresh() runs, which writes to its labels and marks through
    // pointers set here.
    buildServiceMenu();
    buildNotFound();

    controller_.onText = [this](const std::string& t) { setTextQuietly(t); };
    controller_.onSelected = [this](const Place& p) {
        if (onSelected_) onSelected_(p);
        entry_.grab_focus();
    };
    controller_.onError = [](const std::string& message) { Toast::error(message); };
    panel_.onPicked = [this](std::size_t index) {
        guard("place picked", [&] {
            // Rows and options_ share their order, so the row's index serves for both. The check
            // drops a pick whose index no longer fits the options.
            if (index < options_.size()) controller_.pick(options_[index]);
        });
    };

    entry_.signal_changed().connect(guarded("place typed", [this] {
        // Typing lets the panel open again, while a change made by setTextQuietly() leaves it
        // held.
        if (!programmatic_) panelHeld_ = false;
        request();
    }));
    // A caret move asks for options too, but does not lift the hold.
    entry_.property_cursor_position().signal_changed().connect(guarded("place selection", [this] { request(); }));
    entry_.signal_focus_in_event().connect(
        [this](GdkEventFocus*) {
            return guard("place focus", false, [this] {
                // The whole text is selected at every focus, so that typing
                // replaces it.
                Glib::signal_idle().connect_once(guarded("place select all", [this] {
                    // Done when idle because a mouse press that gives the focus sets the caret
                    // afterwards and would undo the selection. The focus may have left again by
                    // then, hence the test.
                    if (entry_.has_focus()) entry_.select_region(0, -1);
                }));
                refreshServiceIcon();
                request();
                return false;
            });
        },
        false);
    entry_.signal_focus_out_event().connect(
        [this](GdkEventFocus*) {
            return guard("place focus", false, [this] {
                panel_.close();
                refreshServiceIcon();
                return false;
            });
        },
        false);
    // Connected ahead of the entry's own handler, so that the panel can take a key before the
    // entry acts on it.
    entry_.signal_key_press_event().connect(
        [this](GdkEventKey* event) { return guard("place key", false, [&] { return panel_.handleKey(event); }); },
        false);
    // Reached only when the open panel did not take the Enter.
    entry_.signal_activate().connect(guarded("place submit", [this] {
        if (onSubmitted && !panel_.isOpen()) onSubmitted();
    }));

    // The handlers are already connected, so this sends a request, but setText() holds the panel
    // and the field does not open with suggestions.
    if (!config.initialText.empty()) setText(config.initialText);
    if (config.autofocus)
        Glib::signal_idle().connect_once(guarded("place autofocus", [this] {
            // During construction the field is not yet in a window. If it is still not mapped when
            // idle comes, the focus stays where it is.
            if (get_mapped()) entry_.grab_focus();
        }));
    show_all();
    refresh();
    refreshOn_ = RefreshOn::follow("place field", [this] { refresh(); }, RefreshOn::LANGUAGE);
}

PlacesAutocomplete::~PlacesAutocomplete() {
    // Pairs with the reference() in buildServiceMenu(). That reference keeps the object alive
    // while the popover is destroyed, so it is given up last.
    gtk_widget_destroy(GTK_WIDGET(serviceMenu_->gobj()));
    serviceMenu_->unreference();
}

void PlacesAutocomplete::buildServiceMenu() {
    serviceMenu_ = Gtk::manage(new Gtk::Popover(serviceButton_));
    serviceMenu_->set_position(Gtk::POS_BOTTOM);
    serviceMenu_->get_style_context()->add_class("nb-menu");
    serviceMenu_->set_name("place-service-menu");
    // Makes one row of the menu: check mark, picture, name. The pointers are passed by reference
    // and filled here, so that refresh() can reach the mark and the label later.
    auto item = [](Gtk::Button*& b, Gtk::Image*& mark, const char* picture, Gtk::Label*& label, const char* name) {
        b = Gtk::manage(new Gtk::Button());
        b->set_name(name);
        b->set_relief(Gtk::RELIEF_NONE);
        b->get_style_context()->add_class("nb-menu-item");
        b->set_size_request(-1, 48);
        auto* box = Gtk::manage(new Gtk::Box(Gtk::ORIENTATION_HORIZONTAL, 12));
        mark = Gtk::manage(new Gtk::Image());
        mark->set_from_icon_name("object-select-symbolic", Gtk::ICON_SIZE_MENU);
        auto* image = Gtk::manage(new Gtk::Image());
        image->set_from_icon_name(picture, Gtk::ICON_SIZE_LARGE_TOOLBAR);
        image->set_pixel_size(24);
        label = Gtk::manage(new Gtk::Label());
        label->set_xalign(0);
        box->pack_start(*mark, false, false);
        box->pack_start(*image, false, false);
        box->pack_start(*label, true, true);
        b->add(*box);
    };
    item(localItem_, localMark_, kLocalPicture, localLabel_, "place-service-local");
    item(webItem_, webMark_, kWebPicture, webLabel_, "place-service-web");
    auto* items = Gtk::manage(new Gtk::Box(Gtk::ORIENTATION_VERTICAL, 0));
    items->pack_start(*localItem_, false, false);
    items->pack_start(*Gtk::manage(new Gtk::Separator(Gtk::ORIENTATION_HORIZONTAL)), false, false);
    items->pack_start(*webItem_, false, false);
    items->set_margin_top(4);
    items->set_margin_bottom(4);
    items->show_all();
    serviceMenu_->add(*items);
    serviceMenu_->reference();  // kept until this field is gone (see SuggestionsPopover)
    serviceButton_.signal_clicked().connect(guarded("search service", [this] {
        // Puts the check mark at the service in use before the menu shows.
        refresh();
        serviceMenu_->popup();
    }));
    localItem_->signal_clicked().connect(guarded("search service", [this] {
        // The menu closes first, since setService() then moves the focus to the entry.
        serviceMenu_->popdown();
        setService(PlaceSearchService::local);
    }));
    webItem_->signal_clicked().connect(guarded("search service", [this] {
        serviceMenu_->popdown();
        setService(PlaceSearchService::googlemaps);
    }));
}

// Prepares the two contents that showOptions() puts in the panel when nothing matches: for the
// local search a picture, a hint and a button that goes over to the web search, and for the web
// search a single line.
void PlacesAutocomplete::buildNotFound() {
    localNotFound_.set_name("place-not-found");
    localNotFound_.set_margin_start(16);
    localNotFound_.set_margin_end(16);
    localNotFound_.set_margin_top(16);
    localNotFound_.set_margin_bottom(16);
    notFoundPicture_.set_from_icon_name("no-results", Gtk::ICON_SIZE_DIALOG);
    notFoundPicture_.set_pixel_size(80);
    notFoundPicture_.set_valign(Gtk::ALIGN_START);
    auto* column = Gtk::manage(new Gtk::Box(Gtk::ORIENTATION_VERTICAL, 4));
    notFoundTitle_.get_style_context()->add_class("nb-not-found-title");
    notFoundHint_.get_style_context()->add_class("nb-not-found-text");
    for (Gtk::Label* l : {&notFoundTitle_, &notFoundHint_}) {
        l->set_xalign(0);
        l->set_line_wrap(true);
        l->set_max_width_chars(30);
    }
    startSearch_.set_name("place-start-search");
    startSearch_.get_style_context()->add_class("nb-raised");
    startSearch_.set_halign(Gtk::ALIGN_START);
    startSearch_.set_margin_top(8);
    // If the button took the focus, the entry's focus-out handler would close the panel, and the
    // button with it, in the middle of the click.
    startSearch_.set_can_focus(false);
    startSearch_.set_focus_on_click(false);
    startSearch_.signal_clicked().connect(
        guarded("start web search", [this] { setService(PlaceSearchService::googlemaps); }));
    column->pack_start(notFoundTitle_, false, false);
    column->pack_start(notFoundHint_, false, false);
    column->pack_start(startSearch_, false, false);
    localNotFound_.pack_start(notFoundPicture_, false, false);
    localNotFound_.pack_start(*column, true, true);
    webNotFound_.set_name("place-no-result");
    webNotFound_.get_style_context()->add_class("nb-no-result");
    webNotFound_.set_xalign(0);
    webNotFound_.set_margin_start(16);
    webNotFound_.set_margin_end(16);
    webNotFound_.set_margin_top(14);
    webNotFound_.set_margin_bottom(14);
}

// Writes the texts and states anew from the language, the service and enabled_. It keeps nothing
// of its own, so it can be repeated after a change to one of them.
void PlacesAutocomplete::refresh() {
    const AppLocalizations& t = Texts::get();
    caption_.set_text(t.placesSettlement());
    serviceButton_.set_tooltip_text(t.placesSearchService());
    localLabel_->set_text(t.placesLocalDatabase());
    webLabel_->set_text(t.placesGoogleMaps());
    notFoundTitle_.set_text(t.placesSettlementNotFound());
    notFoundHint_.set_text(t.placesTryGoogleMaps());
    startSearch_.set_label(StringExtension::toUpperCase(t.placesStartSearch()));
    webNotFound_.set_text(t.placesNoResult());
    const bool local = controller_.service() == PlaceSearchService::local;
    // A mark is made transparent instead of hidden, so it keeps its width and the two names stay
    // aligned.
    localMark_->set_opacity(local ? 1 : 0);
    webMark_->set_opacity(local ? 0 : 1);
    entry_.set_sensitive(enabled_);
    serviceButton_.set_sensitive(enabled_);
    locationButton_.setEnabled(enabled_);
    locationButton_.refresh();
    refreshServiceIcon();
}

// Separate from refresh() because the focus handlers need just this part: the look of the icon
// depends on the focus as well as on the service.
void PlacesAutocomplete::refreshServiceIcon() {
    const bool local = controller_.service() == PlaceSearchService::local;
    serviceIcon_.set_from_icon_name(local ? kLocalPicture : kWebPicture, Gtk::ICON_SIZE_LARGE_TOOLBAR);
    serviceIcon_.set_pixel_size(20);
    // The map is drawn in the primary colour while the field has the focus.
    auto style = serviceIcon_.get_style_context();
    if (local && entry_.has_focus()) style->add_class("nb-primary-text");
    else style->remove_class("nb-primary-text");
}

void PlacesAutocomplete::setEnabled(bool enabled) {
    enabled_ = enabled;
    // An open panel would still offer places for a field that no longer takes input.
    if (!enabled) panel_.close();
    refresh();
}

void PlacesAutocomplete::setText(const std::string& text) {
    panelHeld_ = true;
    setTextQuietly(text);
}

// Setting the text and the caret emits their signals at once, so programmatic_ has to be true
// during both calls. The requests they cause find panelHeld_ set, and showOptions() closes the
// panel. That hold outlasts this method.
void PlacesAutocomplete::setTextQuietly(const std::string& text) {
    programmatic_ = true;
    panelHeld_ = true;
    entry_.set_text(text);
    entry_.set_position(-1);
    programmatic_ = false;
}

void PlacesAutocomplete::setService(PlaceSearchService service) {
    controller_.setService(service);
    refresh();
    // The same text again, so that the new service searches it.
    const std::string text = entry_.get_text();
    // The hold is lifted because the user is now waiting for results. The entry is emptied first,
    // as setting an equal text emits no change and the new service would not be asked.
    panelHeld_ = false;
    entry_.set_text("");
    entry_.set_text(text);
    // Without the focus showOptions() keeps the panel closed; the focus-in handler then sends the
    // request once more.
    if (!entry_.has_focus()) entry_.grab_focus();
}

// Whenever the answer comes, showOptions() goes by the focus, the hold and enabled_ as they are at
// that moment, not as they were at the request.
void PlacesAutocomplete::request() {
    controller_.requestOptions(entry_.get_text(), [this](Outcome<PlacesAutocompleteController::Options> o) {
        guard("place options", [&] { showOptions(o.value()); });
    });
}

void PlacesAutocomplete::showOptions(const PlacesAutocompleteController::Options& options) {
    // Stored before the checks, since onPicked looks its index up here.
    options_ = options;
    if (options.empty() || panelHeld_ || !entry_.has_focus() || !enabled_) {
        panel_.close();
        return;
    }
    // An empty list was dealt with above. A first option that is itself empty stands for a search
    // without a match, and the service in use decides what is shown for it.
    if (options.front().isEmpty()) {
        // With no text there was nothing to find, so the not-found content would mislead.
        if (entry_.get_text().empty()) return panel_.close();
        if (controller_.service() == PlaceSearchService::local) panel_.showContent(localNotFound_);
        else panel_.showContent(webNotFound_);
        return;
    }
    std::vector<SuggestionsPopover::Row> rows;
    for (const Suggestion& s : options) {
        // Of 25 options the first ten are shown. Cutting at the end keeps the row indexes equal to
        // those in options_.
        if (rows.size() == 10) break;
        rows.push_back({s.mainText, s.secondaryText});
    }
    panel_.showRows(rows);
}

}  // namespace nb

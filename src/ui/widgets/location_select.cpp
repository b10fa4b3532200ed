/*
 * Edits a location through text fields and combo boxes that mirror one model. User input goes from
 * a widget's signal into model_, and changed() then hands the host the resulting location. Values
 * travel the other way through init(), showHeld() and refresh(), which write the widgets with
 * quiet_ set so that the change handlers ignore them. A place chosen in the settlement field
 * arrives through updatePlace(), which fills the other fields and also tells the host.
 */
#include "ui/widgets/location_select.h"

#include <glibmm/main.h>

#include "controllers/country_suggestions.h"
#include "base/texts.h"
#include "ui/guard.h"
#include "ui/layers/toast_layer.h"

namespace nb {

namespace {

// This order is shared by kFieldNames, coordinates_ and coordinateCaptions_. coordinate() and
// coordinateEdited() index by the enum's own value, so it must agree with the enum. Latitude comes
// first, and each half runs degrees, minutes, seconds: i % 3 == 2 is a seconds field.
constexpr std::array<LocationSelectModel::Field, 6> kFields{
    LocationSelectModel::Field::latitudeDegrees,  LocationSelectModel::Field::latitudeMinutes,
    LocationSelectModel::Field::latitudeSeconds,  LocationSelectModel::Field::longitudeDegrees,
    LocationSelectModel::Field::longitudeMinutes, LocationSelectModel::Field::longitudeSeconds};

constexpr const char* kFieldNames[] = {"latitude-degrees",  "latitude-minutes",  "latitude-seconds",
                                       "longitude-degrees", "longitude-minutes", "longitude-seconds"};

// Five rows of 52 pixels.
constexpr int kCountryPanelHeight = 5 * 52;

// Selects the whole text when the entry gains focus, so typing replaces it. The selection waits
// for an idle, as GTK's own focus and click handling would otherwise set the cursor afterwards; by
// then the focus may have moved on, hence the check. Returning false lets the entry's own focus
// handling run.
void selectAllOnFocus(Gtk::Entry& entry) {
    entry.signal_focus_in_event().connect(
        [&entry](GdkEventFocus*) {
            Glib::signal_idle().connect_once(guarded("select all", [&entry] {
                if (entry.has_focus()) entry.select_region(0, -1);
            }));
            return false;
        },
        false);
}

}  // namespace

// The initializers depend on the member order: settlement_ reads config_, and countryPanel_ refers
// to country_, so both must stay declared before their users.
LocationSelect::LocationSelect(Config config)
    : Gtk::Box(Gtk::ORIENTATION_VERTICAL, 10),
      config_(std::move(config)),
      headline_("", HeadlineLevel::h1, HeadlinePadding{}),
      settlement_([this](const Place& p) { updatePlace(p); },
                  PlacesAutocompleteConfig{"", config_.autofocus, config_.enabled},
                  config_.sources ? *config_.sources : PlacesAutocompleteController::defaultSources()),
      countryPanel_(country_, kCountryPanelHeight) {
    set_name("location-select");
    // Heading and the More/Less button.
    headline_.set_hexpand(true);
    more_.set_name("location-more");
    more_.get_style_context()->add_class("nb-text-button");
    more_.set_valign(Gtk::ALIGN_CENTER);
    more_.signal_clicked().connect(guarded("location more", [this] { setExpanded(!expanded_); }));
    header_.pack_start(headline_, true, true);
    header_.pack_start(*Gtk::manage(new NoFocus(more_)), false, false);

    // Settlement and country, of equal width.
    country_.set_name("location-country");
    country_.get_style_context()->add_class("nb-input");
    countryCaption_.set_xalign(0);
    countryCaption_.get_style_context()->add_class("nb-input-label");
    countryBox_.pack_start(countryCaption_, false, false);
    countryBox_.pack_start(country_, false, false);
    placeRow_.set_homogeneous(true);
    placeRow_.pack_start(settlement_, true, true);
    placeRow_.pack_start(countryBox_, true, true);
    country_.signal_changed().connect(guarded("country typed", [this] { countryEdited(); }));
    // Connected ahead of the entry's own handler, so the suggestions panel sees each key first; a
    // key it reports as handled does not reach the entry.
    country_.signal_key_press_event().connect(
        [this](GdkEventKey* e) { return guard("country key", false, [&] { return countryPanel_.handleKey(e); }); },
        false);
    country_.signal_focus_out_event().connect(
        [this](GdkEventFocus*) {
            countryPanel_.close();
            return false;
        },
        false);
    // The index refers to countryOptions_, from which the rows were made in the same order.
    // Without quiet_, set_text would run countryEdited() and fetch suggestions for the name just
    // picked. The model is therefore set by hand and the host told once.
    countryPanel_.onPicked = [this](std::size_t i) {
        guard("country picked", [&] {
            if (i >= countryOptions_.size()) return;
            quiet_ = true;
            country_.set_text(countryOptions_[i]);
            country_.set_position(-1);
            quiet_ = false;
            model_.country = countryOptions_[i];
            country_.grab_focus();
            changed();
        });
    };
    selectAllOnFocus(country_);

    // The coordinates.
    for (Gtk::Label* l : {&latitudeHeading_, &longitudeHeading_}) {
        l->set_xalign(0);
        l->get_style_context()->add_class("nb-title-small");
    }
    for (std::size_t i = 0; i < kFields.size(); ++i) {
        Gtk::Entry& e = coordinates_[i];
        const Field field = kFields[i];
        e.set_name(kFieldNames[i]);
        e.get_style_context()->add_class("nb-input");
        e.set_width_chars(4);
        // Only the seconds take a decimal point, so only they ask for the number layout of an
        // on-screen keyboard.
        e.set_input_purpose(i % 3 == 2 ? Gtk::INPUT_PURPOSE_NUMBER : Gtk::INPUT_PURPOSE_DIGITS);
        coordinateCaptions_[i].set_xalign(0);
        coordinateCaptions_[i].get_style_context()->add_class("nb-input-label");
        // Only what the field may hold gets through: digits, and one point
        // with one digit after it in the seconds.
        e.signal_insert_text().connect(
            [this, &e, field](const Glib::ustring& text, int* position) {
                // Builds the text as it would be after the insertion; position counts characters,
                // as does ustring. Running before the default handler, it can stop the insertion
                // altogether. set_text inserts through the same signal, so what the model's
                // fieldText() returns must pass accepts() too. Deletions are not checked.
                Glib::ustring next = e.get_text();
                next.insert(static_cast<Glib::ustring::size_type>(*position), text);
                if (!LocationSelectModel::accepts(field, next.raw()))
                    g_signal_stop_emission_by_name(e.gobj(), "insert-text");
            },
            false);
        e.signal_changed().connect(guarded("coordinate typed", [this, field] { coordinateEdited(field); }));
        selectAllOnFocus(e);
        e.set_sensitive(config_.enabled);
    }
    latitudeDirection_.set_name("latitude-direction");
    longitudeDirection_.set_name("longitude-direction");
    for (int k = 0; k < 2; ++k) {
        Gtk::ComboBoxText& combo = k == 0 ? latitudeDirection_ : longitudeDirection_;
        combo.set_size_request(75, -1);
        combo.set_sensitive(config_.enabled);
        combo.signal_changed().connect(guarded("hemisphere", [this, k, &combo] {
            // An empty id means no entry is selected, as after remove_all(), and carries no
            // hemisphere.
            if (quiet_ || combo.get_active_id().empty()) return;
            model_.setDirection(k == 0, combo.get_active_id() == "-1" ? -1 : 1);
            changed();
        }));
        directionCaptions_[static_cast<std::size_t>(k)].set_xalign(0);
        directionCaptions_[static_cast<std::size_t>(k)].get_style_context()->add_class("nb-input-label");
        Gtk::Box& row = k == 0 ? latitudeRow_ : longitudeRow_;
        row.pack_start(captioned(directionCaptions_[static_cast<std::size_t>(k)], combo), false, false);
        // Degrees, minutes and seconds of equal width.
        auto* parts = Gtk::manage(new Gtk::Box(Gtk::ORIENTATION_HORIZONTAL, 10));
        parts->set_homogeneous(true);
        for (std::size_t i = 0; i < 3; ++i) {
            // For longitude (k = 1) the indexes are 3 to 5, so its seconds are 1 * 3 + 2 = 5.
            const std::size_t f = static_cast<std::size_t>(k) * 3 + i;
            parts->pack_start(captioned(coordinateCaptions_[f], coordinates_[f]), true, true);
        }
        row.pack_start(*parts, true, true);
    }
    coordinatesBox_.pack_start(latitudeHeading_, false, false);
    coordinatesBox_.pack_start(latitudeRow_, false, false);
    coordinatesBox_.pack_start(longitudeHeading_, false, false);
    coordinatesBox_.pack_start(longitudeRow_, false, false);

    pack_start(header_, false, false);
    pack_start(placeRow_, false, false);
    pack_start(coordinatesBox_, false, false);
    show_all();
    // Shown by "More" only, whatever the host shows.
    countryBox_.set_no_show_all(true);
    // Set after show_all(), so the widgets inside are already visible and refresh() only has to
    // show or hide the two boxes.
    coordinatesBox_.set_no_show_all(true);
    // The order matters: refresh() fills the hemisphere combos, and init() can select an entry by
    // id only once they exist.
    refresh();
    init(config_.location);
    refreshOn_ = RefreshOn::follow("location select", [this] { refresh(); }, RefreshOn::LANGUAGE);
}

// The new box is managed and belongs to the container it is packed into; caption and field remain
// members of this class.
Gtk::Box& LocationSelect::captioned(Gtk::Label& caption, Gtk::Widget& field) {
    auto* box = Gtk::manage(new Gtk::Box(Gtk::ORIENTATION_VERTICAL, 2));
    box->pack_start(caption, false, false);
    box->pack_start(field, false, false);
    return *box;
}

// Rewrites every text that depends on the language and the More/Less state, leaving the typed
// values alone.
void LocationSelect::refresh() {
    const AppLocalizations& t = Texts::get();
    headline_.setText(config_.title.value_or(t.locationPlace()));
    more_.set_label(expanded_ ? t.locationLess() : t.locationMore());
    countryCaption_.set_text(t.locationCountry());
    latitudeHeading_.set_text(t.locationLatitude());
    longitudeHeading_.set_text(t.locationLongitude());
    for (auto& c : directionCaptions_) c.set_text(t.locationDirection());
    const std::string parts[] = {t.locationDegree(), t.locationMinute(), t.locationSecond()};
    for (std::size_t i = 0; i < coordinateCaptions_.size(); ++i) coordinateCaptions_[i].set_text(parts[i % 3]);
    // Emptying and refilling the combos emits their change signal, which must not reach the model.
    // The ids "1" and "-1" are independent of the language, so the selection can be restored from
    // the model's direction.
    quiet_ = true;
    for (int k = 0; k < 2; ++k) {
        Gtk::ComboBoxText& combo = k == 0 ? latitudeDirection_ : longitudeDirection_;
        combo.remove_all();
        combo.append("1", k == 0 ? t.locationNorth() : t.locationEast());
        combo.append("-1", k == 0 ? t.locationSouth() : t.locationWest());
        const int direction = k == 0 ? model_.latitude.direction : model_.longitude.direction;
        combo.set_active_id(direction < 0 ? "-1" : "1");
    }
    quiet_ = false;
    settlement_.refresh();
    countryBox_.set_visible(expanded_);
    coordinatesBox_.set_visible(expanded_);
}

// The button's label and the visibility of both boxes follow from expanded_, so refresh() applies
// them together.
void LocationSelect::setExpanded(bool expanded) {
    expanded_ = expanded;
    refresh();
}

void LocationSelect::setLocation(const GeoLocation& location) { init(location); }

// Loads the model first and then copies it into the fields, without calling changed().
void LocationSelect::init(const GeoLocation& location) {
    model_.init(location);
    quiet_ = true;
    settlement_.setText(model_.city);
    country_.set_text(model_.country);
    quiet_ = false;
    showHeld(false);
}

// Writes the held values into the coordinate fields and combos. With exceptMatching, a field whose
// text already stands for its value is left alone, so the user's own spelling and cursor survive
// while typing.
void LocationSelect::showHeld(bool exceptMatching) {
    quiet_ = true;
    for (std::size_t i = 0; i < kFields.size(); ++i) {
        Gtk::Entry& e = coordinates_[i];
        if (exceptMatching && model_.shows(kFields[i], e.get_text().raw())) continue;
        e.set_text(model_.fieldText(kFields[i]));
        // set_text puts the cursor at the start; moving it to the end lets typing go on.
        if (e.has_focus()) e.set_position(-1);
    }
    latitudeDirection_.set_active_id(model_.latitude.direction < 0 ? "-1" : "1");
    longitudeDirection_.set_active_id(model_.longitude.direction < 0 ? "-1" : "1");
    quiet_ = false;
}

// The host is told at once with the value the model holds, before the field is corrected. Typing
// 95 as a latitude reports 90 first, and the idle then rewrites the field, outside its own change
// signal.
void LocationSelect::coordinateEdited(Field field) {
    if (quiet_) return;
    model_.edit(field, coordinates_[static_cast<std::size_t>(field)].get_text().raw());
    // A field that does not show the value held (95° of latitude) is
    // rewritten once the edit is over.
    Glib::signal_idle().connect_once(guarded("coordinate shown", [this] { showHeld(true); }));
    changed();
}

// Any text is taken as the country, whether or not it matches a suggestion. Empty text clears the
// options. The panel opens only while the field has the focus, and closes when nothing matches.
void LocationSelect::countryEdited() {
    if (quiet_) return;
    const std::string text = country_.get_text();
    model_.country = text;
    countryOptions_ = text.empty() ? std::vector<std::string>{} : CountrySuggestions::fetch(text);
    if (country_.has_focus() && !countryOptions_.empty()) {
        std::vector<SuggestionsPopover::Row> rows;
        for (const auto& name : countryOptions_) rows.push_back({name, ""});
        countryPanel_.showRows(rows);
    } else {
        countryPanel_.close();
    }
    changed();
}

// On an error the fields stay as they are and the host hears nothing. Otherwise country and
// coordinates are rewritten from the model, while the settlement field's text is not touched here.
void LocationSelect::updatePlace(const Place& place) {
    if (const auto error = model_.updatePlace(place)) {
        Toast::error(*error);
        return;
    }
    quiet_ = true;
    country_.set_text(model_.country);
    quiet_ = false;
    showHeld(false);
    changed();
}

// Called after the model is updated, since the location passed on is computed from it at this
// moment.
void LocationSelect::changed() {
    if (config_.onChanged) config_.onChanged(model_.location());
}

}  // namespace nb

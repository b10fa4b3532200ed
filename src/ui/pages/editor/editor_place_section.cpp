/*
 * Edits the place held in the shared model, either as a whole through takePlace(), when a
 * settlement is picked, or field by field as the user types. The model decides on each edit: a
 * refused text is put back from the model and reported through refused_, while an accepted
 * coordinate edit runs changed_. Each axis is split into a direction and three number fields,
 * wired by buildAxis() and filled by showAxis(). refresh() sets labels, drop-down choices and
 * visibility but not the coordinate texts, so it can run while the user is typing in them.
 */
#include "ui/pages/editor/editor_place_section.h"

#include "controllers/horoscope_editor_tables.h"
#include "models/app.h"
#include "base/texts.h"
#include "ui/guard.h"

namespace nb {


// The section keeps a reference to the model, which therefore has to outlive it. The callbacks are
// stored before any field is wired, as the fields' own callbacks use them.
EditorPlaceSection::EditorPlaceSection(HoroscopeEditorModel& model, std::function<void()> changed,
                                       std::function<void()> submit, std::function<void(const std::string&)> refused)
    : Gtk::Box(Gtk::ORIENTATION_VERTICAL, 10),
      model_(model),
      changed_(std::move(changed)),
      submit_(std::move(submit)),
      refused_(std::move(refused)),
      header_("editor.placeSection.more", ""),
      settlement_([this](const Place& place) { takePlace(place); }, {.initialText = model.city}),
      country_(AutocompleteOptions{
          .name = "editor.country",
          .fetchOptions = AutocompleteModel::immediate([](const std::string& text) {
              AutocompleteModel::Options out;
              for (const auto& name : HoroscopeEditorTables::fetchCountrySuggestions(text)) out.push_back({{"name", name}});
              return out;
          }),
          .maxOptions = 5,
          .onSelected = [this](const Json& option) { model_.setText(EditorText::country, option["name"].get<std::string>()); },
          .onChanged = [this](const std::string& text) { countryTyped(text); },
          .plainDecoration = true,
          .initialText = model.country}),
      houseSystem_("editor.houseSystem", "") {
    pack_start(header_, Gtk::PACK_SHRINK);
    header_.onToggle = [this] {
        model_.toggleSection(EditorSection::locationSettings, App::keyStorage());
        refresh();
    };

    // A settlement typed and not picked is the place's name as it stands.
    settlement_.entry().set_name("editor.settlement");
    settlement_.entry().signal_changed().connect(guarded("settlement typed", [this] {
        // This handler passes on the name alone and no coordinates; those come with a picked place
        // or from the fields below.
        const std::string text = settlement_.text();
        if (auto refusal = model_.setText(EditorText::city, text)) {
            // The city last accepted goes back into the field, so that form and model agree again.
            settlement_.setText(model_.city);
            refused_(*refusal);
        }
    }));
    settlement_.onSubmitted = [this] { submit_(); };
    settlement_.set_hexpand(true);
    searchRow_.append(settlement_);

    country_.set_hexpand(true);
    // While the section is closed, a show_all must not bring this field up; refresh() reveals it.
    country_.set_no_show_all(true);
    searchRow_.append(country_);
    pack_start(searchRow_, Gtk::PACK_SHRINK);

    buildAxis(latitude_, CoordinateAxis::latitude, "editor.latitude");
    buildAxis(longitude_, CoordinateAxis::longitude, "editor.longitude");
    for (AxisRow* row : {&latitude_, &longitude_}) {
        row->title.set_xalign(0);
        row->title.get_style_context()->add_class("nb-headline-h3");
        more_.pack_start(row->title, Gtk::PACK_SHRINK);
        more_.pack_start(row->row, Gtk::PACK_SHRINK);
    }
    std::vector<std::pair<std::string, std::string>> systems;
    // Each system's code is its entry id as text, which lets onChanged turn it back with stoi and
    // refresh() select it by the model's number.
    for (const auto& s : HoroscopeEditorTables::houseSystems()) systems.emplace_back(std::to_string(s.code), s.label);
    houseSystem_.setEntries(systems);
    houseSystem_.onChanged = [this](const std::string& id) { model_.houseSystem = std::stoi(id); };
    more_.pack_start(houseSystem_, Gtk::PACK_SHRINK);
    more_.set_no_show_all(true);
    pack_start(more_, Gtk::PACK_SHRINK);
    refresh();
}

// The number fields take digits alone, so the sign lives in the direction: 19 degrees 2 minutes
// west is "-1", 19, 2 and 0. The callbacks hold `axis` by value because they run long after this
// call has returned.
void EditorPlaceSection::buildAxis(AxisRow& row, CoordinateAxis axis, const std::string& prefix) {
    row.direction = std::make_unique<LabeledCombo>(prefix + ".direction", "");
    const auto digits = TextInputFormatters::digitsOnly();
    auto field = [](const std::string& name, TextFormatters formatters) {
        return std::make_unique<TextFormFieldSelectAll>(
            TextFieldOptions{.name = name, .inputFormatters = std::move(formatters), .numeric = true, .widthChars = 4});
    };
    // Degrees have no range formatter, unlike minutes and seconds. Their limit is left to the
    // model, which reports through edit.clamped that it changed the typed value.
    row.degrees = field(prefix + ".degrees", {digits});
    row.minutes = field(prefix + ".minutes", {digits, NumericRangeFormatter(0, 59)});
    row.seconds = field(prefix + ".seconds", {digits, NumericRangeFormatter(0, 59)});
    row.row.set_homogeneous(true);
    row.row.pack_start(*row.direction);
    for (TextFormFieldSelectAll* f : {row.degrees.get(), row.minutes.get(), row.seconds.get()}) {
        f->onFieldSubmitted = [this](const std::string&) { submit_(); };
        row.row.pack_start(*f);
    }
    row.direction->onChanged = [this, axis](const std::string& id) {
        // The ids are "1" and "-1" from refresh(); whatever is not "-1" counts as north or east.
        model_.setDirection(axis, id == "-1" ? -1 : 1);
        changed_();
    };
    row.degrees->onChanged = [this, axis](const std::string& text) {
        const auto edit = model_.setDegreesText(axis, text);
        // After a clamp the field still shows the number typed, so the axis is rewritten from the
        // model before the rest of the form is told.
        if (edit.clamped) showAxis(axis);
        if (edit.taken) changed_();
    };
    row.minutes->onChanged = [this, axis](const std::string& text) {
        if (model_.setMinutesText(axis, text).taken) changed_();
    };
    row.seconds->onChanged = [this, axis](const std::string& text) {
        if (model_.setSecondsText(axis, text).taken) changed_();
    };
    // Fills the number fields for the first time, since the refresh() at the end of the
    // constructor does not.
    showAxis(axis);
}

void EditorPlaceSection::showAxis(CoordinateAxis axis) {
    AxisRow& row = axis == CoordinateAxis::latitude ? latitude_ : longitude_;
    row.degrees->setText(model_.degreesText(axis));
    row.minutes->setText(model_.minutesText(axis));
    row.seconds->setText(model_.secondsText(axis));
}

void EditorPlaceSection::countryTyped(const std::string& text) {
    if (auto refusal = model_.setText(EditorText::country, text)) {
        // Undoes the typing by showing the country the model still holds.
        country_.setText(model_.country);
        refused_(*refusal);
        return;
    }
}

void EditorPlaceSection::takePlace(const Place& place) {
    // This asks whether the values are there, not whether they are zero: a place on the equator
    // with latitude 0 passes. The return comes before the model is touched, so a refused place
    // leaves the form as it was.
    if (!place.lat || !place.lng) {
        refused_(Texts::get().placesErrPlaceLacks(Texts::get().placesLacksCoordinates()));
        return;
    }
    // Longitude goes before latitude in this call; swapping them would compile and put the place
    // elsewhere.
    model_.updatePlace(*place.lng, *place.lat, place.city, place.country);
    // The fields are filled from the model and not from `place`, so they show what the form will
    // hand on.
    settlement_.setText(model_.city);
    country_.setText(model_.country);
    showAxis(CoordinateAxis::latitude);
    showAxis(CoordinateAxis::longitude);
    // Runs last, when the model and the texts agree; the page's callback then redraws the
    // directions from the new signs.
    changed_();
}

void EditorPlaceSection::refresh() {
    const auto& t = Texts::get();
    header_.setTitle(t.headEditorPlace());
    header_.setExpanded(model_.expandedLocationSettings);
    settlement_.refresh();
    country_.setLabel(t.lblEditorCountry());
    latitude_.title.set_text(t.headEditorLatitude());
    longitude_.title.set_text(t.headEditorLongitude());
    latitude_.direction->setEntries({{"1", t.lblEditorNorth()}, {"-1", t.lblEditorSouth()}});
    longitude_.direction->setEntries({{"1", t.lblEditorEast()}, {"-1", t.lblEditorWest()}});
    // A sign of zero or more selects north or east. The entries above must be listed first, or the
    // id would not be found.
    latitude_.direction->setActive(model_.latitudeSign < 0 ? "-1" : "1");
    longitude_.direction->setActive(model_.longitudeSign < 0 ? "-1" : "1");
    for (AxisRow* row : {&latitude_, &longitude_}) {
        row->direction->setLabel(t.lblEditorDirection());
        row->degrees->setLabel(t.lblEditorDegree());
        row->minutes->setLabel(t.lblDateMinute());
        row->seconds->setLabel(t.lblDateSecond());
    }
    houseSystem_.setLabel(t.lblEditorHouseSystem());
    houseSystem_.setActive(std::to_string(model_.houseSystem));

    const bool expanded = model_.expandedLocationSettings;
    // The country stands beside the settlement in searchRow_, outside more_, so it needs a call of
    // its own. Hiding it also closes its slot in the row.
    reveal(country_, expanded);
    reveal(more_, expanded);
}

}  // namespace nb

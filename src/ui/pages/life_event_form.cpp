/*
 * Builds the controls for one event and ties them to a model that the form refers to but does not
 * own. User edits run from a control's handler into the model, and refresh() runs the other way,
 * from the model's current event into the controls. The setting_ flag separates the two
 * directions: while it is on, the handlers that test it ignore the signals raised by the form's
 * own writes. The owner is told through changed_ when the name or activity changes, and through
 * refused_ when the model turns a typed name down.
 */
#include "ui/pages/life_event_form.h"

#include <glibmm/markup.h>

#include "base/texts.h"
#include "extensions/number.h"
#include "ui/guard.h"

namespace nb {

namespace {

// These letters are both the glyph shown on the button and the key given to the model, so their
// order decides the position in the grid but their values must match the model's.
constexpr const char* kPlanetLetters[10] = {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J"};
// The radio buttons' order and values: receding, approaching, any.
constexpr int kDirections[3] = {1, -1, 0};

}  // namespace

// The model must outlive the form, which keeps a reference to it. The controls are wired before
// the closing refresh(), which fills them with setting_ on, so that first fill is not taken for an
// edit.
LifeEventForm::LifeEventForm(LifeEventsEditorModel& model, std::function<void()> changed,
                             std::function<void(const std::string&)> refused)
    : Gtk::Box(Gtk::ORIENTATION_VERTICAL, 10),
      model_(model),
      changed_(std::move(changed)),
      refused_(std::move(refused)),
      heading_("", HeadlineLevel::h1, HeadlinePadding{}),
      priority_("lifeEvent.priority", ""),
      name_(AutocompleteOptions{
          .name = "lifeEvent.name",
          .fetchOptions = AutocompleteModel::immediate(&LifeEventsEditorModel::fetchSuggestions),
          .maxOptions = 5,
          .onSelected = [this](const Json& scheme) { schemePicked(scheme); },
          .onChanged = [this](const std::string& text) { nameTyped(text); },
          .plainDecoration = true}),
      dateTime_("lifeEvent.dateTime"),
      place_(placeConfig(model)) {
    set_margin_start(12);
    set_margin_end(12);
    set_margin_top(12);
    set_margin_bottom(12);

    headRow_.pack_start(heading_, Gtk::PACK_SHRINK);
    priority_.onChanged = [this](const std::string& id) {
        if (setting_) return;
        model_.setPriority(std::stoi(id));
    };
    headRow_.pack_start(priority_, Gtk::PACK_SHRINK);
    active_.set_name("lifeEvent.active");
    active_.set_valign(Gtk::ALIGN_CENTER);
    active_.property_active().signal_changed().connect(guarded("life event activity", [this] {
        if (setting_) return;
        model_.setActive(active_.get_active());
        // The other controls follow the switch here at once, since no refresh() is run after this
        // edit.
        setEnabled(active_.get_active());
        changed_();
    }));
    activeBox_.pack_start(activeLabel_, Gtk::PACK_SHRINK);
    activeBox_.pack_start(active_, Gtk::PACK_SHRINK);
    activeBox_.set_valign(Gtk::ALIGN_END);
    headRow_.pack_end(activeBox_, Gtk::PACK_SHRINK);
    pack_start(headRow_, Gtk::PACK_SHRINK);

    pack_start(name_, Gtk::PACK_SHRINK);

    dateTime_.onChanged = [this](const std::optional<DateTime>&) {
        if (setting_) return;
        // The parts as typed: a date entered in part stays as it is.
        model_.setDateTexts(dateTime_.texts());
    };
    pack_start(dateTime_, Gtk::PACK_SHRINK);

    place_.set_name("lifeEvent.place");
    pack_start(place_, Gtk::PACK_SHRINK);

    buildSections();
    pack_start(sections_, Gtk::PACK_SHRINK);
    refresh();
}

// Static because it runs in the constructor's initializer list, before the form is complete. Its
// handler therefore holds the model and not the form.
LocationSelect::Config LifeEventForm::placeConfig(LifeEventsEditorModel& model) {
    LocationSelect::Config config;
    config.location = model.location();
    config.title = Texts::get().lblSolarRevolutionPlace();
    // A picked place and coordinates typed by hand both become the event's.
    config.onChanged = [&model](const GeoLocation& location) { model.setLocation(location); };
    return config;
}

void LifeEventForm::buildSections() {
    sections_.set_homogeneous(true);
    for (std::size_t i = 0; i < 3; ++i) {
        sectionBoxes_[i].set_orientation(Gtk::ORIENTATION_VERTICAL);
        sectionBoxes_[i].set_spacing(6);
        // The headings start empty and get their texts in refresh(), so a change of language needs
        // no rebuilding.
        sectionHeads_[i] = Headline::h3("");
        sectionBoxes_[i].pack_start(*sectionHeads_[i], Gtk::PACK_SHRINK);
        sections_.pack_start(sectionBoxes_[i]);
    }
    analogyGrid_.set_column_homogeneous(true);
    for (int house = 1; house <= 12; ++house) {
        auto& box = analogies_[static_cast<std::size_t>(house - 1)];
        box.set_label(NumExtension::toHouseString(house));
        box.set_name("lifeEvent.analogy." + std::to_string(house));
        box.signal_toggled().connect(guarded("life event analogy", [this, house, &box] {
            if (!setting_) model_.setAnalogy(house, box.get_active());
        }));
        // Four columns, filled row by row: house 1 goes to column 0, row 0, and house 7 to column
        // 6 % 4 = 2, row 6 / 4 = 1.
        analogyGrid_.attach(box, (house - 1) % 4, (house - 1) / 4);
    }
    sectionBoxes_[0].pack_start(analogyGrid_, Gtk::PACK_SHRINK);

    planetGrid_.set_column_homogeneous(true);
    for (std::size_t i = 0; i < 10; ++i) {
        auto& box = planets_[i];
        const std::string letter = kPlanetLetters[i];
        planetLabels_[i].set_markup("<span font_family=\"Nembra\" size=\"large\">" + letter + "</span>");
        box.add(planetLabels_[i]);
        box.set_name(std::string("lifeEvent.planet.") + letter);
        // The letter is copied into the handler because the loop's variable is gone by the time of
        // a click. The box is a member of the form, so a reference to it is enough.
        box.signal_toggled().connect(guarded("life event planet", [this, letter, &box] {
            if (!setting_) model_.setDetermine(letter, box.get_active());
        }));
        // Five columns and two rows: index 7, the letter H, lands in column 2, row 1.
        planetGrid_.attach(box, static_cast<int>(i % 5), static_cast<int>(i / 5));
    }
    sectionBoxes_[1].pack_start(planetGrid_, Gtk::PACK_SHRINK);

    for (std::size_t i = 0; i < 3; ++i) {
        auto& radio = directions_[i];
        radio.set_group(directionGroup_);
        radio.set_name("lifeEvent.direction." + std::to_string(kDirections[i]));
        const int value = kDirections[i];
        radio.signal_toggled().connect(guarded("life event direction", [this, value, &radio] {
            // A choice toggles two buttons, the one going off and the one going on. Testing
            // get_active() lets just the new choice reach the model.
            if (!setting_ && radio.get_active()) model_.setAspectDirection(value);
        }));
        directionBox_.pack_start(radio, Gtk::PACK_SHRINK);
    }
    sectionBoxes_[2].pack_start(directionBox_, Gtk::PACK_SHRINK);
}

void LifeEventForm::setNarrow(bool narrow) {
    if (narrow == narrow_) return;
    narrow_ = narrow;
    sections_.set_orientation(narrow ? Gtk::ORIENTATION_VERTICAL : Gtk::ORIENTATION_HORIZONTAL);
    // Equal shares suit columns side by side; stacked, they would stretch each section to the
    // height of the tallest.
    sections_.set_homogeneous(!narrow);
}

void LifeEventForm::focusName() { name_.entry().grab_focus(); }

void LifeEventForm::nameTyped(const std::string& text) {
    if (setting_) return;
    if (auto refusal = model_.setName(text)) {
        setting_ = true;
        // A refused text is replaced by the name the model holds. The flag is on meanwhile, so a
        // change reported by setText() stops at the top of this method and does not go through
        // setName() again.
        name_.setText(model_.nameAt(model_.selectedIndex()));
        setting_ = false;
        refused_(*refusal);
        return;
    }
    changed_();
}

void LifeEventForm::schemePicked(const Json& scheme) {
    // A scheme can touch more than the name, so the whole form is read back from the model. The
    // focus then returns to the name field with the cursor at its end, ready for further typing.
    model_.applyScheme(scheme);
    refresh();
    name_.entry().grab_focus();
    name_.entry().set_position(-1);
    changed_();
}

void LifeEventForm::setEnabled(bool enabled) {
    // The switch is left out of this list on purpose: it must stay usable, or an inactive event
    // could not be made active again.
    for (Gtk::Widget* w : std::initializer_list<Gtk::Widget*>{&priority_, &name_, &dateTime_, &place_, &sections_})
        w->set_sensitive(enabled);
}

void LifeEventForm::refresh() {
    const auto& t = Texts::get();
    // From here to the end the controls are written by the program. Without the flag, setting the
    // priority or a check box would be written to the model as if the user had done it.
    setting_ = true;
    heading_.setText(t.headLifeEvent());
    priority_.setLabel("");
    priority_.setEntries({{"1", t.lblLifeEventPriority1()}, {"2", t.lblLifeEventPriority2()},
                          {"3", t.lblLifeEventPriority3()}});
    const Json& e = model_.current();
    const int priority = e.value("priority", 1);
    // The combo has entries 1 to 3 only. A missing priority counts as 1, and so does a stored
    // value outside the range, such as 0 or 5; the model's own value is not altered by this.
    priority_.setActive(std::to_string(priority < 1 || priority > 3 ? 1 : priority));
    activeLabel_.set_text(t.lblLifeEventActive());
    const bool active = e.value("isActive", true);
    active_.set_active(active);
    name_.setLabel(t.headLifeEvent());
    name_.setText(model_.nameAt(model_.selectedIndex()));
    dateTime_.refresh();
    dateTime_.setValues(model_.dateValues());

    place_.setLocation(model_.location());
    place_.refresh();

    sectionHeads_[0]->setText(t.headLifeEventAnalogies());
    sectionHeads_[1]->setText(t.headLifeEventDeterminers());
    sectionHeads_[2]->setText(t.headLifeEventAspectApproach());
    for (int house = 1; house <= 12; ++house)
        analogies_[static_cast<std::size_t>(house - 1)].set_active(model_.hasAnalogy(house));
    // Every box is written, set or not, so no mark of the event shown before remains.
    for (std::size_t i = 0; i < 10; ++i) planets_[i].set_active(model_.hasDetermine(kPlanetLetters[i]));
    const std::string texts[3] = {t.lblReceding(), t.lblApproaching(), t.lblAny()};
    const int direction = e.value("aspectDirection", 0);
    for (std::size_t i = 0; i < 3; ++i) {
        directions_[i].set_label(texts[i]);
        // Switching one button on turns the others of the group off, so none needs clearing. A
        // missing direction counts as 0, which selects the third button.
        if (kDirections[i] == direction) directions_[i].set_active(true);
    }
    // Needed here because the switch's handler returned early under setting_ and so did not enable
    // or disable the controls.
    setEnabled(active);
    setting_ = false;
}

}  // namespace nb

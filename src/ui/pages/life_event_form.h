#pragma once
// The form of the selected life event: heading with priority and the active
// switch, name with scheme suggestions, date and time, the place of the
// solar return, and the analogies, determining planets and aspect approach
// (side by side when wide, one below the other when narrow). Every control
// writes the model at once; refresh() writes the selected event back into
// the controls.
#include <gtkmm/box.h>
#include <gtkmm/checkbutton.h>
#include <gtkmm/grid.h>
#include <gtkmm/label.h>
#include <gtkmm/radiobutton.h>
#include <gtkmm/switch.h>

#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "controllers/life_events_editor_model.h"
#include "ui/pages/editor/editor_parts.h"
#include "ui/widgets/date_time_edit.h"
#include "ui/widgets/autocomplete_field.h"
#include "ui/widgets/location_select.h"

namespace nb {

class LifeEventForm : public Gtk::Box {
public:
    // `changed` after an edit that the event list shows (name, activity);
    // `refused` with the message of a refused text.
    LifeEventForm(LifeEventsEditorModel& model, std::function<void()> changed,
                  std::function<void(const std::string&)> refused);

    void refresh();
    // Three sections side by side, or one below the other.
    void setNarrow(bool narrow);
    void focusName();
    AutocompleteField& nameField() { return name_; }
    LocationSelect& place() { return place_; }
    DateTimeEdit& dateTime() { return dateTime_; }

private:
    void buildSections();
    void nameTyped(const std::string& text);
    void schemePicked(const Json& scheme);
    static LocationSelect::Config placeConfig(LifeEventsEditorModel& model);
    void setEnabled(bool enabled);

    LifeEventsEditorModel& model_;
    std::function<void()> changed_;
    std::function<void(const std::string&)> refused_;
    bool setting_ = false;
    bool narrow_ = false;

    Gtk::Box headRow_{Gtk::ORIENTATION_HORIZONTAL, 12};
    Headline heading_;
    LabeledCombo priority_;
    Gtk::Box activeBox_{Gtk::ORIENTATION_HORIZONTAL, 6};
    Gtk::Label activeLabel_;
    Gtk::Switch active_;
    AutocompleteField name_;
    DateTimeEdit dateTime_;
    LocationSelect place_;
    Gtk::Box sections_{Gtk::ORIENTATION_HORIZONTAL, 20};
    std::array<Gtk::Box, 3> sectionBoxes_;
    std::array<Headline*, 3> sectionHeads_{};
    Gtk::Grid analogyGrid_, planetGrid_;
    std::array<Gtk::CheckButton, 12> analogies_;
    std::array<Gtk::CheckButton, 10> planets_;
    std::array<Gtk::Label, 10> planetLabels_;
    Gtk::Box directionBox_{Gtk::ORIENTATION_VERTICAL, 4};
    Gtk::RadioButtonGroup directionGroup_;
    std::array<Gtk::RadioButton, 3> directions_;
};

}  // namespace nb

#pragma once
// The editor's "Date and time" section: the six fields of the birth
// reading, and when expanded the calendar, the time-zone rule, the zone
// name, the time shift (editable under the manual rule only), a word on a
// reading in a gap or a fold of the zone's clock, and the daylight-saving
// line.
#include <gtkmm/box.h>
#include <gtkmm/grid.h>
#include <gtkmm/label.h>

#include <array>
#include <functional>
#include <memory>

#include "controllers/horoscope_editor_model.h"
#include "ui/pages/editor/editor_parts.h"
#include "ui/widgets/text_form_field_select_all.h"

namespace nb {

class Preferences;

class EditorTimeSection : public Gtk::Box {
public:
    // `changed` runs after every edit that the model took (the page then
    // refreshes); `submit` on Enter in a field.
    EditorTimeSection(HoroscopeEditorModel& model, std::function<void()> changed, std::function<void()> submit);

    // Writes the model into the widgets; the six date fields are never
    // rewritten (they show what was typed).
    void refresh();

private:
    void buildShiftRow();
    void shiftEdited();

    HoroscopeEditorModel& model_;
    std::function<void()> changed_, submit_;
    SectionHeader header_;
    Gtk::Grid dateGrid_;
    std::array<std::unique_ptr<TextFormFieldSelectAll>, 6> date_;
    Gtk::Box more_{Gtk::ORIENTATION_VERTICAL, 10};
    FieldRow typeRow_{2};
    LabeledCombo calendar_, zoneType_, zoneName_;
    Gtk::Label shiftTitle_;
    Gtk::Box shiftRow_{Gtk::ORIENTATION_HORIZONTAL, 10};
    LabeledCombo shiftSign_;
    std::array<std::unique_ptr<TextFormFieldSelectAll>, 3> shift_;
    Gtk::Label dst_;
    // A reading the zone's clock skipped or showed twice: how it is read.
    Gtk::Label readingHint_;
    TimeZoneType shownType_ = TimeZoneType::LAT;
    bool zoneNamesFilled_ = false;
};

}  // namespace nb

#pragma once
// The editor's "Place" section: the settlement, and when expanded the
// country, latitude and longitude as direction, degrees, minutes and
// seconds, and the house system.
#include <gtkmm/box.h>
#include <gtkmm/label.h>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "controllers/horoscope_editor_model.h"
#include "models/place.h"
#include "ui/pages/editor/editor_parts.h"
#include "ui/widgets/places_autocomplete.h"
#include "ui/widgets/autocomplete_field.h"
#include "ui/widgets/text_form_field_select_all.h"

namespace nb {

class EditorPlaceSection : public Gtk::Box {
public:
    // `changed` runs after every edit the model took; `submit` on Enter in a
    // coordinate field; `refused` with the message of a refused text.
    EditorPlaceSection(HoroscopeEditorModel& model, std::function<void()> changed, std::function<void()> submit,
                       std::function<void(const std::string&)> refused);

    // A place picked from the settlement search: the form takes it and every
    // field of the section shows it. A place without coordinates changes
    // nothing and says so.
    void takePlace(const Place& place);
    PlacesAutocomplete& settlement() { return settlement_; }
    void refresh();

private:
    struct AxisRow {
        Gtk::Label title;
        Gtk::Box row{Gtk::ORIENTATION_HORIZONTAL, 10};
        std::unique_ptr<LabeledCombo> direction;
        std::unique_ptr<TextFormFieldSelectAll> degrees, minutes, seconds;
    };
    void buildAxis(AxisRow& row, CoordinateAxis axis, const std::string& prefix);
    void showAxis(CoordinateAxis axis);
    void countryTyped(const std::string& text);

    HoroscopeEditorModel& model_;
    std::function<void()> changed_, submit_;
    std::function<void(const std::string&)> refused_;
    SectionHeader header_;
    FieldRow searchRow_{2};
    PlacesAutocomplete settlement_;
    AutocompleteField country_;
    Gtk::Box more_{Gtk::ORIENTATION_VERTICAL, 10};
    AxisRow latitude_, longitude_;
    LabeledCombo houseSystem_;
};

}  // namespace nb

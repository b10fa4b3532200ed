#pragma once
// The date and time of day as six whole numbers, each in a field of its
// own: year, month and day above hour, minute and second. The field keeps no
// value between rebuilds: its owner holds the six numbers and gives them back
// with setValues, and reads what was typed through texts().
#include <gtkmm/grid.h>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "controllers/date_time_fields.h"
#include "extensions/date_time.h"
#include "ui/widgets/text_form_field_select_all.h"

namespace nb {

class DateTimeEdit : public Gtk::Grid {
public:
    // The fields are named `<namePrefix>.year` ... `<namePrefix>.second`.
    explicit DateTimeEdit(const std::string& namePrefix = "dateTimeEdit");

    // The owner's values: each field shows its number, or nothing when it is
    // absent. No change is reported.
    void setValues(const DateTimeFields::Values& values);
    // The six texts as they stand.
    DateTimeFields::Texts texts() const;
    // What the six texts give (none while any is empty).
    std::optional<DateTime> value() const { return DateTimeFields::assemble(texts()); }
    void setEnabled(bool enabled);

    // After every change of any of the six texts, with the value they give.
    std::function<void(std::optional<DateTime>)> onChanged;
    // Enter in one of the fields.
    std::function<void()> onSubmit;

    TextFormFieldSelectAll& field(int index) { return *fields_[static_cast<std::size_t>(index)]; }
    // Writes the labels in the active language.
    void refresh();

private:
    std::array<std::unique_ptr<TextFormFieldSelectAll>, 6> fields_;
};

}  // namespace nb

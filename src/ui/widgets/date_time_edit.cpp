/*
 * Builds a grid of six numeric entries and reports their edits to the owner as one combined value.
 * An index from 0 to 5 ties together a field's name, label, grid place and text, so the order must
 * be the same throughout. A change in one field makes the whole set be read again through texts()
 * and assembled.
 */
#include "ui/widgets/date_time_edit.h"

#include "base/texts.h"

namespace nb {

namespace {

constexpr const char* kParts[6] = {"year", "month", "day", "hour", "minute", "second"};

// Looks the text up on each call, so refresh() can relabel fields that already exist.
std::string labelOf(int index) {
    const auto& t = Texts::get();
    switch (index) {
    case 0: return t.lblDateYear();
    case 1: return t.lblDateMonth();
    case 2: return t.lblDateDay();
    case 3: return t.lblDateHour();
    case 4: return t.lblDateMinute();
    default: return t.lblDateSecond();
    }
}

}  // namespace

DateTimeEdit::DateTimeEdit(const std::string& namePrefix) {
    set_row_spacing(10);
    set_column_spacing(10);
    set_column_homogeneous(true);
    for (int i = 0; i < 6; ++i) {
        auto& f = fields_[static_cast<std::size_t>(i)];
        f = std::make_unique<TextFormFieldSelectAll>(TextFieldOptions{.name = namePrefix + "." + kParts[i],
                                                                      .label = labelOf(i),
                                                                      .inputFormatters = {TextInputFormatters::digitsOnly()},
                                                                      .numeric = true,
                                                                      .widthChars = 4});
        f->entry().set_hexpand(true);
        f->onChanged = [this](const std::string&) {
            // Tested when the change arrives, so the owner may set the callback after
            // construction.
            if (onChanged) onChanged(value());
        };
        f->onFieldSubmitted = [this](const std::string&) {
            if (onSubmit) onSubmit();
        };
        // Three to a row: index 4, the minute, lands in column 1 of row 1. fields_ keeps
        // ownership.
        attach(*f, i % 3, i / 3);
    }
}

void DateTimeEdit::setValues(const DateTimeFields::Values& values) {
    const auto texts = DateTimeFields::textsOf(values);
    for (std::size_t i = 0; i < fields_.size(); ++i) fields_[i]->setText(texts[i]);
}

DateTimeFields::Texts DateTimeEdit::texts() const {
    DateTimeFields::Texts out;
    for (std::size_t i = 0; i < fields_.size(); ++i) out[i] = fields_[i]->text();
    return out;
}

void DateTimeEdit::setEnabled(bool enabled) {
    for (auto& f : fields_) f->setEnabled(enabled);
}

void DateTimeEdit::refresh() {
    for (int i = 0; i < 6; ++i) fields_[static_cast<std::size_t>(i)]->setLabel(labelOf(i));
}

}  // namespace nb

/*
 * An entry that drops everything but ASCII digits, selects its content on gaining focus and passes
 * later edits to its callback.
 */
#include "ui/widgets/digits_field.h"

#include <glibmm/main.h>

#include "ui/guard.h"

namespace nb {

DigitsField::DigitsField(const std::string& text, OnChanged changed) : onChanged(std::move(changed)) {
    get_style_context()->add_class("nb-input");
    set_input_purpose(Gtk::INPUT_PURPOSE_DIGITS);
    set_width_chars(2);
    // The callback is already stored here, so without this flag the initial text would be reported
    // as an edit.
    quiet_ = true;
    set_text(text);
    quiet_ = false;
}

bool DigitsField::on_focus_in_event(GdkEventFocus* event) {
    const bool handled = Gtk::Entry::on_focus_in_event(event);
    // After the press that gave the focus has placed the cursor.
    Glib::signal_idle().connect_once(sigc::track_obj(
        [this] { guard("select field", [this] { if (has_focus()) select_region(0, -1); }); }, *this));
    return handled;
}

void DigitsField::on_insert_text(const Glib::ustring& text, int* position) {
    Glib::ustring digits;
    for (gunichar c : text)
        if (c >= '0' && c <= '9') digits += c;
    // Pasting "12:30" inserts "1230"; "abc" inserts nothing.
    if (!digits.empty()) Gtk::Entry::on_insert_text(digits, position);
}

void DigitsField::on_changed() {
    Gtk::Entry::on_changed();
    if (quiet_ || !onChanged) return;
    guard("number field", [this] { onChanged(get_text()); });
}

}  // namespace nb

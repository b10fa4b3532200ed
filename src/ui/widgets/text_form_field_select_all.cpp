// The select-all text field and the input filters on an entry.
#include "ui/widgets/text_form_field_select_all.h"

#include <glibmm/main.h>

#include "ui/guard.h"

namespace nb {

// ------------------------------------------------------------ filters

EntryFormatting::EntryFormatting(Gtk::Entry& entry, TextFormatters formatters)
    : entry_(entry), formatters_(std::move(formatters)) {
    // Before the entry's own handlers, so a refused edit never reaches it.
    insert_ = entry_.signal_insert_text().connect(
        guarded("text field insert", [this](const Glib::ustring& text, int* position) { onInsert(text, position); }),
        false);
    // GTK also emits insert-text and delete-text for set_text, so both handlers check
    // programmatic_ before they filter.
    delete_ = entry_.signal_delete_text().connect(
        guarded("text field delete", [this](int start, int end) { onDelete(start, end); }), false);
    // Reports only the edits that went through as proposed. filter() makes its own rewrites while
    // programmatic_ is set and calls onChanged itself, so a rewritten edit is not reported twice.
    changed_ = entry_.signal_changed().connect(guarded("text field change", [this] {
        if (!programmatic_ && onChanged) onChanged(entry_.get_text());
    }));
}

// The handlers capture this while the entry is only referenced, so they have to go before an entry
// that may live longer.
EntryFormatting::~EntryFormatting() {
    insert_.disconnect();
    delete_.disconnect();
    changed_.disconnect();
}

TextEditingValue EntryFormatting::current() const {
    TextEditingValue v;
    v.text = entry_.get_text();
    int start = 0, end = 0;
    // Without a selection the call returns false, and base and extent both become the caret
    // position.
    if (const_cast<Gtk::Entry&>(entry_).get_selection_bounds(start, end)) {
        v.selectionBase = start;
        v.selectionExtent = end;
    } else {
        v.selectionBase = v.selectionExtent = entry_.get_position();
    }
    return v;
}

// set_text emits changed before it returns, so the flag covers that handler too. The flag goes
// back to its earlier value instead of to false, so a call made while it is already held does not
// release it early.
void EntryFormatting::setText(const std::string& text) {
    if (entry_.get_text() == text) return;
    const bool was = programmatic_;
    programmatic_ = true;
    entry_.set_text(text);
    programmatic_ = was;
}

// Returns true only when the filters leave the proposed text as it is; a difference in the
// selection alone is ignored. Otherwise the GTK emission is stopped, and the entry either stays as
// it was or gets the filtered text. If "1" would become "1a" and the filters give back "1",
// nothing is written and nobody is called.
bool EntryFormatting::filter(const TextEditingValue& proposed, int* caret) {
    const TextEditingValue before = current();
    const TextEditingValue kept = applyFormatters(formatters_, before, proposed);
    if (kept.text == proposed.text) return true;
    // The edit is stopped; a replacement is written as the user's edit.
    g_signal_stop_emission_by_name(entry_.gobj(), caret ? "insert-text" : "delete-text");
    if (kept.text == before.text) return false;
    // A negative extent means the filters gave no caret, so it goes to the end of the text.
    const int at = kept.selectionExtent >= 0 ? kept.selectionExtent : kept.length();
    programmatic_ = true;
    entry_.set_text(kept.text);
    programmatic_ = false;
    // The position of insert-text is also an output: GTK places the caret from it after the
    // signal, so it must fit the rewritten text.
    if (caret) *caret = at;
    entry_.set_position(at);
    if (onChanged) onChanged(kept.text);
    return false;
}

// Builds the text as it would be after the insert, with the caret behind the new part. Positions
// count characters, as Glib::ustring does: "3" put into "12" at 1 proposes "132" with the caret at
// 2.
void EntryFormatting::onInsert(const Glib::ustring& text, int* position) {
    if (programmatic_ || formatters_.empty()) return;
    Glib::ustring proposed = entry_.get_text();
    const int at = std::clamp(*position, 0, static_cast<int>(proposed.length()));
    proposed.insert(at, text);
    filter(TextEditingValue::withCaret(proposed, at + static_cast<int>(text.length())), position);
}

void EntryFormatting::onDelete(int start, int end) {
    if (programmatic_ || formatters_.empty()) return;
    Glib::ustring proposed = entry_.get_text();
    const int n = static_cast<int>(proposed.length());
    // GTK passes a negative end for "up to the end of the text". With "1234", start 1 and end -1,
    // end becomes 4 and the proposal is "1" with the caret at 1.
    if (end < 0 || end > n) end = n;
    start = std::clamp(start, 0, end);
    proposed.erase(start, end - start);
    filter(TextEditingValue::withCaret(proposed, start), nullptr);
}

// ------------------------------------------------------------ select all

void selectAllOnFocus(Gtk::Entry& entry) {
    entry.signal_focus_in_event().connect(
        [&entry](GdkEventFocus*) {
            // After the press that gave the focus has placed the caret.
            Glib::signal_idle().connect_once(
                sigc::track_obj(guarded("text field select all",
                                        [&entry] {
                                            // The focus may have moved on before the idle call
                                            // runs; an entry already left is not selected.
                                            if (entry.has_focus()) entry.select_region(0, -1);
                                        }),
                                entry));
            return false;
        },
        true);
}

// ------------------------------------------------------------ the field

TextFormFieldSelectAll::TextFormFieldSelectAll(TextFieldOptions options)
    : Gtk::Box(Gtk::ORIENTATION_VERTICAL, 2),
      onChanged(std::move(options.onChanged)),
      onFieldSubmitted(std::move(options.onFieldSubmitted)),
      formatting_(entry_, std::move(options.inputFormatters)) {
    label_.set_xalign(0);
    label_.get_style_context()->add_class("nb-input-label");
    // Keeps a show_all() on a parent from revealing an empty label; setLabel() alone decides
    // whether it shows.
    label_.set_no_show_all(true);
    pack_start(label_, false, false);
    pack_start(entry_, false, false);
    entry_.get_style_context()->add_class("nb-input");
    if (!options.name.empty()) entry_.set_name(options.name);
    if (options.numeric) entry_.set_input_purpose(Gtk::INPUT_PURPOSE_DIGITS);
    entry_.set_alignment(options.textAlign);
    if (options.widthChars > 0) entry_.set_width_chars(options.widthChars);
    if (!options.prefixIcon.empty()) entry_.set_icon_from_icon_name(options.prefixIcon, Gtk::ENTRY_ICON_PRIMARY);
    setLabel(options.label);
    setHint(options.hint);
    formatting_.setText(options.initialValue);
    setEnabled(options.enabled);
    selectAllOnFocus(entry_);
    // Looks up the public onChanged at each call, so a callback replaced later takes effect.
    formatting_.onChanged = [this](const std::string& text) {
        if (onChanged) onChanged(text);
    };
    entry_.signal_activate().connect(guarded("text field submit", [this] {
        if (onFieldSubmitted) onFieldSubmitted(entry_.get_text());
    }));
    // The grab waits for an idle turn after mapping, and track_obj drops it if the entry is
    // destroyed first.
    if (options.autofocus) {
        entry_.signal_map().connect(guarded("text field autofocus", [this] {
            Glib::signal_idle().connect_once(sigc::track_obj([this] { entry_.grab_focus(); }, entry_));
        }));
    }
}

void TextFormFieldSelectAll::setText(const std::string& text) { formatting_.setText(text); }

void TextFormFieldSelectAll::setLabel(const std::string& label) {
    label_.set_text(label);
    label_.set_visible(!label.empty());
}

void TextFormFieldSelectAll::setHint(const std::string& hint) { entry_.set_placeholder_text(hint); }

void TextFormFieldSelectAll::setEnabled(bool enabled) { entry_.set_sensitive(enabled); }

}  // namespace nb

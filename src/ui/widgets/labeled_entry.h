#pragma once
// A text field of the editing forms: a small label over an entry that
// selects its whole text when it takes the focus (by keyboard or by a
// click), so typing replaces the value at once, and an input filter that
// sees every edit before it is made.
#include <gtkmm/box.h>
#include <gtkmm/entry.h>
#include <gtkmm/label.h>

#include <functional>
#include <optional>
#include <string>

namespace nb {

// Given the text before an edit and the text the edit would give, the text
// to keep: the proposed one, another one (a replacement), or none to refuse
// the edit.
using InputFilter = std::function<std::optional<std::string>(const std::string& old, const std::string& proposed)>;

namespace InputFilters {
// Only the digits 0 to 9.
InputFilter digitsOnly();
// An optional leading minus, then digits.
InputFilter signedDigits();
// Digits, between min and max: an empty text passes, a number below min
// becomes min, one above max keeps the old text.
InputFilter digitsInRange(long long min, long long max);
}  // namespace InputFilters

class LabeledEntry : public Gtk::Box {
public:
    // `name` names the entry (tests find it by that name).
    LabeledEntry(const std::string& name, const std::string& label, InputFilter filter = {});

    Gtk::Entry& entry() { return entry_; }
    Gtk::Label& label() { return label_; }
    void setLabel(const std::string& text) { label_.set_text(text); }

    // The entry's text, set without the change callback.
    void setText(const std::string& text);
    std::string text() const { return entry_.get_text(); }

    // After every edit that was taken, with the new text.
    std::function<void(const std::string&)> onChanged;
    // Enter in the entry.
    std::function<void()> onSubmit;

private:
    void onInsert(const Glib::ustring& text, int* position);
    void onDelete(int start, int end);
    // A refused edit (none) or its replacement, after the edit was stopped.
    void apply(const std::optional<std::string>& kept, int caret);
    void selectAll();

    Gtk::Label label_;
    Gtk::Entry entry_;
    InputFilter filter_;
    bool setting_ = false;
    sigc::connection insertConnection_, deleteConnection_;
};

}  // namespace nb

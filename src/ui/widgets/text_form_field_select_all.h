#pragma once
// The text field of the forms: a small label over an entry that selects its
// whole text whenever it takes the focus (by keyboard, by a click or by the
// program), so typing replaces the old value at once. Every edit by the user
// runs the input filters first (controllers/text_editing.h), then
// `onChanged` gets the new text; a text set by the program (setText) runs no
// filter and calls nobody. Enter calls `onFieldSubmitted`. The field never
// validates and shows no error text.
//
//   TextFormFieldSelectAll month({.name = "month", .label = "Hónap", .initialValue = "5",
//                                 .inputFormatters = {TextInputFormatters::digitsOnly(),
//                                                     NumericRangeFormatter(1, 12)},
//                                 .numeric = true,
//                                 .onChanged = [](const std::string& t) { ... }});
//
// EntryFormatting and selectAllOnFocus give the same two behaviours to any
// other entry.
#include <gtkmm/box.h>
#include <gtkmm/entry.h>
#include <gtkmm/label.h>

#include <functional>
#include <string>

#include "controllers/text_editing.h"

namespace nb {

// Runs input filters on every edit the user makes in an entry; a text the
// program sets while `programmatic()` is held is let through. Lives as long
// as the entry (a member beside it).
class EntryFormatting {
public:
    EntryFormatting(Gtk::Entry& entry, TextFormatters formatters);
    ~EntryFormatting();
    EntryFormatting(const EntryFormatting&) = delete;
    EntryFormatting& operator=(const EntryFormatting&) = delete;

    void setFormatters(TextFormatters formatters) { formatters_ = std::move(formatters); }
    // Sets the text as the program: no filter, no onChanged.
    void setText(const std::string& text);
    bool programmatic() const { return programmatic_; }

    // After every edit by the user that changed the text, with the new text.
    std::function<void(const std::string&)> onChanged;

private:
    void onInsert(const Glib::ustring& text, int* position);
    void onDelete(int start, int end);
    // Applies the filters to a proposed value; true when the edit may go
    // ahead as proposed.
    bool filter(const TextEditingValue& proposed, int* caret);
    TextEditingValue current() const;

    Gtk::Entry& entry_;
    TextFormatters formatters_;
    bool programmatic_ = false;
    sigc::connection insert_, delete_, changed_;
};

// Selects the entry's whole text, caret at its end, each time it takes the
// focus (after the click that gave it, so the click does not move the caret).
void selectAllOnFocus(Gtk::Entry& entry);

struct TextFieldOptions {
    std::string name{};          // the entry's widget name (tests find it)
    std::string label{};         // the small label over the entry; none when empty
    std::string hint{};          // shown while the entry is empty
    std::string prefixIcon{};    // an icon name at the entry's start
    std::string initialValue{};  // the first text
    bool autofocus = false;    // takes the focus when first shown
    bool enabled = true;
    TextFormatters inputFormatters{};  // run in list order on every edit
    bool numeric = false;            // a number keyboard (digits input purpose)
    float textAlign = 0.0f;          // 0 start, 0.5 centre, 1 end
    int widthChars = -1;
    std::function<void(const std::string&)> onChanged{};
    std::function<void(const std::string&)> onFieldSubmitted{};
};

class TextFormFieldSelectAll : public Gtk::Box {
public:
    explicit TextFormFieldSelectAll(TextFieldOptions options = {});

    std::string text() const { return entry_.get_text(); }
    // The program's text: no filter runs and onChanged is not called.
    void setText(const std::string& text);
    void setLabel(const std::string& label);
    void setHint(const std::string& hint);
    void setEnabled(bool enabled);
    void setFormatters(TextFormatters formatters) { formatting_.setFormatters(std::move(formatters)); }

    Gtk::Entry& entry() { return entry_; }
    Gtk::Label& label() { return label_; }

    std::function<void(const std::string&)> onChanged;
    std::function<void(const std::string&)> onFieldSubmitted;

private:
    Gtk::Label label_;
    Gtk::Entry entry_;
    EntryFormatting formatting_;
};

}  // namespace nb

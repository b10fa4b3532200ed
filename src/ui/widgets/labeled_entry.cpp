/*
 * Puts a filter between the user's typing and a GTK entry. The insert and delete handlers run
 * before the entry changes, work out the text the edit would give and ask the filter: an accepted
 * edit goes on as usual, any other is stopped and handed to apply, which rings the bell or writes
 * the replacement. While setting_ is true the handlers and the change callback stand aside, so the
 * class's own writes are neither filtered nor reported twice.
 */
#include "ui/widgets/labeled_entry.h"

#include <glibmm/main.h>

#include <charconv>

#include "ui/guard.h"

namespace nb {

namespace {

bool allDigits(const std::string& text, std::size_t from = 0) {
    for (std::size_t i = from; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
    }
    return true;
}

}  // namespace

InputFilter InputFilters::digitsOnly() {
    return [](const std::string&, const std::string& proposed) -> std::optional<std::string> {
        if (!allDigits(proposed)) return std::nullopt;
        return proposed;
    };
}

InputFilter InputFilters::signedDigits() {
    return [](const std::string&, const std::string& proposed) -> std::optional<std::string> {
        // A lone "-" passes, since a negative number has to start with it.
        const std::size_t from = !proposed.empty() && proposed.front() == '-' ? 1 : 0;
        if (!allDigits(proposed, from)) return std::nullopt;
        return proposed;
    };
}

InputFilter InputFilters::digitsInRange(long long min, long long max) {
    return [min, max](const std::string&, const std::string& proposed) -> std::optional<std::string> {
        if (!allDigits(proposed)) return std::nullopt;
        // Typing over a selection deletes it first, so the empty text has to pass or a selected
        // value could not be replaced.
        if (proposed.empty()) return proposed;
        // Skips leading zeros but keeps the last digit: "007" is read from index 2, and so is
        // "000". What is left has at most 18 digits, which a long long holds.
        std::size_t start = 0;
        while (start + 1 < proposed.size() && proposed[start] == '0') ++start;
        // A number too long to read is above any maximum.
        if (proposed.size() - start > 18) return std::nullopt;
        long long v = 0;
        std::from_chars(proposed.data() + start, proposed.data() + proposed.size(), v);
        // The minimum applies while typing: with 10 to 31, a first "1" becomes "10" at once. A
        // number in range is returned as typed, so "012" keeps its zero.
        if (v < min) return std::to_string(min);
        if (v > max) return std::nullopt;
        return proposed;
    };
}

LabeledEntry::LabeledEntry(const std::string& name, const std::string& label, InputFilter filter)
    : Gtk::Box(Gtk::ORIENTATION_VERTICAL, 2), label_(label), filter_(std::move(filter)) {
    label_.set_xalign(0);
    label_.get_style_context()->add_class("nb-input-label");
    entry_.get_style_context()->add_class("nb-input");
    entry_.set_name(name);
    entry_.set_width_chars(4);
    pack_start(label_, Gtk::PACK_SHRINK);
    pack_start(entry_, Gtk::PACK_SHRINK);

    if (filter_) {
        // The false connects ahead of the entry's own handler, while the old text is still in
        // place and the edit can be stopped.
        insertConnection_ = entry_.signal_insert_text().connect(
            [this](const Glib::ustring& text, int* position) { guard("text field input", [&] { onInsert(text, position); }); },
            false);
        deleteConnection_ = entry_.signal_delete_text().connect(
            [this](int start, int end) { guard("text field input", [&] { onDelete(start, end); }); }, false);
    }
    entry_.signal_changed().connect(guarded("text field change", [this] {
        if (!setting_ && onChanged) onChanged(entry_.get_text());
    }));
    entry_.signal_activate().connect(guarded("text field submit", [this] {
        if (onSubmit) onSubmit();
    }));
    // Select the whole text once the focus has settled (a click places the
    // caret after the focus arrives).
    entry_.signal_focus_in_event().connect(
        [this](GdkEventFocus*) {
            Glib::signal_idle().connect_once(sigc::mem_fun(*this, &LabeledEntry::selectAll));
            return false;
        },
        true);
}

void LabeledEntry::selectAll() {
    // The idle call comes later, and the focus may have moved on by then.
    if (entry_.has_focus()) entry_.select_region(0, -1);
}

void LabeledEntry::setText(const std::string& text) {
    if (entry_.get_text() == text) return;
    // set_text itself emits the delete, insert and change signals; unmarked, they would run the
    // filter on the intermediate steps and call onChanged.
    setting_ = true;
    entry_.set_text(text);
    setting_ = false;
}

void LabeledEntry::apply(const std::optional<std::string>& kept, int caret) {
    if (!kept) {
        entry_.error_bell();
        return;
    }
    // A replacement: write it once the edit in progress has been refused.
    setting_ = true;
    entry_.set_text(*kept);
    setting_ = false;
    entry_.set_position(caret < 0 ? -1 : std::min<int>(caret, static_cast<int>(Glib::ustring(*kept).size())));
    // The change signal was muted by setting_, so the replacement is reported here.
    if (onChanged) onChanged(*kept);
}

void LabeledEntry::onInsert(const Glib::ustring& text, int* position) {
    if (setting_) return;
    const Glib::ustring old = entry_.get_text();
    Glib::ustring proposed = old;
    // Positions count characters, not bytes, as does the size of a Glib::ustring.
    const int at = std::clamp(*position, 0, static_cast<int>(old.size()));
    proposed.insert(static_cast<Glib::ustring::size_type>(at), text);
    const auto kept = filter_(old, proposed);
    if (kept && *kept == std::string(proposed)) return;
    entry_.signal_insert_text().emission_stop();
    apply(kept, -1);
}

void LabeledEntry::onDelete(int start, int end) {
    if (setting_) return;
    const Glib::ustring old = entry_.get_text();
    const int size = static_cast<int>(old.size());
    if (end < 0 || end > size) end = size;
    start = std::clamp(start, 0, end);
    Glib::ustring proposed = old;
    proposed.erase(static_cast<Glib::ustring::size_type>(start), static_cast<Glib::ustring::size_type>(end - start));
    const auto kept = filter_(old, proposed);
    if (kept && *kept == std::string(proposed)) return;
    // Without the stop, the entry would go on to delete this range from the replacement. With 10
    // to 31, deleting the 2 of "12" proposes "1"; "10" is written instead and the caret returns to
    // 1.
    entry_.signal_delete_text().emission_stop();
    apply(kept, start);
}

}  // namespace nb

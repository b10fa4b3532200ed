// The tag editor: chips with delete buttons over a suggestion field.
#include "ui/widgets/chip_input.h"

#include <gtkmm/button.h>
#include <gtkmm/label.h>

#include "base/texts.h"
#include "ui/guard.h"

namespace nb {

// Members are initialised in declaration order, so options_ is filled first and chips_ and field_
// read from it; the parameter is already moved from by then.
ChipInput::ChipInput(ChipInputOptions options)
    : Gtk::Box(Gtk::ORIENTATION_VERTICAL, 8),
      options_(std::move(options)),
      chips_(options_.chips),
      field_(AutocompleteOptions{.name = options_.name,
                                 .fetchOptions = options_.fetchSuggestions,
                                 .maxOptions = 3}) {
    // Keeps a show_all from the owner away from the row; showChips alone decides whether it is
    // visible.
    row_.set_no_show_all(true);
    pack_start(row_, false, false);
    pack_start(field_, false, false);
    field_.model().onSelected = [this](const Json& option) { addChip(AutocompleteModel::nameOf(option)); };
    field_.onSubmitted = [this](const std::string& text) { addChip(text); };
    field_.entry().signal_focus_out_event().connect(
        guardedEvent<GdkEventFocus>("tag field focus", [this](GdkEventFocus*) {
            const std::string text = field_.text();
            // Leaving the field adds what it holds; the focus stays where
            // the user took it.
            if (!text.empty() && chips_.add(text)) {
                showChips();
                if (options_.onChanged) options_.onChanged(chips_.chips());
                field_.setText("");
            }
            return false;
        }),
        true);
    // The initial chips are shown without calling onChanged.
    showChips();
    refresh();
}

void ChipInput::refresh() { field_.setHint(Texts::get().lblTagInputHint()); }

// Returns false, with row and field untouched, when chips_ refuses the text. Otherwise the row is
// rebuilt before onChanged runs, and the field is emptied and focused for the next tag.
bool ChipInput::addChip(const std::string& text) {
    if (!chips_.add(text)) return false;
    showChips();
    if (options_.onChanged) options_.onChanged(chips_.chips());
    field_.setText("");
    field_.entry().grab_focus_without_selecting();
    return true;
}

// `tag` can be the copy held by the pressed button's handler, and showChips removes that button,
// so `tag` is read only before the rebuild.
void ChipInput::removeChip(const std::string& tag) {
    if (!chips_.remove(tag)) return;
    showChips();
    if (options_.onChanged) options_.onChanged(chips_.chips());
}

// Rebuilds the whole row instead of patching it, so the index in each button's name matches the
// tag's position.
void ChipInput::showChips() {
    row_.clear();  // managed: destroyed
    const auto& tags = chips_.chips();
    for (std::size_t i = 0; i < tags.size(); ++i) {
        auto* chip = Gtk::manage(new Gtk::Box(Gtk::ORIENTATION_HORIZONTAL, 4));
        chip->get_style_context()->add_class("nb-chip");
        chip->get_style_context()->add_class("nb-chip-input");
        auto* label = Gtk::manage(new Gtk::Label(tags[i]));
        label->set_ellipsize(Pango::ELLIPSIZE_END);
        label->set_max_width_chars(40);
        auto* remove = Gtk::manage(new Gtk::Button());
        remove->set_image_from_icon_name("window-close-symbolic", Gtk::ICON_SIZE_MENU);
        remove->set_relief(Gtk::RELIEF_NONE);
        remove->set_name(options_.name + "-remove-" + std::to_string(i));
        remove->set_tooltip_text(Texts::get().btnDelete());
        remove->get_style_context()->add_class("nb-chip-remove");
        // Of two equal tags the first one goes, whichever button is pressed.
        remove->signal_clicked().connect(guarded("tag remove", [this, tag = tags[i]] { removeChip(tag); }));
        chip->pack_start(*label, false, false);
        chip->pack_start(*remove, false, false);
        // Each chip is shown here because show_all from above stops at the row.
        chip->show_all();
        row_.append(*chip);
    }
    row_.set_visible(!tags.empty());
}

}  // namespace nb

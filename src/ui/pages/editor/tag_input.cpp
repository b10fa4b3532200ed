/*
 * Keeps a list of tags and shows it as removable chips above an entry. Enter, a picked suggestion
 * and leaving the entry all go through add(), which trims and checks the text, stores it, rebuilds
 * the chips and then tells the owner through onChanged. Typing alone only updates the suggestions.
 */
#include "ui/pages/editor/tag_input.h"

#include <gtkmm/button.h>
#include <gtkmm/label.h>

#include <algorithm>

#include "core/texts.h"
#include "ui/pages/editor/editor_parts.h"
#include "extensions/string.h"
#include "ui/guard.h"

namespace nb {


TagInput::TagInput(std::vector<std::string> tags)
    : Gtk::Box(Gtk::ORIENTATION_VERTICAL, 8), tags_(std::move(tags)), suggestions_(entry_, 3) {
    chips_.set_selection_mode(Gtk::SELECTION_NONE);
    chips_.set_column_spacing(8);
    chips_.set_row_spacing(8);
    chips_.set_homogeneous(false);
    chips_.set_name("editor.tags.chips");
    // Keeps a show_all() on a parent from showing an empty chip box; showChips() sets the
    // visibility from tags_.
    chips_.set_no_show_all(true);
    pack_start(chips_, Gtk::PACK_SHRINK);

    entry_.set_name("editor.tags.entry");
    entry_.get_style_context()->add_class("nb-input");
    suggestions_.fetch = [this](const std::string& text) {
        return fetchSuggestions ? fetchSuggestions(text) : std::vector<std::string>{};
    };
    suggestions_.onPicked = [this](std::size_t, const std::string& tag) { add(tag); };
    entry_.signal_changed().connect(guarded("tag typing", [this] { typed(); }));
    entry_.signal_activate().connect(guarded("tag entry", [this] { add(entry_.get_text()); }));
    // Text left in the entry becomes a tag when the focus moves away, under the same checks as
    // Enter. Returning false lets the entry's own focus handling run.
    entry_.signal_focus_out_event().connect(
        [this](GdkEventFocus*) {
            guard("tag entry", [&] { add(entry_.get_text()); });
            return false;
        },
        false);
    pack_start(entry_, Gtk::PACK_SHRINK);
    showChips();
    refresh();
}

void TagInput::refresh() { entry_.set_placeholder_text(Texts::get().lblTagHint()); }

bool TagInput::add(const std::string& text) {
    const std::string tag = StringExtension::trim(text);
    if (tag.empty()) return false;
    // The refusal is asked before the search for duplicates and sees the trimmed text. A refused
    // or duplicate text stays in the entry, and onChanged does not run.
    if (refusal) {
        if (auto why = refusal(tag)) {
            if (onRefused) onRefused(*why);
            return false;
        }
    }
    if (std::find(tags_.begin(), tags_.end(), tag) != tags_.end()) return false;
    tags_.push_back(tag);
    showChips();
    // Clearing a filled entry emits its changed signal, so typed() runs at once and the empty text
    // closes the suggestions panel before the owner hears of the new tag.
    entry_.set_text("");
    if (onChanged) onChanged(tags_);
    return true;
}

void TagInput::remove(const std::string& tag) {
    auto it = std::find(tags_.begin(), tags_.end(), tag);
    if (it == tags_.end()) return;
    tags_.erase(it);
    showChips();
    if (onChanged) onChanged(tags_);
}

void TagInput::typed() { suggestions_.update(); }

void TagInput::showChips() {
    // The chips are managed: deleting one takes it out of the box.
    for (Gtk::Widget* child : chips_.get_children()) delete child;
    for (const std::string& tag : tags_) {
        auto* chip = Gtk::manage(new Gtk::Box(Gtk::ORIENTATION_HORIZONTAL, 4));
        chip->get_style_context()->add_class("nb-chip");
        chip->set_name("editor.tag." + tag);
        auto* label = Gtk::manage(new Gtk::Label(tag));
        auto* remove = Gtk::manage(new Gtk::Button());
        remove->set_image_from_icon_name("window-close-symbolic", Gtk::ICON_SIZE_MENU);
        remove->set_relief(Gtk::RELIEF_NONE);
        remove->set_tooltip_text(Texts::get().tipRemoveTag());
        remove->set_name("editor.tag.remove." + tag);
        // The tag is captured by value: the loop's reference points into tags_, whose elements
        // move or go away as tags are added and removed.
        remove->signal_clicked().connect(guarded("tag removal", [this, tag] { this->remove(tag); }));
        chip->pack_start(*label, Gtk::PACK_SHRINK);
        chip->pack_start(*remove, Gtk::PACK_SHRINK);
        chips_.add(*chip);
    }
    reveal(chips_, !tags_.empty());
}

}  // namespace nb

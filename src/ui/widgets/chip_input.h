#pragma once
// The tag editor: the tags as removable chips in a flowing row, and under
// them a suggestion field that adds tags. A tag is added when a suggestion
// is chosen, on Enter when no suggestion is offered, and when the field
// loses the focus holding text; it is trimmed, and an empty or duplicate tag
// (exact comparison) is ignored, leaving the typed text in the field. The
// tags are the control's own copy (controllers/chip_list.h): onChanged gets
// that same list after every addition and removal.
//
//   ChipInput tags({.chips = horoscope->tags,
//                   .onChanged = [this](const std::vector<std::string>& t) { form.tags = t; },
//                   .fetchSuggestions = AutocompleteModel::immediate(&fetchTagSuggestions)});
#include <gtkmm/box.h>


#include <functional>
#include <string>
#include <vector>

#include "controllers/chip_list.h"
#include "ui/widgets/autocomplete_field.h"
#include "ui/widgets/wrap_box.h"

namespace nb {

struct ChipInputOptions {
    std::vector<std::string> chips{};  // copied once
    std::function<void(const std::vector<std::string>&)> onChanged{};
    AutocompleteModel::Source fetchSuggestions{};
    std::string name = "chip-input";  // the field is "<name>", each chip's delete button "<name>-remove-<i>"
};

class ChipInput : public Gtk::Box {
public:
    explicit ChipInput(ChipInputOptions options);

    const std::vector<std::string>& chips() const { return chips_.chips(); }
    AutocompleteField& field() { return field_; }
    WrapBox& chipRow() { return row_; }
    // The hint in the language in use.
    void refresh();

    // The control's own actions (the delete buttons, the field).
    bool addChip(const std::string& text);
    void removeChip(const std::string& tag);

private:
    void showChips();

    ChipInputOptions options_;
    ChipList chips_;
    WrapBox row_{8, 8};
    AutocompleteField field_;
};

}  // namespace nb

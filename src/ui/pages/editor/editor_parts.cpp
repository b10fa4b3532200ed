/*
 * Gives the editing forms widgets that can be updated from a model without reporting the update as
 * an edit. A form fills a LabeledCombo with setEntries() and then setActive(); both raise setting_
 * meanwhile, so that onChanged hears the user's choices and not these. reveal() and FieldRow deal
 * with visibility: one opens a part that show_all skips, the other ties a field's slot to the
 * field itself.
 */
#include "ui/pages/editor/editor_parts.h"

#include "base/texts.h"
#include "ui/guard.h"

namespace nb {

void reveal(Gtk::Widget& part, bool shown) {
    part.set_visible(shown);
    if (!shown) return;
    if (auto* container = dynamic_cast<Gtk::Container*>(&part)) {
        // Calling show_all on the part itself would do nothing while it is marked no_show_all, so
        // its children are shown one by one. A child with that mark of its own is skipped.
        for (Gtk::Widget* child : container->get_children()) child->show_all();
    }
}

SectionHeader::SectionHeader(const std::string& name, const std::string& title)
    : Gtk::Box(Gtk::ORIENTATION_HORIZONTAL, 8), headline_(title, HeadlineLevel::h1, HeadlinePadding{}) {
    pack_start(headline_, Gtk::PACK_EXPAND_WIDGET);
    button_.set_name(name);
    button_.get_style_context()->add_class("nb-text-button");
    button_.set_can_focus(false);
    button_.set_valign(Gtk::ALIGN_CENTER);
    pack_end(button_, Gtk::PACK_SHRINK);
    button_.signal_clicked().connect(guarded("section toggle", [this] {
        if (onToggle) onToggle();
    }));
    setExpanded(false);
}

void SectionHeader::setExpanded(bool expanded) {
    button_.set_label(expanded ? Texts::get().btnEditorLess() : Texts::get().btnEditorMore());
}

LabeledCombo::LabeledCombo(const std::string& name, const std::string& label)
    : Gtk::Box(Gtk::ORIENTATION_VERTICAL, 2), label_(label) {
    label_.set_xalign(0);
    label_.get_style_context()->add_class("nb-input-label");
    combo_.set_name(name);
    pack_start(label_, Gtk::PACK_SHRINK);
    pack_start(combo_, Gtk::PACK_SHRINK);
    combo_.signal_changed().connect(guarded("drop-down choice", [this] {
        // An empty id means that no entry is active, which is not a choice to report.
        if (!setting_ && onChanged && !combo_.get_active_id().empty()) onChanged(combo_.get_active_id());
    }));
}

void LabeledCombo::setEntries(const std::vector<std::pair<std::string, std::string>>& entries) {
    // Forms call this on each refresh, so an unchanged list is not rebuilt.
    if (entries == entries_) return;
    entries_ = entries;
    const std::string kept = combo_.get_active_id();
    setting_ = true;
    combo_.remove_all();
    for (const auto& [id, text] : entries) combo_.append(id, text);
    // The selection goes with the old rows and is restored by id. If that id is no longer listed,
    // nothing is active until setActive().
    if (!kept.empty()) combo_.set_active_id(kept);
    setting_ = false;
}

void LabeledCombo::setActive(const std::string& id) {
    if (combo_.get_active_id() == id) return;
    setting_ = true;
    // An unknown id clears the choice instead of leaving the former one on show.
    if (id.empty() || !combo_.set_active_id(id)) combo_.set_active(-1);
    setting_ = false;
}

FieldRow::FieldRow(int perLine, int spacing) {
    set_selection_mode(Gtk::SELECTION_NONE);
    set_homogeneous(true);
    set_column_spacing(spacing);
    set_row_spacing(spacing);
    set_min_children_per_line(1);
    set_max_children_per_line(perLine);
    set_valign(Gtk::ALIGN_START);
    set_can_focus(false);
    get_style_context()->add_class("nb-flow");
}

void FieldRow::append(Gtk::Widget& field) {
    add(field);
    if (auto* child = dynamic_cast<Gtk::FlowBoxChild*>(field.get_parent())) {
        // The flow box wraps the field in a child that can take the focus itself; Tab would stop
        // there before reaching the field.
        child->set_can_focus(false);
        // The field's own visibility is its slot's (a hidden one leaves no gap).
        field.property_visible().signal_changed().connect(
            guarded("field row", [child, &field] { child->set_visible(field.get_visible()); }));
        child->set_visible(field.get_visible());
    }
}

}  // namespace nb
